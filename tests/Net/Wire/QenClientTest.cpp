/*
 * Tests QenClient over loopback TCP against RawPeer, which plays the server by hand. The usual
 * path is connect, accept, offer, read the answer, then wait for HandshakePass before sending
 * encrypted frames; other tests break that path with cut, malformed or plain first frames, early
 * sends and teardown. Client events arrive on another thread, so results are polled with WaitUntil
 * rather than read straight after a call.
 */
#include "Net/Wire/QenClient.h"

#include "Net/Wire/HexBytes.h"
#include "Net/Wire/LinkRecorder.h"
#include "Net/Wire/MessagePack.h"
#include "Net/Wire/RawPeer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace QenClientLib;

namespace {

// How long a test listens before it concludes that nothing is coming.
constexpr auto kQuiet = std::chrono::milliseconds(150);

class QenClientTest : public testing::Test {
protected:
    /// A client that has connected to the peer and been accepted.
    std::unique_ptr<QenClient> Connected() {
        auto client = std::make_unique<QenClient>("127.0.0.1", peer.Port());
        recorder.Attach(*client);
        // The recorder may have seen earlier clients connect; this one's connect is the next.
        const size_t earlier = recorder.Connects().size();
        client->Connect();
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(WaitUntil([&] { return recorder.Connects().size() > earlier; }));
        EXPECT_TRUE(client->IsConnected());
        return client;
    }

    // The fixture's peer and recorder outlive the clients that the tests hold as locals, whose
    // handlers write to this recorder.
    RawPeer peer;
    LinkRecorder recorder;
};

// The length field counts its own header of 8 bytes: type 4 with one payload byte becomes 09000000
// 04000000 01.
std::vector<uint8_t> Frame(int32_t type, std::vector<uint8_t> payload) {
    return PimMessagePack::Serialize2({type, std::move(payload)});
}

TEST_F(QenClientTest, KeyExchangeThenEncryptsBothWays) {
    auto client = Connected();
    EXPECT_FALSE(client->HandshakePass());
    peer.Offer();
    ASSERT_TRUE(peer.ReadAnswer());
    // The answer can reach the peer before the client's flag is visible here, so the flag is
    // waited for.
    ASSERT_TRUE(WaitUntil([&] { return client->HandshakePass(); }));
    EXPECT_TRUE(client->RC4Enabled());

    client->SendAsync(Frame(4, {1}));
    EXPECT_EQ(peer.ReadDecrypted(9), Hex("09000000 04000000 01"));
    peer.SendEncrypted(Frame(5, {1}));
    ASSERT_TRUE(WaitUntil([&] { return recorder.Received().size() == 9; }));
    EXPECT_EQ(recorder.Received(), Hex("09000000 05000000 01"));
    EXPECT_TRUE(WaitUntil([&] { return recorder.Sends().size() == 2; }));  // the answer and the frame
}

TEST_F(QenClientTest, TheAnswerIsAPlainFrameOf17Bytes) {
    auto client = Connected();
    peer.Offer();
    const auto answer = peer.Read(17);
    ASSERT_EQ(answer.size(), 17u);
    // 17 bytes are 4 of length, 4 of type, 1 mark and 8 of key. The key is the client's own, so
    // the comparison stops after the mark.
    EXPECT_EQ(std::vector(answer.begin(), answer.begin() + 9), Hex("11000000 09000000 01"));
}

// The server's offer cut into two sends at every byte, its length field included.
TEST_F(QenClientTest, AnOfferCutAtEveryByteIsGatheredUntilWhole) {
    // Cuts 1 to 3 split the length, 4 falls between the fields, 5 to 7 split the type, and the
    // rest fall in the payload.
    for (size_t cut = 1; cut < 17; ++cut) {
        LinkRecorder cutRecorder;
        QenClient client("127.0.0.1", peer.Port());
        cutRecorder.Attach(client);
        client.Connect();
        ASSERT_TRUE(peer.Accept());
        // The offer as Offer() would send it, built by hand so that it can be cut.
        std::vector<uint8_t> stream = Hex("11000000 08000000 01");
        const uint64_t publicKey = 0x2D6AF1B2C4E;  // any key below p
        for (int k = 0; k < 8; ++k) stream.push_back(static_cast<uint8_t>(publicKey >> (8 * k)));
        peer.Send({stream.begin(), stream.begin() + static_cast<long>(cut)});
        // The pause lets the first part be read by itself; sent back to back, the two could arrive
        // as one.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        EXPECT_FALSE(client.HandshakePass()) << cut;
        peer.Send({stream.begin() + static_cast<long>(cut), stream.end()});
        ASSERT_EQ(peer.Read(17).size(), 17u) << cut;
        ASSERT_TRUE(client.HandshakePass() || WaitUntil([&] { return client.HandshakePass(); })) << cut;
        client.Disconnect();
        // Dropping this connection leaves the peer ready to accept the next round's client.
        peer.Close();
    }
}

TEST_F(QenClientTest, EncryptedBytesCutAtEveryByteDecryptInOrder) {
    auto client = Connected();
    peer.Offer();
    ASSERT_TRUE(peer.ReadAnswer());
    std::vector<uint8_t> plain;
    for (int k = 0; k < 3; ++k) {
        // The three frames are 8, 13 and 18 bytes long, 39 in all, and the first has no payload.
        const auto frame = Frame(1000 + k, std::vector<uint8_t>(static_cast<size_t>(k) * 5, uint8_t(k)));
        plain.insert(plain.end(), frame.begin(), frame.end());
    }
    // Encrypted in one go but sent byte by byte: the text comes out right only if the client's
    // cipher keeps its position from one read to the next.
    const auto cipher = peer.Encrypt(plain);
    for (uint8_t byte : cipher) {
        peer.Send({byte});
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_TRUE(WaitUntil([&] { return recorder.Received().size() == plain.size(); }));
    EXPECT_EQ(recorder.Received(), plain);
}

TEST_F(QenClientTest, AnotherFirstFrameSwitchesToPlain) {
    auto client = Connected();
    const auto first = Frame(0, Hex("07000000 00"));
    const auto second = Frame(5, {1});
    auto both = first;
    both.insert(both.end(), second.begin(), second.end());
    // Five bytes hold the length and one byte of the type, so the client can't yet tell which kind
    // of frame this is.
    peer.Send({both.begin(), both.begin() + 5});
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    peer.Send({both.begin() + 5, both.end()});
    ASSERT_TRUE(WaitUntil([&] { return recorder.Received().size() == both.size(); }));
    // The frame that decided the mode is delivered too, not swallowed by the check.
    EXPECT_EQ(recorder.Received(), both);
    EXPECT_FALSE(client->RC4Enabled());
    // Passing here means that sending is allowed, not that keys exist.
    EXPECT_TRUE(client->HandshakePass());
    client->SendAsync(Frame(1, {1}));
    EXPECT_EQ(peer.Read(9), Hex("09000000 01000000 01"));
}

TEST_F(QenClientTest, AnUnusableFirstFrameEndsTheLinkWithoutKeys) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Numbers are low byte first: 01000100 is 65537, one above the limit, and 0d000000 is 13,
    // which leaves four key bytes instead of eight. The last key is 27473498376791, the modulus
    // itself.
    const Case cases[] = {
        {"claims more than 65536 bytes", "01000100 08000000 01"},
        {"claims fewer than 8 bytes", "04000000 08000000"},
        {"key frame too short", "0d000000 08000000 01 01020304"},
        {"key frame without its mark", "11000000 08000000 02 0500000000000000"},
        {"public key zero", "11000000 08000000 01 0000000000000000"},
        {"public key equal to p", "11000000 08000000 01 578a1cacfc180000"},
    };
    for (const auto& c : cases) {
        LinkRecorder caseRecorder;
        QenClient client("127.0.0.1", peer.Port());
        caseRecorder.Attach(client);
        client.Connect();
        ASSERT_TRUE(peer.Accept());
        peer.Send(Hex(c.bytes));
        EXPECT_TRUE(WaitUntil([&] { return client.ReceiveEnded(); })) << c.name;
        // A well-formed frame after the bad one must not revive the link: it is neither delivered
        // nor taken as a new first frame.
        peer.Send(Frame(5, {1}));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(client.HandshakePass()) << c.name;
        EXPECT_TRUE(caseRecorder.Received().empty()) << c.name;
        EXPECT_EQ(peer.Read(1, kQuiet).size(), 0u) << c.name << ": no answer goes out";
        peer.Close();
    }
}

TEST_F(QenClientTest, APeerThatClosesMidFrameEndsTheLoopQuietly) {
    auto client = Connected();
    peer.Offer();
    ASSERT_TRUE(peer.ReadAnswer());
    const auto frame = Frame(1005, std::vector<uint8_t>(40, 7));
    peer.SendEncrypted({frame.begin(), frame.begin() + 20});
    // 20 of the frame's 48 bytes reach the handler, so after the handshake the client passes on
    // what it has without waiting for whole frames.
    ASSERT_TRUE(WaitUntil([&] { return recorder.Received().size() == 20; }));
    peer.Close();
    EXPECT_TRUE(WaitUntil([&] { return client->ReceiveEnded(); }));
    EXPECT_TRUE(client->IsConnected());  // only Disconnect clears it
    client->Disconnect("closing after the peer left");
    EXPECT_EQ(recorder.Disconnects(), std::vector{ResultFlag::Succeed});
}

TEST_F(QenClientTest, SendsFailWithoutAConnectionOrKeys) {
    QenClient never("127.0.0.1", peer.Port());
    LinkRecorder neverRecorder;
    neverRecorder.Attach(never);
    never.SendAsync(Frame(4, {1}));
    EXPECT_EQ(neverRecorder.Sends(), std::vector{ResultFlag::Failed});  // at once, on this thread
    never.Disconnect();
    // Disconnecting a client that was not connected still raises the event, with Failed.
    EXPECT_EQ(neverRecorder.Disconnects(), std::vector{ResultFlag::Failed});

    auto client = Connected();
    client->SendAsync(Frame(4, {1}));  // before the key exchange: fails and leaves the gate free
    ASSERT_TRUE(WaitUntil([&] { return recorder.Sends().size() == 1; }));
    EXPECT_EQ(recorder.Sends()[0], ResultFlag::Failed);
    peer.Offer();
    ASSERT_TRUE(peer.ReadAnswer());
    ASSERT_TRUE(WaitUntil([&] { return client->HandshakePass(); }));
    client->SendAsync(Frame(4, {1}));
    EXPECT_EQ(peer.ReadDecrypted(9), Hex("09000000 04000000 01"));
}

TEST_F(QenClientTest, BuffersLeaveInTheOrderOfTheCalls) {
    auto client = Connected();
    peer.Offer();
    ASSERT_TRUE(peer.ReadAnswer());
    ASSERT_TRUE(WaitUntil([&] { return client->HandshakePass(); }));
    std::vector<uint8_t> expected;
    // Payloads run from 0 to 6 bytes, 3297 bytes in all with headers. A swapped pair would show
    // even if the frames were alike in length, because their contents differ.
    for (int k = 0; k < 300; ++k) {
        auto frame = Frame(k, std::vector<uint8_t>(static_cast<size_t>(k % 7), uint8_t(k)));
        expected.insert(expected.end(), frame.begin(), frame.end());
        client->SendAsync(std::move(frame));
    }
    EXPECT_EQ(peer.ReadDecrypted(expected.size()), expected);
}

TEST_F(QenClientTest, ConnectArgumentsOutsideTheRulesDoNothing) {
    QenClient client;
    recorder.Attach(client);
    // Each call has one bad argument: an empty address, port 80, then a name in place of a numeric
    // address.
    client.Connect("", peer.Port());
    client.Connect("127.0.0.1", 80);
    client.Connect("localhost", peer.Port());
    std::this_thread::sleep_for(kQuiet);
    EXPECT_TRUE(recorder.Connects().empty());
    // The refused arguments were not stored either.
    EXPECT_EQ(client.ServerPort(), 0);
}

TEST_F(QenClientTest, AClosedPortReportsAFailedConnect) {
    uint16_t port = 0;
    {
        // Borrows a port from the system and frees it at the end of the block, so that nothing
        // listens there when the client connects.
        RawPeer gone;
        port = gone.Port();
    }
    QenClient client("127.0.0.1", port);
    recorder.Attach(client);
    client.Connect();
    ASSERT_TRUE(WaitUntil([&] { return !recorder.Connects().empty(); }));
    EXPECT_EQ(recorder.Connects()[0], ResultFlag::Failed);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(QenClientTest, DestroyingWithWorkInFlightIsSafe) {
    for (int round = 0; round < 20; ++round) {
        auto client = Connected();
        peer.Offer();
        for (int k = 0; k < 50; ++k) client->SendAsync(Frame(k, std::vector<uint8_t>(100, 1)));
        // Odd rounds disconnect first and even rounds leave it all to the destructor. The peer
        // doesn't read the answer, so the exchange and the queued sends may be at any stage.
        if (round % 2) client->Disconnect();
        client.reset();
        EXPECT_TRUE(peer.WaitForClose());
        peer.Close();
    }
}

TEST_F(QenClientTest, AHandlerMayDestroyItsOwnClient) {
    auto client = std::make_unique<QenClient>("127.0.0.1", peer.Port());
    std::atomic<bool> destroyed = false;
    client->ClientProcessReceive = [&](QenClient&, const QenSocketEventArgs&) {
        client.reset();
        destroyed = true;
    };
    client->Connect();
    ASSERT_TRUE(peer.Accept());
    // Type 0 is not a key offer, so the frame goes to the handler with no exchange. From here the
    // handler resets the client pointer on another thread, and this thread must not touch it.
    peer.Send(Frame(0, {1}));
    EXPECT_TRUE(WaitUntil([&] { return destroyed.load(); }));
    EXPECT_TRUE(peer.WaitForClose());
}

}  // namespace
