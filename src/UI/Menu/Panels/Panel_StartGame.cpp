/*
 * Moves a small state machine from the start button to the match. ConnectToServer takes it from
 * wait to conning, OnFrame to conned once the connection front reports its check, and AskForMatch
 * to toMatch, either after MatchDelay or at a press during that delay. When the front runs out of
 * tries, OnFrame returns it to wait from whichever state it was in and offers the retry, which is
 * the same Btn_StartGame.
 */
#include "UI/Menu/Panels/Panel_StartGame.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Widgets/Label.h"
#include "Engine/Widgets/WidgetRect.h"
#include "Net/Battle/ConnectionCtrl.h"
#include "UI/Menu/UI_Main.h"
#include "UI/Sound/TAVO_Analytics.h"

namespace {

constexpr const char* kMatchScene = "Load_Match";
constexpr float kMatchDelaySeconds = 1;
constexpr int kCheckArrived = 1;
constexpr int kTriesRanOut = -2;
constexpr Vector2 kBoxWithRetry{800, 400};
constexpr Vector2 kBoxAlone{800, 300};
constexpr Vector2 kLineWithRetry{0, 80};

}  // namespace

void Panel_StartGame::Describe(Schema<Panel_StartGame>& schema) {
    schema.Include<UI_Panel>();
    schema.Field("connString", &Panel_StartGame::connString);
    schema.Handler("Btn_StartGame", &Panel_StartGame::Btn_StartGame);
}

void Panel_StartGame::OnFirstFrame() {
    FindParts();
}

void Panel_StartGame::FindParts() {
    if (partsFound) return;
    // Both the first frame and the button come here; a second pass would blank the line and hide
    // the spinner of a connection under way.
    partsFound = true;
    Object& box = Show()->At("Back");
    tf_showBack = &box.Get<WidgetRect>();
    txt_state = &box.Get<Label>("Text");
    txt_stateRect = &box.Get<WidgetRect>("Text");
    obj_btnTwo = &box.At("Btn_StartTwo");
    obj_spinner = &box.At("Text/Spinner");
    obj_spinner->SetActive(false);
    txt_state->SetText("");
    // Needs the button and both rects found above.
    ShowRetry(false);
    ConnCtrl = Scene::FindComponent<ConnectionCtrl>();
}

void Panel_StartGame::Btn_StartGame() {
    TAVO_Analytics::Instance().SendGameEvent(TAVO_Analytics::GameEvent::Selection_ClickGameStart, "");
    // A local game leaves before the panel or the connection front is touched.
    if (UI_Main::IsLocalGame()) {
        Scene::Load(kMatchScene);
        return;
    }
    FindParts();
    // The retry is pressed with the panel already open.
    if (!IsOpen()) PanelOpen(false);
    ShowRetry(false);
    if (state == StartState::conned) {
        AskForMatch();
    } else if (state == StartState::wait) {
        ConnectToServer();
    }
}

void Panel_StartGame::ConnectToServer() {
    // Without a front the state stays wait, so a later press comes here again.
    if (!ConnCtrl) return;
    ConnCtrl->Connect();
    SetLine(Line::connecting);
    state = StartState::conning;
}

void Panel_StartGame::AskForMatch() {
    // A press during the delay asks at once; the pending delay is stopped so that it doesn't ask a
    // second time.
    StopRoutine("MatchDelay");
    if (!ConnCtrl) return;
    ConnCtrl->StartToMatch();
    SetLine(Line::matching);
    state = StartState::toMatch;
}

void Panel_StartGame::OnFrame() {
    // In wait the front's last result is ignored, so a failure is handled once and not every
    // frame. A retry relies on Connect taking connState off kTriesRanOut before the next check
    // here.
    if (state == StartState::wait || !ConnCtrl) return;
    if (ConnCtrl->connState == kTriesRanOut) {
        // Also a match request that could not be sent: the player gets the retry rather than a wait in silence.
        state = StartState::wait;
        StopRoutine("MatchDelay");
        SetLine(Line::failed);
        ShowRetry(true);
    } else if (state == StartState::conning && ConnCtrl->connState == kCheckArrived) {
        state = StartState::conned;
        RestartRoutine("MatchDelay", MatchDelay());
    }
}

Routine Panel_StartGame::MatchDelay() {
    co_await Seconds(kMatchDelaySeconds);
    // The state is checked again because the connection may have failed during the wait.
    if (state == StartState::conned) AskForMatch();
}

void Panel_StartGame::SetLine(Line line) {
    // The values of Line index connString, so the two must keep the same order.
    txt_state->SetText(connString[static_cast<size_t>(line)]);
    obj_spinner->SetActive(line != Line::failed);
}

void Panel_StartGame::ShowRetry(bool shown) {
    obj_btnTwo->SetActive(shown);
    tf_showBack->SetSize(shown ? kBoxWithRetry : kBoxAlone);
    txt_stateRect->anchoredPosition = shown ? kLineWithRetry : Vector2(0);
}
