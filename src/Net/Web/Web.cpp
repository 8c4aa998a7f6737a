/*
 * Sends the web API's calls and turns each answer into a status text and, for most endpoints, a
 * value for the caller's callback. The endpoints share one path: Request sends through WebClient,
 * checks the reply, and runs either the endpoint's read function, which picks members out of the
 * JSON, or its failed function, which reports kNetError. OnCreate gives WebClient its Domain and
 * Port, so the service has to exist before a request goes out. Login leaves the Auth it receives
 * in WebClient.
 */
#include "Net/Web/Web.h"

#include "Data/Settings/Data_Build.h"
#include "Data/Tables/TextParts.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Device.h"
#include "Net/Web/WebClient.h"

#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include <set>

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kHttpOk = 200;
// Matches the array size 3 in the signatures of GetCharTeam and SetCharTeam; they have to change
// together.
constexpr size_t kTeamSlots = 3;

// A missing member gives the fallback, but one of the wrong type throws, which Request turns into
// a failed answer. With key "Coin" and fallback 0, an empty object gives 0, while a Coin of "5" in
// quotes or of null throws.
template <class T>
T Read(const Json& answer, const char* key, T fallback) {
    const auto found = answer.find(key);
    if (found == answer.end()) return fallback;
    if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) throw std::runtime_error(std::string(key) + " is no text");
    } else {
        if (!found->is_number_integer()) throw std::runtime_error(std::string(key) + " is no whole number");
    }
    return found->get<T>();
}

/// The parts of a list "a,b,c" that read as ids of 0 or more; none for a part that doesn't.
std::vector<std::optional<int>> SplitIds(const std::string& text) {
    std::vector<std::optional<int>> ids;
    for (const std::string_view part : TAVO_Data::SplitText(text, ',')) {
        const auto id = TAVO_Data::ReadWholeNumber(part);
        // A bad part keeps its place as an empty entry, because GetCharTeam reads the position as
        // the slot: "5,-4,7" gives 5, none, 7.
        ids.push_back(id && *id >= 0 ? id : std::nullopt);
    }
    return ids;
}

// Holds the reference as a runtime service, so each runtime has its own Web.
struct WebSlot {
    Ref<Web> service;
};

}  // namespace

Web& Web::Instance() {
    Ref<Web>& service = Runtime::Service<WebSlot>().service;
    // Runs again if the reference has become empty, and then makes a new object.
    if (!service) service = Object::Create("DBWeb")->AddComponent<Web>();
    return *service;
}

void Web::OnCreate() {
    Owner().KeepAcrossScenes();
    const TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    WebClient::Instance().Domain = build.GetIP();
    WebClient::Instance().Port = build.GetPort();
}

// Passing this as the callback's owner ties the request to this component's life. A read function
// has to finish its parsing before it reports to the caller: whatever it throws runs failed, so a
// throw after the report would report a second time.
template <class ReadAnswer, class Failed>
void Web::Request(const std::string& uri, const std::string& body, const char* method, ReadAnswer read, Failed failed) {
    WebClient::Instance().WebRequest(uri, body,
                                     {this,
                                      [read, failed](const ResponseInfo& response) {
                                          if (response.Code != kHttpOk) return failed();
                                          // An answer that isn't the JSON that was asked for counts as no answer.
                                          const Json answer = Json::parse(response.Results, nullptr, false);
                                          // Parsing with exceptions turned off marks bad text as
                                          // discarded instead of throwing. A bare number or an
                                          // array is valid JSON but fails here too, since the
                                          // endpoints look up members by name.
                                          if (answer.is_discarded() || !answer.is_object()) return failed();
                                          try {
                                              read(answer);
                                          } catch (const std::exception&) {
                                              failed();
                                          }
                                      }},
                                     method);
}

void Web::CheckServerState(Callback<std::string, int> callback) {
    Request(
        "serverstate.json", "", "GET",
        [callback](const Json& answer) {
            // An answer without State is reported as "ok" with -1, while no good answer gives
            // "neterror" with 0, so the number alone doesn't tell the cases apart.
            const int state = Read(answer, "State", -1);
            Log::Info("ServerState: {}", state);
            callback(kOk, state);
        },
        [callback] {
            Log::Info("ServerState: {}", 0);
            callback(kNetError, 0);
        });
}

void Web::CheckVersion(Callback<std::string, std::string> callback) {
    Request(
        "data/version", "", "POST",
        [callback](const Json& answer) {
            // An answer without Version still counts as "ok", with an empty text.
            const std::string version = Read<std::string>(answer, "Version", "");
            Log::Info("Version: {}", version);
            callback(kOk, version);
        },
        [callback] {
            Log::Info("Version: ");
            callback(kNetError, "");
        });
}

void Web::Login(std::string account, Callback<std::string, std::string> callback) {
    // Replaced before the body and both callbacks are made, so the caller hears the account that
    // was really used, even when it passed none.
    if (account.empty()) account = Device::UniqueId();
    const std::string body = Json{{"PassAccount", account}, {"Passcode", GenerateMD5(account)}}.dump();
    Request(
        "data/signin", body, "POST",
        [callback, account](const Json& answer) {
            const std::string status = Read<std::string>(answer, "Error", "");
            // Any other status leaves the earlier Auth in place.
            if (status == kOk || status == kNew) WebClient::Instance().Auth = Read<std::string>(answer, "Auth", "");
            Log::Info("DB_Login: {}", status);
            callback(status, account);
        },
        [callback, account] {
            Log::Info("DB_Login: {}", kNetError);
            callback(kNetError, account);
        });
}

void Web::PlayerData_Get(Callback<std::string, DB_Player> callback) {
    const auto answer = [callback](DB_Player player) {
        // A player without data yet is no error to the caller: it becomes "ok" with an empty name
        // and 0 coins.
        if (player.Error == "no_plr_data") player = DB_Player{{kOk}, "", 0};
        Log::Info("DB_PlayerData_Get: {} - {}", player.Error, player.Name);
        callback(player.Error, player);
    };
    Request(
        "data/getname", "", "POST",
        [answer](const Json& json) {
            answer(DB_Player{
                {Read<std::string>(json, "Error", "")}, Read<std::string>(json, "Name", ""), Read(json, "Coin", 0)});
        },
        [answer] {
            answer(DB_Player{{kNetError}, "", 0});
        });
}

void Web::PlayerName_Chance(std::string newName, Callback<std::string, std::string> callback) {
    // The name handed back is the requested one, whatever the status; the server's answer supplies
    // only the status.
    const auto answer = [callback, newName](const std::string& status) {
        Log::Info("DB_PlayerName_Chance: {} - {}", status, newName);
        callback(status, newName);
    };
    Request(
        "data/inputname", Json{{"Name", newName}}.dump(), "POST",
        [answer](const Json& json) { answer(Read<std::string>(json, "Error", "")); }, [answer] { answer(kNetError); });
}

void Web::CoinAdd(int add, Callback<std::string, int> callback) {
    const auto answer = [callback](const std::string& status, int coins) {
        Log::Info("DB_CoinAdd: {} - {}", status, coins);
        callback(status, coins);
    };
    Request(
        "data/addcoin", std::to_string(add), "POST",
        [answer](const Json& json) {
            const std::string status = Read<std::string>(json, "Error", "");
            // Coin is read only on "ok"; a 0 with another status says nothing about the player's
            // coins.
            answer(status, status == kOk ? Read(json, "Coin", 0) : 0);
        },
        [answer] { answer(kNetError, 0); });
}

void Web::GetCharAll(Callback<std::string, std::vector<int>> callback) {
    const auto answer = [callback](const std::string& status, const std::vector<int>& ids) {
        Log::Info("DB_GetCharAll: {}", ids.size());
        callback(status, ids);
    };
    Request(
        "char/chars", "", "POST",
        [answer](const Json& json) {
            std::vector<int> ids;
            if (Read<std::string>(json, "Error", "") == kOk) {
                std::set<int> seen;
                for (const auto id : SplitIds(Read<std::string>(json, "Chars", ""))) {
                    // Drops bad parts and repeats but keeps the server's order: "4,4,-1,2" gives
                    // 4, 2.
                    if (id && seen.insert(*id).second) ids.push_back(*id);
                }
            }
            // The status is "ok" for any readable answer; a server Error other than "ok" shows
            // only as an empty list.
            answer(kOk, ids);
        },
        [answer] { answer(kNetError, {}); });
}

void Web::SetCharAdd(int charId, int homeId, Callback<std::string> callback) {
    const auto answer = [callback, charId, homeId](const std::string& status) {
        Log::Info("DB_SetCharAdd: {} - {} - {}", status, charId, homeId);
        callback(status);
    };
    Request(
        "char/newchar", Json{{"CharID", charId}, {"LineageID", homeId}}.dump(), "POST",
        [answer](const Json& json) { answer(Read<std::string>(json, "Error", "")); }, [answer] { answer(kNetError); });
}

void Web::GetCharTeam(Callback<std::string, std::array<int, 3>> callback) {
    const auto answer = [callback](const std::string& status, std::array<int, 3> team) {
        Log::Info("DB_GetCharTeam: {} - {},{},{}", status, team[0], team[1], team[2]);
        callback(status, team);
    };
    Request(
        "char/mainchar", "", "POST",
        [answer](const Json& json) {
            // These values stand for slots that the answer doesn't fill, and for the whole team
            // when its Error isn't "ok". "5,-4,7,9" gives 5, -1, 7: the bad second part leaves its
            // default, and the fourth is ignored.
            std::array<int, 3> team{0, -1, -1};
            if (Read<std::string>(json, "Error", "") == kOk) {
                const auto slots = SplitIds(Read<std::string>(json, "Chars", ""));
                for (size_t i = 0; i < kTeamSlots && i < slots.size(); ++i) {
                    if (slots[i]) team[i] = *slots[i];
                }
            }
            answer(kOk, team);
        },
        [answer] {
            answer(kNetError, {0, -1, -1});
        });
}

void Web::SetCharTeam(const std::array<MainCharInfo, 3>& team, Callback<std::string> callback) {
    Json body = Json::array();
    // Each slot becomes an object in an array, for example Idx 0, CharID 5, Lv 2, and ordered_json
    // keeps the members in this order.
    for (const MainCharInfo& slot : team) body.push_back({{"Idx", slot.Idx}, {"CharID", slot.CharID}, {"Lv", slot.Lv}});
    const auto answer = [callback](const std::string& status) {
        Log::Info("DB_SetCharTeam: {}", status);
        callback(status);
    };
    Request(
        "char/setmainchar", body.dump(), "POST",
        [answer](const Json& json) { answer(Read<std::string>(json, "Error", "")); }, [answer] { answer(kNetError); });
}

std::string Web::GenerateMD5(const std::string& txt) {
    // Sized for the longest digest the library makes; MD5 fills 16 bytes, and length says so to
    // the loop.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(txt.data(), txt.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first and each byte gives two digits, so 0x3f becomes "3f" and
        // 0x05 keeps its zero as "05".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}
