#pragma once

// The hub's task module: one row for every task of the task table, with its description, progress, first reward and
// a collect button for a finished task. The rows are made once; each opening refreshes them, puts the finished ones
// first and the collected ones last, and counts the done ones in the title. Costs nothing per frame.

#include "UI/Framework/UI_Module.h"

#include <vector>

template <class T>
class Schema;
class UI_LayoutDrag;
class UI_Selection;
class WidgetRect;
namespace TAVO_Data {
class Data_Player;
struct TaskInfo;
}  // namespace TAVO_Data

class UI_Task : public UI_Module {
public:
    /// The height of a row in the list.
    static constexpr float kRowHeight = 160;

    /// One row of the list.
    struct TaskShowInfo {
        int id = -1;
        /// 0 finished and not collected, above 0 collected, below 0 running.
        int isOk = 0;
        Ref<WidgetRect> rect;
        Ref<Object> objBtn;  // "Btn_Get"
    };

    /// OpenLayer, and the handlers Btn_GetReward and Btn_Back.
    static void Describe(Schema<UI_Task>& schema);

    void Init() override;
    void OnOpen() override;
    /// Collects the task of the row whose collect button is the selected control.
    void Btn_GetReward();
    void Btn_Back();

    const std::vector<TaskShowInfo>& Rows() const { return list_task; }

private:
    void Row_Init(const TAVO_Data::TaskInfo& task);
    void Row_Refresh(TaskShowInfo& row, int& done);
    /// The look of a row in one state; isOk as in TaskShowInfo.
    static void Row_SetState(Object& row, int isOk);

    Ref<UI_Selection> selection;
    Ref<TAVO_Data::Data_Player> dataPlayer;
    Ref<UI_LayoutDrag> drag_task;
    Ref<Object> obj_taskOne;
    std::vector<TaskShowInfo> list_task;
};
