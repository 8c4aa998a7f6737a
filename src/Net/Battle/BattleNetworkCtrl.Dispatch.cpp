/*
 * Routes one battle message to the code that acts on it, chosen by message type alone. Dispatch
 * first offers the message to Forward, which has a callback for some types and hands it the raw
 * bytes. Only when Forward declines does the switch in Dispatch pick a member handler, and that
 * switch passes the payload on undecoded. A new message type therefore belongs in one of the two
 * switches: a type listed in Forward never reaches the second.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Wire/BattleMessages.h"

// Which handler a battle message goes to. Types that no handler takes (requests, and those the server no longer
// sends) are ignored.
void BattleNetworkCtrl::Dispatch(TCPMsgType msgType, const std::vector<uint8_t>& srvData) {
    // True means a callback has had the message. The types that Forward takes have no case below,
    // so without this call they would be dropped by the default branch.
    if (Forward(msgType, srvData)) return;
    using T = TCPMsgType;
    switch (msgType) {
        // Both roster messages share one handler and are told apart only by the flag.
        case T::GetOtherPlayerRes:
            return Roster(srvData, true);
        case T::NewPlayerEnterRes:
            return Roster(srvData, false);
        case T::GoingToGameSceneRes:
            return GoingToGameScene(srvData);
        case T::RoomClosedRes:
            return RoomClosed(srvData);
        case T::PlrLeaveRes:
            return PlrLeave(srvData);
        case T::DataRequestRes:
            return DataRequestRes(srvData);
        case T::PickItemRes:
            return PickItem(srvData);
        case T::GiveMeADrinkRes:
            return GiveMeADrink(srvData);
        case T::PlayerDeathRes:
            return PlayerDeath(srvData);
        case T::RespawnRes:
            return Respawn(srvData);
        case T::SuicideRes:
            return Suicide(srvData);
        case T::SyncHpRes:
            return SyncHp(srvData);
        // The flag only makes PlayerRespawn log the forced kind; the fighter lookup and the
        // callback are the same for both.
        case T::PlayerRespawnRes:
            return PlayerRespawn(srvData, false);
        case T::PlayerForceRespawnRes:
            return PlayerRespawn(srvData, true);
        // The type goes along because Jump chooses the kind of jump by it, and stores it with the
        // payload when the jump has to wait.
        case T::PlayerJumpRes:
        case T::PlayerJumpQuicklyRes:
            return Jump(msgType, srvData);
        case T::DashRes:
            return Dash(srvData);
        case T::HealStartRes:
            return HealStart(srvData);
        case T::HealFinRes:
            return HealFin(srvData);
        case T::RocketLaunchRes:
            return RocketLaunch(srvData);
        case T::ThrowGrenadeRes:
            return ThrowGrenade(srvData);
        case T::RocketExplosionRes:
            return RocketExplosion(srvData);
        case T::GrenadeExplosionRes:
            return GrenadeExplosion(srvData);
        case T::GetBattlefieldGoodsRes:
            return StoreGoods(srvData);
        case T::BuyBattlefieldGoodsRes:
            return StoreBought(srvData);
        default:
            return;
    }
}

// Messages that other parts of the game read themselves, handed over as they came.
bool BattleNetworkCtrl::Forward(TCPMsgType msgType, const std::vector<uint8_t>& srvData) {
    // Read here first, so that a payload that doesn't read is logged as every other is.
    const Payload* callback = nullptr;
    switch (msgType) {
        case TCPMsgType::PlayerMoveRes:
            // The decoded value is dropped here and in the cases below; the callback gets the
            // undecoded bytes.
            Decode<BattleMsg::PlayerMoveRes>(srvData);
            // Only the address is taken, so the callback is read once, after the switch, whichever
            // case was chosen.
            callback = &OnPlayerMove;
            break;
        case TCPMsgType::FireRes:
            Decode<BattleMsg::FireRes>(srvData);
            callback = &OnPlayerFire;
            break;
        case TCPMsgType::OtherPlayerPosRes:
            Decode<BattleMsg::OtherPlayerPosRes>(srvData);
            callback = &OnOtherPlrMove;
            break;
        case TCPMsgType::PrepareToShrinkRes:
            Decode<BattleMsg::PrepareToShrinkRes>(srvData);
            callback = &OnServerPrepareToShrink;
            break;
        case TCPMsgType::StartToShrinkRes:
            Decode<BattleMsg::StartToShrinkRes>(srvData);
            callback = &OnServerStartToShrink;
            break;
        case TCPMsgType::InPosionRes:
            Decode<BattleMsg::InPosionRes>(srvData);
            callback = &OnInPosion;
            break;
        case TCPMsgType::SwitchWeaponRes:
            Decode<BattleMsg::SwitchWeaponRes>(srvData);
            callback = &OnWeaponChanged;
            break;
        default:
            // No callback has run at this point, so Dispatch can go on to its own switch.
            return false;
    }
    // A copy: the callback may replace itself.
    const Payload call = *callback;
    call(srvData);
    return true;
}
