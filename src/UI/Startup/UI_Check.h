#pragma once

// The check screen of the first scene. Every frame until it hands over, it tests that the device reaches the server,
// then runs its checks in order, server state and then version, one request at a time, and opens the loading scene
// once the data tables are ready. A build without a server needs neither check. Costs one reachability test a frame.
//
// Start-up never waits in silence: a check that gives up leaves its notice open (maintenance, new version, or no
// network after the third failed version request), and the notices' retry button begins a fresh series of checks.

#include "Engine/Core/Component.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

template <class T>
class Schema;
class Panel_NoNet;
class Panel_NewVersion;
class Panel_ServerState;

class UI_Check : public Component {
public:
    enum class CheckType { server = 1, version = 2, Count = 3 };

    /// One check of the scene's list; `ok` starts as not `need`.
    struct CheckInfo {
        static void Describe(Schema<CheckInfo>& schema);

        CheckType type = CheckType::server;
        bool need = true;
        bool ok = false;
    };

    /// list_check, and the handler Btn_Retry.
    static void Describe(Schema<UI_Check>& schema);

    /// The notices' retry button: closes them and runs every needed check again from its first try.
    void Btn_Retry();

    /// a x 1000000 + b x 10000 + c x 100 + d of a version's first four bytes, the missing ones 0.
    static int VersionNumber(const std::vector<uint8_t>& version);
    /// The number of a version text of up to four parts, each a whole number from 0 to 255; none when it doesn't read.
    static std::optional<int> VersionNumber(std::string_view text);

    // What the screen has found out, for those who watch it.
    bool loadingScene = false;
    int serverState = 0;
    int serverCheakNum = 0;
    int versionCheakNum = 0;
    int versionNow = 0;

private:
    void OnCreate() override;
    void OnFrame() override;

    void ResetChecks();
    bool Passed(CheckType type) const;
    void Pass(CheckType type);
    void Server_Update();
    void Server_OnReply(const std::string& status, int state);
    void Version_Update();
    void Version_OnReply(const std::string& status, const std::string& version);
    void Complete_Update();
    Routine LoadNext();

    std::vector<CheckInfo> list_check;
    std::map<CheckType, CheckInfo> dic_check;
    Ref<Panel_NoNet> panelNoNet;
    Ref<Panel_NewVersion> panelNewVersion;
    Ref<Panel_ServerState> panelServerState;
    bool serverIsCheak = false;
    bool versionIsCheck = false;
    bool serverStopped = false;  // gave up at a notice; only the retry button asks again
    bool versionStopped = false;
    bool noNetStays = false;  // the version requests failed: the no-network notice stays whatever reachability says
};
