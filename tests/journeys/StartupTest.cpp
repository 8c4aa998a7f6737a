// The road from launch to the hub on the real scenes, without a server and against the real local server in this
// process: what a player sees on the way, and the notices that stop the way when the server can't let them in.

#include "Data/Player/Data_Player.h"
#include "Engine/Core/Scene.h"
#include "Net/Web/WebClient.h"
#include "Server/LocalServer.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/GameTest.h"
#include "support/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr float kRoadSeconds = 30;

class StartupJourney : public GameTest {
protected:
    void UseServer(int port) {
        options.game.serverHost = "127.0.0.1";
        options.game.serverPort = port;
    }
    bool ReachUsableHub() {
        return WaitUntil(
            [] {
                const Ref<UI_Selection> hub = Scene::FindComponent<UI_Selection>();
                return Scene::Name() == "Selection" && hub && hub->isInit;
            },
            kRoadSeconds);
    }
    /// Each scene that the road passed through, in order, as the test saw them once a frame.
    std::vector<std::string> scenes;
    bool Travel(std::string_view until) {
        return WaitUntil(
            [&] {
                if (scenes.empty() || scenes.back() != Scene::Name()) scenes.push_back(Scene::Name());
                return Scene::Name() == until;
            },
            kRoadSeconds);
    }
};

TEST_F(StartupJourney, AFreshInstallationWithoutAServerReachesAUsableHub) {
    Launch();
    ASSERT_TRUE(Travel("Selection"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"", "Check", "Loading", "Selection"}));
    ASSERT_TRUE(ReachUsableHub());
    EXPECT_FALSE(WebClient::IsAuth());
    EXPECT_EQ(TAVO_Data::Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

TEST_F(StartupJourney, ANewAccountIsSentToTheGuideAndComesBackKnownToTheHub) {
    TempFolder accounts;
    LocalServer server({.webPort = 0, .battlePort = 0, .accountPort = 0, .dataDir = accounts.Path()});
    server.Start();
    UseServer(server.Ports().web);
    Launch();
    ASSERT_TRUE(Travel("GameField_Guide"));
    EXPECT_EQ(scenes, (std::vector<std::string>{"", "Check", "Loading", "GameField_Guide"}));
    EXPECT_TRUE(Scene::FindWithTag("LevelMgr")) << "the guide level is built";
    EXPECT_TRUE(WebClient::IsAuth());

    Launch();
    ASSERT_TRUE(ReachUsableHub());
    EXPECT_TRUE(WebClient::IsAuth());
    EXPECT_EQ(TAVO_Data::Data_Player::Instance().Char_GetUse(), (std::array<int, 3>{0, 10, 20}));
}

/// A loopback port that nothing listens on: one that was free a moment ago.
uint16_t ClosedPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

TEST_F(StartupJourney, AServerThatCanNotLetThePlayerInLeavesANoticeThatStays) {
    struct Case {
        const char* what;
        int state;
        std::string version;  // the oldest client version that may play
        bool answers;
        const char* notice;
    };
    const Case cases[] = {
        {"maintenance", 0, "", true, "服务器维护中, 请稍后再试!"},
        {"a newer version", 1, "9.9.9.9", true, "新版本已发布, 请下载新版本游戏"},
        {"no answer", 1, "", false, "服务器维护中, 请稍后再试!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer server(
            {.webPort = 0, .battlePort = 0, .accountPort = 0, .serverState = c.state, .clientVersion = c.version});
        server.Start();
        UseServer(c.answers ? server.Ports().web : ClosedPort());
        Launch();
        ASSERT_TRUE(WaitUntil([&] { return Shows(c.notice); }, kRoadSeconds));
        WaitUntil([] { return false; }, 1.5f);
        EXPECT_TRUE(Shows(c.notice));
        EXPECT_EQ(Scene::Name(), "Check");
        EXPECT_TRUE(FindControl(c.answers && c.state == 1 ? "Btn_AppUrl" : "Btn_Retry")) << "something to do";
    }
}

}  // namespace
