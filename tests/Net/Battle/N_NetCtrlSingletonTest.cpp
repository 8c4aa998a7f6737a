/*
 * Checks how the two network singletons come into being and how long they live, and that the
 * rejoin keys and the digest in N_Common behave as stored and computed values should. The
 * singleton tests load small scenes with and without a session of their own and compare the
 * address that Instance returns before and after.
 */
#include "Net/Account/N_DBClient.h"
#include "Net/Battle/N_Common.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "support/EngineTest.h"

namespace {

class NetCtrlSingletonTest : public EngineTest {
protected:
    NetCtrlSingletonTest() {
        components.Add<N_NetworkCtrl, N_DBClient>();
        WriteContent("scenes/WithSession.json", R"({"objects": [{"name": "Net", "children": [
            {"name": "Session", "components": {"N_NetworkCtrl": {"ServerIP": "127.0.0.2", "TCPPort": 9100}}}]}]})");
        WriteContent("scenes/Plain.json", R"({"objects": [{"name": "Ground"}]})");
    }
};

TEST_F(NetCtrlSingletonTest, TheSessionInTheSceneIsTakenAndOutlivesSceneChanges) {
    Scene::Load("WithSession");
    Step();
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    EXPECT_EQ(session.ServerIP, "127.0.0.2");
    EXPECT_EQ(session.TCPPort, 9100);
    // The component sat on a child called "Session". Once taken, its object has a new name and no
    // parent left to be destroyed with.
    EXPECT_EQ(session.Owner().Name(), "N_NetworkCtrl");
    EXPECT_FALSE(session.Owner().Parent());
    const Ref<N_NetworkCtrl> kept = &session;

    Scene::Load("Plain");
    Step(2);
    ASSERT_TRUE(kept);
    EXPECT_EQ(&N_NetworkCtrl::Instance(), kept.Get());
    EXPECT_EQ(N_NetworkCtrl::Instance().ServerIP, "127.0.0.2");

    // A scene that brings a session of its own doesn't replace the live one.
    Scene::Load("WithSession");
    Step(2);
    EXPECT_EQ(&N_NetworkCtrl::Instance(), kept.Get());
}

TEST_F(NetCtrlSingletonTest, WithoutOneANewOneIsMadeAndMadeAgainOnceDestroyed) {
    N_DBClient& client = N_DBClient::Instance();
    EXPECT_EQ(client.Owner().Name(), "N_DBClient");
    EXPECT_EQ(client.Domain, "127.0.0.1");
    EXPECT_EQ(client.Port, 9998);
    EXPECT_EQ(&N_DBClient::Instance(), &client);
    Scene::Load("Plain");
    Step(2);
    EXPECT_EQ(&N_DBClient::Instance(), &client);

    const Ref<N_DBClient> old = &client;
    client.Owner().Destroy();
    // The destroyed object is gone after this frame, so the plain reference `client` must not be
    // used from here on; the Ref can still be tested.
    Step();
    EXPECT_FALSE(old);
    N_DBClient& again = N_DBClient::Instance();
    EXPECT_EQ(again.Owner().Name(), "N_DBClient");
    EXPECT_EQ(again.Port, 9998);
}

TEST_F(NetCtrlSingletonTest, TheRejoinKeysAreKeptInThePreferenceStore) {
    // Keys never stored read as -1 for the ids and as no value for the domain.
    EXPECT_EQ(N_Common::lastRoomID(), -1);
    EXPECT_EQ(N_Common::lastNetID(), -1);
    EXPECT_EQ(N_Common::lastDomain(), std::nullopt);
    N_Common::SetLastRoomID(31);
    N_Common::SetLastNetID(4);
    N_Common::SetLastDomain("play.example.org");
    Restart();
    EXPECT_EQ(N_Common::lastRoomID(), 31);
    EXPECT_EQ(N_Common::lastNetID(), 4);
    EXPECT_EQ(N_Common::lastDomain(), "play.example.org");
}

TEST_F(NetCtrlSingletonTest, TheDigestIsLowercaseHexOfTheUtf8Bytes) {
    EXPECT_EQ(N_Common::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(N_Common::GenerateMD5("secret"), "5eb65d433a752f20d1da4eb86c784c8a");
    // These two bytes are one accented letter in UTF-8; the digest covers both bytes.
    EXPECT_EQ(N_Common::GenerateMD5("\xc3\xa9"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

}  // namespace
