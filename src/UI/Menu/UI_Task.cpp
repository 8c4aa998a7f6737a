/*
 * Builds the task list once and brings it up to date at each opening. Init copies a hidden
 * template row for each task and fills in what stays the same; OnOpen then writes progress, state
 * and order from the player's data. The collect button asks the player data for the reward, and
 * the row changes only when a good answer comes back. list_task ties each task id to its row and
 * button, and keeps the table's order however the rows are moved on screen.
 */
#include "UI/Menu/UI_Task.h"

#include "Data/Address/Data_Address.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Core/Schema.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Menu/UI_Selection.h"

#include <algorithm>

using namespace TAVO_Data;

namespace {

constexpr const char* kListPath = "List";
constexpr const char* kRowPath = "List/Move/Task";
constexpr const char* kTitleNumPath = "Title/Num";
constexpr const char* kNotDone = "未达成";
constexpr const char* kCollected = "已领取";
// The goal's part of the progress text, a step quieter than the count.
constexpr const char* kGoalColor = "#9FB3C8";
const Color kNotDoneColor{0.2f, 0.2f, 0.2f, 1};

}  // namespace

void UI_Task::Describe(Schema<UI_Task>& schema) {
    schema.Include<UI_Module>();
    schema.Handler("Btn_GetReward", &UI_Task::Btn_GetReward);
    schema.Handler("Btn_Back", &UI_Task::Btn_Back);
}

void UI_Task::Init() {
    selection = &UI_Selection::Instance();
    dataPlayer = &Data_Player::Instance();
    drag_task = &Show()->Get<UI_LayoutDrag>(kListPath);
    obj_taskOne = Show()->Find(kRowPath);
    // The template stays hidden; each copy is switched on in Row_Init.
    obj_taskOne->SetActive(false);
    const std::vector<TaskInfo>& tasks = Data_Asset::Instance().GetTaskAll();
    for (const TaskInfo& task : tasks) Row_Init(task);
    drag_task->Init(static_cast<int>(tasks.size()), kRowHeight);
}

void UI_Task::Row_Init(const TaskInfo& task) {
    const Ref<WidgetRect> rect = UI_Scaler::CreateToChildZero(obj_taskOne);
    Object& row = rect->Owner();
    row.SetActive(true);
    row.Get<Label>("Info").SetText(dataPlayer->Task_GetInfo(task));
    Object& reward = row.At("Reward");
    reward.SetActive(false);
    if (!task.reward.empty()) {
        // Only the first reward is shown, even when the task has more; with none the whole reward
        // part stays hidden.
        const TaskRewardInfo& first = task.reward.front();
        reward.SetActive(true);
        reward.At("UnLock").SetActive(false);
        Label& text = reward.Get<Label>("Text");
        if (first.type == TaskRewardType::coin) {
            reward.Get<Image>("Image").SetSprite(Data_UI::Instance().spr_coin);
            // The meaning of info depends on the type: an amount for coins, a character id for
            // charT.
            text.SetText(std::to_string(first.info));
        } else if (first.type == TaskRewardType::charT) {
            reward.At("UnLock").SetActive(true);
            const CharInfo character = Data_Asset::Instance().GetCharById(first.info);
            const Ref<Image> image = &reward.Get<Image>("Image");
            // The icon comes through a callback, so the image is checked again then, and a missing
            // sprite leaves the picture as it was.
            Data_Address::CreateSprite(character.icon, {this, [image](std::string, std::shared_ptr<Sprite> sprite) {
                                                            if (sprite && image) image->SetSprite(std::move(sprite));
                                                        }});
            const CharHomeInfo home = Data_Asset::Instance().GetCharHomeById(character.homeId);
            text.SetText(Data_Lang::Instance().GetLangOne(home.name));
        }
    }
    // The state 0 is a placeholder until Row_Refresh writes the real one at the first opening.
    list_task.push_back({task.id, 0, rect, row.Find("Btn_Get")});
}

void UI_Task::OnOpen() {
    int done = 0;
    for (TaskShowInfo& row : list_task) Row_Refresh(row, done);
    const int count = static_cast<int>(list_task.size());
    // Collected tasks count as done too: with 10 rows, 2 finished and 1 collected, the title reads
    // "3/10".
    Show()->Get<Label>(kTitleNumPath).SetText(std::to_string(std::clamp(done, 0, count)) + "/" + std::to_string(count));
    drag_task->SetToNum(0);
}

void UI_Task::Row_Refresh(TaskShowInfo& row, int& done) {
    const TaskInfo task = Data_Asset::Instance().GetTaskById(row.id);
    const Data_Player::TaskPreInfo progress = dataPlayer->Task_GetById(row.id);
    const int max = task.type.max;
    // Progress past the goal shows as the goal: 7 of 5 becomes 5. The inner max keeps the upper
    // bound from falling below 0, which clamp doesn't allow.
    const int num = std::clamp(progress.num, 0, std::max(max, 0));
    Object& object = row.rect->Owner();
    // The cast keeps the fraction, so 3 of 4 fills 0.75 instead of 0; a goal of 0 or less gives an
    // empty bar rather than a division by zero.
    object.Get<Image>("BarBack/Bar").SetFillAmount(max > 0 ? static_cast<float>(num) / max : 0);
    object.Get<Label>("Pre").SetText(std::to_string(num) + " <color=" + kGoalColor + ">/ " + std::to_string(max) +
                                     "</color>");
    Row_SetState(object, progress.isOk);
    // Each finished row goes in front of those moved before it. With A running, B and C finished
    // and D collected, the order becomes C, B, A, D.
    if (progress.isOk == 0) object.MoveToFirstSibling();
    if (progress.isOk > 0) object.MoveToLastSibling();
    if (progress.isOk >= 0) ++done;
    row.isOk = progress.isOk;
}

void UI_Task::Row_SetState(Object& row, int isOk) {
    const bool finished = isOk == 0;
    row.At("BackOk").SetActive(finished);
    row.At("Btn_Get").SetActive(finished);
    Object& notOk = row.At("NotOk");
    notOk.SetActive(!finished);
    // The label sits in the part just hidden, so a finished row needs no text.
    if (finished) return;
    Label& label = notOk.Get<Label>();
    label.SetText(isOk < 0 ? kNotDone : kCollected);
    label.SetColor(isOk < 0 ? kNotDoneColor : Data_UI::Instance().ui_redHalf);
}

void UI_Task::Btn_GetReward() {
    // All rows share this handler; the selected control tells which row was pressed.
    const Ref<Object> selected = EventSystem::Current().SelectedControl();
    if (!selected) return;
    for (TaskShowInfo& row : list_task) {
        if (row.objBtn != selected) continue;
        const int id = row.id;
        // The answer may come later, so it carries the id and finds the row again instead of
        // holding a reference into the list. On failure the row stays collectable.
        dataPlayer->Net_Task_GetReward(id, {this, [this, id](bool ok) {
                                                if (!ok) return;
                                                for (TaskShowInfo& claimed : list_task) {
                                                    if (claimed.id != id) continue;
                                                    // Changes only the look and the state; the row moves
                                                    // to the end at the next opening.
                                                    claimed.isOk = 1;
                                                    Row_SetState(claimed.rect->Owner(), 1);
                                                }
                                            }});
    }
}

void UI_Task::Btn_Back() {
    selection->Moudle_Show(UI_Selection::Module::main);
}
