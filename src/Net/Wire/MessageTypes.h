/*
 * Gives each channel its own enumeration with explicit 32-bit values, and one Name overload for
 * each to turn a value into text. The number ranges overlap, so a raw type has a meaning only
 * together with its channel.
 */
#pragma once

// The message types of the three channels: the battle link, its datagram side channel and the account link.
// Battle types below 1001 are session messages, 1001 and above battle messages.

#include <cstdint>
#include <string_view>

// The int32_t base is the type of MessagePack::InnerType, so a cast from a frame loses nothing,
// and a value without an enumerator stays representable. Both ends must agree on the numbers, so a
// new entry must not shift the existing ones.
enum class TCPMsgType : int32_t {
    ServerCheck = 0,
    ClientAnswer = 1,
    StartToMatchReq = 2,
    StartToMatchRes = 3,
    KeepAliveReq = 4,
    KeepAliveRes = 5,
    ReConnectRes = 6,
    ReAllDataRequstReq = 7,
    // KeyExchange::kOfferType is 8 as well; what sets the key offer apart is its place at the
    // start of the link.
    ReAllDataRequstRes = 8,
    PlayerMoveReq = 1001,
    PlayerMoveRes = 1002,
    PlayerInitPosReq = 1003,
    PlayerInitPosRes = 1004,
    FireReq = 1005,
    FireRes = 1006,
    GetSceneDataReq = 1007,
    GetSceneDataRes = 1008,
    OtherPlayerPosRes = 1009,
    GetOtherPlayerReq = 1010,
    GetOtherPlayerRes = 1011,
    NewPlayerEnterRes = 1012,
    ApplyAICreatingReq = 1013,
    ApplyAICreatingRes = 1014,
    AIMoveReq = 1015,
    RespawnRes = 1016,
    PrepareToShrinkRes = 1017,
    StartToShrinkRes = 1018,
    InPosionRes = 1019,
    DataRequestReq = 1020,
    DataRequestRes = 1021,
    PickItemReq = 1022,
    PickItemRes = 1023,
    OutOfAmmoRes = 1024,
    SwitchWeaponReq = 1025,
    SwitchWeaponRes = 1026,
    PlayerDeathRes = 1027,
    PlayerJumpReq = 1028,
    PlayerJumpRes = 1029,
    GoingToGameSceneRes = 1030,
    RoomClosedRes = 1031,
    HealReq = 1032,
    HealStartRes = 1033,
    HealFinRes = 1034,
    DashReq = 1035,
    DashRes = 1036,
    SuicideReq = 1037,
    SuicideRes = 1038,
    PlrLeaveRes = 1039,
    GiveMeADrinkReq = 1040,
    GiveMeADrinkRes = 1041,
    WhereIsThePlayerFarFromMeReq = 1042,
    RocketLaunchReq = 1043,
    RocketLaunchRes = 1044,
    RocketExplosionReq = 1045,
    RocketExplosionRes = 1046,
    ThrowGrenadeReq = 1047,
    ThrowGrenadeRes = 1048,
    GrenadeExplosionReq = 1049,
    GrenadeExplosionRes = 1050,
    SyncFarAwayPlrReq = 1051,
    GetBattlefieldGoodsReq = 1052,
    GetBattlefieldGoodsRes = 1053,
    BuyBattlefieldGoodsReq = 1054,
    BuyBattlefieldGoodsRes = 1055,
    PlayerRespawnReq = 1056,
    PlayerRespawnRes = 1057,
    PlayerJumpQuicklyReq = 1058,
    PlayerJumpQuicklyRes = 1059,
    SyncHpReq = 1060,
    SyncHpRes = 1061,
    PlayerForceRespawnRes = 1062,
};

// Equals PlayerMoveReq, the lowest battle type, so a test with >= puts 1001 among the battle
// messages and 8 among the session ones.
inline constexpr int32_t kFirstBattleMessage = 1001;

// Some names also occur in TCPMsgType under other numbers: OtherPlayerPosRes is 3 here and 1009
// there.
enum class UDPMsgType : int32_t {
    CheckVersionReq = 0,
    CheckVersionRes = 1,
    PlayerMoveReq = 2,
    OtherPlayerPosRes = 3,
    InPosionRes = 4,
    PlayerMoveRes = 5,
    SyncFarPlayerPosReq = 6,
};

// KeepAliveReq is 5 here, the number of KeepAliveRes on the battle link.
enum class DB_TCPMsgType : int32_t {
    ServerAsk = 0,
    SignInReq = 1,
    SignInRes = 2,
    GetPlrDataReq = 3,
    GetPlrDataRes = 4,
    KeepAliveReq = 5,
    KeepAliveRes = 6,
};

/// The enumerator's name; the number in decimal for a value outside the catalogue.
std::string_view Name(TCPMsgType type);
std::string_view Name(UDPMsgType type);
std::string_view Name(DB_TCPMsgType type);
