/*
 * Exchanges real datagrams between UDPHelper and a DatagramPeer: sends are compared byte for byte,
 * and replies are collected by a subscriber and polled for. A datagram is a four-byte type, low
 * byte first, followed by its data.
 */
#include "Net/Wire/UDPHelper.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/DatagramMessages.h"
#include "Net/Wire/DatagramPeer.h"
#include "Net/Wire/HexBytes.h"

#include <gtest/gtest.h>

#include <mutex>

namespace {

/// A helper aimed at the peer, whose received messages are kept.
class UDPHelperTest : public testing::Test {
protected:
    UDPHelperTest() {
        // The address is set through a static call, so it has to be in place before a test's first
        // send.
        UDPHelper::SetRemoteEndPoint("127.0.0.1", peer.Port());
        helper.OnUDPRecvFromMsg = [this](const UDPMsgStruct& message) {
            // The subscriber may run on another thread while the test reads the list, hence the
            // lock here and in Count.
            const std::lock_guard lock(mutex);
            // Throws before storing, so a message with data ee leaves no trace in the list.
            if (message.Data == Hex("ee")) throw std::runtime_error("the subscriber failed");
            received.push_back(message);
        };
    }
    size_t Count() {
        const std::lock_guard lock(mutex);
        return received.size();
    }
    bool WaitForCount(size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (Count() < count && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return Count() >= count;
    }

    DatagramPeer peer;
    UDPHelper helper;
    std::mutex mutex;
    std::vector<UDPMsgStruct> received;
};

TEST_F(UDPHelperTest, SendsTypedDatagramsAndDeliversReplies) {
    helper.CheckVersion();
    EXPECT_EQ(peer.Receive(), Hex("00000000 01"));
    peer.Reply(DatagramMsg::EncodeDatagram(DatagramMsg::CheckVersionRes{{1, 2, 3, 4}}));
    ASSERT_TRUE(WaitForCount(1));
    EXPECT_EQ(received[0].MSGType, UDPMsgType::CheckVersionRes);
    EXPECT_EQ(received[0].Data, Hex("01020304"));

    helper.PlrMove(Encode(DatagramMsg::PlayerMoveReq{7, {1, 2, {}}}));
    // Four bytes of type and twelve of encoded move.
    EXPECT_EQ(peer.Receive()->size(), 16u);
    helper.SyncFarData(Hex("07000000"));
    EXPECT_EQ(peer.Receive(), Hex("06000000 07000000"));
}

TEST_F(UDPHelperTest, DropsShortDatagramsAndStrangersAndSurvivesItsSubscriber) {
    // This first send lets the peer learn the helper's address, which the stranger needs as well.
    helper.CheckVersion();
    ASSERT_TRUE(peer.Receive());
    const auto helperAddress = peer.Sender();
    // Three bytes can't hold the four-byte type.
    peer.Reply(Hex("010000"));
    DatagramPeer stranger;
    stranger.SendTo(Hex("03000000 aa"), helperAddress);
    peer.Reply(Hex("04000000 ee"));  // the subscriber throws
    peer.Reply(Hex("04000000 84030000"));
    ASSERT_TRUE(WaitForCount(1));
    // Time for a wrongly accepted datagram to turn up before the count is checked again.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(received[0].MSGType, UDPMsgType::InPosionRes);
    EXPECT_EQ(received[0].Data, Hex("84030000"));
}

TEST_F(UDPHelperTest, ArmsReceivingOnlyAfterSilence) {
    helper.ReArmSilence = std::chrono::milliseconds(300);
    // The final false sends without asking for a reply, so the count of armings stays 0.
    helper.Send(UDPMsgType::SyncFarPlayerPosReq, Hex("07000000"), false);
    EXPECT_EQ(helper.ReceiveArmings(), 0);
    helper.CheckVersion();
    helper.CheckVersion();
    EXPECT_EQ(helper.ReceiveArmings(), 2);  // no datagram yet: every send asks
    ASSERT_TRUE(peer.Receive());
    peer.Reply(Hex("01000000 01000000"));
    ASSERT_TRUE(WaitForCount(1));
    helper.CheckVersion();
    EXPECT_EQ(helper.ReceiveArmings(), 2);  // a datagram just came
    // Longer than the 300 ms of silence set above, so the next send arms again.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    helper.CheckVersion();
    EXPECT_EQ(helper.ReceiveArmings(), 3);
    // Shows that the renewed receive really delivers, not just that the counter moved.
    peer.Reply(Hex("01000000 01000000"));
    EXPECT_TRUE(WaitForCount(2));
}

TEST(UDPHelperEndPointTest, RefusesNames) {
    // A host name is refused with an exception rather than looked up.
    EXPECT_THROW(UDPHelper::SetRemoteEndPoint("localhost", 9999), std::invalid_argument);
}

}  // namespace
