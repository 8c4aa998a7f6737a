#pragma once

// The banner of the final duel, with the damage bonus when there is one; it closes itself 2 s after its latest
// showing.

#include "UI/Framework/UI_Panel.h"

#include <string>

template <class T>
class Schema;
class Label;

class Panel_EndVS : public UI_Panel {
public:
    static void Describe(Schema<Panel_EndVS>& schema);

    void Init(Ref<Object> tf_parent) override;
    /// `add` is the damage bonus as a fraction; 0 shows no bonus line.
    void PanelShow(float add);

private:
    void OpenSound() override;
    Routine CloseDelay(float seconds);

    Ref<Label> txt_info;
    Ref<Label> txt_add;
    std::string info = "巅峰对决";
    std::string addInfo = "伤害加成 {0}%";
};
