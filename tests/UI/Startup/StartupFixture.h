#pragma once

#include "playtest/GameTest.h"

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>
#include <thread>

/// A web API that answers each path as the test says and counts the requests, for the failures that the local
/// server never makes. A path it hasn't been told of answers 404.
class ScriptedWeb {
public:
    ScriptedWeb();
    ~ScriptedWeb();
    ScriptedWeb(const ScriptedWeb&) = delete;
    ScriptedWeb& operator=(const ScriptedWeb&) = delete;

    int Port() const { return port_; }
    /// `path` as after "/api/", such as "serverstate.json".
    void Answer(const std::string& path, int status, std::string body);
    int Hits(const std::string& path);

private:
    struct Reply {
        int status = 404;
        std::string body;
    };

    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    std::map<std::string, int> hits_;
    int port_ = 0;
};

/// The real game from its first scene. The hub and the guide level are stand-ins of this test's content, so that a
/// test sees which one the start-up asks for.
class StartupTest : public GameTest {
protected:
    static constexpr float kNetSeconds = 20;

    StartupTest();

    /// The next launch plays against the web API on this loopback port.
    void UseServer(int port);
    /// Paced by the wall clock, for answers from a server.
    bool WaitForScene(std::string_view name, float seconds = kNetSeconds);
    bool WaitToShow(std::string_view text, float seconds = kNetSeconds);
    /// Runs on for a while by the wall clock, for what must not happen.
    void Linger(float seconds);
};
