#include "UI/Startup/StartupFixture.h"

#include "Engine/Core/Scene.h"

#include <chrono>

namespace {

constexpr const char* kStandIn = R"({"objects": [{"name": "StandIn"}]})";

}  // namespace

ScriptedWeb::ScriptedWeb() {
    const auto reply = [this](const httplib::Request& request, httplib::Response& response) {
        // Cuts the prefix off, so "/api/data/version" is looked up as "data/version".
        const std::string path = request.path.substr(std::string("/api/").size());
        const std::lock_guard lock(mutex_);
        ++hits_[path];
        // A path without an answer gets a default Reply here, which is where its 404 comes from.
        const Reply& answer = replies_[path];
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    };
    server_.Get("/api/.*", reply);
    server_.Post("/api/.*", reply);
    // Binding before the thread starts makes the port known at once. The wait below then keeps the
    // constructor from returning before the server is running.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedWeb::~ScriptedWeb() {
    // This ends the listening call on the thread; without it the join would never return.
    server_.stop();
    thread_.join();
}

void ScriptedWeb::Answer(const std::string& path, int status, std::string body) {
    const std::lock_guard lock(mutex_);
    replies_[path] = {status, std::move(body)};
}

int ScriptedWeb::Hits(const std::string& path) {
    const std::lock_guard lock(mutex_);
    return hits_[path];
}

StartupTest::StartupTest() {
    WriteContent("scenes/Selection.json", kStandIn);
    WriteContent("scenes/GameField_Guide.json", kStandIn);
}

void StartupTest::UseServer(int port) {
    options.game.serverHost = "127.0.0.1";
    options.game.serverPort = port;
}

bool StartupTest::WaitForScene(std::string_view name, float seconds) {
    return WaitUntil([&] { return Scene::Name() == name; }, seconds);
}

bool StartupTest::WaitToShow(std::string_view text, float seconds) {
    return WaitUntil([&] { return Shows(text); }, seconds);
}

void StartupTest::Linger(float seconds) {
    // The condition never holds, so the wait always runs its full time.
    WaitUntil([] { return false; }, seconds);
}
