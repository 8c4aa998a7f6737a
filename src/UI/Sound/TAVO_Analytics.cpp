/*
 * Turns each event into one JSON object and appends it to a local file, with a copy in the log if
 * asked. Both public senders end in Send, which adds the time and the channel.
 */
#include "UI/Sound/TAVO_Analytics.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Names.h"
#include "Engine/Core/Runtime.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

constexpr const char* kFile = "analytics.jsonl";

}  // namespace

TAVO_Analytics& TAVO_Analytics::Instance() {
    return Runtime::Service<TAVO_Analytics>();
}

void TAVO_Analytics::Init(const std::string& key, const std::string& channel, bool logging) {
    channel_ = channel;
    logging_ = logging;
    // The key is only checked for being empty; it isn't kept.
    Log::Info("Analytics starts for channel \"{}\"{}", channel, key.empty() ? " without a key" : "");
    // Comes after the channel and logging are stored, so this first event already uses them.
    SendAppEvent(AppEvent::AppStart_Init);
}

void TAVO_Analytics::SendAppEvent(AppEvent app) {
    Send(EnumName(app), nullptr);
}

void TAVO_Analytics::SendGameEvent(GameEvent game, const std::string& label) {
    // A null label leaves the field out of the line altogether.
    Send(EnumName(game), game == GameEvent::Selection_ClickGameStart ? nullptr : &label);
}

void TAVO_Analytics::Send(std::string_view id, const std::string* label) {
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    // The ordered type keeps the fields as added: time, event, label, channel.
    nlohmann::ordered_json line{{"time", now.count()}, {"event", id}};
    if (label) line["label"] = *label;
    if (!channel_.empty()) line["channel"] = channel_;
    if (logging_) Log::Info("Analytics: {}", line.dump());
    const std::string& folder = Runtime::Current().Settings().dataFolder;
    // Without a data folder the event reaches the log at most.
    if (folder.empty()) return;
    std::ofstream file(std::filesystem::path(folder) / kFile, std::ios::app);
    file << line.dump() << '\n';
    if (!file) Log::Warning("Analytics can't write to {}", folder);
}
