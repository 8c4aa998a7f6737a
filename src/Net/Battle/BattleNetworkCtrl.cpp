/*
 * Ties the dispatcher to the session at its creation, resets it between matches and finds fighters
 * and records by network id. A lookup tries MySelf, then OtherPlayers, then departed_, so handlers
 * need not know whether an id is the local player, a present one or one who left. ReceivedData
 * wraps Dispatch and turns a handler's exception into a log entry.
 */
#include "Net/Battle/BattleNetworkCtrl.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Schema.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/WireError.h"

#include <stdexcept>

void BattleNetworkCtrl::Describe(Schema<BattleNetworkCtrl>&) {}

// Bound at creation rather than at the first frame, so that nothing that arrives in between is lost.
void BattleNetworkCtrl::OnCreate() {
    OtherPlayers.clear();
    WaitPlayers.clear();
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.OnGameScenceData = {
        this, [this](TCPMsgType type, const std::vector<uint8_t>& payload) { HandOn(type, payload); }};
    // Removing first keeps a single quit handler for this object, even if it was bound before.
    Scene::Quitting().Remove(this);
    Scene::Quitting().Add({this, [this] { NetworkClose(); }});
    session.OnDisconnectAccidentally = {this, [this] { OnDisconnectAccidentally(); }};
    session.OnReconnectionData = {this, [this] { OnRejoinSnapshot(); }};
}

G_CharacterState& BattleNetworkCtrl::GetPlrState(int32_t pid) {
    // Players who left are found as well, as long as departed_ holds their controller.
    const Ref<G_CharacterState> fighter = FindFighter(pid);
    if (!fighter) throw std::runtime_error("no fighter has the network id " + std::to_string(pid));
    return *fighter;
}

void BattleNetworkCtrl::BattleNetInit() {
    strBuilder.Clear();
    strBuilderEx.Clear();
    strBuilderPickUp.Clear();
    waitForStateList.clear();
    // Held messages belong to the match that is over: none may be replayed in the next.
    N_NetworkCtrl::Instance().LaterMsgList().clear();
    OtherPlayers.clear();
    WaitPlayers.clear();
    ItemsInScene.clear();
    departed_.clear();
    GameSceneTime = -1.0;
}

void BattleNetworkCtrl::NetworkClose() {
    BattleNetInit();
    N_NetworkCtrl::Instance().Close();
}

void BattleNetworkCtrl::GetAllPlrData() {
    N_NetworkCtrl::Instance().Send(BattleMsg::GetOtherPlayerReq{});
}

void BattleNetworkCtrl::DataRequest() {
    N_NetworkCtrl::Instance().Send(BattleMsg::DataRequestReq{});
}

// Looking up fighters and records

bool BattleNetworkCtrl::IsOwn(int32_t id) const {
    return id == N_NetworkCtrl::Instance().MySelf.NetID;
}

Ref<N_PlayerCtrl> BattleNetworkCtrl::FindController(int32_t id) const {
    // A present entry wins over a departed one, even when its controller is still empty.
    if (const auto found = OtherPlayers.find(id); found != OtherPlayers.end()) return found->second;
    if (const auto found = departed_.find(id); found != departed_.end()) return found->second;
    return {};
}

Ref<G_CharacterState> BattleNetworkCtrl::FindFighter(int32_t id) {
    if (IsOwn(id)) return N_NetworkCtrl::Instance().MySelf.CharState;
    const Ref<N_PlayerCtrl> controller = FindController(id);
    return controller ? controller->Owner().GetComponent<G_CharacterState>() : Ref<G_CharacterState>();
}

N_PlayerInfo* BattleNetworkCtrl::FindRecord(int32_t id) {
    if (IsOwn(id)) return &N_NetworkCtrl::Instance().MySelf;
    const Ref<N_PlayerCtrl> controller = FindController(id);
    // The pointer leads into the live record, so writes through it last; it must not outlive the
    // controller.
    return controller ? &controller->PlrInfo : nullptr;
}

// An unknown target is skipped; the others still apply. A target brought down by this blast remembers the weapon,
// unless an earlier hit already named one.
std::vector<FireOtherInfo> BattleNetworkCtrl::Targets(const std::vector<BattleMsg::HitRecord>& targets,
                                                      int weaponOfDeath) {
    std::vector<FireOtherInfo> infos;
    infos.reserve(targets.size());
    for (const BattleMsg::HitRecord& target : targets) {
        N_PlayerInfo* record = FindRecord(target.netId);
        const Ref<G_CharacterState> fighter = FindFighter(target.netId);
        if (!record || !fighter) continue;
        record->HP = target.hp;
        // KilledByWeapon 0 means that none is named yet. A blast with weapon 5 that leaves 0 HP
        // stores 5, and a later one with weapon 3 does not replace it.
        if (target.hp < 1 && record->KilledByWeapon == 0) record->KilledByWeapon = weaponOfDeath;
        infos.push_back({fighter, target.hp, target.armor, 0, 0});
    }
    return infos;
}

// The guard

void BattleNetworkCtrl::ReceivedData(TCPMsgType msgType, const std::vector<uint8_t>& srvData) {
    try {
        // Nothing is rolled back: whatever a handler changed before it threw stays changed.
        Dispatch(msgType, srvData);
    } catch (const std::exception& error) {
        RecordHandlerError(Name(msgType), srvData, error.what());
    }
}

void BattleNetworkCtrl::RecordHandlerError(std::string_view type, const std::vector<uint8_t>& payload,
                                           std::string_view what) {
    std::string bytes;
    // Bytes are written as decimal numbers, each followed by a space: 0x01 0xFF becomes "1 255 ",
    // directly followed by the error text.
    for (const uint8_t byte : payload) bytes += std::to_string(byte) + " ";
    strBuilderEx.Append(std::string(type) + "\n" + bytes + std::string(what));
    Log::Info("{} failed: {}", type, what);
}
