/*
 * Keeps the set of other players current from the waiting room to the start of the battle. Roster
 * makes fighters at once, while RoomClosed only registers ids and leaves their fighters to the
 * battle scene. OtherPlayers holds the controller of an id, possibly an empty one, and WaitPlayers
 * its name, character and position, both under the network id. Departures move controllers into
 * departed_, where lookups by id still find them.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Data/Settings/Data_Dev.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Wire/BattleFlowMessages.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr const char* kBattleLoader = "Load_Game";

// The records carry only x and z, so the height starts at 0.
Vector3 Ground(float x, float z) {
    return {x, 0, z};
}

}  // namespace

// The waiting room's roster and its later arrivals: each player not yet known gets a fighter that the server's
// position records move.
void BattleNetworkCtrl::Roster(const std::vector<uint8_t>& srvData, bool isRosterAnswer) {
    const auto roster = Decode<BattleMsg::GetOtherPlayerRes>(srvData);
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    for (const BattleMsg::RosterPlayer& player : roster.players) {
        if (isRosterAnswer) session.SetState(ConnectionState::FinishDataRequestInMatchingScene);
        // Rosters can overlap: a known id keeps its fighter and is not counted again. An id listed
        // twice in one message is caught too, because the first pass registers it.
        if (OtherPlayers.contains(player.netId) || IsOwn(player.netId)) continue;
        const Vector3 position = Ground(player.x, player.z);
        const Ref<Object> made = OtherTemplate().Instantiate(position, Quaternion(1, 0, 0, 0));
        const Ref<G_CharacterState> fighter = made->GetComponent<G_CharacterState>();
        if (!fighter) throw std::runtime_error("the template " + OtherPlrPrefab + " has no G_CharacterState");
        if (const Ref<NavAgent> agent = made->GetComponent<NavAgent>()) agent->Warp(position);
        // The template may bring its own AI, which would steer against the server's records.
        if (const Ref<G_AI_CharacterCtrl> brain = made->GetComponent<G_AI_CharacterCtrl>()) brain->SetEnabled(false);
        const Ref<N_PlayerCtrl> controller = made->GetOrAddComponent<N_PlayerCtrl>();
        controller->SetEnabled(true);
        // The template may already hold this component, so its record starts over from defaults
        // before the id, speed and fighter go in.
        controller->PlrInfo = N_PlayerInfo{};
        controller->PlrInfo.NetID = player.netId;
        controller->PlrInfo.Speed = kRemoteSpeed;
        controller->PlrInfo.CharState = fighter;
        const TAVO_Data::PlayerInfo info{player.name, Vector3(0), player.charId, 0};
        fighter->PlayerInit(player.netId, NetIdentity::remote, info);
        if (LvMgr) LvMgr->PlayerNumAdd(1);
        OtherPlayers[player.netId] = controller;
        WaitPlayers[player.netId] = info;
    }
}

void BattleNetworkCtrl::GoingToGameScene(const std::vector<uint8_t>& srvData) {
    const auto start = Decode<BattleMsg::GoingToGameSceneRes>(srvData);
    // State and start time are set before the loader scene is requested, so they are in place when
    // its code runs.
    N_NetworkCtrl::Instance().SetState(ConnectionState::StartToGameScene);
    GameSceneTime = start.serverTime;
    Scene::Load(kBattleLoader);
}

// The final roster: the humans who did not show up in the waiting room yet, then the bots and bosses, whose
// fighters the battle scene makes at their positions.
void BattleNetworkCtrl::RoomClosed(const std::vector<uint8_t>& srvData) {
    const auto closed = Decode<BattleMsg::RoomClosedRes>(srvData);
    TAVO_Data::Data_Game& match = TAVO_Data::Data_Game::Instance();
    // Alone in the room: local bots fill the match. The final roster may come before the waiting room's own
    // roster has been answered, so the humans that it names count too.
    const bool othersNamed = std::any_of(closed.humans.begin(), closed.humans.end(),
                                         [this](const BattleMsg::ClosedHuman& human) { return !IsOwn(human.netId); });
    if (OtherPlayers.empty() && !othersNamed && TAVO_Data::Data_Dev::Instance().DEV_OneToLocalGame) {
        match.IsNet = false;
        // The own player is left out: with a PlayerMax of 30 the count rises by 29.
        if (LvMgr) LvMgr->PlayerNumAdd(match.PlayerMax - 1);
        // Empties both rosters but leaves LvMgr alone, so the switch to the game below still
        // happens.
        NetworkClose();
    } else if (srvData.size() > BattleMsg::RoomClosedRes::kEmptyPayload) {
        for (const BattleMsg::ClosedHuman& human : closed.humans) {
            if (OtherPlayers.contains(human.netId) || IsOwn(human.netId)) continue;
            // An empty controller marks the id as known but without a fighter; lookups return none
            // until one is set.
            OtherPlayers[human.netId] = {};
            WaitPlayers[human.netId] = {human.name, Vector3(0), human.charId, 0};
            if (LvMgr) LvMgr->PlayerNumAdd(1);
        }
        for (const BattleMsg::ClosedBot& bot : closed.bots) {
            const Vector3 position = Ground(bot.x, bot.z);
            OtherPlayers[bot.netId] = {};
            WaitPlayers[bot.netId] = {"", position, bot.charId, 0};
            Log::Info("AIID:{0} {1} {2}", bot.netId, PositionText(position), bot.charId);
        }
        match.IsNet = true;
    }
    if (LvMgr) LvMgr->Net_SetToGame();
}

// Departures and host changes. Removing an entry leaves its fighter where it is.
void BattleNetworkCtrl::PlrLeave(const std::vector<uint8_t>& srvData) {
    const auto leave = Decode<BattleMsg::PlrLeaveRes>(srvData);
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    if (leave.kind == BattleMsg::PlrLeaveRes::kNothing) return;
    if (leave.kind == BattleMsg::PlrLeaveRes::kLeft) {
        for (const int32_t id : leave.ids) Depart(id, "#plr leave in matching scene:{0}");
        return;
    }
    if (leave.ids.empty()) throw std::runtime_error("a host change names no host");
    // The last id is the new host; those before it are players who left, if the kind says so. With
    // 7, 9, 4 the host is 4, and 7 and 9 depart at the end.
    const int32_t host = leave.ids.back();
    Log::Info("new host:{0}", host);
    if (IsOwn(host)) {
        for (auto& [id, controller] : OtherPlayers) {
            // Bots and bosses have ids of -1000 and below: -1500 goes on to RemoteToAI, 7 is
            // skipped. An entry with an empty controller has no fighter to convert.
            if (!controller || controller->PlrInfo.NetID > kLastBotId) continue;
            if (const Ref<G_CharacterState> fighter = controller->Owner().GetComponent<G_CharacterState>()) {
                fighter->RemoteToAI();
            }
        }
        session.IsHostPlr = true;
    } else {
        session.IsHostPlr = false;
    }
    if (leave.kind != BattleMsg::PlrLeaveRes::kHostChangeAndLeft) return;
    for (size_t k = 0; k + 1 < leave.ids.size(); ++k) Depart(leave.ids[k], "@plr leave in matching scene:{0}");
}

// The entry goes, the fighter stays: its death may still be announced.
void BattleNetworkCtrl::Depart(int32_t id, const char* logLine) {
    if (IsOwn(id)) return;
    const auto found = OtherPlayers.find(id);
    if (found == OtherPlayers.end()) return;
    // An entry that never got a controller has nothing to keep, so it just disappears.
    if (found->second) departed_[id] = found->second;
    OtherPlayers.erase(found);
    // The format arrives as a parameter, so fmt cannot check it at compile time and needs the
    // runtime wrapper.
    Log::Info(fmt::runtime(logLine), id);
}
