/*
 * Takes a name from the input field, trims it and hands it to Data_Player, then waits for the
 * answer in a callback. Success closes the panel, and closing empties the field; a failure keeps
 * both the panel and the typed text, and shows a line that a restartable routine hides. The flag
 * naming_ spans the whole wait, so only one request is out at a time.
 */
#include "UI/Menu/Panels/Panel_PlayerName.h"

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/InputField.h"
#include "Engine/Widgets/Label.h"
#include "Net/Web/Web.h"

using namespace TAVO_Data;

namespace {

constexpr float kErrorSeconds = 2;
constexpr const char* kBlanks = " \t\r\n";

/// The name without the blanks around it: a name of blanks alone is empty.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Once one non-blank is found, the search from the end below must succeed too.
    if (first == std::string::npos) return {};
    // Blanks inside the name stay: " ab c\n" has first 1 and last 4, so 4 characters are kept, "ab
    // c".
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void Panel_PlayerName::Describe(Schema<Panel_PlayerName>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("errorString", &Panel_PlayerName::errorString);
    schema.Field("refusedString", &Panel_PlayerName::refusedString);
    schema.Field("noNetString", &Panel_PlayerName::noNetString);
    schema.Handler("Btn_SetName", &Panel_PlayerName::Btn_SetName);
}

void Panel_PlayerName::OnCreate() {
    Object& card = Show()->At("Back");
    input_name = &card.Get<InputField>("Name_InputField");
    obj_error = &card.At("Error");
    txt_error = &obj_error->Get<Label>("Text");
    obj_close = &card.At("Btn_Close");
    btn_back = &Back()->Get<Button>();
    obj_error->SetActive(false);
}

void Panel_PlayerName::PanelShow(bool canClose) {
    // The background and the close button are the card's two ways out, so they are allowed or
    // barred together.
    btn_back->SetInteractable(canClose);
    obj_close->SetActive(canClose);
    // A delay left from an earlier opening is stopped, or it could hide a new error line too
    // early.
    StopRoutine("ErrorDelay");
    obj_error->SetActive(false);
    PanelOpen(false);
}

void Panel_PlayerName::Btn_SetName() {
    if (naming_) return;
    const std::string name = Trimmed(input_name->GetText());
    if (name.empty()) return ShowError(errorString);
    // Set before the request: if the answer came inside the call, setting it afterwards would
    // leave the button dead for good.
    naming_ = true;
    Data_Player::Instance().PlayerName_Set(name, {this, [this](bool named) {
                                                      // Cleared on both outcomes, so that a refused name
                                                      // can be corrected and sent again.
                                                      naming_ = false;
                                                      if (!named) return ShowError(RefusalText());
                                                      Data_Player::Instance().Coin().Net_Coin_Add(0, {});
                                                      PanelClose(false);
                                                  }});
}

std::string Panel_PlayerName::RefusalText() const {
    // Only the network error has its own line; any other reason reads as a refused name.
    return Data_Player::Instance().PlayerName_Refusal() == Web::kNetError ? noNetString : refusedString;
}

void Panel_PlayerName::ShowError(const std::string& text) {
    txt_error->SetText(text);
    obj_error->SetActive(true);
    // Restarted, not added to: errors at 0 s and 1.5 s leave the line up until 3.5 s.
    RestartRoutine("ErrorDelay", ErrorDelay());
}

Routine Panel_PlayerName::ErrorDelay() {
    co_await Seconds(kErrorSeconds);
    obj_error->SetActive(false);
}

void Panel_PlayerName::OnClose() {
    input_name->SetText("");
}
