#pragma once

// The start-game panel: plays locally without a server, else drives the connection and matching front and shows
// its progress. It watches the front every frame, open or not, so that a closed panel still goes on to the match;
// a connection or a match request that fails shows the retry, which starts a fresh series of tries. Costs a
// comparison a frame.

#include "UI/Framework/UI_Panel.h"

#include <array>
#include <string>

template <class T>
class Schema;
class ConnectionCtrl;
class Label;
class WidgetRect;

class Panel_StartGame : public UI_Panel {
public:
    enum class StartState { wait = 0, conning = 1, conned = 2, toMatch = 3 };

    /// connString, and the handler Btn_StartGame.
    static void Describe(Schema<Panel_StartGame>& schema);

    /// The hub's start button and the retry button: a local game loads the match at once; otherwise connects, or
    /// asks for the match once connected. Ignored while a connection or a match request is under way.
    void Btn_StartGame();

    StartState state = StartState::wait;
    /// Connecting, the tries ran out, entering the battle.
    std::array<std::string, 3> connString{"正在连接服务器...", "无法连接服务器", "正在进入战场..."};

private:
    enum class Line { connecting = 0, failed = 1, matching = 2 };

    void OnFirstFrame() override;
    void OnFrame() override;
    /// Finds the parts once; the start button may be pressed before the first frame.
    void FindParts();
    void ConnectToServer();
    void AskForMatch();
    Routine MatchDelay();
    void SetLine(Line line);
    /// The message box grows to make room for the retry button.
    void ShowRetry(bool shown);

    bool partsFound = false;
    Ref<WidgetRect> tf_showBack;
    Ref<WidgetRect> txt_stateRect;
    Ref<Label> txt_state;
    Ref<Object> obj_btnTwo;
    Ref<Object> obj_spinner;       // turns while the game waits for the server
    Ref<ConnectionCtrl> ConnCtrl;  // none in a scene without a connection front
};
