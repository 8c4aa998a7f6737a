/*
 * Checks how the version probe asks a server for its version over UDP and what it accepts as an
 * answer. Each test points the shared build settings at a port on the loopback address, spawns the
 * probe and waits for its GetVersion flag. The first test uses the real local server; the second
 * uses a small socket server that runs only when the test calls it, which lets the test decide
 * when an answer goes out.
 */
#include "App/Components.h"
#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Version.h"
#include "Net/Wire/MessageTypes.h"
#include "Server/LocalServer.h"
#include "UI/Startup/UI_CheckVersion.h"
#include "support/EngineTest.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using namespace TAVO_Data;

namespace {

class UI_CheckVersionTest : public EngineTest {
protected:
    UI_CheckVersionTest() { components = GameComponents(); }

    Ref<UI_CheckVersion> ProbeAt(int port) {
        // The settings are one shared instance, so they are filled in before the spawn: the probe
        // then finds this test's address however early it reads it.
        Data_Build& build = Data_Build::Instance();
        build.UseTestIP = false;
        build.IP = "127.0.0.1";
        build.Port = port;
        return Spawn(R"({"name": "Probe", "components": {"UI_CheckVersion": {}}})")->GetComponent<UI_CheckVersion>();
    }
};

TEST_F(UI_CheckVersionTest, LearnsTheLocalServersVersionOverItsWebPort) {
    LocalServer server({.webPort = 0, .battlePort = 0, .accountPort = 0});
    server.Start();
    const Ref<UI_CheckVersion> probe = ProbeAt(server.Ports().web);
    ASSERT_TRUE(WaitUntil([&] { return probe->GetVersion; }, 10));
    const std::vector<uint8_t> own = VersionBytes(ApplicationVersion());
    EXPECT_EQ(std::vector<uint8_t>(probe->Version.begin(), probe->Version.end()), own);
    EXPECT_TRUE(log.Contains("send 1"));
}

/// A datagram server in the test: it answers the first request with too short a version and every later one in full.
class ShortAnswerer {
public:
    ShortAnswerer() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), length), 0);
        // The address was bound with port 0, so the system chose the port; getsockname reads it
        // back, in network byte order.
        getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~ShortAnswerer() { close(socket_); }
    int Port() const { return port_; }

    /// Answers what has come in; never blocks.
    void Serve() {
        uint8_t request[64];
        sockaddr_in from{};
        socklen_t length = sizeof(from);
        // With MSG_DONTWAIT an empty queue gives -1, which ends the loop. The sender's address is
        // filled in anew for each datagram, so the reply goes back to whoever asked.
        while (recvfrom(socket_, request, sizeof(request), MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &length) >
               0) {
            ++requests;
            const int32_t type = static_cast<int32_t>(UDPMsgType::CheckVersionRes);
            uint8_t reply[8];
            std::memcpy(reply, &type, sizeof(type));
            const uint8_t version[] = {9, 8, 7, 6};
            std::memcpy(reply + sizeof(type), version, sizeof(version));
            // The count was raised above, so 1 means the first request: it gets 4 + 2 = 6 bytes,
            // the type and half a version. Later ones get all 8.
            const size_t size = requests == 1 ? sizeof(type) + 2 : sizeof(reply);
            sendto(socket_, reply, size, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }

    int requests = 0;

private:
    int socket_;
    int port_ = 0;
};

TEST_F(UI_CheckVersionTest, IgnoresAVersionShorterThanFourBytesAndAsksAgainEverySecond) {
    ShortAnswerer server;
    const Ref<UI_CheckVersion> probe = ProbeAt(server.Port());
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Nothing answers in the background, so the wait's own condition has to serve the
            // socket.
            server.Serve();
            return server.requests == 1;
        },
        5));
    // Serve is not called here, so a second request stays queued in the socket. The wait ends when
    // the probe either takes the short answer or asks again.
    WaitUntil([&] { return probe->GetVersion || probe->sentCount > 1; }, 5);
    EXPECT_FALSE(probe->GetVersion) << "the short answer counts for nothing";
    ASSERT_TRUE(WaitUntil(
        [&] {
            server.Serve();
            return probe->GetVersion;
        },
        5));
    EXPECT_EQ(probe->Version, (std::array<uint8_t, 4>{9, 8, 7, 6}));
    // One request got the short answer and one the full answer; a third would mean that the probe
    // sent more than it needed.
    EXPECT_EQ(probe->sentCount, 2);
}

}  // namespace
