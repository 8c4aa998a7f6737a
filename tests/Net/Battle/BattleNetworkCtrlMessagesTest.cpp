// The dispatcher against messages that don't read, name nobody or belong to other parts of the game: each is logged
// or handed on, and play goes on.

#include "Net/Battle/BattleNetworkCtrlArena.h"

#include "Net/Battle/BattleLog.h"

#include <gmock/gmock.h>

#include <random>

namespace {

// Each failure leaves the message's name, its bytes and the error; the next message is handled as usual.
TEST_F(BattleNetworkCtrlTest, MessagesThatDoNotReadOrNameNobodyAreLoggedAndPlayGoesOn) {
    Net().ReceivedData(TCPMsgType::SuicideRes, {1, 2, 3});
    ASSERT_EQ(Net().strBuilderEx.Entries().size(), 1u);
    EXPECT_THAT(LastError(), testing::StartsWith("SuicideRes\n1 2 3 "));
    EXPECT_GT(LastError().size(), std::string("SuicideRes\n1 2 3 ").size());

    const std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> failing{
        {TCPMsgType::PickItemRes, Encode(BattleMsg::PickItemRes{.player = 99, .sceneId = 1, .itemId = 1001})},
        {TCPMsgType::PlayerDeathRes, Encode(BattleMsg::PlayerDeathRes{.victim = 99})},
        {TCPMsgType::HealStartRes, Encode(BattleMsg::HealStartRes{.player = 99})},
        {TCPMsgType::RocketLaunchRes, Encode(BattleMsg::RocketLaunchRes{.shooter = 99, .endX = 1})},
        {TCPMsgType::PlayerRespawnRes, Encode(BattleMsg::PlayerRespawnRes{.player = 99})},
        {TCPMsgType::BuyBattlefieldGoodsRes,
         Encode(BattleMsg::BuyBattlefieldGoodsRes{R"({"Pid": 99, "Error": "ok", "items": {}})"})},
        {TCPMsgType::GetOtherPlayerRes, {1, 0, 0, 0, 9}},
        {TCPMsgType::DataRequestRes, std::vector<uint8_t>(17, 0)},
        {TCPMsgType::PlrLeaveRes, {2}},
        {TCPMsgType::GetBattlefieldGoodsRes, {'[', '{'}},
        {TCPMsgType::FireRes, {1, 2}},
        {TCPMsgType::StartToShrinkRes, {0, 0}},
    };
    for (const auto& [type, payload] : failing) {
        const size_t before = Net().strBuilderEx.Entries().size();
        Net().ReceivedData(type, payload);
        ASSERT_EQ(Net().strBuilderEx.Entries().size(), before + 1) << Name(type);
        EXPECT_THAT(LastError(), testing::StartsWith(std::string(Name(type)) + "\n")) << Name(type);
    }
    // Ids that a handler may skip, and types that no handler takes, leave nothing.
    const size_t errors = Net().strBuilderEx.Entries().size();
    Receive(BattleMsg::RespawnRes{99});
    Receive(BattleMsg::DashRes{99});
    Receive(BattleMsg::ThrowGrenadeRes{.grenade = {.thrower = 99, .itemId = 3000}});
    Net().ReceivedData(TCPMsgType::PlayerInitPosRes, {1, 2});
    Net().ReceivedData(static_cast<TCPMsgType>(4242), {1});
    EXPECT_EQ(Net().strBuilderEx.Entries().size(), errors) << LastError();

    Receive(BattleMsg::SuicideRes{.player = kOwn, .hp = 321, .armor = 45});
    EXPECT_EQ(owner->HP, 321);
    EXPECT_EQ(owner->Armor, 45);
}

TEST_F(BattleNetworkCtrlTest, EveryMessageCutShortOrFullOfRubbishIsLoggedOrSkippedAndPlayGoesOn) {
    // Every session and battle type, and unknown ones between and past them, at lengths that cut each layout
    // somewhere; the bytes are random, so a message that reads names nobody or nonsense. The battle's start is
    // left out: whatever its time says, it opens the battle's loader, which this yard is not.
    std::mt19937 random(20261230);
    for (int32_t id = 0; id <= 1100; ++id) {
        if ((id > 12 && id < 1000) || id == static_cast<int32_t>(TCPMsgType::GoingToGameSceneRes)) continue;
        for (const size_t length : {0, 1, 2, 3, 4, 5, 8, 9, 13, 16, 21, 32, 64}) {
            std::vector<uint8_t> payload(length);
            for (uint8_t& byte : payload) byte = static_cast<uint8_t>(random());
            Net().ReceivedData(static_cast<TCPMsgType>(id), payload);
        }
        Step();
    }
    Step(30);
    EXPECT_LE(Net().strBuilderEx.Entries().size(), BattleLog::kDefaultEntries);
    Receive(BattleMsg::SuicideRes{.player = kOwn, .hp = 321, .armor = 45});
    EXPECT_EQ(owner->HP, 321);
}

TEST_F(BattleNetworkCtrlTest, TheLogsKeepOnlyTheirLatestEntries) {
    for (uint8_t k = 0; k < 100; ++k) Net().ReceivedData(TCPMsgType::SyncHpRes, {k});
    ASSERT_EQ(Net().strBuilderEx.Entries().size(), BattleLog::kDefaultEntries);
    EXPECT_THAT(Net().strBuilderEx.Entries().front(), testing::StartsWith("SyncHpRes\n36 "));
    EXPECT_THAT(Net().strBuilderEx.Entries().back(), testing::StartsWith("SyncHpRes\n99 "));
}

TEST_F(BattleNetworkCtrlTest, MessagesForOtherPartsOfTheGameAreHandedOnAsTheyCame) {
    std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> heard;
    const auto listen = [&](TCPMsgType type) {
        return BattleNetworkCtrl::Payload::Unowned(
            [&heard, type](const std::vector<uint8_t>& data) { heard.emplace_back(type, data); });
    };
    BattleNetworkCtrl& net = Net();
    net.OnPlayerMove = listen(TCPMsgType::PlayerMoveRes);
    net.OnPlayerFire = listen(TCPMsgType::FireRes);
    net.OnOtherPlrMove = listen(TCPMsgType::OtherPlayerPosRes);
    net.OnServerPrepareToShrink = listen(TCPMsgType::PrepareToShrinkRes);
    net.OnServerStartToShrink = listen(TCPMsgType::StartToShrinkRes);
    net.OnInPosion = listen(TCPMsgType::InPosionRes);
    net.OnWeaponChanged = listen(TCPMsgType::SwitchWeaponRes);
    const std::vector<std::pair<TCPMsgType, std::vector<uint8_t>>> sent{
        {TCPMsgType::PlayerMoveRes, Encode(BattleMsg::PlayerMoveRes{.x = 1, .z = 2})},
        {TCPMsgType::FireRes, Encode(BattleMsg::FireRes{.shooter = 12, .targets = {{7, 10, 0}}})},
        {TCPMsgType::OtherPlayerPosRes, Encode(BattleMsg::OtherPlayerPosRes{{{.netId = 12, .x = 1}}})},
        {TCPMsgType::PrepareToShrinkRes, Encode(BattleMsg::PrepareToShrinkRes{30, 100, 1, 2})},
        {TCPMsgType::StartToShrinkRes, Encode(BattleMsg::StartToShrinkRes{.startTime = 5, .endPhase = 1})},
        {TCPMsgType::InPosionRes, Encode(BattleMsg::InPosionRes{880})},
        {TCPMsgType::SwitchWeaponRes, Encode(BattleMsg::SwitchWeaponRes{.player = 7, .slot = 2})},
    };
    for (const auto& [type, payload] : sent) net.ReceivedData(type, payload);
    EXPECT_EQ(heard, sent);
    EXPECT_TRUE(net.strBuilderEx.Entries().empty()) << LastError();
}

}  // namespace
