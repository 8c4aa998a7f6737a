/*
 * Runs the local player's side of a network battle. Each frame it applies the datagrams that have
 * arrived, uploads the fighter's move and asks for the far players; PlrMoveDataType picks the
 * session link or the datagram channel for these uploads, while answers are taken from both. Both
 * kinds of answer end in the same Apply methods, decoded under Guarded so that a bad message is
 * reported and the next ones are still handled. The own state lives in the session's MySelf, that
 * of the others in each view's PlrInfo, which OtherPlrMove reads.
 */
#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleCombatMessages.h"
#include "Net/Wire/BattleFighterMessages.h"
#include "Net/Wire/DatagramMessages.h"

#include <exception>
#include <string>

namespace {

/// Frame times add up in floats: six frames of 1/60 s must count as 0.1 s.
constexpr double kClockSlack = 1e-6;

// The bound is inclusive. A clock at 0.0999999 s after `since` passes for 0.1 s, because the slack
// lifts it to 0.1000009.
bool Elapsed(double since, double seconds) {
    return Time::Now() - since + kClockSlack >= seconds;
}

}  // namespace

void N_PlayerCtrl::BindHandlers(BattleNetworkCtrl& dispatcher) {
    using Payload = BattleNetworkCtrl::Payload;
    // Makes a payload handler out of a member function. `this` is given as the owner, so the
    // handler goes silent with the component instead of calling into a destroyed one.
    const auto bind = [this](void (N_PlayerCtrl::*handler)(const std::vector<uint8_t>&)) {
        return Payload(this, [this, handler](const std::vector<uint8_t>& payload) { (this->*handler)(payload); });
    };
    dispatcher.OnPlayerMove = bind(&N_PlayerCtrl::OnPlayerMoveRes);
    dispatcher.OnPlayerFire = bind(&N_PlayerCtrl::OnFireRes);
    dispatcher.OnInPosion = bind(&N_PlayerCtrl::OnInPosionRes);
    dispatcher.OnWeaponChanged = bind(&N_PlayerCtrl::OnSwitchWeaponRes);
    dispatcher.OnOtherPlrMove = bind(&N_PlayerCtrl::OnOtherPlayerPosRes);
    dispatcher.OnMyRespawn = Callback<>(this, [this] { OnMyRespawn(); });
}

// Every frame

void N_PlayerCtrl::Owner_Frame() {
    // Datagrams come first: a correction from the server then moves the body before
    // Owner_UploadMove reads its position in the same frame.
    Owner_DrainDatagrams();
    Owner_CheatKeys();
    Owner_UploadMove();
    Owner_SyncFarPlayers();
}

void N_PlayerCtrl::Owner_CheatKeys() {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    // The states are compared by their order, so the keys work only in states after
    // StartToGameScene.
    if (session.State() <= ConnectionState::StartToGameScene) return;
    if (Input::KeyReleased(Key::k)) {
        Log::Info("suicide");
        session.Send(BattleMsg::SuicideReq{});
    }
    if (Input::KeyReleased(Key::l)) {
        Log::Info("give me a drink.");
        session.Send(BattleMsg::GiveMeADrinkReq{});
    }
}

void N_PlayerCtrl::Owner_UploadMove() {
    // The clock restarts only when a move is really uploaded. A fighter that returns to a moving
    // state after longer than the interval therefore uploads at once.
    if (!Elapsed(lastMoveTime, kMoveUploadSeconds) || !MState().IsMoveState()) return;
    lastMoveTime = Time::Now();
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    const N_PlayerInfo& me = session.MySelf;
    const Vector3 position = Owner().Position();
    BattleMsg::PlayerMoveReq move{position.x, position.z, std::nullopt};
    // Standing in a moving state sends the short form: where the fighter is, without a direction.
    if (!IsZero(me.Dir)) move.moving = BattleMsg::MoveDetail{me.Dir.x, me.Dir.z, me.Speed, me.AimDir.x, me.AimDir.z};
    if (session.PlrMoveDataType == 0) {
        session.Send(move);
        return;
    }
    // A lost move is made good by the next one.
    SendDatagram([&] { up->PlrMove(Encode(DatagramMsg::PlayerMoveReq{me.NetID, move})); });
}

// Does nothing without a datagram channel. An exception from encoding or sending ends here, so the
// rest of the frame still runs; the first success clears udpFailing_, after which a new failure is
// logged again.
void N_PlayerCtrl::SendDatagram(const std::function<void()>& send) {
    if (!up) return;
    try {
        send();
        udpFailing_ = false;
    } catch (const std::exception& error) {
        // Said once until a datagram goes again, not ten times a second.
        if (!udpFailing_) Log::Warning("datagram not sent: {}", error.what());
        udpFailing_ = true;
    }
}

void N_PlayerCtrl::Owner_SyncFarPlayers() {
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    // The interval is chosen at every call, so a change of host counts from the next frame without
    // touching the clock.
    if (!Elapsed(lastSyncPlayerWhoFarFromYouTime, session.IsHostPlr ? kHostFarSyncSeconds : kFarSyncSeconds)) return;
    lastSyncPlayerWhoFarFromYouTime = Time::Now();
    if (session.PlrMoveDataType == 0) {
        session.Send(BattleMsg::SyncFarAwayPlrReq{});
        return;
    }
    // The datagram carries the player's id in its body, whereas the session request above has no
    // fields.
    SendDatagram([&] { up->SyncFarData(Encode(DatagramMsg::SyncFarPlayerPosReq{session.MySelf.NetID})); });
}

void N_PlayerCtrl::Owner_DrainDatagrams() {
    if (!udpList_) return;
    std::vector<UDPMsgStruct> arrived;
    {
        // The lock covers the swap alone. Messages are handled outside it, so the filling side
        // never waits for a handler, and what arrives meanwhile is left for the next drain.
        const std::lock_guard lock(udpList_->lock);
        arrived.swap(udpList_->udpMsgList);
    }
    for (const UDPMsgStruct& message : arrived) {
        // A guard for each message, not one around the loop: a datagram that fails to decode does
        // not cost the ones after it.
        Guarded(Name(message.MSGType), message.Data, [&] {
            switch (message.MSGType) {
                case UDPMsgType::PlayerMoveRes: {
                    const auto answer = Decode<DatagramMsg::PlayerMoveRes>(message.Data);
                    ApplyOwnPosition(answer.x, answer.z);
                    break;
                }
                case UDPMsgType::InPosionRes:
                    ApplyOwnHp(Decode<DatagramMsg::InPosionRes>(message.Data).hp);
                    break;
                case UDPMsgType::OtherPlayerPosRes:
                    ApplyPositions(Decode<DatagramMsg::OtherPlayerPosRes>(message.Data).records);
                    break;
                default:
                    break;
            }
        });
    }
}

// What the server says of the own fighter

void N_PlayerCtrl::ApplyOwnPosition(float x, float z) {
    // The record holds the server's position only while the shadow is placed and the gap is
    // measured; at the end it takes the body's. With the server at x 10 and the body at x 10.5, z
    // equal, the gap is 0.5: below kSnapDistance the body stays and Pos ends at 10.5, otherwise
    // the body is moved and Pos ends at 10.
    N_PlayerInfo& me = N_NetworkCtrl::Instance().MySelf;
    me.Pos = Vector3(x, 0, z);
    if (BattleNetCtrl && BattleNetCtrl->ShadowPlayer) BattleNetCtrl->ShadowPlayer->SetPosition(me.Pos);
    Object& body = Owner();
    const Vector3 position = body.Position();
    const float distance = FlatDistance(me.Pos, position);
    if (distance >= kSnapDistance) {
        Log::Info("p1:{} p2:{} {:.2f}", PositionText(me.Pos), PositionText(position), distance);
        // The server sends no height, so the body keeps its own.
        const Vector3 server(x, position.y, z);
        // A body with an enabled agent is moved through the agent, so that the two agree on where
        // it stands.
        const Ref<NavAgent> agent = body.GetComponent<NavAgent>();
        if (agent && agent->IsEnabled()) {
            agent->Warp(server);
        } else {
            body.SetPosition(server);
        }
    }
    me.Pos = body.Position();
}

void N_PlayerCtrl::ApplyOwnHp(int32_t hp) {
    MState().SetHP(hp);
}

void N_PlayerCtrl::OnPlayerMoveRes(const std::vector<uint8_t>& payload) {
    Guarded("PlayerMoveRes", payload, [&] {
        const auto answer = Decode<BattleMsg::PlayerMoveRes>(payload);
        ApplyOwnPosition(answer.x, answer.z);
    });
}

void N_PlayerCtrl::OnInPosionRes(const std::vector<uint8_t>& payload) {
    Guarded("InPosionRes", payload, [&] { ApplyOwnHp(Decode<BattleMsg::InPosionRes>(payload).hp); });
}

// Both copies of the hit points are filled, the session's record and the fighter's. KilledByWeapon
// was already cleared by SendLifeAgain.
void N_PlayerCtrl::OnMyRespawn() {
    N_NetworkCtrl::Instance().MySelf.HP = N_PlayerInfo::kFullHP;
    MState().SetHP(N_PlayerInfo::kFullHP);
}

// Shots and switches

void N_PlayerCtrl::OnFireRes(const std::vector<uint8_t>& payload) {
    Guarded("FireRes", payload, [&] {
        const auto shot = Decode<BattleMsg::FireRes>(payload);
        const int32_t own = N_NetworkCtrl::Instance().MySelf.NetID;
        // The message has no height either; the shot is placed at the own fighter's height,
        // whoever fired it.
        const Vector3 origin(shot.originX, Owner().Position().y, shot.originZ);
        const Vector3 dir(shot.dirX, 0, shot.dirZ);
        std::vector<FireOtherInfo> others;
        for (const BattleMsg::HitRecord& target : shot.targets) {
            N_PlayerInfo* record = KnownRecord(target.netId);
            const Ref<G_CharacterState> fighter = KnownFighter(target.netId);
            // A target that this client doesn't know is left out; the others still take their hits.
            if (!record || !fighter) continue;
            // The record takes the new value here, the fighter receives it through the list given
            // to Net_Fire.
            record->HP = target.hp;
            if (shot.shooter == own && target.netId != own && target.netId <= kFirstBossId) {
                Log::Error("npc be shot:{} hp:{} ", target.netId, target.hp);
            }
            // Only the first deadly hit names the weapon. If weapon 3 brings the HP to 0 and a hit
            // by weapon 5 follows, the field stays 3, since 0 stands for no killer yet.
            if (record->HP <= 0 && record->KilledByWeapon == 0) record->KilledByWeapon = shot.weaponId;
            others.push_back({fighter, target.hp, target.armor, 0, 0});
        }
        const Ref<G_CharacterState> shooter = KnownFighter(shot.shooter);
        if (!shooter) return;
        shooter->Net_Fire(shot.weaponId, origin, dir, shot.range, std::move(others));
    });
}

void N_PlayerCtrl::OnSwitchWeaponRes(const std::vector<uint8_t>& payload) {
    Guarded("SwitchWeaponRes", payload, [&] {
        const auto change = Decode<BattleMsg::SwitchWeaponRes>(payload);
        const Ref<G_CharacterState> fighter = KnownFighter(change.player);
        // The throw hands the case to Guarded, which reports it together with the payload. A known
        // fighter without a pack is passed over silently.
        if (!fighter) throw std::runtime_error(fmt::format("unknown player {}", change.player));
        if (fighter->mPack) fighter->mPack->Net_SetWeaponActive(change.slot);
    });
}

// Other fighters' positions

void N_PlayerCtrl::OnOtherPlayerPosRes(const std::vector<uint8_t>& payload) {
    Guarded("OtherPlayerPosRes", payload,
            [&] { ApplyPositions(Decode<BattleMsg::OtherPlayerPosRes>(payload).records); });
}

void N_PlayerCtrl::ApplyPositions(const std::vector<BattleMsg::PosRecord>& records) {
    if (!BattleNetCtrl) return;
    for (const BattleMsg::PosRecord& update : records) {
        const auto found = BattleNetCtrl->OtherPlayers.find(update.netId);
        if (found == BattleNetCtrl->OtherPlayers.end() || !found->second) continue;
        N_PlayerCtrl& view = *found->second;
        if (!view.Owner().GetComponent<G_CharacterState>()) continue;
        N_PlayerInfo& info = view.PlrInfo;
        G_CharacterState& fighter = view.MState();
        info.AimDir = Normalized(Vector3(update.aimX, 0, update.aimZ));
        // A zero aim leaves the fighter looking where it looked before.
        if (!IsZero(info.AimDir)) fighter.CurrentAim = info.AimDir;
        info.Pos = Vector3(update.x, 0, update.z);
        info.Speed = update.speed;
        // Opens OtherPlrMove for this view, which does nothing until a first position is known.
        view.posKnown_ = true;
        // This tests the HP from before the update, so it must stay ahead of the assignment below.
        // Going from 20 to 0, the fighter gets SetHP(0) once; further zeros find the record at 0
        // and don't reach it. With the order turned round, that one SetHP(0) would be lost.
        if (info.HP > 0) fighter.SetHP(update.hp);
        info.HP = update.hp;
    }
}

// Lookups and the guard

Ref<G_CharacterState> N_PlayerCtrl::KnownFighter(int32_t netId) {
    // The own fighter is answered from mState_ without needing the dispatcher; the others are
    // looked up in its OtherPlayers. An unknown id gives an empty reference, which callers have to
    // test.
    if (netId == N_NetworkCtrl::Instance().MySelf.NetID) return mState_;
    if (!BattleNetCtrl) return {};
    const auto found = BattleNetCtrl->OtherPlayers.find(netId);
    if (found == BattleNetCtrl->OtherPlayers.end() || !found->second) return {};
    return found->second->Owner().GetComponent<G_CharacterState>();
}

// The pointer leads into the session's MySelf or into a view's PlrInfo, so use it within the
// handler and don't keep it: a view can go away. Null for an unknown id.
N_PlayerInfo* N_PlayerCtrl::KnownRecord(int32_t netId) {
    N_PlayerInfo& me = N_NetworkCtrl::Instance().MySelf;
    if (netId == me.NetID) return &me;
    if (!BattleNetCtrl) return nullptr;
    const auto found = BattleNetCtrl->OtherPlayers.find(netId);
    if (found == BattleNetCtrl->OtherPlayers.end() || !found->second) return nullptr;
    return &found->second->PlrInfo;
}

// Runs `handle` and stops whatever it throws as a std::exception. The dispatcher records the error
// if there is one; otherwise the type is logged, then the payload in decimal with the error text
// behind it, so that bytes 1 and 255 read "1 255 " before the message.
void N_PlayerCtrl::Guarded(std::string_view type, const std::vector<uint8_t>& payload,
                           const std::function<void()>& handle) {
    try {
        handle();
    } catch (const std::exception& error) {
        if (BattleNetCtrl) return BattleNetCtrl->RecordHandlerError(type, payload, error.what());
        std::string bytes;
        for (const uint8_t byte : payload) bytes += fmt::format("{} ", byte);
        Log::Error("{}", type);
        Log::Error("{}{}", bytes, error.what());
    }
}
