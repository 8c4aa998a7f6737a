#pragma once

// The maintenance notice of the check screen. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

#include <string>

template <class T>
class Schema;
class Label;

class Panel_ServerState : public UI_Panel {
public:
    /// stateString.
    static void Describe(Schema<Panel_ServerState>& schema);

    /// Takes the text "Show/Text".
    void Init(Ref<Object> tf_parent) override;
    /// Writes stateString into the text and opens.
    void PanelShow();

    std::string stateString = "服务器维护中, 请稍后再试!";

private:
    Ref<Label> txt_info;
};
