/*
 * Pins the byte layout of battle messages by setting message values beside hex written out by
 * hand, then checks the JSON that the battlefield store reads and writes. Numbers are
 * little-endian. Variable lists carry no count: a trailing list or optional part runs to the end
 * of the payload, and a list with more data after it closes with -1. Payloads cut in mid-record,
 * non-finite floats and bad lengths must throw DecodeError, while values that would read back
 * wrongly must throw EncodeError before they are sent.
 */
#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/MessageExpect.h"

namespace {

using namespace BattleMsg;

TEST(BattleMessagesTest, SessionMessages) {
    ExpectWire(ServerCheck{7, 1}, "07000000 01");
    ExpectWire(ClientAnswer{}, "01");
    ExpectWire(KeepAliveReq{}, "01");
    ExpectWire(ReAllDataRequstReq{}, "01");
    // The first string has a one-byte length and the last has none: it takes whatever bytes
    // remain. So "-1" is 02 2d31, while "Ann" is just its three letters.
    ExpectWire(StartToMatchReq{1, -1, -1, 3, "-1", "Ann"}, "01 ffffffff ffffffff 03000000 | 02 2d31 | 416e6e");
    ExpectWire(StartToMatchReq{1, 12, 7, 3, "tk", ""}, "01 0c000000 07000000 03000000 | 02 746b");
    ExpectWire(StartToMatchRes{5, 1000.0, true}, "05000000 0000000000408f40 01");
    ExpectWire(ReConnectRes{5, 7, 2.0}, "05000000 07000000 0000000000000040");
    // Encoding and decoding are checked apart because the decoder accepts more than the encoder
    // writes: a five-byte payload decodes as well as the single 01.
    EXPECT_EQ(Encode(KeepAliveRes{}), Hex("01"));
    EXPECT_NO_THROW(Decode<KeepAliveRes>(Hex("0102030405")));
    EXPECT_THROW(Encode(StartToMatchReq{1, -1, -1, 3, std::string(256, 't'), "Ann"}), EncodeError);
}

// The header of a snapshot is 37 bytes; with no players the terminator follows and then the items.
constexpr const char* kSnapshotHeader =
    "03000000 | 0000803f | 00000040 | 01 | 02000000 | 0000000000408f40 | 00004040 | 00008040 | 0000a040";

TEST(BattleMessagesTest, SnapshotWithoutPlayersIsHeaderTerminatorAndItems) {
    // An item takes 16 bytes: 9 in 32 bits, 300 (0x012c, so 2c01) and 2 in 16 bits each, then two
    // 32-bit floats.
    ReAllDataRequstRes snapshot{3, 1, 2, true, 2, 1000, 3, 4, 5, {}, {{9, 300, 2, 0.5f, -1}}};
    ExpectWire(snapshot, std::string(kSnapshotHeader) + "| ffffffff | 09000000 2c01 0200 0000003f 000080bf");
    EXPECT_EQ(Encode(ReAllDataRequstRes{}).size(), 41u);
}

TEST(BattleMessagesTest, SnapshotPlayersWithAndWithoutThrowables) {
    // The third 16-bit value decides whether the fourth is written. Here it is -1, so the 0 after
    // it is left out and the next ffff already closes the empty carried list.
    SnapshotPlayer bare{7, 1, 2, 4, -1000, "Al", 10, 11, -1, 0, {}};
    // With 20 in that place the 3 does follow, then each carried pair and the closing ffff. The
    // empty name still costs its length byte.
    SnapshotPlayer armed{8, 0.5f, 1, 5, 900, "", 12, -1, 20, 3, {{30, 2}, {31, 1}}};
    ReAllDataRequstRes snapshot{3, 1, 2, true, 2, 1000, 3, 4, 5, {bare, armed}, {}};
    ExpectWire(snapshot, std::string(kSnapshotHeader) +
                             "| 07000000 0000803f 00000040 04000000 18fcffff 02 416c 0a00 0b00 ffff | ffff"
                             "| 08000000 0000003f 0000803f 05000000 84030000 00 0c00 ffff 1400 0300"
                             "  1e00 0200 1f00 0100 ffff | ffffffff");
    // A carried id of -1 would look like the end of the list, and the 5 behind it would be read as
    // part of whatever comes next, so encoding refuses it.
    SnapshotPlayer endMark = bare;
    endMark.carried = {{-1, 5}};
    EXPECT_THROW(Encode(ReAllDataRequstRes{3, 1, 2, true, 2, 1000, 3, 4, 5, {endMark}, {}}), EncodeError);
    // The cut at 72 bytes is the exception: 37 of header, 31 for the player and 4 for the
    // terminator make a whole snapshot without items.
    ExpectTruncationsFail<ReAllDataRequstRes>(
        std::string(kSnapshotHeader) +
            "| 07000000 0000803f 00000040 04000000 18fcffff 02 416c 0a00 0b00 ffff | ffff"
            "| ffffffff | 09000000 2c01 0200 0000003f 000080bf",
        {72});
}

TEST(BattleMessagesTest, MovementMessages) {
    ExpectWire(PlayerMoveReq{1, 2, {}}, "0000803f 00000040");
    // Length alone tells whether the detail is there: 8 bytes without it, 28 with it. The 12 bytes
    // tried below fit neither and must fail.
    ExpectWire(PlayerMoveReq{1, 2, MoveDetail{0.5f, -1, 4, 1, 0}},
               "0000803f 00000040 | 0000003f 000080bf 00008040 0000803f 00000000");
    EXPECT_THROW(Decode<PlayerMoveReq>(Hex("0000803f 00000040 0000003f")), DecodeError);
    ExpectWire(PlayerMoveRes{-1, 0.5f}, "000080bf 0000003f");
    // Half floats keep a position record at 16 bytes: 2 is 0x4000 and -1 is 0xbc00. AIMoveReq
    // below uses full floats and needs 24.
    ExpectWire(OtherPlayerPosRes{{{7, 2, 1, 0, 3, -1, -5}, {-1000, 0.5f, 0, 1, 4, 2, 300}}},
               "07000000 0040 003c 0000 0042 00bc fbff | 18fcffff 0038 0000 003c 0044 0040 2c01");
    ExpectWire(OtherPlayerPosRes{}, "");
    ExpectWire(AIMoveReq{{{-1001, 4, 1, 2, 0, -1}}}, "17fcffff 00008040 0000803f 00000040 00000000 000080bf");
    ExpectWire(SyncFarAwayPlrReq{}, "01");
    // A position record's hit points are signed 16 bits.
    EXPECT_EQ(Decode<OtherPlayerPosRes>(Hex("07000000 0000 0000 0000 0000 0000 0080")).records[0].hp, -32768);
    EXPECT_THROW(Decode<OtherPlayerPosRes>(Hex("07000000 0000 0000 0000 0000 0000")), DecodeError);
}

TEST(BattleMessagesTest, CombatMessages) {
    ExpectWire(FireReq{7, 1, 0, {}}, "07000000 0000803f 00000000");
    ExpectWire(FireReq{7, 1, 0, {8, -1000}}, "07000000 0000803f 00000000 08000000 18fcffff");
    // A target record takes 10 bytes: 8 and 900 in 32 bits each, 5 in 16.
    ExpectWire(FireRes{7, 1, 2, 0, -1, 10, 300, {{8, 900, 5}, {9, -1000, 0}}},
               "07000000 0000803f 00000040 00000000 000080bf 00002041 2c01 | 08000000 84030000 0500"
               "| 09000000 18fcffff 0000");
    ExpectWire(RocketLaunchReq{7, 1, 2, 3}, "07000000 0000803f 00000040 03000000");
    ExpectWire(RocketLaunchRes{7, 1, 2, 3, 4, 5, 1000, 300, 2},
               "07000000 0000803f 00000040 03000000 00008040 0000a040 0000000000408f40 2c01 02");
    ExpectWire(RocketExplosionReq{7, 3, 1, 2, {8}}, "07000000 03000000 0000803f 00000040 08000000");
    // 3 and 7 stand in the opposite order to the request. Both are 32-bit integers, so a mix-up
    // would decode without an error and shows only in the bytes.
    ExpectWire(RocketExplosionRes{3, 7, 1, 2, 0, 300, {{8, 900, 5}}},
               "03000000 07000000 0000803f 00000040 00000000 2c01 | 08000000 84030000 0500");
    const ThrowGrenadeReq grenade{7, 300, 2, 1, 2, 3, 4};
    const char* grenadeHex = "07000000 2c010000 02000000 0000803f 00000040 00004040 00008040";
    ExpectWire(grenade, grenadeHex);
    // The answer is the request's 28 bytes followed by a double, so one hex string serves both.
    ExpectWire(ThrowGrenadeRes{grenade, 2}, std::string(grenadeHex) + "0000000000000040");
    ExpectWire(GrenadeExplosionReq{7, 300, 2, 1, 2, {}}, "07000000 2c010000 02000000 0000803f 00000040");
    ExpectWire(GrenadeExplosionRes{2, 7, 1, 2, 0, 300, {}}, "02000000 07000000 0000803f 00000040 00000000 2c01");
    ExpectTruncationsFail<RocketLaunchRes>(
        "07000000 0000803f 00000040 03000000 00008040 0000a040 "
        "0000000000408f40 2c01 02");
    // A target record cut short is an error, not a record.
    EXPECT_THROW(Decode<FireRes>(Hex("07000000 0000803f 00000040 00000000 000080bf 00002041 2c01 08000000")),
                 DecodeError);
}

TEST(BattleMessagesTest, FighterMessages) {
    ExpectWire(RespawnRes{7}, "07000000");
    ExpectWire(InPosionRes{-5}, "fbffffff");
    ExpectWire(SwitchWeaponReq{7, 1}, "07000000 01");
    ExpectWire(SwitchWeaponRes{7, 0}, "07000000 00");
    // The coordinates are half floats, and the trailing records are 8 bytes, without the two
    // floats that DataRequestRes gives its items.
    ExpectWire(PlayerDeathRes{7, 0, -1, 1, -1, 0, {{9, 300, 2}}},
               "07000000 00000000 ffffffff 003c 00bc 00000000 | 09000000 2c01 0200");
    ExpectWire(PlayerJumpReq{7}, "07000000");
    ExpectWire(DashReq{7}, "07000000");
    ExpectWire(PlayerRespawnReq{7}, "07000000");
    ExpectWire(PlayerJumpQuicklyReq{7}, "07000000");
    ExpectWire(PlayerJumpRes{7, 1000}, "07000000 0000000000408f40");
    ExpectWire(PlayerJumpQuicklyRes{7, 2}, "07000000 0000000000000040");
    ExpectWire(HealReq{7, true}, "07000000 01");
    ExpectWire(HealStartRes{7, 1000}, "07000000 0000000000408f40");
    ExpectWire(HealFinRes{7, 2, 300}, "07000000 0200 2c01");
    ExpectWire(DashRes{7}, "07000000");
    ExpectWire(SuicideReq{}, "01");
    ExpectWire(SuicideRes{7, -1000, 0}, "07000000 18fcffff 0000");
    ExpectWire(GiveMeADrinkReq{}, "01");
    ExpectWire(PlayerRespawnRes{7, 3, 2}, "07000000 03000000 02000000");
    ExpectWire(PlayerForceRespawnRes{7, 3, 2}, "07000000 03000000 02000000");
    ExpectWire(SyncHpReq{}, "01");
    ExpectWire(SyncHpRes{900}, "84030000");
    // 0x7c00 is infinity as a half float, and it must be refused like the wider non-finite values.
    EXPECT_THROW(Decode<PlayerDeathRes>(Hex("07000000 00000000 ffffffff 007c 00bc 00000000")), DecodeError);
    ExpectTruncationsFail<HealFinRes>("07000000 0200 2c01");
}

TEST(BattleMessagesTest, ItemMessages) {
    ExpectWire(DataRequestReq{}, "01");
    ExpectWire(DataRequestRes{{{9, 300, 2, 1, 2}, {10, 5, 1, 0, 0}}},
               "09000000 2c01 0200 0000803f 00000040 | 0a000000 0500 0100 00000000 00000000");
    ExpectWire(PickItemReq{7, 9, 1}, "07000000 09000000 01");
    ExpectWire(PickItemRes{7, 9, 300, 2, 1, {}}, "07000000 09000000 2c01 0200 01");
    ExpectWire(PickItemRes{7, 9, 300, 2, 1, ItemRecord{10, 5, 1, 1, 2}},
               "07000000 09000000 2c01 0200 01 | 0a000000 0500 0100 0000803f 00000040");
    // 13 bytes are a whole message without the optional item, so that cut is valid; the item adds
    // 16 more.
    ExpectTruncationsFail<PickItemRes>("07000000 09000000 2c01 0200 01 | 0a000000 0500 0100 0000803f 00000040", {13});
    // The six values in the inner list have no count or terminator in front of the floats, so
    // their number is fixed by the layout.
    ExpectWire(GiveMeADrinkRes{0, {1, 2, 3, 4, 5, 6}, 1, 2},
               "00000000 01000000 02000000 03000000 04000000 05000000 06000000 0000803f 00000040");
}

TEST(BattleMessagesTest, RosterAndSceneFlow) {
    ExpectWire(GetOtherPlayerReq{}, "01");
    // Names here have a 32-bit length, unlike the one-byte length in a snapshot. Being signed, it
    // can arrive as -1, which must be refused just as a length of 3 with two bytes left.
    ExpectWire(GetOtherPlayerRes{{{7, 1, 2, 3, "Al"}, {8, 0, 0, 4, ""}}},
               "07000000 0000803f 00000040 03000000 02000000 416c | 08000000 00000000 00000000 04000000 00000000");
    ExpectWire(NewPlayerEnterRes{{{7, 1, 2, 3, "Al"}}}, "07000000 0000803f 00000040 03000000 02000000 416c");
    EXPECT_THROW(Decode<NewPlayerEnterRes>(Hex("07000000 0000803f 00000040 03000000 ffffffff")), DecodeError);
    EXPECT_THROW(Decode<NewPlayerEnterRes>(Hex("07000000 0000803f 00000040 03000000 03000000 416c")), DecodeError);
    ExpectWire(GoingToGameSceneRes{1000}, "0000000000408f40");
    // The -1 separates the two lists, so it is written even when one of them is empty.
    ExpectWire(RoomClosedRes{{{7, 3, "Al"}}, {}}, "07000000 03000000 02000000 416c | ffffffff");
    ExpectWire(RoomClosedRes{{}, {{-1000, 4, 1, 2}}}, "ffffffff | 18fcffff 04000000 0000803f 00000040");
    // A lone 01 and an empty payload are also accepted, both as a message with two empty lists,
    // although encoding writes neither form.
    EXPECT_TRUE(Decode<RoomClosedRes>(Hex("01")) == RoomClosedRes{});
    EXPECT_TRUE(Decode<RoomClosedRes>({}) == RoomClosedRes{});
    ExpectWire(PlrLeaveRes{PlrLeaveRes::kHostChangeAndLeft, {7, 8}}, "03 07000000 08000000");
    ExpectWire(PlrLeaveRes{PlrLeaveRes::kNothing, {}}, "00");
}

TEST(BattleMessagesTest, FogAndStore) {
    ExpectWire(PrepareToShrinkRes{10, 100, 1, 2}, "00002041 0000c842 0000803f 00000040");
    ExpectWire(StartToShrinkRes{1000, {}}, "0000000000408f40");
    // The last byte is optional, and its absence differs from any value it could hold.
    ExpectWire(StartToShrinkRes{1000, 1}, "0000000000408f40 01");
    ExpectWire(GetBattlefieldGoodsReq{}, "01");
    // The JSON text fills the whole payload, with no length in front.
    ExpectWire(GetBattlefieldGoodsRes{R"([{"ID":1}])"}, "5b7b224944223a317d5d");
    ExpectWire(BuyBattlefieldGoodsReq{7, {}}, "07000000");
    ExpectWire(BuyBattlefieldGoodsReq{7, {0, 2}}, "07000000 00000000 02000000");
    ExpectWire(BuyBattlefieldGoodsRes{"{}"}, "7b7d");
    EXPECT_THROW(Decode<StartToShrinkRes>(Hex("000000000000f87f")), DecodeError);
}

TEST(BattleMessagesTest, FramesCarryTheirType) {
    // The frame length counts itself and the type: 4 + 4 + 5 payload bytes is 13, or 0d. For
    // FireReq it is 8 + 12 = 20, or 14 in hex.
    EXPECT_EQ(PimMessagePack::Serialize2(EncodeFrame(ServerCheck{7, 0})), Hex("0d000000 00000000 07000000 00"));
    EXPECT_EQ(PimMessagePack::Serialize2(EncodeFrame(FireReq{7, 1, 0, {}})),
              Hex("14000000 ed030000 07000000 0000803f 00000000"));
    EXPECT_EQ(Name(TCPMsgType::GiveMeADrinkRes), "GiveMeADrinkRes");
    // A type without a name is shown as its number.
    EXPECT_EQ(Name(static_cast<TCPMsgType>(4242)), "4242");
}

}  // namespace

#include "Net/Wire/BattlefieldStore.h"

namespace {

TEST(BattlefieldStoreTest, ReadsAndWritesTheStoresJson) {
    const std::string goods = R"([{"ID":5,"Num":2,"ChildID":-1,"ChildNum":0,"Rare":3,"Price":120},)"
                              R"({"ID":6,"Num":1,"ChildID":7,"ChildNum":30,"Rare":70000,"Price":40000}])";
    const std::vector<BattlefieldStoreGoods> expected{{5, 2, -1, 0, 3, 120}, {6, 1, 7, 30, 70000, 40000}};
    EXPECT_EQ(BattlefieldStore::ReadGoods(goods), expected);
    // The round trip compares values, not text, so key order and spacing in the written JSON are
    // left open.
    EXPECT_EQ(BattlefieldStore::ReadGoods(BattlefieldStore::WriteGoods(expected)), expected);

    const BuyResult bought{7, "", {{2, {5, 1, 2}}, {-1, {6, 0, 1}}}};
    EXPECT_EQ(
        BattlefieldStore::ReadBuyResult(
            R"({"Pid":7,"Error":"","items":{"2":{"ID":5,"PackIdx":1,"Num":2},"-1":{"ID":6,"PackIdx":0,"Num":1}}})"),
        bought);
    EXPECT_EQ(BattlefieldStore::ReadBuyResult(BattlefieldStore::WriteBuyResult(bought)), bought);
    EXPECT_EQ(BattlefieldStore::ReadBuyResult(R"({"Pid":-1,"Error":"no coins"})").Error, "no coins");
    // Pid and items may be missing, giving -1 and an empty map. Error may not: the next test
    // expects a result without it to throw.
    EXPECT_EQ(BattlefieldStore::ReadBuyResult(R"({"Error":"closed"})"), (BuyResult{-1, "closed", {}}));
}

TEST(BattlefieldStoreTest, BadJsonIsADecodeError) {
    // Ranges are checked per field: 70000 is too large for ID, though Rare takes it above. A
    // number in quotes is not converted.
    for (const char* text :
         {"", "{", "{}", R"([{"ID":5}])", R"([{"ID":70000,"Num":1,"ChildID":0,"ChildNum":0,"Rare":0,"Price":1}])",
          R"([{"ID":"5","Num":1,"ChildID":0,"ChildNum":0,"Rare":0,"Price":1}])", "[1]"}) {
        EXPECT_THROW(BattlefieldStore::ReadGoods(text), DecodeError) << text;
    }
    // Item keys must be numbers written as strings, so "x" fails, and a PackIdx of 300 is out of
    // range.
    for (const char* text : {"[]", R"({"Pid":1})", R"({"Pid":1,"Error":"","items":{"x":{"ID":1,"PackIdx":0,"Num":1}}})",
                             R"({"Pid":1,"Error":"","items":{"1":{"ID":1,"PackIdx":300,"Num":1}}})"}) {
        EXPECT_THROW(BattlefieldStore::ReadBuyResult(text), DecodeError) << text;
    }
}

}  // namespace
