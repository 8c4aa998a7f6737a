/*
 * Checks the messages sent as single datagrams and those of the account connection. A datagram is
 * a 32-bit type followed by the payload, with no length field because the datagram's own size
 * marks the end. Account messages start with a 32-bit index, apart from the keep-alive, and let
 * their last string run to the end.
 */
#include "Net/Wire/AccountMessages.h"
#include "Net/Wire/DatagramMessages.h"
#include "Net/Wire/MessageExpect.h"

namespace {

TEST(DatagramMessagesTest, WholeDatagramsBeginWithTheirType) {
    using namespace DatagramMsg;
    EXPECT_EQ(EncodeDatagram(CheckVersionReq{}), Hex("00000000 01"));
    EXPECT_EQ(EncodeDatagram(CheckVersionRes{{1, 0, 2, 3}}), Hex("01000000 01000203"));
    // Standing still: 16 bytes; moving: 36.
    EXPECT_EQ(EncodeDatagram(PlayerMoveReq{7, {1, 2, {}}}), Hex("02000000 07000000 0000803f 00000040"));
    // 4 for the type, 4 for the id, 8 for the position and 20 for the five floats of the detail
    // make 36.
    EXPECT_EQ(EncodeDatagram(PlayerMoveReq{7, {1, 2, BattleMsg::MoveDetail{1, 0, 4, 0, 1}}}).size(), 36u);
    EXPECT_EQ(EncodeDatagram(InPosionRes{900}), Hex("04000000 84030000"));
    EXPECT_EQ(EncodeDatagram(PlayerMoveRes{1, 2}), Hex("05000000 0000803f 00000040"));
    EXPECT_EQ(EncodeDatagram(SyncFarPlayerPosReq{7}), Hex("06000000 07000000"));
}

TEST(DatagramMessagesTest, Payloads) {
    using namespace DatagramMsg;
    ExpectWire(PlayerMoveReq{7, {1, 2, BattleMsg::MoveDetail{0.5f, -1, 4, 1, 0}}},
               "07000000 0000803f 00000040 0000003f 000080bf 00008040 0000803f 00000000");
    const char* threeRecords =
        "07000000 0040 003c 0000 0042 00bc fbff | 08000000 0000 0000 0000 0000 0000 0100"
        "| 09000000 0000 0000 0000 0000 0000 ffff";
    EXPECT_EQ(Hex(threeRecords).size(), 48u);
    const auto decoded = Decode<OtherPlayerPosRes>(Hex(threeRecords));
    // Stops the test on a wrong count, since the next line reads records[2].
    ASSERT_EQ(decoded.records.size(), 3u);
    EXPECT_EQ(decoded.records[2].hp, -1);
    ExpectWire(decoded, threeRecords);
    ExpectWire(CheckVersionRes{{1, 0, 0, 0}}, "01000000");
    ExpectTruncationsFail<CheckVersionRes>("01000000");
}

TEST(AccountMessagesTest, SignInBothWays) {
    using namespace AccountMsg;
    // Only the name has a length byte; the password is whatever remains.
    ExpectWire(SignInReq{1, "ann", "pw"}, "01000000 03 616e6e 7077");
    ExpectWire(SignInRes{1, true, "tok"}, "01000000 01 746f6b");
    ExpectWire(SignInRes{2, false, ""}, "02000000 00");
    ExpectWire(KeepAliveReq{}, "01");
    // Reply takes the index and ignores what follows, so it can be read from an answer of another
    // type. It still needs all four index bytes.
    EXPECT_EQ(Decode<Reply>(Hex("09000000 ffee")).index, 9);
    EXPECT_THROW(Decode<Reply>(Hex("0900")), DecodeError);
    EXPECT_THROW(Decode<SignInRes>(Hex("01000000")), DecodeError);
    // A name of 256 bytes would wrap its length byte to 0.
    EXPECT_THROW(Encode(SignInReq{1, std::string(256, 'a'), "pw"}), EncodeError);
    // The longest name allowed: 4 index bytes, 1 length byte and 255 characters, with an empty
    // password adding nothing.
    EXPECT_EQ(Encode(SignInReq{1, std::string(255, 'a'), ""}).size(), 4u + 1 + 255);
    EXPECT_EQ(Name(DB_TCPMsgType::SignInRes), "SignInRes");
}

}  // namespace
