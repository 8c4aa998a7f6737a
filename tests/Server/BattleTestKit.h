#pragma once

// A local server with short rooms and scripted players, for the battle server's tests.

#include "ScriptedClient.h"
#include "Server/LocalServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

struct Seat {
    std::unique_ptr<ScriptedClient> link;
    int32_t id = 0;
    int32_t room = 0;
    bool host = false;
};

class BattleTest : public testing::Test {
protected:
    /// Two humans and two bots per room, a short waiting room, a fog that waits out the tests.
    static ServerOptions ShortRooms() {
        ServerOptions options;
        options.webPort = options.battlePort = options.accountPort = 0;
        options.waitSeconds = 0.8;
        options.roomSize = 4;
        options.fogCalmSeconds = 1000;
        options.rejoinSeconds = 1;
        options.seed = 7;
        return options;
    }

    void StartServer(ServerOptions options = ShortRooms()) {
        options_ = options;
        server = std::make_unique<LocalServer>(options);
        server->Start();
    }

    /// A link to the battle port, or to `port` when given (a road to it).
    std::unique_ptr<ScriptedClient> Connect(uint16_t port = 0) {
        auto link = std::make_unique<ScriptedClient>(clients.Io(), port ? port : server->Ports().battle);
        EXPECT_TRUE(link->WaitChecked());
        link->Send(BattleMsg::ClientAnswer{});
        return link;
    }

    /// Connects and asks for a match; the answer is a match or, for a rejoin, ReConnectRes.
    Seat Join(const std::string& name, int32_t charId = 3, std::string token = {}, int32_t lastRoom = -1,
              int32_t lastNet = -1, uint16_t port = 0) {
        Seat seat;
        seat.link = Connect(port);
        seat.id = seat.link->netId;
        seat.link->Send(
            BattleMsg::StartToMatchReq{1, lastRoom, lastNet, charId, token.empty() ? "token-of-" + name : token, name});
        if (lastRoom < 0) {
            const auto match = seat.link->Next<BattleMsg::StartToMatchRes>();
            EXPECT_TRUE(match);
            if (match) {
                seat.room = match->roomId;
                seat.host = match->host;
            }
        }
        return seat;
    }

    static void Move(Seat& seat, float x, float z) { seat.link->Send(BattleMsg::PlayerMoveReq{x, z, std::nullopt}); }

    /// Waits until the battle has begun for every seat, which then jumps off the plane.
    static double StartBattle(const std::vector<Seat*>& seats) {
        double start = -1;
        for (Seat* seat : seats) {
            const auto going = seat->link->Next<BattleMsg::GoingToGameSceneRes>();
            EXPECT_TRUE(going);
            if (going) start = going->serverTime;
        }
        for (Seat* seat : seats) seat->link->Send(BattleMsg::PlayerJumpReq{seat->id});
        for (Seat* watcher : seats) {
            for (Seat* seat : seats) {
                EXPECT_TRUE(watcher->link->Next<BattleMsg::PlayerJumpRes>(
                    [&](const auto& jump) { return jump.player == seat->id; }));
            }
        }
        return start;
    }

    /// The first lying item of `itemId` in the battle's item list.
    static std::optional<BattleMsg::ItemRecord> FindItem(Seat& seat, int16_t itemId) {
        seat.link->Send(BattleMsg::DataRequestReq{});
        const auto items = seat.link->Next<BattleMsg::DataRequestRes>();
        if (!items) return std::nullopt;
        for (const auto& item : items->items) {
            if (item.itemId == itemId) return item;
        }
        return std::nullopt;
    }

    /// Walks to the item and picks it up into `slot`.
    static std::optional<BattleMsg::PickItemRes> PickUp(Seat& seat, const BattleMsg::ItemRecord& item,
                                                        uint8_t slot = 0) {
        Move(seat, item.x, item.z);
        seat.link->Send(BattleMsg::PickItemReq{seat.id, item.sceneId, slot});
        return seat.link->Next<BattleMsg::PickItemRes>([&](const auto& pick) { return pick.sceneId == item.sceneId; });
    }

    template <class Predicate>
    static bool PollFor(std::chrono::milliseconds wait, Predicate done) {
        const auto end = std::chrono::steady_clock::now() + wait;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    ServerOptions options_;
    ClientThread clients;
    std::unique_ptr<LocalServer> server;
};
