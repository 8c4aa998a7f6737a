#pragma once

// The nickname panel: the player types a name (Chinese too, through the input method) and confirms it. An empty
// name is refused at once with a line that hides itself 2 s after its last showing; a name that the server refuses,
// or can't take because it isn't reached, leaves the panel open with a line that says so. Costs nothing per frame.

#include "UI/Framework/UI_Panel.h"

#include <string>

template <class T>
class Schema;
class Button;
class InputField;
class Label;

class Panel_PlayerName : public UI_Panel {
public:
    /// errorString, and the handler Btn_SetName.
    static void Describe(Schema<Panel_PlayerName>& schema);

    /// Opens the panel; without `canClose` the player must choose a name before going on.
    void PanelShow(bool canClose);
    /// The confirm button: checks the name and stores it, closing the panel once it is stored.
    void Btn_SetName();

    std::string errorString = "昵称不能为空";
    std::string refusedString = "这个昵称不能用，换一个吧";  // "this nickname can't be used, choose another"
    std::string noNetString = "网络异常，请重试";            // "network error, try again"

private:
    void OnCreate() override;
    void OnClose() override;
    std::string RefusalText() const;
    void ShowError(const std::string& text);
    Routine ErrorDelay();

    Ref<InputField> input_name;
    Ref<Object> obj_error;
    Ref<Label> txt_error;
    Ref<Button> btn_back;   // on the dimmed background: a tap beside the card closes
    Ref<Object> obj_close;  // the card's close button
    bool naming_ = false;   // a name is with the server
};
