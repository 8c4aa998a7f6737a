/*
 * Drives the start-up checks as a small state machine that is stepped once a frame. The scene's
 * list is copied into dic_check, and the frame step opens or closes the no-network notice before
 * it lets the server request, the version request and the hand-over have their turn. Replies mark
 * an entry as ok, and once no entry is left open a routine loads the next scene. The retry button
 * rebuilds the same map, so a retry and a first run share one path.
 */
#include "UI/Startup/UI_Check.h"

#include "Data/Settings/Data_Build.h"
#include "Data/Settings/Data_Net.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Engine/Platform/Preferences.h"
#include "UI/Startup/Panel_NewVersion.h"
#include "UI/Startup/Panel_NoNet.h"
#include "UI/Startup/Panel_ServerState.h"

namespace {

constexpr const char* kFirstRunKey = "CHECK_V2";
constexpr float kHandOverSeconds = 0.5f;

}  // namespace

void UI_Check::CheckInfo::Describe(Schema<CheckInfo>& schema) {
    schema.Field("type", &CheckInfo::type);
    schema.Field("need", &CheckInfo::need);
    schema.Field("ok", &CheckInfo::ok);
}

void UI_Check::Describe(Schema<UI_Check>& schema) {
    schema.Field("list_check", &UI_Check::list_check);
    schema.Handler("Btn_Retry", &UI_Check::Btn_Retry);
}

void UI_Check::OnCreate() {
    panelNoNet = &Owner().Get<Panel_NoNet>("Panel/PanelNoNet");
    panelNewVersion = &Owner().Get<Panel_NewVersion>("Panel/PanelNewVersion");
    panelServerState = &Owner().Get<Panel_ServerState>("Panel/PanelServerState");
    panelNoNet->Init({});
    panelNewVersion->Init({});
    panelServerState->Init({});

    // An installation from before this check screen may hold preferences of another shape: they go, once.
    if (!Preferences::HasKey(kFirstRunKey)) {
        Preferences::DeleteAll();
        Preferences::SetInt(kFirstRunKey, 1);
    }
    ResetChecks();
}

// Rebuilds the state from list_check, so checks that had passed run again too. The first entry of
// a type wins and later duplicates are skipped. A build without a server starts with every entry
// ok, and the counters and versionNow are then left as they are.
void UI_Check::ResetChecks() {
    const bool noServer = TAVO_Data::Data_Build::Instance().NoServer;
    dic_check.clear();
    for (const CheckInfo& info : list_check) {
        if (dic_check.contains(info.type)) continue;
        CheckInfo entry = info;
        entry.ok = !info.need || noServer;
        dic_check.emplace(info.type, entry);
    }
    if (!Passed(CheckType::server)) {
        serverIsCheak = false;
        serverState = 0;
        serverCheakNum = 0;
    }
    if (!Passed(CheckType::version)) {
        versionNow = VersionNumber(TAVO_Data::Data_Build::Instance().Version());
        versionIsCheck = false;
        versionCheakNum = 0;
    }
    serverStopped = false;
    versionStopped = false;
    noNetStays = false;
}

void UI_Check::Btn_Retry() {
    // A request still out answers into the old series and is ignored by the flags below, so none is sent twice.
    if (loadingScene || serverIsCheak || versionIsCheck) return;
    if (panelServerState->IsOpen()) panelServerState->PanelClose(false);
    if (panelNewVersion->IsOpen()) panelNewVersion->PanelClose(false);
    if (panelNoNet->IsOpen()) panelNoNet->PanelClose(false);
    ResetChecks();
}

// A type that the scene's list doesn't hold counts as passed, so leaving out the server check lets
// the version check start at once instead of waiting forever.
bool UI_Check::Passed(CheckType type) const {
    const auto entry = dic_check.find(type);
    return entry == dic_check.end() || entry->second.ok;
}

void UI_Check::Pass(CheckType type) {
    if (const auto entry = dic_check.find(type); entry != dic_check.end()) entry->second.ok = true;
}

void UI_Check::OnFrame() {
    if (loadingScene) return;
    // Without a network the frame ends here: no new request goes out and no hand-over starts, but
    // a request already out can still answer through its callback.
    if (noNetStays || !TAVO_Data::Data_Net::Instance().CheakHaveNet()) {
        if (!panelNoNet->IsOpen()) panelNoNet->PanelOpen(false);
        return;
    }
    if (panelNoNet->IsOpen()) panelNoNet->PanelClose(false);
    Server_Update();
    Version_Update();
    Complete_Update();
}

void UI_Check::Complete_Update() {
    for (const auto& [type, info] : dic_check) {
        if (!info.ok) return;
    }
    // Set before the routine starts, so that the next frame returns early and can't start a second
    // load.
    loadingScene = true;
    StartRoutine("LoadNext", LoadNext());
}

Routine UI_Check::LoadNext() {
    co_await Until([] { return TAVO_Data::Data_Asset::Instance().isInit; });
    co_await Seconds(kHandOverSeconds);
    Scene::Load(TAVO_Data::Data_Build::Instance().scene_loading);
}

// Bytes 1, 2, 3, 4 give 1020304, and 1, 2 give 1020000. Bytes after the fourth are ignored, and
// the largest result, 257575755, fits an int.
int UI_Check::VersionNumber(const std::vector<uint8_t>& version) {
    static constexpr int kPlaces[] = {1'000'000, 10'000, 100, 1};
    int number = 0;
    for (size_t i = 0; i < std::size(kPlaces) && i < version.size(); ++i) number += version[i] * kPlaces[i];
    return number;
}

std::optional<int> UI_Check::VersionNumber(std::string_view text) {
    static constexpr size_t kMostParts = 4;
    static constexpr int kLargestPart = 255;
    std::vector<uint8_t> bytes;
    size_t start = 0;
    while (true) {
        // Without a further dot, find gives npos and the minimum turns it into the text's end,
        // which marks the last part. A text such as "1." leaves an empty last part and so gives no
        // number.
        const size_t end = std::min(text.find('.', start), text.size());
        const std::string_view part = text.substr(start, end - start);
        int value = 0;
        // At most three digits keep the value at 999 or below, so it can't overflow before the
        // test against 255.
        if (part.empty() || part.size() > 3) return std::nullopt;
        for (const char digit : part) {
            if (digit < '0' || digit > '9') return std::nullopt;
            value = value * 10 + (digit - '0');
        }
        // A fifth part is refused here, when four bytes are already stored.
        if (value > kLargestPart || bytes.size() == kMostParts) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(value));
        if (end == text.size()) break;
        start = end + 1;
    }
    return VersionNumber(bytes);
}
