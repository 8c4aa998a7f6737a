/*
 * Tests the account link against a peer that the test drives by hand. Greet plays the service's
 * side of the connection set-up, and Serve then polls the link and reads the peer in turn,
 * answering keep-alives and storing other requests for NextRequest. Each Poll is given the seconds
 * since the fixture was built, so the link's time limits pass in real time.
 */
#include "Net/Wire/AccountLink.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/AccountMessages.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/HexBytes.h"
#include "Net/Wire/RawPeer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using PimMessagePack::MessagePack;

/// A link to a hand-driven service that greets and then answers only what the test makes it answer.
class AccountLinkTest : public testing::Test {
protected:
    AccountLinkTest() {
        link.Port = peer.Port();
        // Short limits, set before Connect, so that a timeout test takes about a second.
        link.TimeOut = 1;
        link.KeepAliveSeconds = 0.1;
    }
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    // Needs a Connect first. The order is fixed: the key exchange is offered and answered before
    // ServerAsk goes out encrypted, and the link is then polled until it reports itself
    // established.
    void Greet() {
        ASSERT_TRUE(peer.Accept());
        peer.Offer();
        ASSERT_TRUE(peer.ReadAnswer());
        peer.SendEncrypted(PimMessagePack::Serialize2(EncodeFrame(AccountMsg::ServerAsk{})));
        ASSERT_TRUE(WaitUntil([&] {
            link.Poll(Seconds());
            return link.ConnectionEstablished();
        }));
    }
    /// Polls the link for `duration` while the service answers keep-alives and keeps the other requests.
    void Serve(std::chrono::milliseconds duration, size_t untilRequests = SIZE_MAX) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (requests.size() < untilRequests && std::chrono::steady_clock::now() < end) {
            link.Poll(Seconds());
            // A read may end inside a frame; the assembler keeps the piece for the next read, even
            // across calls of Serve. The wait of up to 5 ms also paces the loop.
            assembler.Push(peer.ReadDecrypted(4096, 5ms), [&](MessagePack&& frame) {
                if (frame.InnerType != static_cast<int32_t>(DB_TCPMsgType::KeepAliveReq)) {
                    requests.push_back(frame);
                } else {
                    peer.SendEncrypted(PimMessagePack::Serialize2(EncodeFrame(AccountMsg::KeepAliveRes{})));
                }
            });
        }
    }
    std::optional<MessagePack> NextRequest() {
        // Returns at once when a request is already stored, otherwise waits up to five seconds for
        // one.
        Serve(5s, 1);
        if (requests.empty()) return std::nullopt;
        auto first = requests.front();
        requests.erase(requests.begin());
        return first;
    }

    RawPeer peer;
    AccountLink link;
    FrameAssembler assembler;
    std::vector<MessagePack> requests;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

TEST_F(AccountLinkTest, ARequestWithoutAnswerIsSentAgainWithItsIndex) {
    link.Connect(true);
    Greet();
    std::vector<std::string> errors;
    ASSERT_EQ(link.SignIn("ann", "pw", [&](const AccountLink::CallBackInfo& info) { errors.push_back(info.Error); }),
              AccountLink::kQueued);
    const auto first = NextRequest();
    ASSERT_TRUE(first);
    // Index 1 as four little-endian bytes, the length 3 and ann, then pw up to the end without a
    // length.
    EXPECT_EQ(first->Data, Hex("01000000 03 616e6e 7077"));
    const auto again = NextRequest();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Data, first->Data);
    EXPECT_EQ(errors, std::vector<std::string>{"timeout"});
    // The answer comes at last: token bytes are kept even when the sign-in failed.
    peer.SendEncrypted(PimMessagePack::Serialize2(EncodeFrame(AccountMsg::SignInRes{1, false, "tk"})));
    // Index 1 still matches the request, so its callback runs a second time.
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll(Seconds());
        return errors.size() == 2;
    }));
    EXPECT_EQ(errors[1], "Sign In Failed");
    EXPECT_EQ(link.AuthData(), "tk");
    EXPECT_FALSE(link.MsgProcessing());
}

TEST_F(AccountLinkTest, WithoutResendATimedOutRequestKeepsTheLinkBusy) {
    link.AutoResendData = false;
    link.Connect(true);
    Greet();
    int timeouts = 0;
    link.SignIn("ann", "pw", [&](const AccountLink::CallBackInfo& info) { timeouts += info.Error == "timeout"; });
    ASSERT_TRUE(NextRequest());
    // Longer than the limit of 1, with keep-alives answered meanwhile so that the link itself
    // stays up.
    Serve(1500ms);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(requests.empty());  // not sent again
    EXPECT_EQ(link.SignIn("ann", "pw", {}), AccountLink::kBusy);
    // Gives up the old request, which is what lets the next one be queued.
    link.DumpMsg();
    EXPECT_EQ(link.SignIn("ann", "pw", {}), AccountLink::kQueued);
}

TEST_F(AccountLinkTest, ASilentServiceIsConnectedAgain) {
    std::vector<bool> disconnects;
    link.OnDisconnected = [&](bool willReconnect) { disconnects.push_back(willReconnect); };
    link.Connect(true);
    Greet();  // then never answers a keep-alive
    // Ends this connection but not the listening, so the same peer can greet the link again.
    peer.Close();
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll(Seconds());
        return !link.ConnectionEstablished();
    }));
    Greet();  // the second connection
    EXPECT_EQ(disconnects, std::vector<bool>{true});
    link.Disconnect();
    EXPECT_EQ(disconnects, (std::vector<bool>{true, false}));
    // The handler refers to a local vector, while the link belongs to the fixture and outlives it.
    link.OnDisconnected = nullptr;
}

TEST_F(AccountLinkTest, AFailingReplyHandlerIsLoggedAndTheNextRepliesStillCount) {
    link.Connect(true);
    Greet();
    ASSERT_EQ(link.SignIn("ann", "pw", [](const auto&) { throw std::runtime_error("callback failed"); }),
              AccountLink::kQueued);
    ASSERT_TRUE(NextRequest());
    std::vector<uint8_t> replies = PimMessagePack::Serialize2(EncodeFrame(AccountMsg::SignInRes{1, true, "t"}));
    const auto broken = PimMessagePack::Serialize2({static_cast<int32_t>(DB_TCPMsgType::GetPlrDataRes), {1}});
    replies.insert(replies.end(), broken.begin(), broken.end());
    std::vector<std::string> errors;
    Log::SetListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::error) errors.emplace_back(line);
    });
    // Both replies travel together: the throwing callback logs one error and the one-byte payload
    // the other, and the token from the first is kept.
    peer.SendEncrypted(replies);
    ASSERT_TRUE(WaitUntil([&] {
        link.Poll(Seconds());
        return errors.size() == 2;
    }));
    Log::SetListener({});
    EXPECT_FALSE(link.MsgProcessing());
    EXPECT_EQ(link.AuthData(), "t");
    link.Disconnect();
}

}  // namespace
