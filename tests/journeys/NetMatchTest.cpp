// Network matches on the real server with a playtest process for each player: a match of three to its end, the host
// killed in the battle, a player killed and coming back, a link cut and restored, and a slow, lossy road.

#include "journeys/NetJourney.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace {

using Json = nlohmann::json;

constexpr float kRoadSeconds = 90;
constexpr int kBattleDataState = 10;
constexpr int kFirstBotId = -1999;
constexpr int kLastBotId = -1000;

class NetMatch : public ::testing::Test {
protected:
    /// A server whose waiting room and fog are short, unless the options say otherwise.
    void Serve(const std::vector<std::string>& options = {}) {
        std::vector<std::string> all = options;
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"--wait", "8"}, {"--fog-calm", "4"}, {"--fog-scale", "0.03"}}) {
            if (std::find(options.begin(), options.end(), name) == options.end()) all.insert(all.end(), {name, value});
        }
        std::filesystem::create_directories(Root());
        server = std::make_unique<NetServer>(all, Root());
    }
    NetClient& Join(const std::string& name, uint16_t battlePort = 0) {
        clients.push_back(std::make_unique<NetClient>(*server, battlePort ? battlePort : server->Battle(),
                                                      Root() + "/" + name, name));
        return *clients.back();
    }

    /// Every player to the hub, their games stepped in turn.
    bool AllToHub() {
        const auto inHub = [](const Json& s) { return SceneOf(s) == "Selection"; };
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(kRoadSeconds);
        std::vector<bool> restarted(clients.size(), false);
        for (;;) {
            bool all = true;
            for (size_t k = 0; k < clients.size(); ++k) {
                NetClient& client = *clients[k];
                const Json s = client.State();
                if (inHub(s)) continue;
                all = false;
                // A new account's first road ends in the guide: starting again leaves it.
                if (SceneOf(s) == "GameField_Guide" && !restarted[k]) {
                    client.Restart();
                    restarted[k] = true;
                    continue;
                }
                client.Ask("step 15");
            }
            if (all) break;
            if (std::chrono::steady_clock::now() > end) return false;
        }
        for (auto& client : clients) client->Ask("step 120");
        for (auto& client : clients) {
            if (!client->Shows("Btn_StartGame")) return false;
        }
        return true;
    }
    static bool Start(NetClient& client) {
        if (!client.Tap("Btn_StartGame")) return false;
        client.Ask("step 30");
        if (!client.Shows("Btn_SetName")) return true;
        client.Tap("Name_InputField");
        client.Ask("text " + client.Name());
        client.Ask("step 5");
        client.Tap("Btn_SetName");
        client.Ask("step 60");
        return client.Tap("Btn_StartGame");
    }
    /// Out of the plane as soon as it flies, and down quickly: the plane's road may end deep in the fog.
    static bool JumpAndLand(NetClient& client) {
        const auto in = [](const char* state) {
            return [state](const Json& s) {
                const Json own = Own(s);
                return !own.is_null() && own["state"] == state;
            };
        };
        if (!client.StepUntil(in("plane"), kRoadSeconds)) return false;
        if (!client.Tap("Btn_Jump") || !client.StepUntil(in("jump"), 5)) return false;
        client.Tap("Btn_JumpQuick");
        return client.StepUntil(in("battle"), 60);
    }
    static bool InScene(NetClient& client, const std::string& scene, float seconds = kRoadSeconds) {
        return client.StepUntil([&](const Json& s) { return SceneOf(s) == scene; }, seconds);
    }
    static bool HasBattleData(const Json& s) {
        return SceneOf(s) == "GameField_Battle" && s["net"].is_object() && s["net"]["state"] == kBattleDataState;
    }
    /// Every client in the battle with its data; the others are stepped while one waits.
    bool AllInBattle(float seconds = kRoadSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        for (;;) {
            bool all = true;
            for (auto& client : clients) {
                if (!HasBattleData(client->State())) all = false;
                client->Ask("step 15");
            }
            if (all) return true;
            if (std::chrono::steady_clock::now() > end) return false;
        }
    }
    static Json Own(const Json& s) {
        for (const auto& fighter : FightersOf(s)) {
            if (fighter["id"] == s["net"]["id"]) return fighter;
        }
        return nullptr;
    }
    static std::set<int> ItemIds(const Json& s) {
        std::set<int> ids;
        if (s["items"].is_array()) {
            for (const auto& item : s["items"]) ids.insert(item["id"].get<int>());
        }
        return ids;
    }
    static std::set<int> DeadIds(const Json& s) {
        std::set<int> ids;
        for (const auto& fighter : FightersOf(s)) {
            const std::string state = fighter["state"];
            if (state == "dead" || state == "over") ids.insert(fighter["id"].get<int>());
        }
        return ids;
    }
    /// Steps every client together for a while.
    void StepAll(float seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& client : clients) client->Ask("step 15");
        }
    }
    void ExpectNoFaults() {
        for (auto& client : clients) EXPECT_EQ(client->State()["faults"], 0) << client->Name();
    }

    /// FOGFALL_NET_LOGS keeps the server's and the clients' folders, with their logs, for a look afterwards.
    std::string Root() const {
        const char* kept = std::getenv("FOGFALL_NET_LOGS");
        return kept ? std::string(kept) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name()
                    : folder.Path();
    }

    TempFolder folder;
    std::unique_ptr<NetServer> server;
    std::vector<std::unique_ptr<NetClient>> clients;
};

TEST_F(NetMatch, ThreePlayersPlayOneBattleToItsEndAndAgreeOnIt) {
    Serve({"--room-size", "3"});
    for (const char* name : {"ann", "bob", "cy"}) Join(name);
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    // The room is full with the third player: the waiting room may pass in a moment.
    ASSERT_TRUE(AllInBattle());

    // One room, one host, and the same items lying everywhere.
    std::set<int> rooms;
    int hosts = 0;
    std::vector<std::set<int>> items;
    for (auto& client : clients) {
        const Json s = client->State();
        rooms.insert(s["net"]["room"].get<int>());
        hosts += s["net"]["host"].get<bool>();
        items.push_back(ItemIds(s));
    }
    EXPECT_EQ(rooms.size(), 1u);
    EXPECT_EQ(hosts, 1);
    EXPECT_FALSE(items[0].empty());
    EXPECT_EQ(items[0], items[1]);
    EXPECT_EQ(items[0], items[2]);

    // The fog ends the battle: at the end every client knows the same dead.
    const auto over = [&] {
        for (auto& client : clients) {
            const Json own = Own(client->State());
            if (own.is_null()) return false;
            if (own["state"] != "over" && own["state"] != "dead") {
                // the winner stands alone
                int standing = 0;
                for (const auto& f : FightersOf(client->State())) standing += f["state"] == "battle";
                if (standing > 1) return false;
            }
        }
        return true;
    };
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(8);
    while (!over() && std::chrono::steady_clock::now() < end) StepAll(2);
    ASSERT_TRUE(over());
    // The last deaths reach every client within moments of each other.
    const auto agree = [&] {
        const std::set<int> dead = DeadIds(clients[0]->State());
        for (auto& client : clients) {
            if (DeadIds(client->State()) != dead) return false;
        }
        return !dead.empty();
    };
    const auto settle = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!agree() && std::chrono::steady_clock::now() < settle) StepAll(1);
    const std::set<int> dead = DeadIds(clients[0]->State());
    for (auto& client : clients) EXPECT_EQ(DeadIds(client->State()), dead) << client->Name();
    ExpectNoFaults();
}

TEST_F(NetMatch, WhenTheHostIsKilledAnotherPlayerTakesItsBotsOver) {
    Serve({"--room-size", "6", "--rejoin", "5"});
    for (const char* name : {"ann", "bob"}) Join(name);
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    NetClient* host = nullptr;
    NetClient* other = nullptr;
    for (auto& client : clients) (client->State()["net"]["host"].get<bool>() ? host : other) = client.get();
    ASSERT_TRUE(host && other);
    host->Kill();
    ASSERT_TRUE(other->StepUntil([](const Json& s) { return s["net"]["host"].get<bool>(); }, 60));
    const Json s = other->State();
    int bots = 0;
    for (const auto& fighter : FightersOf(s)) {
        const int id = fighter["id"];
        if (id < kFirstBotId || id > kLastBotId) continue;
        ++bots;
        EXPECT_EQ(fighter["identity"], "ai") << id;
    }
    EXPECT_GT(bots, 0);
    other->Ask("step 120");
    EXPECT_EQ(other->State()["faults"], 0);
}

TEST_F(NetMatch, APlayerWhoseGameWasKilledRejoinsItsBattle) {
    Serve({"--room-size", "4"});
    for (const char* name : {"ann", "bob"}) Join(name);
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    NetClient& bob = *clients[1];
    const int id = bob.State()["net"]["id"];
    const std::set<int> items = ItemIds(bob.State());
    bob.Kill();
    clients[0]->Ask("step 120");
    bob.Restart();
    ASSERT_TRUE(InScene(bob, "Selection"));
    bob.Ask("step 60");
    ASSERT_TRUE(Start(bob));
    ASSERT_TRUE(bob.StepUntil(HasBattleData, kRoadSeconds));
    const Json s = bob.State();
    EXPECT_EQ(s["net"]["id"], id);
    EXPECT_FALSE(Own(s).is_null());
    // The other player and the battle's items came with the snapshot.
    bool seesAnn = false;
    for (const auto& fighter : FightersOf(s)) seesAnn |= fighter["id"] == clients[0]->State()["net"]["id"];
    EXPECT_TRUE(seesAnn);
    EXPECT_EQ(ItemIds(s), ItemIds(clients[0]->State()));
    EXPECT_FALSE(items.empty());
    ExpectNoFaults();
}

TEST_F(NetMatch, ALinkCutInTheBattleIsRestoredAndTheBattleGoesOn) {
    Serve({"--room-size", "4"});
    NetRelay relay(server->Battle(), std::chrono::milliseconds(0), 0);
    for (const char* name : {"ann", "bob"}) Join(name, relay.Port());
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    const int id = clients[1]->State()["net"]["id"];
    const int links = relay.Links();
    relay.Cut();
    // Both notice the silence, reconnect to the same server and are seated again.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (relay.Links() < links + 2 && std::chrono::steady_clock::now() < end) StepAll(1);
    ASSERT_EQ(relay.Links(), links + 2);
    ASSERT_TRUE(AllInBattle(60));
    EXPECT_EQ(SceneOf(clients[0]->State()), "GameField_Battle");
    EXPECT_EQ(clients[1]->State()["net"]["id"], id);
    EXPECT_EQ(SceneOf(clients[1]->State()), "GameField_Battle");
    ExpectNoFaults();
}

TEST_F(NetMatch, ASlowRoadThatLosesDatagramsStillCarriesTheMatch) {
    // The fog stays calm: this match is about the road, not about who survives.
    Serve({"--room-size", "4", "--moves", "udp", "--fog-calm", "300"});
    NetRelay relay(server->Battle(), std::chrono::milliseconds(150), 0.1);
    for (const char* name : {"ann", "bob"}) Join(name, relay.Port());
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    EXPECT_EQ(ItemIds(clients[0]->State()), ItemIds(clients[1]->State()));
    // Once down from the plane (which each client flies on its own clock), each sees the other where the other
    // is, give or take the road's delay: most of a few looks agree.
    for (auto& client : clients) ASSERT_TRUE(JumpAndLand(*client)) << client->Name();
    int close = 0;
    std::string seen;
    for (int look = 0; look < 5; ++look) {
        StepAll(2);
        const Json a = clients[0]->State(), b = clients[1]->State();
        const Json bobOwn = Own(b);
        ASSERT_FALSE(bobOwn.is_null());
        for (const auto& fighter : FightersOf(a)) {
            if (fighter["id"] != bobOwn["id"]) continue;
            const float dx = fighter["pos"][0].get<float>() - bobOwn["pos"][0].get<float>();
            const float dz = fighter["pos"][2].get<float>() - bobOwn["pos"][2].get<float>();
            close += std::hypot(dx, dz) < 8.0f;
            seen += fighter["state"].get<std::string>() + "/" + bobOwn["state"].get<std::string>() + " " +
                    std::to_string(std::hypot(dx, dz)) + "; ";
        }
    }
    EXPECT_GE(close, 3) << seen;
    ExpectNoFaults();
}

}  // namespace
