#include "UI/Startup/UI_Check.h"

#include "Net/Web/Web.h"
#include "UI/Startup/Panel_NewVersion.h"
#include "UI/Startup/Panel_ServerState.h"

namespace {

// A reply counter grows by 1 on every reply and by 1 more before each repeat, so three requests go out in all.
constexpr int kLastRepeatAt = 4;
constexpr int kNewVersionNotice = 0;

enum ServerStates { kMaintenance = 0, kOpen = 1, kNewestOnly = 2 };

}  // namespace

void UI_Check::Server_Update() {
    if (Passed(CheckType::server) || serverIsCheak || serverStopped) return;
    serverIsCheak = true;
    Web::Instance().CheckServerState(
        {this, [this](const std::string& status, int state) { Server_OnReply(status, state); }});
}

void UI_Check::Server_OnReply(const std::string& status, int state) {
    serverIsCheak = false;
    ++serverCheakNum;
    if (status == Web::kOk) {
        serverState = state;
        if (state != kMaintenance) {
            Pass(CheckType::server);
            return;
        }
    } else if (serverCheakNum <= kLastRepeatAt) {
        ++serverCheakNum;
        return;
    }
    serverStopped = true;
    panelServerState->PanelShow();
}

void UI_Check::Version_Update() {
    if (!Passed(CheckType::server) || Passed(CheckType::version) || versionIsCheck || versionStopped) return;
    versionIsCheck = true;
    Web::Instance().CheckVersion(
        {this, [this](const std::string& status, const std::string& version) { Version_OnReply(status, version); }});
}

void UI_Check::Version_OnReply(const std::string& status, const std::string& version) {
    versionIsCheck = false;
    ++versionCheakNum;
    const std::optional<int> server = status == Web::kOk ? VersionNumber(version) : std::nullopt;
    if (server) {
        if (versionNow >= *server) {
            Pass(CheckType::version);
            return;
        }
        versionStopped = true;
        // Closed to all but the newest clients means maintenance for this one; in every other state a download helps.
        if (serverState == kNewestOnly) {
            panelServerState->PanelShow();
        } else {
            panelNewVersion->PanelShow(kNewVersionNotice);
        }
        return;
    }
    if (versionCheakNum <= kLastRepeatAt) {
        ++versionCheakNum;
        return;
    }
    versionStopped = true;
    noNetStays = true;
}
