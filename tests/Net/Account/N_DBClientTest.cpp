/*
 * Runs the account client against a local server with one stored account, over a real connection.
 * Client() points the singleton at the port this server took; a test then connects, waits for the
 * link and only then signs in. Replies come in while WaitUntil() runs, so callbacks write into
 * locals of the test and the test waits on those. The last test goes through a component instead
 * and reads the outcome from the log.
 */
#include "Net/Account/N_DBClient.h"

#include "Net/Account/DBClientTest.h"
#include "Net/Battle/N_Common.h"
#include "Server/AccountStore.h"
#include "Server/LocalServer.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

#include "Engine/Input/SyntheticInput.h"

#include <fmt/format.h>

namespace {

/// A screen that asks and goes before the answer comes.
class Asker : public Component {};

/// The local server with one account, "ann" with the password "secret".
class DBClientTestBase : public EngineTest {
protected:
    // The account goes into the folder before the server starts on it, with the password as the
    // MD5 digest that SignIn() also sends. Port 0 lets the system pick free ports, so the real
    // ones are known only after Start().
    DBClientTestBase() {
        AccountStore(accounts.Path()).SignInOrCreate("ann", N_Common::GenerateMD5("secret"));
        ServerOptions options;
        options.webPort = options.battlePort = options.accountPort = 0;
        options.dataDir = accounts.Path();
        server = std::make_unique<LocalServer>(options);
        server->Start();
    }
    N_DBClient& Client() {
        N_DBClient& client = N_DBClient::Instance();
        client.Port = server->Ports().account;
        return client;
    }
    // Needs a connected client, or nothing is queued. The callback fills a local by reference, so
    // the wait has to end before the return; after 15 seconds without an answer the result is
    // empty.
    std::optional<N_DBClient::CallBackInfo> SignIn(const std::string& name, const std::string& password) {
        std::optional<N_DBClient::CallBackInfo> reply;
        const auto queued = N_DBClient::Instance().SignIn(
            name, N_Common::GenerateMD5(password),
            N_DBClient::DBCallBack::Unowned([&](const N_DBClient::CallBackInfo& info) { reply = info; }));
        EXPECT_EQ(queued, AccountLink::kQueued);
        WaitUntil([&] { return reply.has_value(); }, 15);
        return reply;
    }

    TempFolder accounts;
    // Declared after the folder, so it is destroyed first and never outlives its data directory.
    std::unique_ptr<LocalServer> server;
};

TEST_F(DBClientTestBase, SignsInOnTheLocalServiceAndRefusesWhatItCantSend) {
    N_DBClient& client = Client();
    EXPECT_EQ(client.SignIn("ann", "x", {}), AccountLink::kNotConnected);
    client.Connect(true);
    ASSERT_TRUE(WaitUntil([&] { return client.ConnectionEstablished(); }, 10));

    const auto ok = SignIn("ann", "secret");
    ASSERT_TRUE(ok && ok->State);
    EXPECT_EQ(ok->Error, "ok");
    EXPECT_EQ(ok->State->size(), 32u);
    EXPECT_EQ(client.AuthData(), *ok->State);

    // A wrong password is still an answer: the reply arrives and carries the error text.
    const auto wrong = SignIn("ann", "guess");
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->Error, "Sign In Failed");

    // A name of 256 characters is turned down before anything is queued, so no request is left in
    // progress.
    EXPECT_EQ(client.SignIn(std::string(256, 'a'), "pw", {}), AccountLink::kRefused);
    EXPECT_FALSE(client.MsgProcessing());
    EXPECT_EQ(client.SignIn("ann", N_Common::GenerateMD5("secret"), {}), AccountLink::kQueued);
    // No frame runs between the two calls, so the first request is still in progress and the
    // second is turned away.
    EXPECT_EQ(client.SignIn("ann", N_Common::GenerateMD5("secret"), {}), AccountLink::kBusy);
    EXPECT_TRUE(WaitUntil([&] { return !client.MsgProcessing(); }, 10));
}

// A reply for a screen that has gone with its scene reaches nobody.
TEST_F(DBClientTestBase, AReplyForADestroyedComponentIsDropped) {
    N_DBClient& client = Client();
    client.Connect(true);
    ASSERT_TRUE(WaitUntil([&] { return client.ConnectionEstablished(); }, 10));
    const Ref<Object> screen = Spawn(R"({"name": "Screen"})");
    const Ref<Asker> owner = screen->AddComponent<Asker>();
    bool called = false;
    EXPECT_EQ(client.SignIn("ann", N_Common::GenerateMD5("secret"),
                            {owner, [&](const N_DBClient::CallBackInfo&) { called = true; }}),
              AccountLink::kQueued);
    // The callback is tied to the component, which goes before a frame could deliver the reply.
    // The request itself still finishes, which is what the wait looks for.
    screen->Destroy();
    EXPECT_TRUE(WaitUntil([&] { return !client.MsgProcessing(); }, 10));
    EXPECT_FALSE(called);
}

TEST_F(DBClientTestBase, QuittingClosesTheLinkForGood) {
    N_DBClient& client = Client();
    int disconnects = 0;
    client.OnDisconnected = Callback<bool>::Unowned([&](bool willReconnect) {
        EXPECT_FALSE(willReconnect);
        ++disconnects;
    });
    client.Connect(true);
    ASSERT_TRUE(WaitUntil([&] { return client.ConnectionEstablished(); }, 10));
    Scene::Quitting().Raise();
    Step();
    EXPECT_FALSE(client.ConnectionEstablished());
    EXPECT_EQ(client.SignIn("ann", "x", {}), AccountLink::kNotConnected);
    EXPECT_TRUE(WaitUntil([&] { return disconnects == 1; }, 10));
}

// The bench signs in with the account of its settings when J is released.
TEST_F(DBClientTestBase, TheBenchSignsInWithItsSettingsOnTheKey) {
    // The last argument keeps a driver that the environment already names; otherwise SDL runs
    // without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    components.Add<DBClientTest, N_DBClient>();
    const Ref<Object> bench = Spawn(fmt::format(
        R"({{"name": "Bench", "components": {{"DBClientTest":
            {{"Domain": "127.0.0.1", "Port": {}, "Account": "ann", "Password": "secret"}}}}}})",
        server->Ports().account));
    const DBClientTest& test = bench->Get<DBClientTest>();
    ASSERT_TRUE(WaitUntil([&] { return test.Established(); }, 10));
    // The press gets a frame of its own, so that the release is seen as a change in the next one.
    ASSERT_TRUE(SyntheticInput::Key("J", true));
    Step();
    ASSERT_TRUE(SyntheticInput::Key("J", false));
    // The text joins the reply's "ok" with 32, the length of the session state.
    EXPECT_TRUE(WaitUntil([&] { return log.Contains("ok 32"); }, 10));
}

}  // namespace
