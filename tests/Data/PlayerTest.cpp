/*
 * Drives the player profile behind Data_Player::Instance() through its public calls, first without
 * sign-in, where Preferences holds the stored text, then signed in to a WebApi server on the
 * loopback address. The fixture puts small hand-written tables into Data_Asset before a test body
 * asks for the profile, and puts them in again after each Restart(). Operations that answer
 * through a Callback<bool> are run by Result, which lets frames pass until the answer comes. Two
 * tests also have RunUntilKilled break off a run, then restart and compare what was kept with what
 * had been reported.
 */
#include "Data/Player/Data_Player.h"
#include "Data/Tables/Data_Asset.h"
#include "Data/Tables/Data_Lang.h"
#include "Engine/Platform/Preferences.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "support/EngineTest.h"
#include "support/KilledChild.h"

#include <signal.h>

#include <climits>

namespace {

using namespace TAVO_Data;

class PlayerTest : public EngineTest {
protected:
    PlayerTest() { LoadTables(); }

    void LoadTables() {
        Data_Asset& data = Data_Asset::Instance();
        // Three homes whose first children, 0, 10 and 20, are the starters that the tests expect.
        // Characters 1, 2, 11 and 21 start unowned, so they serve for refusals and rewards.
        data.Init(JsonType::charHome, R"({"target": [{"id": 0, "child": [0, 1, 2]}, {"id": 1, "child": [10, 11]},
                                                     {"id": 2, "child": [20, 21]}]})");
        data.Init(JsonType::chart,
                  R"({"target": [{"id": 0, "homeId": 0}, {"id": 1, "homeId": 0}, {"id": 2, "homeId": 0},
                                                 {"id": 10, "homeId": 1}, {"id": 11, "homeId": 1},
                                                 {"id": 20, "homeId": 2}, {"id": 21, "homeId": 2}]})");
        // Task 1 needs 3 steps and pays character 11 and 200 coins, task 2 needs 10 and pays
        // nothing, and task 3 needs 2 with arg0 5 as its rank limit.
        data.Init(JsonType::task, R"({"target": [
            {"id": 1, "type": {"type": 0, "max": 3}, "reward": [{"type": 0, "info": 11}, {"type": 10, "info": 200}]},
            {"id": 2, "type": {"type": 1, "max": 10}},
            {"id": 3, "type": {"type": 3, "max": 2, "arg0": 5}, "info": {"group": 2, "lang": "rank"}}]})");
        data.isInit = true;
    }

    /// Gives back what an operation calls back, after letting the frames that it needs pass.
    bool Result(const std::function<void(Callback<bool>)>& operation) {
        // The optional keeps an answer of false apart from no answer at all. The second fails the
        // test and then reads as false.
        std::optional<bool> result;
        operation(Callback<bool>::Unowned([&](bool ok) { result = ok; }));
        WaitUntil([&] { return result.has_value(); }, 10);
        EXPECT_TRUE(result.has_value()) << "never called back";
        return result.value_or(false);
    }
};

TEST_F(PlayerTest, AFirstRunWithoutSignInStartsWithTheStarters) {
    Data_Player& player = Data_Player::Instance();
    EXPECT_EQ(player.Char_AllHave(), (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(player.Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
    EXPECT_EQ(player.CharShow_Get(), 0);
    EXPECT_EQ(player.Coin().Coin_Get(), 0);
    EXPECT_EQ(player.PlayerName_Get(), "");
    EXPECT_EQ(player.CharHome_GetHomeLevel(0), 0);
    // Character 11 isn't owned here, yet the lookup still answers for it.
    EXPECT_EQ(player.CharHome_GetByCharId(11), Vector2Int(1, 0));
}

TEST_F(PlayerTest, StoredCharactersAndTeamsReadAsTheyWereWritten) {
    // The part that is no number is dropped, and the first read writes the shortened list back
    // without any operation being called.
    Preferences::SetString("CHARHAVE", "3|x|7");
    Preferences::SetString("CHARUSE", "5|7");
    Data_Player& player = Data_Player::Instance();
    EXPECT_EQ(player.Char_AllHave(), (std::vector<int>{3, 7}));
    EXPECT_EQ(Preferences::GetString("CHARHAVE"), "3|7");
    // Two stored ids fill the first two slots and the third reads -1. Character 5 stays in the
    // team although only 3 and 7 are owned, so reading doesn't check ownership.
    EXPECT_EQ(player.Char_GetUse(), (std::array<int, 3>{5, 7, -1}));
    // An empty slot isn't written, so its position is lost: {5, -1, 7} is stored as "5|7", which
    // reads back as {5, 7, -1}.
    EXPECT_TRUE(Result([&](auto done) { player.Net_CharUse_SetAll({5, -1, 7}, done); }));
    EXPECT_EQ(Preferences::GetString("CHARUSE"), "5|7");
    // The first argument is the slot, 0 to 2, so slot 3 is refused. In the next call the slot is
    // good but character 99 isn't owned.
    EXPECT_FALSE(Result([&](auto done) { player.Net_CharUse_Set(3, 5, done); }));
    EXPECT_FALSE(Result([&](auto done) { player.Net_CharUse_Set(0, 99, done); }));
}

TEST_F(PlayerTest, CoinsStayAtLeastZeroAndSaturate) {
    DP_Coin& coin = Data_Player::Instance().Coin();
    std::vector<int> told;
    struct Listener : Component {};
    const Ref<Listener> listener = Object::Create("listener")->AddComponent<Listener>();
    coin.OnCoinChance.Add({listener, [&](int balance) { told.push_back(balance); }});
    EXPECT_TRUE(Result([&](auto done) { coin.Net_Coin_Add(150, done); }));
    EXPECT_EQ(Preferences::GetString("COIN"), "150");
    // 150 - 170 would be -20, so the balance stops at 0 and the operation still answers true. A
    // balance of zero removes the key instead of storing "0".
    EXPECT_TRUE(Result([&](auto done) { coin.Net_Coin_Add(-170, done); }));
    EXPECT_FALSE(Preferences::HasKey("COIN"));
    EXPECT_TRUE(Result([&](auto done) { coin.Net_Coin_Add(INT_MAX, done); }));
    // The sum would overflow an int, so the balance stays at INT_MAX. Listeners are told all the
    // same, which is why INT_MAX stands twice in the list.
    EXPECT_TRUE(Result([&](auto done) { coin.Net_Coin_Add(INT_MAX, done); }));
    EXPECT_EQ(told, (std::vector<int>{150, 0, INT_MAX, INT_MAX}));
}

TEST_F(PlayerTest, AnEmptyNameIsToldButNotStoredAndTheShownCharacterMustBeOwned) {
    Data_Player& player = Data_Player::Instance();
    EXPECT_TRUE(Result([&](auto done) { player.PlayerName_Set("阿明", done); }));
    EXPECT_TRUE(Result([&](auto done) { player.PlayerName_Set("", done); }));
    EXPECT_EQ(Preferences::GetString("PLAYER_NAME"), "阿明");
    EXPECT_TRUE(player.CharShow_Chance(0));
    // 11 isn't among the starters, so the choice is refused; 0 and 10 are owned and accepted.
    EXPECT_FALSE(player.CharShow_Chance(11));
    EXPECT_TRUE(player.CharShow_Chance(10));
    EXPECT_EQ(Preferences::GetInt("CHARSHOW"), 10);
}

TEST_F(PlayerTest, TheBoxDrawsByWeight) {
    Data_Box box;
    box.Init(R"({"Box_Char": [{"charId": 1, "charStar": 5, "charHome": 0}, {"charId": 11, "charStar": 3, "charHome": 1},
                             {"charId": 21, "charStar": 2, "charHome": 2}]})");
    EXPECT_EQ(box.charWeightAll, 11);
    // charStar is the weight, and the entries take consecutive stretches of the roll: 0 to 4 give
    // character 1, 5 to 7 give 11, and 8 up to the highest roll, 10, give 21.
    const std::pair<int, int> rolls[] = {{0, 1}, {4, 1}, {5, 11}, {7, 11}, {8, 21}, {10, 21}};
    for (const auto& [roll, id] : rolls) EXPECT_EQ(box.GetBoxCharOne(roll).id, id) << roll;
    EXPECT_EQ(box.Box_Open(0).size(), 1u);
    // Text that doesn't parse leaves nothing to draw from, and opening such a box gives an empty
    // list.
    Data_Box broken;
    broken.Init("{");
    EXPECT_TRUE(broken.Box_Open(0).empty());
}

// isOk is -1 while a task runs, 0 once it is complete but unclaimed, and 1 after the claim.
TEST_F(PlayerTest, TasksAdvanceByTheirKind) {
    Data_Player& player = Data_Player::Instance();
    int completed = 0;
    struct Listener : Component {};
    const Ref<Listener> listener = Object::Create("listener")->AddComponent<Listener>();
    player.Task_OnChance.Add({listener, [&] {
                                  ++completed;
                                  EXPECT_EQ(player.Task_GetById(1).isOk, 0);  // stored before it is told
                              }});
    // The fourth game comes after the target of 3: the count stays at 3 and the listener isn't
    // told again.
    for (int i = 0; i < 4; ++i) player.Task_AddByType(TaskType::games, 1, 0);
    EXPECT_EQ(player.Task_GetById(1), (Data_Player::TaskPreInfo{3, 0}));
    EXPECT_EQ(completed, 1);
    // This kind keeps the best single game and doesn't add up: 4, 2, 6 leaves 6, where a sum of 12
    // would have completed the task.
    for (const int kills : {4, 2, 6}) player.Task_AddByType(TaskType::killOneGame, kills, 0);
    EXPECT_EQ(player.Task_GetById(2).num, 6);
    // The last argument is the rank reached. Rank 3 is within arg0's 5 and counts; rank 8 isn't
    // and adds nothing.
    player.Task_AddByType(TaskType::rank, 1, 3);
    player.Task_AddByType(TaskType::rank, 1, 8);
    EXPECT_EQ(player.Task_GetById(3).num, 1);
    // Each task is stored as id=num=isOk, joined by "|".
    EXPECT_EQ(Preferences::GetString("TASK"), "1=3=0|2=6=-1|3=1=-1");
    player.Task_AddByType(TaskType::kills, 0, 0);
    EXPECT_EQ(Preferences::GetString("TASK"), "1=3=0|2=6=-1|3=1=-1");
}

TEST_F(PlayerTest, StoredTasksDropWhatDoesNotRead) {
    // Only the first entry survives: the second repeats id 3, the third has no numeric id and the
    // fourth lacks its last number. The count of 5 is kept although task 3 needs just 2.
    Preferences::SetString("TASK", "3=5=-1|3=9=0|x=1=1|4=2=");
    Data_Player& player = Data_Player::Instance();
    EXPECT_EQ(player.Task_GetAll(), (std::vector<Data_Player::TaskPreInfo>{{5, -1}}));
    EXPECT_EQ(Preferences::GetString("TASK"), "3=5=-1");
}

TEST_F(PlayerTest, AClaimGrantsTheRewardsOnceAndMarksTheTask) {
    Data_Player& player = Data_Player::Instance();
    EXPECT_FALSE(Result([&](auto done) { player.Net_Task_GetReward(1, done); }));  // still running
    for (int i = 0; i < 3; ++i) player.Task_AddByType(TaskType::games, 1, 0);
    std::optional<bool> first, second;
    player.Net_Task_GetReward(1, Callback<bool>::Unowned([&](bool ok) { first = ok; }));
    player.Net_Task_GetReward(1, Callback<bool>::Unowned([&](bool ok) { second = ok; }));  // a double tap
    // Checked before any frame passes, so the second claim must be refused at once, while the
    // first may still be under way.
    EXPECT_EQ(second, false);
    StepUntil([&] { return first.has_value(); });
    EXPECT_EQ(first, true);
    EXPECT_TRUE(player.Char_CheckHave(11));
    EXPECT_EQ(player.Coin().Coin_Get(), 200);
    EXPECT_EQ(player.Task_GetById(1).isOk, 1);
    EXPECT_FALSE(Result([&](auto done) { player.Net_Task_GetReward(1, done); }));
}

TEST_F(PlayerTest, AClaimKilledHalfwayThroughKeepsAllOfItOrNone) {
    // The first round completes the task; the second is killed as the claim's coins come, after its character.
    const int last = RunUntilKilled(2, [](int round) {
        Data_Player& player = Data_Player::Instance();
        if (round == 1) {
            for (int i = 0; i < 3; ++i) player.Task_AddByType(TaskType::games, 1, 0);
            return;
        }
        // SIGKILL can't be caught, so nothing gets to finish or flush after the coins change. What
        // the restart finds is what had been stored by then.
        player.Coin().OnCoinChance.Add(Callback<int>::Unowned([](int) { raise(SIGKILL); }));
        player.Net_Task_GetReward(1, Callback<bool>::Unowned([](bool) {}));
    });
    // Round 2 dies inside the claim, so round 1 is the last one reported.
    ASSERT_EQ(last, 1);

    Restart();
    LoadTables();
    Data_Player& player = Data_Player::Instance();
    // Either outcome passes, as long as character, coins and mark agree: all granted and marked,
    // or none granted and isOk still 0.
    const bool claimed = player.Task_GetById(1).isOk == 1;
    EXPECT_EQ(player.Char_CheckHave(11), claimed);
    EXPECT_EQ(player.Coin().Coin_Get(), claimed ? 200 : 0);
    EXPECT_TRUE(claimed || player.Task_GetById(1).isOk == 0) << "still claimable";
}

TEST_F(PlayerTest, TheTaskTextFillsInItsNumbers) {
    // {0} takes the task's max, 2, and {1} its arg0, 5, so a text may name them in either order.
    Data_Lang::Instance().Init(
        R"({"target": [{"group": "task", "info": [{"name": "rank", "cn": "获得前{1}名 {0} 次"}]}]})");
    EXPECT_EQ(Data_Player::Instance().Task_GetInfo(Data_Asset::Instance().GetTaskById(3)), "获得前5名 2 次");
}

TEST_F(PlayerTest, WhatWasShownAsSavedSurvivesTheGameBeingKilled) {
    constexpr int kRounds = 100;
    // The game: each round's changes are reported once their operations have called back.
    const int last = RunUntilKilled(kRounds, [](int round) {
        Data_Player& player = Data_Player::Instance();
        player.Coin().Net_Coin_Add(1, Callback<bool>::Unowned([](bool) {}));
        // The best game grows with the round until it meets task 2's target of 10, hence the
        // min(last, 10) below.
        player.Task_AddByType(TaskType::killOneGame, round, 0);
        player.Net_CharUse_Set(round % 3, round % 2 ? 10 : 20, Callback<bool>::Unowned([](bool) {}));
    });
    ASSERT_GE(last, kRounds);

    Restart();
    LoadTables();
    Data_Player& player = Data_Player::Instance();
    // At least, not exactly: a change may have been stored before its round was reported.
    EXPECT_GE(player.Coin().Coin_Get(), last);
    EXPECT_GE(player.Task_GetById(2).num, std::min(last, 10));
    const std::array<int, 3> team = player.Char_GetUse();
    // Which of the last team writes landed isn't fixed, so each slot need only hold a starter.
    EXPECT_TRUE(std::all_of(team.begin(), team.end(), [](int id) { return id == 0 || id == 10 || id == 20; }));
}

/// The same profile against the real local server.
class SignedInPlayerTest : public PlayerTest {
protected:
    // Port 0 lets the system pick a free port. SignIn reads the real one from server.Port(), so
    // Start() has to come first.
    SignedInPlayerTest() : server({.bind = "127.0.0.1", .port = 0, .dataFolder = serverData.Path()}) {
        server.Start();
        SignIn();
    }

    void SignIn() {
        Web::Instance();
        WebClient::Instance().Domain = "127.0.0.1";
        WebClient::Instance().Port = server.Port();
        std::string status;
        Web::Instance().Login("player-one", Callback<std::string, std::string>::Unowned(
                                                [&](std::string answer, std::string) { status = answer; }));
        WaitUntil([&] { return !status.empty(); }, 10);
        // ASSERT_TRUE returns from the function it stands in, so it needs a void one and couldn't
        // stand directly in the constructor.
        ASSERT_TRUE(WebClient::IsAuth()) << status;
    }

    // Declared before the server because members are built in this order and destroyed in reverse:
    // the folder exists before its path is used and outlasts the server.
    TempFolder serverData;
    WebApi server;
};

TEST_F(SignedInPlayerTest, ANewAccountIsKeptOnTheServerAcrossARestart) {
    Data_Player& player = Data_Player::Instance();
    EXPECT_TRUE(player.Char_AllHave().empty());  // the server's are loaded later
    EXPECT_TRUE(Result([&](auto done) { player.Net_NewPlayer(done); }));
    EXPECT_TRUE(Result([&](auto done) { player.Coin().Net_Coin_Add(300, done); }));
    EXPECT_TRUE(Result([&](auto done) { player.Net_CharUse_Set(1, 20, done); }));
    EXPECT_FALSE(Result([&](auto done) { player.PlayerName_Set(" ", done); }));
    EXPECT_EQ(player.PlayerName_Refusal(), "bad_name");
    EXPECT_EQ(player.PlayerName_Get(), "");
    EXPECT_TRUE(Result([&](auto done) { player.PlayerName_Set("远方", done); }));
    // Signed in, a debit above the balance is refused and changes nothing, whereas the local
    // profile stops at zero and answers true.
    EXPECT_FALSE(Result([&](auto done) { player.Coin().Net_Coin_Add(-1000, done); }));
    EXPECT_EQ(player.Coin().Coin_Get(), 300);

    Restart();
    LoadTables();
    SignIn();
    Data_Player& again = Data_Player::Instance();
    // After the restart the profile is fetched in three calls, with the characters and the team
    // apart from the player data.
    EXPECT_TRUE(Result([&](auto done) { again.Net_PlayerData_Get(done); }));
    EXPECT_TRUE(Result([&](auto done) { again.Net_CharAll_Init(done); }));
    EXPECT_TRUE(Result([&](auto done) { again.Net_CharUse_Init(done); }));
    EXPECT_EQ(again.PlayerName_Get(), "远方");
    EXPECT_EQ(again.Coin().Coin_Get(), 300);
    EXPECT_EQ(again.Char_AllHave(), (std::vector<int>{0, 10, 20}));
    // Slot 1 went from 10 to 20, so 20 stands twice; a team may repeat a character.
    EXPECT_EQ(again.Char_GetUse(), (std::array<int, 3>{0, 20, 20}));
}

TEST_F(SignedInPlayerTest, AServerThatIsGoneLeavesTheProfileAsItWas) {
    Data_Player& player = Data_Player::Instance();
    EXPECT_TRUE(Result([&](auto done) { player.Net_NewPlayer(done); }));
    server.Stop();
    // Each failed operation must leave the value held in memory as it was, which the checks below
    // read back.
    EXPECT_FALSE(Result([&](auto done) { player.Coin().Net_Coin_Add(50, done); }));
    EXPECT_FALSE(Result([&](auto done) { player.Net_Char_AddById(11, done); }));
    EXPECT_FALSE(Result([&](auto done) { player.Net_CharUse_Set(0, 10, done); }));
    EXPECT_FALSE(Result([&](auto done) { player.PlayerName_Set("远方", done); }));
    EXPECT_EQ(player.PlayerName_Refusal(), "neterror");
    EXPECT_EQ(player.PlayerName_Get(), "");
    EXPECT_EQ(player.Coin().Coin_Get(), 0);
    EXPECT_FALSE(player.Char_CheckHave(11));
    EXPECT_EQ(player.Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
    // Task progress needs no server, so the task completes here and only its claim fails.
    for (int i = 0; i < 3; ++i) player.Task_AddByType(TaskType::games, 1, 0);
    EXPECT_FALSE(Result([&](auto done) { player.Net_Task_GetReward(1, done); }));
    EXPECT_EQ(player.Task_GetById(1).isOk, 0);  // still claimable
}

}  // namespace
