/*
 * Tests the web calls over HTTP on the loopback address, first against the real server code, then
 * against a closed port and a server with scripted replies. A call gets its callback from an
 * Answer, and the test waits until that Answer is done before it reads the values. Web and
 * WebClient are single shared instances, so a test points them at its own port before its first
 * call.
 */
#include "Engine/Platform/Device.h"
#include "Net/Web/Web.h"
#include "Net/Web/WebClient.h"
#include "Server/WebApi.h"
#include "support/EngineTest.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

namespace {

/// Collects what a web call hands back.
template <class... Values>
struct Answer {
    bool done = false;
    std::tuple<std::string, Values...> values;

    // The callback writes into this object through its address, so the Answer must stay where it
    // is until the call has answered.
    Callback<std::string, Values...> Take() {
        return Callback<std::string, Values...>::Unowned([this](std::string status, Values... rest) {
            values = {std::move(status), std::move(rest)...};
            done = true;
        });
    }
    const std::string& Status() const { return std::get<0>(values); }
};

/// A loopback port that nothing listens on: one that was free a moment ago.
int ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The port in the zeroed address is 0, which asks the system to pick a free one; getsockname
    // then reads back which. The probe never listens, so a connect to that port finds no server.
    bind(probe, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class WebTest : public EngineTest {
protected:
    void PointAt(int port) {
        // Comes first so that nothing done while the instance is created can overwrite the address
        // set below.
        Web::Instance();
        WebClient::Instance().Domain = "127.0.0.1";
        WebClient::Instance().Port = port;
    }
    template <class A>
    void Wait(A& answer) {
        ASSERT_TRUE(WaitUntil([&] { return answer.done; }, 10)) << "no answer";
    }
};

TEST_F(WebTest, APlayerSignsInAndKeepsAProfileOnTheRealServer) {
    WebApi server({.bind = "127.0.0.1", .port = 0, .version = "1.0.0", .battleHost = "127.0.0.1"});
    server.Start();
    PointAt(server.Port());
    Web& web = Web::Instance();

    Answer<int> state;
    web.CheckServerState(state.Take());
    Answer<std::string> version;
    web.CheckVersion(version.Take());
    Answer<std::string> login;
    web.Login("", login.Take());
    Wait(state);
    Wait(version);
    Wait(login);
    EXPECT_EQ(state.values, std::make_tuple(std::string("ok"), 1));
    EXPECT_EQ(std::get<1>(version.values), "1.0.0");
    EXPECT_EQ(login.Status(), "new");
    EXPECT_EQ(std::get<1>(login.values), Device::UniqueId());
    EXPECT_TRUE(WebClient::IsAuth());
    EXPECT_FALSE(log.Contains(WebClient::Instance().Auth));

    Answer<> added;
    web.SetCharAdd(12, 2, added.Take());
    Wait(added);
    Answer<int> coins;
    web.CoinAdd(250, coins.Take());
    Wait(coins);
    EXPECT_EQ(coins.values, std::make_tuple(std::string("ok"), 250));
    Answer<> team;
    // The middle number of each row is what GetCharTeam gives back below: 12, -1, -1.
    web.SetCharTeam({{{0, 12, 1}, {1, -1, 0}, {2, -1, 0}}}, team.Take());
    Wait(team);
    EXPECT_EQ(team.Status(), "ok");
    Answer<std::array<int, 3>> gotTeam;
    web.GetCharTeam(gotTeam.Take());
    Answer<std::vector<int>> owned;
    web.GetCharAll(owned.Take());
    Answer<std::string> name;
    web.PlayerName_Chance("旅人", name.Take());
    Wait(gotTeam);
    Wait(owned);
    Wait(name);
    EXPECT_EQ(std::get<1>(gotTeam.values), (std::array<int, 3>{12, -1, -1}));
    EXPECT_EQ(std::get<1>(owned.values), std::vector<int>{12});
    Answer<DB_Player> player;
    // Asked for only after the name and coin calls have answered, so the profile must show both
    // changes.
    web.PlayerData_Get(player.Take());
    Wait(player);
    EXPECT_EQ(std::get<1>(player.values).Name, "旅人");
    EXPECT_EQ(std::get<1>(player.values).Coin, 250);
}

TEST_F(WebTest, AServerThatIsDownGivesNetErrorAndTheDefaults) {
    PointAt(ClosedPort());
    Answer<int> state;
    Web::Instance().CheckServerState(state.Take());
    Answer<std::array<int, 3>> team;
    Web::Instance().GetCharTeam(team.Take());
    Answer<std::string> login;
    Web::Instance().Login("someone", login.Take());
    Wait(state);
    Wait(team);
    Wait(login);
    EXPECT_EQ(state.values, std::make_tuple(std::string("neterror"), 0));
    EXPECT_EQ(team.values, std::make_tuple(std::string("neterror"), std::array<int, 3>{0, -1, -1}));
    EXPECT_EQ(login.Status(), "neterror");
    EXPECT_FALSE(WebClient::IsAuth());
}

/// A server that answers every path with what the test says.
class FakeServer {
public:
    FakeServer() {
        server_.Get(".*", [this](const auto& request, auto& response) { Reply(request, response); });
        server_.Post(".*", [this](const auto& request, auto& response) { Reply(request, response); });
        // Binding before the thread starts makes the port known here. The wait for is_running
        // below keeps a quick destructor from calling stop before the server listens.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~FakeServer() {
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }
    void Set(int status, std::string body, std::chrono::milliseconds delay = {}) {
        const std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        delay_ = delay;
    }
    std::string LastContentType() {
        const std::lock_guard lock(mutex_);
        return contentType_;
    }

private:
    void Reply(const httplib::Request& request, httplib::Response& response) {
        // Delay gives the lock back before the sleep, so a slow reply does not hold up Set. Status
        // and body are read after it, so a Set during the sleep changes this answer.
        std::this_thread::sleep_for(Delay());
        const std::lock_guard lock(mutex_);
        contentType_ = request.get_header_value("Content-Type");
        response.status = status_;
        response.set_content(body_, "application/json");
    }

    std::chrono::milliseconds Delay() {
        const std::lock_guard lock(mutex_);
        return delay_;
    }

    httplib::Server server_;
    std::thread thread_;
    std::chrono::milliseconds delay_{};
    std::mutex mutex_;
    int port_ = 0;
    int status_ = 200;
    std::string body_;
    std::string contentType_;
};

TEST_F(WebTest, AnswersAreReadAsTheirRulesSay) {
    FakeServer fake;
    PointAt(fake.Port());
    Web& web = Web::Instance();
    const auto state = [&](int status, const std::string& body) {
        fake.Set(status, body);
        Answer<int> answer;
        web.CheckServerState(answer.Take());
        Wait(answer);
        return answer.values;
    };
    // An answer without State is still ok and gives -1, while a failed call gives 0.
    EXPECT_EQ(state(200, "{}"), std::make_tuple(std::string("ok"), -1));
    // The HTTP status counts before the body: the State of 1 is not used.
    EXPECT_EQ(state(503, R"({"State": 1})"), std::make_tuple(std::string("neterror"), 0));
    EXPECT_EQ(state(200, "<html>rubbish</html>"), std::make_tuple(std::string("neterror"), 0));
    EXPECT_EQ(state(200, R"({"State": "one"})"), std::make_tuple(std::string("neterror"), 0));
    EXPECT_EQ(fake.LastContentType(), "application/json;charset=utf-8");  // a GET has no body, but the header

    // The second 3, the -1 and the x are dropped, which leaves 3 and 5.
    fake.Set(200, R"({"Error": "ok", "Chars": "3,3,-1,x,5"})");
    Answer<std::vector<int>> owned;
    web.GetCharAll(owned.Take());
    Wait(owned);
    EXPECT_EQ(std::get<1>(owned.values), (std::vector<int>{3, 5}));

    // The team keeps positions instead: the unreadable first entry gives 0, and the fourth has no
    // slot.
    fake.Set(200, R"({"Error": "ok", "Chars": "x,4,7,9"})");
    Answer<std::array<int, 3>> team;
    web.GetCharTeam(team.Take());
    Wait(team);
    EXPECT_EQ(std::get<1>(team.values), (std::array<int, 3>{0, 4, 7}));

    // The error is passed on as the status, and the Coin sent along with it is ignored.
    fake.Set(200, R"({"Error": "busy", "Coin": 250})");
    Answer<int> coins;
    web.CoinAdd(-5, coins.Take());
    Wait(coins);
    EXPECT_EQ(coins.values, std::make_tuple(std::string("busy"), 0));

    // The Auth that comes with a refused sign-in must not be taken up.
    fake.Set(200, R"({"Error": "banned", "Auth": "x"})");
    Answer<std::string> login;
    web.Login("a", login.Take());
    Wait(login);
    EXPECT_EQ(login.Status(), "banned");
    EXPECT_FALSE(WebClient::IsAuth());

    // For the profile this error counts as success: the status handed back is ok.
    fake.Set(200, R"({"Error": "no_plr_data"})");
    Answer<DB_Player> player;
    web.PlayerData_Get(player.Take());
    Wait(player);
    EXPECT_EQ(player.Status(), "ok");
}

TEST_F(WebTest, ASlowServerStillAnswersLaterAndNothingElseWaits) {
    FakeServer fake;
    PointAt(fake.Port());
    fake.Set(200, R"({"Error": "ok", "Coin": 90})", std::chrono::milliseconds(1500));
    Answer<int> coins;
    Web::Instance().CoinAdd(90, coins.Take());
    int frames = 0;
    ASSERT_TRUE(WaitUntil([&] {
        // Counts the calls of the condition. More than 60 during the 1.5 seconds of delay is about
        // 40 a second, which a call that blocked this thread would not reach.
        ++frames;
        return coins.done;
    }));
    EXPECT_EQ(coins.values, std::make_tuple(std::string("ok"), 90));
    EXPECT_GT(frames, 60);  // the frames went on meanwhile
}

TEST_F(WebTest, TheDigestIsMd5InLowerCaseHex) {
    // Standard MD5 test values: they would not match if a terminator or a salt were hashed too, or
    // if the digits came in capitals.
    EXPECT_EQ(Web::GenerateMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Web::GenerateMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
