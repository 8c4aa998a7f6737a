#pragma once

// The player's profile: name, coins, owned characters, the team of three, the character shown in the lobby, tasks and
// the egg draw. Everything is in memory and in the preference store; signed in, a change goes through the server
// first and is made only once it answered "ok". What sign-in loads from the server stays in memory. Main thread only.

#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Box.h"
#include "Data/Tables/DataEnums.h"
#include "Engine/Core/OrderedMap.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace TAVO_Data {

struct TaskInfo;

class Data_Player : public Component {
public:
    /// A task's progress: isOk -1 running, 0 complete and not claimed, 1 claimed.
    struct TaskPreInfo {
        int num = 0;
        int isOk = -1;
        bool operator==(const TaskPreInfo&) const = default;
    };

    static Data_Player& Instance();

    DP_Coin& Coin();
    /// Built from the build settings' box table on first use.
    Data_Box& Box();

    // Name

    /// Signed in and refused, nothing changes and the callback gets false; `PlayerName_Refusal` then holds the
    /// server's answer ("bad_name" for a name that it won't show, "neterror" when it could not be reached).
    void PlayerName_Set(std::string pName, Callback<bool> callback);
    const std::string& PlayerName_Refusal() const { return nameRefusal_; }
    const std::string& PlayerName_Get() const { return playerName; }
    /// The name over the player's fighter and in the kill feed. A new account plays the guide before it has chosen
    /// a name, and is called 你 ("you") there.
    std::string PlayerName_Shown() const { return playerName.empty() ? std::string(kNamelessName) : playerName; }
    static constexpr const char* kNamelessName = "你";
    void PlayerName_Init();
    /// Signed in: the name and balance from the server. Without sign-in it calls back false.
    void Net_PlayerData_Get(Callback<bool> callback);

    // Characters and the team

    void Net_Char_AddById(int id, Callback<bool> callback);
    void Net_CharAll_Init(Callback<bool> callback);
    void Net_CharUse_Init(Callback<bool> callback);
    /// False at once for a slot outside 0..2 or a character that isn't owned.
    void Net_CharUse_Set(int index, int charId, Callback<bool> callback);
    void Net_CharUse_SetAll(std::array<int, 3> charId, Callback<bool> callback);
    /// The starters and the team of a new account, one step after the other; false when a step failed.
    void Net_NewPlayer(Callback<bool> callback);
    /// False for a character that isn't owned.
    bool CharShow_Chance(int id);
    int CharShow_Get() const { return char_show; }
    void CharShow_Init();

    std::vector<int> Char_AllHave() const { return dic_char; }
    bool Char_CheckHave(int id) const;
    const std::array<int, 3>& Char_GetUse() const { return char_use; }
    /// -1 plus the number of the family's characters that are owned.
    int CharHome_GetHomeLevel(int homeId) const;
    /// x the character's family, y that family's level.
    Vector2Int CharHome_GetByCharId(int charId) const;

    // Tasks

    void Task_AddByType(TaskType type, int num, int arg0);
    TaskPreInfo Task_GetById(int id) const;
    std::vector<TaskPreInfo> Task_GetAll() const;
    /// The task's description with its target (and for a rank task its rank) filled in.
    std::string Task_GetInfo(const TaskInfo& tInfo) const;
    /// Grants a complete task's rewards in order, then marks it claimed. False at once for a task that isn't
    /// complete, or while another claim runs.
    void Net_Task_GetReward(int taskId, Callback<bool> callback);
    void Local_GetTask();
    void Local_SaveTask() const;
    void Task_Init() { Local_GetTask(); }

    Ref<DP_Coin> coin;
    std::unique_ptr<Data_Box> box;
    std::string playerName;
    Event<std::string> PlayerName_OnChance;
    std::array<int, 3> newChar{0, 10, 20};
    std::vector<int> dic_char;  // owned ids, in the order they came
    std::array<int, 3> char_use{0, 10, 20};
    Event<int, int> Char_OnUseChance;
    int char_show = 0;
    Event<int> CharShow_OnChance;
    OrderedMap<int, TaskPreInfo> dic_task;
    Event<> Task_OnChance;
    Callback<bool> OnTaskReward;

private:
    void OnCreate() override;
    void AddOwned(int id);
    void Local_CharHave();
    void Local_CharUse();
    void SaveCharHave() const;
    void SaveCharUse() const;
    /// The team as the server takes it.
    void SendTeam(const std::array<int, 3>& team, Callback<bool> done);
    Routine AllCharacters();
    Routine GrantRewards(int taskId, TaskInfo task);

    bool claiming_ = false;
    std::string nameRefusal_;  // the server's answer to the last name it refused
};

}  // namespace TAVO_Data
