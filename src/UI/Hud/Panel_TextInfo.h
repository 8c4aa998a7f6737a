#pragma once

// A one-line notice: guide hints, the landing hint, the low frame-rate notice. A showing with a close time restarts
// the close timer; one without leaves an earlier timer running.

#include "UI/Framework/UI_Panel.h"

#include <string>

template <class T>
class Schema;
class Label;

class Panel_TextInfo : public UI_Panel {
public:
    static void Describe(Schema<Panel_TextInfo>& schema);

    void Init(Ref<Object> tf_parent) override;
    /// Opens only when closed, so a new line makes no second opening sound.
    void PanelShow(const std::string& info, float autoClose = 0);

private:
    Routine CloseDelay(float seconds);

    Ref<Label> txt_info;
};
