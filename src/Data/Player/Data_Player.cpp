/*
 * Holds the player's profile in memory and keeps it in step with the preference store and the
 * server. The methods that change the name, the owned characters or the team share one pattern:
 * they build an apply step and run it at once without sign-in, or from the server's answer when
 * that is Web::kOk. The apply step updates memory and calls back before it writes the store.
 * OnCreate fills the profile from the store, but when signed in it leaves characters, team and
 * coins to later Net_ calls. The Local_ readers and the Save methods must agree on the stored
 * form, ids joined by bars.
 */
#include "Data/Player/Data_Player.h"

#include "Data/Settings/Data_Build.h"
#include "Data/Settings/Data_Dev.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/TextParts.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Platform/Preferences.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"

#include <algorithm>
#include <charconv>

namespace TAVO_Data {
namespace {

constexpr const char* kNameKey = "PLAYER_NAME";
constexpr const char* kOwnedKey = "CHARHAVE";
constexpr const char* kTeamKey = "CHARUSE";
constexpr const char* kShownKey = "CHARSHOW";
constexpr int kSlots = 3;

// The ids 0, 10 and 20 become "0|10|20"; an empty list gives an empty text.
template <class Ids>
std::string JoinBars(const Ids& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : "|") + std::to_string(id);
    return text;
}

struct PlayerSlot {
    Ref<Data_Player> profile;
};

}  // namespace

Data_Player& Data_Player::Instance() {
    Ref<Data_Player>& profile = Runtime::Service<PlayerSlot>().profile;
    if (!profile) profile = Object::Create("Data_Player")->AddComponent<Data_Player>();
    return *profile;
}

void Data_Player::OnCreate() {
    Owner().KeepAcrossScenes();
    PlayerName_Init();
    const bool signedIn = WebClient::IsAuth();
    if (!signedIn) {
        // The starters are only a default: they go in first because Local_CharHave clears the list
        // as soon as a stored one exists.
        for (const int id : newChar) AddOwned(id);
        Local_CharHave();
        Local_CharUse();
        // Started after the stored list is read, since that read would clear what the routine
        // adds.
        if (Data_Dev::Instance().DEV_GetAllChar) StartRoutine(AllCharacters());
    }
    CharShow_Init();
    Local_GetTask();
    if (!signedIn) Coin().Local_Read();
}

DP_Coin& Data_Player::Coin() {
    if (!coin) coin = Owner().AddComponent<DP_Coin>();
    return *coin;
}

// Without a table in the build settings, or with one that doesn't parse, the box still exists but
// stays unready, and its draws come back empty. Init runs only here, so it isn't tried again on
// later calls.
Data_Box& Data_Player::Box() {
    if (!box) {
        box = std::make_unique<Data_Box>();
        if (const auto& table = Data_Build::Instance().json_box) box->Init(table->text);
    }
    return *box;
}

void Data_Player::PlayerName_Init() {
    if (Preferences::HasKey(kNameKey)) playerName = Preferences::GetString(kNameKey);
}

void Data_Player::PlayerName_Set(std::string pName, Callback<bool> callback) {
    // Shared by both paths. The name is in place before the callback and the event, so both can
    // read it from the profile; signed in, it is the name the server sent back that is applied,
    // not the one asked for.
    const auto apply = [this](const std::string& name, const Callback<bool>& done) {
        playerName = name;
        done(true);
        PlayerName_OnChance.Raise(playerName);
        if (!playerName.empty()) Preferences::SetString(kNameKey, playerName);
    };
    if (!WebClient::IsAuth()) return apply(pName, callback);
    // A refusal calls back too, so that the player learns why the name was not taken.
    Web::Instance().PlayerName_Chance(pName, {this, [this, apply, callback](std::string status, std::string name) {
                                                  if (status == Web::kOk) return apply(name, callback);
                                                  // Set before the callback runs, so that the callback
                                                  // can already read PlayerName_Refusal.
                                                  nameRefusal_ = status;
                                                  callback(false);
                                              }});
}

void Data_Player::Net_PlayerData_Get(Callback<bool> callback) {
    if (!WebClient::IsAuth()) return callback(false);
    Web::Instance().PlayerData_Get({this, [this, callback](std::string status, DB_Player player) {
                                        if (status == Web::kOk) {
                                            playerName = player.Name;
                                            // Goes through Local_Coin_Set so that the balance is
                                            // clamped, its listeners are told and "COIN" is
                                            // updated too.
                                            Coin().Local_Coin_Set(player.Coin);
                                        }
                                        callback(status == Web::kOk);
                                    }});
}

// Characters

void Data_Player::AddOwned(int id) {
    // Keeps the list free of duplicates, which CharHome_GetHomeLevel and the stored text rely on
    // no matter how often an id is added.
    if (!Char_CheckHave(id)) dic_char.push_back(id);
}

bool Data_Player::Char_CheckHave(int id) const {
    return std::find(dic_char.begin(), dic_char.end(), id) != dic_char.end();
}

void Data_Player::Local_CharHave() {
    if (!Preferences::HasKey(kOwnedKey)) return;
    // The stored list replaces the one in memory instead of adding to it. Without a stored key the
    // method has already returned and the current list stands.
    dic_char.clear();
    bool rewrite = false;
    const std::string stored = Preferences::GetString(kOwnedKey);
    for (const auto part : SplitText(stored, '|')) {
        const auto id = ReadWholeNumber(part);
        if (id) {
            AddOwned(*id);
        } else {
            // A part that isn't a number is dropped and the store rewritten without it: "0|x|10"
            // loads 0 and 10 and is saved as "0|10". If no part is readable, the list ends up
            // empty and the key is deleted.
            rewrite = true;
        }
    }
    if (rewrite) SaveCharHave();
}

void Data_Player::SaveCharHave() const {
    if (dic_char.empty()) {
        Preferences::DeleteKey(kOwnedKey);
    } else {
        Preferences::SetString(kOwnedKey, JoinBars(dic_char));
    }
}

void Data_Player::Local_CharUse() {
    if (!Preferences::HasKey(kTeamKey)) return;
    // Slots that the text doesn't fill keep these values, with -1 for an empty slot. So "4|x"
    // gives 4, -1, -1, and parts after the third are ignored.
    char_use = {0, -1, -1};
    const std::string stored = Preferences::GetString(kTeamKey);
    const auto parts = SplitText(stored, '|');
    for (size_t i = 0; i < parts.size() && i < kSlots; ++i) {
        if (const auto id = ReadWholeNumber(parts[i])) char_use[i] = *id;
    }
}

void Data_Player::SaveCharUse() const {
    std::vector<int> filled;
    for (const int id : char_use) {
        // -1 marks an empty slot and is not stored.
        if (id >= 0) filled.push_back(id);
    }
    Preferences::SetString(kTeamKey, JoinBars(filled));
}

void Data_Player::Net_Char_AddById(int id, Callback<bool> callback) {
    // Adding a character that is already owned changes nothing in the list and still reports true.
    const auto apply = [this, id](const Callback<bool>& done) {
        AddOwned(id);
        done(true);
        SaveCharHave();
    };
    if (!WebClient::IsAuth()) return apply(callback);
    const int homeId = Data_Asset::Instance().GetCharById(id).homeId;
    Web::Instance().SetCharAdd(id, homeId, {this, [apply, callback](std::string status) {
                                                if (status != Web::kOk) return callback(false);
                                                apply(callback);
                                            }});
}

void Data_Player::Net_CharAll_Init(Callback<bool> callback) {
    if (!WebClient::IsAuth()) {
        Local_CharHave();
        return callback(true);
    }
    Web::Instance().GetCharAll({this, [this, callback](std::string status, std::vector<int> ids) {
                                    if (status != Web::kOk) return callback(false);
                                    // Merged into the list, not swapped for it, so calling this
                                    // again adds nothing twice. The result isn't saved here.
                                    for (const int id : ids) AddOwned(id);
                                    callback(true);
                                }});
}

void Data_Player::Net_CharUse_Init(Callback<bool> callback) {
    if (!WebClient::IsAuth()) {
        Local_CharUse();
        return callback(true);
    }
    Web::Instance().GetCharTeam({this, [this, callback](std::string status, std::array<int, 3> team) {
                                     if (status != Web::kOk) return callback(false);
                                     char_use = team;
                                     callback(true);
                                 }});
}

void Data_Player::SendTeam(const std::array<int, 3>& team, Callback<bool> done) {
    std::array<MainCharInfo, 3> slots;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int charId = team[static_cast<size_t>(slot)];
        // The level is counted from the characters owned now, not from the team being sent.
        const int homeLevel = CharHome_GetByCharId(charId).y;
        // The level travels as one byte: owning two of a family gives level 1 and sends 1, while
        // owning none gives -1 and sends 255.
        slots[static_cast<size_t>(slot)] = {slot, charId, static_cast<uint8_t>(homeLevel & 0xFF)};
    }
    Web::Instance().SetCharTeam(slots, {this, [done](std::string status) { done(status == Web::kOk); }});
}

void Data_Player::Net_CharUse_Set(int index, int charId, Callback<bool> callback) {
    // Checked before anything is sent, which also keeps the array index in apply within bounds.
    if (index < 0 || index >= kSlots || !Char_CheckHave(charId)) return callback(false);
    const auto apply = [this, index, charId](const Callback<bool>& done) {
        char_use[static_cast<size_t>(index)] = charId;
        Char_OnUseChance.Raise(index, charId);
        done(true);
        SaveCharUse();
    };
    if (!WebClient::IsAuth()) return apply(callback);
    // The new team is made on a copy, so a refusal leaves char_use as it was and raises no event.
    std::array<int, 3> team = char_use;
    team[static_cast<size_t>(index)] = charId;
    SendTeam(team, Callback<bool>(this, [apply, callback](bool ok) {
                 if (!ok) return callback(false);
                 apply(callback);
             }));
}

void Data_Player::Net_CharUse_SetAll(std::array<int, 3> charId, Callback<bool> callback) {
    const auto apply = [this, charId](const Callback<bool>& done) {
        char_use = charId;
        // The whole team is in place before the first event, so a listener on slot 0 already reads
        // the new slots 1 and 2. The event is raised for all three slots, even those that keep
        // their character.
        for (int slot = 0; slot < kSlots; ++slot) Char_OnUseChance.Raise(slot, charId[static_cast<size_t>(slot)]);
        done(true);
        SaveCharUse();
    };
    if (!WebClient::IsAuth()) return apply(callback);
    SendTeam(charId, Callback<bool>(this, [apply, callback](bool ok) {
                 if (!ok) return callback(false);
                 apply(callback);
             }));
}

void Data_Player::Net_NewPlayer(Callback<bool> callback) {
    // Each step starts once the one before has answered; a failure is reported at the end.
    auto failed = std::make_shared<bool>(false);
    // The flag is on the heap and shared by the nested callbacks, because signed in they run after
    // this method has returned. It only ever turns true: if the second character fails, the third
    // and the team are still tried, and the caller gets false at the end.
    const auto note = [failed](bool ok) { *failed = *failed || !ok; };
    Net_Char_AddById(newChar[0], {this, [this, note, failed, callback](bool ok) {
                                      note(ok);
                                      Net_Char_AddById(newChar[1],
                                                       {this, [this, note, failed, callback](bool ok) {
                                                            note(ok);
                                                            Net_Char_AddById(
                                                                newChar[2],
                                                                {this, [this, note, failed, callback](bool ok) {
                                                                     note(ok);
                                                                     Net_CharUse_SetAll(
                                                                         newChar,
                                                                         {this, [note, failed, callback](bool ok) {
                                                                              note(ok);
                                                                              callback(!*failed);
                                                                          }});
                                                                 }});
                                                        }});
                                  }});
}

bool Data_Player::CharShow_Chance(int id) {
    // Choosing the character already shown succeeds without an ownership check, an event or a
    // write.
    if (id == char_show) return true;
    if (!Char_CheckHave(id)) return false;
    char_show = id;
    CharShow_OnChance.Raise(id);
    Preferences::SetInt(kShownKey, id);
    return true;
}

void Data_Player::CharShow_Init() {
    char_show = Preferences::GetInt(kShownKey, 0);
}

int Data_Player::CharHome_GetHomeLevel(int homeId) const {
    const CharHomeInfo home = Data_Asset::Instance().GetCharHomeById(homeId);
    // Starting at -1 makes level 0 mean exactly one owned character: with two of three children
    // owned, the count goes -1, 0, 1.
    int level = -1;
    for (const int id : home.child) {
        if (Char_CheckHave(id)) ++level;
    }
    return level;
}

Vector2Int Data_Player::CharHome_GetByCharId(int charId) const {
    const int homeId = Data_Asset::Instance().GetCharById(charId).homeId;
    return {homeId, CharHome_GetHomeLevel(homeId)};
}

Routine Data_Player::AllCharacters() {
    // The number of characters is read only once the tables are loaded. The ids are taken to run
    // from 0 without gaps, and they reach the store only when a later change saves the list.
    co_await Until([] { return Data_Asset::Instance().isInit; });
    for (int id = 0; id < Data_Asset::Instance().GetCharNum(); ++id) AddOwned(id);
}

}  // namespace TAVO_Data
