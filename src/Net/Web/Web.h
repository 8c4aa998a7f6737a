#pragma once

// The web API's endpoints. Every answer reaches its caller as a status text — "ok", "new" from a sign-in that made an
// account, "neterror" when no good answer came, or the server's own Error text — with the endpoint's value. Each
// answer writes one info line; sign-in secrets never reach the log.

#include "Engine/Core/Callback.h"
#include "Net/Web/DB_Records.h"

#include <array>
#include <string>
#include <vector>

class Web : public Component {
public:
    static constexpr const char* kOk = "ok";
    static constexpr const char* kNew = "new";
    static constexpr const char* kNetError = "neterror";

    /// The service, made on an object "DBWeb" that outlives scene changes.
    static Web& Instance();

    void CheckServerState(Callback<std::string, int> callback);
    void CheckVersion(Callback<std::string, std::string> callback);
    /// An empty account signs in as this device.
    void Login(std::string account, Callback<std::string, std::string> callback);
    void PlayerData_Get(Callback<std::string, DB_Player> callback);
    void PlayerName_Chance(std::string newName, Callback<std::string, std::string> callback);
    void CoinAdd(int add, Callback<std::string, int> callback);
    void GetCharAll(Callback<std::string, std::vector<int>> callback);
    void SetCharAdd(int charId, int homeId, Callback<std::string> callback);
    void GetCharTeam(Callback<std::string, std::array<int, 3>> callback);
    void SetCharTeam(const std::array<MainCharInfo, 3>& team, Callback<std::string> callback);

    /// 32 lower-case hexadecimal digits of the MD5 of the text's bytes.
    static std::string GenerateMD5(const std::string& txt);

private:
    void OnCreate() override;
    /// POSTs and hands the body to `read` only for status 200 with a JSON body; otherwise calls `failed`.
    template <class Read, class Failed>
    void Request(const std::string& uri, const std::string& body, const char* method, Read read, Failed failed);
};
