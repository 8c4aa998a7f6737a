#pragma once

// The game's usage events. They are appended as JSON lines to "analytics.jsonl" in the data folder and sent nowhere.

#include <string>
#include <string_view>

class TAVO_Analytics {
public:
    enum class AppEvent { AppStart_Init, AppStart_InSelection };
    enum class GameEvent { Selection_ClickGameStart, InGame_GameStart, InGame_GameEnd };

    static TAVO_Analytics& Instance();

    /// Starts the service with the application's key and channel, then sends AppStart_Init. `logging` makes every
    /// event a log line too, as development builds want.
    void Init(const std::string& key, const std::string& channel, bool logging = false);
    void SendAppEvent(AppEvent app);
    /// Selection_ClickGameStart goes without its label.
    void SendGameEvent(GameEvent game, const std::string& label);

private:
    void Send(std::string_view id, const std::string* label);

    std::string channel_;
    bool logging_ = false;
};
