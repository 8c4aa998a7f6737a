// Network matches on the real server with a playtest process for each player: a match of three to its end, a second
// match in the same run, the host killed in the battle, a player killed and coming back, a link cut and restored, and
// a slow, lossy road.

#include "journeys/NetJourney.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace {

using Json = nlohmann::json;

constexpr float kRoadSeconds = 90;
constexpr int kBattleDataState = 10;
constexpr int kFirstBotId = -1999;
constexpr int kLastBotId = -1000;
/// How far apart two clients may show one lying item: only the rounding of the state.
constexpr float kItemTolerance = 0.5f;
/// Seconds of a calm fog: longer than any journey.
constexpr const char* kCalmFog = "900";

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
    NetClient& Join(const std::string& name, uint16_t battlePort = 0, const std::string& size = "1280x720") {
        clients.push_back(std::make_unique<NetClient>(*server, battlePort ? battlePort : server->Battle(),
                                                      Root() + "/" + name, name, size));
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

    /// One frame on each of the given clients in turn, so that their states were taken within moments of each other.
    std::vector<Json> Look(const std::vector<size_t>& which) {
        for (const size_t k : which) clients[k]->Ask("step 1");
        std::vector<Json> states;
        for (const size_t k : which) states.push_back(clients[k]->State());
        return states;
    }
    /// Why the clients' lying items differ, by id or by more than a step on the ground; empty when they agree.
    static std::string ItemsDiffer(const std::vector<Json>& states) {
        std::map<int, Json> first;
        for (const auto& item : states[0]["items"]) first[item["id"].get<int>()] = item;
        for (size_t k = 1; k < states.size(); ++k) {
            if (ItemIds(states[k]) != ItemIds(states[0])) return "look " + std::to_string(k) + " lists other ids";
            for (const auto& item : states[k]["items"]) {
                const Json& there = first[item["id"].get<int>()];
                const float dx = item["pos"][0].get<float>() - there["pos"][0].get<float>();
                const float dz = item["pos"][2].get<float>() - there["pos"][2].get<float>();
                if (item["itemId"] != there["itemId"] || std::hypot(dx, dz) > kItemTolerance) {
                    return "look " + std::to_string(k) + " has item " + item.dump() + " where the first has " +
                           there.dump();
                }
            }
        }
        return "";
    }
    /// The given clients list the same lying items within a few seconds: a pick-up or a drop reaches them at nearly,
    /// not quite, the same moment. The items of the last look go to `seen`.
    ::testing::AssertionResult ItemsAgree(const std::vector<size_t>& which, std::set<int>* seen = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        for (;;) {
            const std::vector<Json> states = Look(which);
            const std::string why = ItemsDiffer(states);
            if (why.empty()) {
                if (seen) *seen = ItemIds(states[0]);
                return ::testing::AssertionSuccess();
            }
            if (std::chrono::steady_clock::now() > end) return ::testing::AssertionFailure() << why;
            StepAll(0.5f);
        }
    }
    /// A key pressed and let go, as a keyboard player does it.
    static void Press(NetClient& client, const std::string& key) {
        client.Ask("key " + key + " down");
        client.Ask("step 2");
        client.Ask("key " + key + " up");
        client.Ask("step 2");
    }
    static std::string OwnState(const Json& s) {
        const Json own = Own(s);
        return own.is_null() ? "" : own["state"].get<std::string>();
    }
    /// Every player out of the plane and on the ground; each jumps as soon as the button is there.
    ::testing::AssertionResult AllLanded(float seconds = kRoadSeconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        for (;;) {
            bool all = true;
            std::string states;
            for (auto& client : clients) {
                const std::string state = OwnState(client->State());
                if (state == "plane") client->Tap("Btn_Jump");
                if (state == "jump") client->Tap("Btn_JumpQuick");
                all &= state == "battle";
                states += client->Name() + " " + state + "; ";
                client->Ask("step 15");
            }
            if (all) return ::testing::AssertionSuccess();
            if (std::chrono::steady_clock::now() > end) return ::testing::AssertionFailure() << states;
        }
    }
    /// The first two players fall by their own hand until they have no life left: the second begins once the first
    /// has lost two lives, so that the first falls for good well before the second. `firstIsOver` runs when the
    /// first has fallen for good.
    ::testing::AssertionResult FallInTurn(const std::function<void()>& firstIsOver, float seconds = 90) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        std::array<int, 2> lost{0, 0};
        std::array<std::string, 2> was;
        std::string states;
        while (std::chrono::steady_clock::now() < end) {
            states.clear();
            for (size_t k = 0; k < 2; ++k) {
                NetClient& player = *clients[k];
                const std::string state = OwnState(player.State());
                states += player.Name() + " " + state + " after " + std::to_string(lost[k]) + "; ";
                if (was[k] == "battle" && state != "battle") ++lost[k];
                if (state == "over" && was[k] != "over" && k == 0) firstIsOver();
                was[k] = state;
                if (state == "battle" && (k == 0 || lost[0] >= 2)) Press(player, "K");
                // Between lives: straight on to the next one, buying nothing.
                if (state == "buy") player.Tap("Btn_ToSetPos");
                if (state == "setPos") player.Tap("Btn_ToLife");
            }
            if (was[0] == "over" && was[1] == "over") return ::testing::AssertionSuccess();
            StepAll(0.5f);
        }
        return ::testing::AssertionFailure() << states;
    }
    /// What each client's result panel shows, once every one shows its way back.
    std::vector<Json> Results(float seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
        for (;;) {
            std::vector<Json> results;
            for (auto& client : clients) results.push_back(client->State()["result"]);
            const bool all = std::all_of(results.begin(), results.end(),
                                         [](const Json& r) { return r.is_object() && r["back"].get<bool>(); });
            if (all || std::chrono::steady_clock::now() > end) {
                Picture("result");
                return results;
            }
            StepAll(0.5f);
        }
    }
    /// From the battle to a result on every client, with items and deaths agreed on the way: the first player
    /// asks for supplies twice and stands among them, picking up what it may, then falls for good and leaves its
    /// pack; the second falls for good after it; the third wins. A player's battle link closes with its result, so the
    /// others' later news no longer reaches it. Returns the results, in the players' order.
    std::vector<Json> PlayToTheEnd() {
        if (const auto landed = AllLanded(); !landed) {
            ADD_FAILURE() << "not every player landed: " << landed.message();
            return {};
        }
        NetClient& first = *clients[0];
        std::set<int> before, supplied, after;
        EXPECT_TRUE(ItemsAgree({0, 1, 2}, &before)) << "at the landing";
        for (int drop = 0; drop < 2; ++drop) {
            Press(first, "L");
            StepAll(2);
        }
        EXPECT_TRUE(ItemsAgree({0, 1, 2}, &supplied)) << "after the supplies";
        EXPECT_NE(supplied, before) << "the supplies show nowhere";
        Picture("supplies");
        EXPECT_TRUE(FallInTurn([&] {
            EXPECT_TRUE(ItemsAgree({1, 2}, &after)) << "after the first player's fall";
            EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](int id) { return !supplied.contains(id); }))
                << "the fallen player left nothing";
        }));
        return Results();
    }
    /// The panels agree on the ranks: the first to fall is last. Each client knows the falls up to its own, and
    /// the last two, whose links closed last, the same items.
    void ExpectAgreedEnd(const std::vector<Json>& results) {
        ASSERT_EQ(results.size(), 3u);
        for (size_t k = 0; k < results.size(); ++k) {
            ASSERT_TRUE(results[k].is_object()) << clients[k]->Name() << " shows no result";
            EXPECT_EQ(results[k]["rank"], 3 - static_cast<int>(k)) << clients[k]->Name();
            EXPECT_EQ(results[k]["won"], k == 2) << clients[k]->Name();
        }
        const int winner = clients[2]->State()["net"]["id"];
        std::set<int> fell;
        for (size_t k = 0; k < clients.size(); ++k) {
            if (k < 2) fell.insert(clients[k]->State()["net"]["id"].get<int>());
            std::set<int> fallen;
            for (const auto& fighter : FightersOf(clients[k]->State())) {
                const int id = fighter["id"];
                if (id < 0) continue;
                if (fighter["state"] == "over") fallen.insert(id);
                if (id == winner) {
                    EXPECT_EQ(fighter["state"], "battle") << clients[k]->Name();
                }
            }
            EXPECT_EQ(fallen, fell) << clients[k]->Name();
        }
        EXPECT_TRUE(ItemsAgree({1, 2})) << "at the end";
    }
    /// Every player back in the hub through the result panel's way back.
    bool AllBackToHub() {
        for (auto& client : clients) {
            if (!client->Tap("Btn_Back")) return false;
        }
        for (auto& client : clients) {
            if (!InScene(*client, "Selection")) return false;
        }
        for (auto& client : clients) client->Ask("step 60");
        return std::all_of(clients.begin(), clients.end(), [](auto& client) { return client->Shows("Btn_StartGame"); });
    }

    /// Each client's screen, when FOGFALL_SHOTS names a folder for a person to look at.
    void Picture(const std::string& what) {
        const char* folder = std::getenv("FOGFALL_SHOTS");
        if (!folder) return;
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (auto& client : clients) {
            client->Ask("shot " + std::string(folder) + "/" + test + "-" + std::to_string(++pictures_) + "-" + what +
                        "-" + client->Name() + ".png");
        }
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
    int pictures_ = 0;
};

TEST_F(NetMatch, ThreePlayersPlayOneBattleToItsEndAndAgreeOnIt) {
    Serve({"--room-size", "3", "--cheats", "--fog-calm", kCalmFog});
    for (const char* name : {"ann", "bob", "cy"}) Join(name);
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    // The room is full with the third player: the waiting room may pass in a moment.
    ASSERT_TRUE(AllInBattle());

    // One room, one host, and items lying.
    std::set<int> rooms;
    int hosts = 0;
    for (auto& client : clients) {
        const Json s = client->State();
        rooms.insert(s["net"]["room"].get<int>());
        hosts += s["net"]["host"].get<bool>();
        EXPECT_FALSE(ItemIds(s).empty()) << client->Name();
    }
    EXPECT_EQ(rooms.size(), 1u);
    EXPECT_EQ(hosts, 1);

    ExpectAgreedEnd(PlayToTheEnd());
    ExpectNoFaults();
}

TEST_F(NetMatch, ASecondMatchInTheSameRunStartsAfresh) {
    Serve({"--room-size", "3", "--cheats", "--fog-calm", kCalmFog});
    // The three screens that the game must serve: 16:9, 19.5:9 and 4:3.
    Join("ann", 0, "1280x720");
    Join("bob", 0, "1560x720");
    Join("cy", 0, "960x720");
    ASSERT_TRUE(AllToHub());
    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    const Json firstStart = clients[0]->State();
    const int firstRoom = firstStart["net"]["room"];
    const float fullFog = firstStart["fog"]["radius"];
    ExpectAgreedEnd(PlayToTheEnd());
    ASSERT_TRUE(AllBackToHub());

    for (auto& client : clients) ASSERT_TRUE(Start(*client)) << client->Name();
    ASSERT_TRUE(AllInBattle());
    Picture("again");
    std::set<int> rooms;
    int hosts = 0;
    for (auto& client : clients) {
        const Json s = client->State();
        rooms.insert(s["net"]["room"].get<int>());
        hosts += s["net"]["host"].get<bool>();
        EXPECT_TRUE(s["result"].is_null()) << client->Name();
        EXPECT_EQ(s["fog"]["radius"], fullFog) << client->Name();
        // Each player once, all alive: nobody of the first battle stays behind.
        std::map<int, int> seen;
        for (const auto& fighter : FightersOf(s)) {
            ++seen[fighter["id"].get<int>()];
            EXPECT_NE(fighter["state"], "over") << client->Name() << " " << fighter.dump();
            EXPECT_NE(fighter["state"], "dead") << client->Name() << " " << fighter.dump();
        }
        for (auto& other : clients) EXPECT_EQ(seen[other->State()["net"]["id"].get<int>()], 1) << client->Name();
        for (const auto& [id, count] : seen) EXPECT_EQ(count, 1) << client->Name() << " shows " << id << " twice";
    }
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NE(*rooms.begin(), firstRoom);
    EXPECT_EQ(hosts, 1);

    ExpectAgreedEnd(PlayToTheEnd());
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
