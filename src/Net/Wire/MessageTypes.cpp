/*
 * Turns the message types of the three channels into text. The overload is chosen by the
 * enumeration, and its switch returns a string literal for each known value without allocating. A
 * value that matches no case leaves the switch and goes to Unknown, which gives its decimal
 * number, so a caller gets readable text even for a type received from a peer that isn't in the
 * catalogue. The three overloads share that fallback, and with it one map for each thread.
 */
#include "Net/Wire/MessageTypes.h"

#include <string>
#include <unordered_map>

namespace {

// Texts for unknown values live as long as the process, so their views stay valid.
std::string_view Unknown(int32_t value) {
    // Each thread has its own map, so no lock is needed. The map is node-based: a rehash as more
    // values arrive doesn't move the strings, and views handed out earlier keep pointing at the
    // right text.
    static thread_local std::unordered_map<int32_t, std::string> texts;
    // A value seen before keeps its first string, so repeated calls return a view of the same
    // characters. The map gains one entry for each distinct unknown value and nothing removes
    // them.
    return texts.try_emplace(value, std::to_string(value)).first->second;
}

}  // namespace

// The switch has no default label, so compilers that check switches over enumerations can warn
// when a new enumerator has no case here. Without a case, a new type would still work but show up
// as its number.
std::string_view Name(TCPMsgType type) {
    switch (type) {
        case TCPMsgType::ServerCheck:
            return "ServerCheck";
        case TCPMsgType::ClientAnswer:
            return "ClientAnswer";
        case TCPMsgType::StartToMatchReq:
            return "StartToMatchReq";
        case TCPMsgType::StartToMatchRes:
            return "StartToMatchRes";
        // The account link has a type with the same text but the number 5, so the text alone
        // doesn't tell which channel a message came from.
        case TCPMsgType::KeepAliveReq:
            return "KeepAliveReq";
        case TCPMsgType::KeepAliveRes:
            return "KeepAliveRes";
        case TCPMsgType::ReConnectRes:
            return "ReConnectRes";
        // The texts repeat the enumerators letter for letter, unusual spellings included, so a
        // name found in a log can be searched for in the code.
        case TCPMsgType::ReAllDataRequstReq:
            return "ReAllDataRequstReq";
        case TCPMsgType::ReAllDataRequstRes:
            return "ReAllDataRequstRes";
        case TCPMsgType::PlayerMoveReq:
            return "PlayerMoveReq";
        case TCPMsgType::PlayerMoveRes:
            return "PlayerMoveRes";
        case TCPMsgType::PlayerInitPosReq:
            return "PlayerInitPosReq";
        case TCPMsgType::PlayerInitPosRes:
            return "PlayerInitPosRes";
        case TCPMsgType::FireReq:
            return "FireReq";
        case TCPMsgType::FireRes:
            return "FireRes";
        case TCPMsgType::GetSceneDataReq:
            return "GetSceneDataReq";
        case TCPMsgType::GetSceneDataRes:
            return "GetSceneDataRes";
        case TCPMsgType::OtherPlayerPosRes:
            return "OtherPlayerPosRes";
        case TCPMsgType::GetOtherPlayerReq:
            return "GetOtherPlayerReq";
        case TCPMsgType::GetOtherPlayerRes:
            return "GetOtherPlayerRes";
        case TCPMsgType::NewPlayerEnterRes:
            return "NewPlayerEnterRes";
        case TCPMsgType::ApplyAICreatingReq:
            return "ApplyAICreatingReq";
        case TCPMsgType::ApplyAICreatingRes:
            return "ApplyAICreatingRes";
        // This type has no Res counterpart in the enumeration, so don't derive one name from the
        // other.
        case TCPMsgType::AIMoveReq:
            return "AIMoveReq";
        case TCPMsgType::RespawnRes:
            return "RespawnRes";
        case TCPMsgType::PrepareToShrinkRes:
            return "PrepareToShrinkRes";
        case TCPMsgType::StartToShrinkRes:
            return "StartToShrinkRes";
        case TCPMsgType::InPosionRes:
            return "InPosionRes";
        case TCPMsgType::DataRequestReq:
            return "DataRequestReq";
        case TCPMsgType::DataRequestRes:
            return "DataRequestRes";
        case TCPMsgType::PickItemReq:
            return "PickItemReq";
        case TCPMsgType::PickItemRes:
            return "PickItemRes";
        case TCPMsgType::OutOfAmmoRes:
            return "OutOfAmmoRes";
        case TCPMsgType::SwitchWeaponReq:
            return "SwitchWeaponReq";
        case TCPMsgType::SwitchWeaponRes:
            return "SwitchWeaponRes";
        case TCPMsgType::PlayerDeathRes:
            return "PlayerDeathRes";
        case TCPMsgType::PlayerJumpReq:
            return "PlayerJumpReq";
        case TCPMsgType::PlayerJumpRes:
            return "PlayerJumpRes";
        case TCPMsgType::GoingToGameSceneRes:
            return "GoingToGameSceneRes";
        case TCPMsgType::RoomClosedRes:
            return "RoomClosedRes";
        case TCPMsgType::HealReq:
            return "HealReq";
        case TCPMsgType::HealStartRes:
            return "HealStartRes";
        case TCPMsgType::HealFinRes:
            return "HealFinRes";
        case TCPMsgType::DashReq:
            return "DashReq";
        case TCPMsgType::DashRes:
            return "DashRes";
        case TCPMsgType::SuicideReq:
            return "SuicideReq";
        case TCPMsgType::SuicideRes:
            return "SuicideRes";
        case TCPMsgType::PlrLeaveRes:
            return "PlrLeaveRes";
        case TCPMsgType::GiveMeADrinkReq:
            return "GiveMeADrinkReq";
        case TCPMsgType::GiveMeADrinkRes:
            return "GiveMeADrinkRes";
        case TCPMsgType::WhereIsThePlayerFarFromMeReq:
            return "WhereIsThePlayerFarFromMeReq";
        case TCPMsgType::RocketLaunchReq:
            return "RocketLaunchReq";
        case TCPMsgType::RocketLaunchRes:
            return "RocketLaunchRes";
        case TCPMsgType::RocketExplosionReq:
            return "RocketExplosionReq";
        case TCPMsgType::RocketExplosionRes:
            return "RocketExplosionRes";
        case TCPMsgType::ThrowGrenadeReq:
            return "ThrowGrenadeReq";
        case TCPMsgType::ThrowGrenadeRes:
            return "ThrowGrenadeRes";
        case TCPMsgType::GrenadeExplosionReq:
            return "GrenadeExplosionReq";
        case TCPMsgType::GrenadeExplosionRes:
            return "GrenadeExplosionRes";
        case TCPMsgType::SyncFarAwayPlrReq:
            return "SyncFarAwayPlrReq";
        case TCPMsgType::GetBattlefieldGoodsReq:
            return "GetBattlefieldGoodsReq";
        case TCPMsgType::GetBattlefieldGoodsRes:
            return "GetBattlefieldGoodsRes";
        case TCPMsgType::BuyBattlefieldGoodsReq:
            return "BuyBattlefieldGoodsReq";
        case TCPMsgType::BuyBattlefieldGoodsRes:
            return "BuyBattlefieldGoodsRes";
        case TCPMsgType::PlayerRespawnReq:
            return "PlayerRespawnReq";
        case TCPMsgType::PlayerRespawnRes:
            return "PlayerRespawnRes";
        case TCPMsgType::PlayerJumpQuicklyReq:
            return "PlayerJumpQuicklyReq";
        case TCPMsgType::PlayerJumpQuicklyRes:
            return "PlayerJumpQuicklyRes";
        case TCPMsgType::SyncHpReq:
            return "SyncHpReq";
        case TCPMsgType::SyncHpRes:
            return "SyncHpRes";
        case TCPMsgType::PlayerForceRespawnRes:
            return "PlayerForceRespawnRes";
    }
    // Reached for numbers between the two ranges, such as 9 or 1000, and for those past the last
    // one: 1063 gives "1063". The cast keeps the sign, so -1 gives "-1".
    return Unknown(static_cast<int32_t>(type));
}

// Datagram numbers start again at 0: 2 is PlayerMoveReq here but StartToMatchReq on the battle
// link. A raw number must be cast to the enumeration of its own channel first, or the wrong
// overload names it.
std::string_view Name(UDPMsgType type) {
    switch (type) {
        case UDPMsgType::CheckVersionReq:
            return "CheckVersionReq";
        case UDPMsgType::CheckVersionRes:
            return "CheckVersionRes";
        case UDPMsgType::PlayerMoveReq:
            return "PlayerMoveReq";
        case UDPMsgType::OtherPlayerPosRes:
            return "OtherPlayerPosRes";
        case UDPMsgType::InPosionRes:
            return "InPosionRes";
        case UDPMsgType::PlayerMoveRes:
            return "PlayerMoveRes";
        case UDPMsgType::SyncFarPlayerPosReq:
            return "SyncFarPlayerPosReq";
    }
    // The first value without a name here is 7, which on the battle link is ReAllDataRequstReq.
    return Unknown(static_cast<int32_t>(type));
}

// Account types also count from 0, so a number such as 1 has a different name in each of the three
// overloads: ClientAnswer, CheckVersionRes and SignInReq.
std::string_view Name(DB_TCPMsgType type) {
    switch (type) {
        case DB_TCPMsgType::ServerAsk:
            return "ServerAsk";
        case DB_TCPMsgType::SignInReq:
            return "SignInReq";
        case DB_TCPMsgType::SignInRes:
            return "SignInRes";
        case DB_TCPMsgType::GetPlrDataReq:
            return "GetPlrDataReq";
        case DB_TCPMsgType::GetPlrDataRes:
            return "GetPlrDataRes";
        case DB_TCPMsgType::KeepAliveReq:
            return "KeepAliveReq";
        case DB_TCPMsgType::KeepAliveRes:
            return "KeepAliveRes";
    }
    // Sharing the map with the other channels does no harm, as the text depends on the number
    // alone.
    return Unknown(static_cast<int32_t>(type));
}
