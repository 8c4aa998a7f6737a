/*
 * Runs the Http client against a real server in the same process. The server answers on its own
 * threads, while the test thread sends requests, steps frames and receives the callbacks during
 * those steps. A slow route holds requests open until a test releases them, which lets tests
 * destroy the owner, change the scene or restart at a moment when a request is surely in flight.
 * Failures to get an answer come through the same callback, with code 0 and an error text.
 */
#include "Engine/Platform/Http.h"

#include "support/EngineTest.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Has no behaviour of its own; it serves as the owner of a request, whose lifetime decides whether
// the callback may still run.
class Listener : public Component {};

/// A real HTTP server on loopback, on a thread of its own.
class LoopbackServer {
public:
    // Routes are set before the thread starts, and the constructor returns only once the server is
    // running, so a test can connect straight away.
    LoopbackServer() {
        server_.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "application/json");
        });
        // Answers with four fields split by single spaces. A header that wasn't sent leaves its
        // field empty, which shows as two spaces in a row.
        const auto headers = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " +
                                req.get_header_value("X-Fogfall") + " " + std::to_string(req.body.size()),
                            "text/plain");
        };
        server_.Get("/headers", headers);
        server_.Post("/headers", headers);
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server_.Post("/signin", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc123; Path=/");
            res.set_content("{\"Error\":\"ok\"}", "application/json");
        });
        // Sends back the Cookie header it received, so a test can see which cookies the client
        // holds.
        server_.Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        const auto slow = [this](const httplib::Request&, httplib::Response& res) {
            // Counted before the wait, so a test that sees the count rise knows that the request
            // is being held here.
            ++slowStarted_;
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so several slow requests can be held at once. The 5
            // second limit frees the handler even when no test releases it, and once released,
            // later requests pass straight through.
            released_.wait_for(lock, 5s, [this] { return release_; });
            res.set_content("late", "text/plain");
        };
        server_.Get("/slow", slow);
        server_.Post("/slow", slow);
        // Closing each connection after its answer lets the server stop at once while the client still lives.
        server_.set_keep_alive_max_count(1);
        // Binding happens on the constructing thread, so port_ is set before the server thread
        // starts and before Url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }

    // Held requests are released first, because the server's thread can't finish while a handler
    // is still waiting, and the join would take up to 5 seconds.
    ~LoopbackServer() {
        ReleaseSlow();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int SlowStarted() const { return slowStarted_; }
    void ReleaseSlow() {
        // The flag changes under the mutex so that a handler can't check it, find it false and
        // then miss the wake-up before it goes to sleep.
        const std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    // Raised on the server's threads and read on the test's thread, hence atomic.
    std::atomic<int> slowStarted_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

/// A loopback port that nobody listens on.
int FreePort() {
    // Binding with port 0 lets the system choose a free port, and getsockname reads which one it
    // chose. Closing the socket leaves that port without a listener, so a connection to it is
    // refused.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
}

class HttpTest : public EngineTest {
protected:
    /// Sends `request` on behalf of a new listener and waits for the answer.
    std::optional<HttpResponse> Exchange(HttpRequest request) {
        std::optional<HttpResponse> answer;
        const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
        // The callback writes to a local of this call, which is why the wait follows directly. An
        // empty result means that no answer came in time, unlike an answer with code 0, which
        // reports a failed request.
        Http::Send(std::move(request), {owner, [&](const HttpResponse& response) { answer = response; }});
        WaitUntil([&] { return answer.has_value(); });
        return answer;
    }

    // As a member of the derived fixture, the server is built after the engine fixture and
    // destroyed before it.
    LoopbackServer server;
};

TEST_F(HttpTest, AGetAnswersInALaterFrameNeverInsideTheCall) {
    std::optional<HttpResponse> answer;
    const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
    Http::Get(server.Url("/hello"), {owner, [&](const HttpResponse& response) { answer = response; }});
    // No frame has run since the call, so even an answer that is already there must not have been
    // delivered.
    EXPECT_FALSE(answer);
    EXPECT_EQ(Http::InFlight(), 1);
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->code, 200);
    EXPECT_EQ(answer->error, "");
    EXPECT_EQ(answer->body, "hello");
    EXPECT_EQ(Http::InFlight(), 0);
}

TEST_F(HttpTest, APostCarriesItsJsonBodyAndHeaders) {
    // The name holds characters outside ASCII, so the comparison also shows that the body's bytes
    // arrive unchanged in both directions.
    const std::string body = R"({"PassAccount":"ab","Passcode":"187ef4436122d1cc2f40dc2b92f0eba0","Name":"雾"})";
    std::optional<HttpResponse> answer;
    const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
    Http::PostJson(server.Url("/echo"), body, {owner, [&](const HttpResponse& response) { answer = response; }});
    ASSERT_TRUE(WaitUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->code, 200);
    EXPECT_EQ(answer->body, body);

    struct Case {
        HttpRequest request;
        std::string seen;  // method, content type, X-Fogfall and the body's length, as the server saw them
    };
    const std::vector<std::pair<std::string, std::string>> typed = {{"Content-Type", "application/json;charset=utf-8"}};
    // In the first case the body "-100" is 4 bytes and X-Fogfall is absent, so two spaces stand
    // before the 4. The last case names no content type, and a POST then goes out as a form.
    const Case cases[] = {
        {{.method = "POST", .url = server.Url("/headers"), .body = "-100", .headers = typed},
         "POST application/json;charset=utf-8  4"},
        {{.url = server.Url("/headers"), .headers = typed}, "GET application/json;charset=utf-8  0"},
        {{.method = "POST", .url = server.Url("/headers"), .body = "{}", .headers = {{"X-Fogfall", "yes"}}},
         "POST application/x-www-form-urlencoded yes 2"},
    };
    for (const Case& c : cases) {
        const auto seen = Exchange(c.request);
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->body, c.seen);
    }
    std::optional<HttpResponse> json;
    // PostJson supplies the JSON content type itself and adds the caller's headers to it, here
    // with a body of 2 bytes.
    Http::PostJson(server.Url("/headers"), "[]", {owner, [&](const HttpResponse& response) { json = response; }},
                   {{"X-Fogfall", "1"}});
    ASSERT_TRUE(WaitUntil([&] { return json.has_value(); }));
    EXPECT_EQ(json->body, "POST application/json 1 2");
}

TEST_F(HttpTest, AnEmptyPostAndAMissingPageStillAnswer) {
    const auto empty = Exchange({.method = "POST", .url = server.Url("/echo")});
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->code, 200);
    EXPECT_EQ(empty->body, "");

    // Any HTTP answer leaves the error empty, whatever its status; the caller has to look at the
    // code.
    const auto missing = Exchange({.url = server.Url("/missing")});
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->code, 404);
    EXPECT_EQ(missing->error, "") << "an answer came, even if it says no";
}

TEST_F(HttpTest, CookiesLastForTheRuntime) {
    const auto before = Exchange({.url = server.Url("/whoami")});
    ASSERT_TRUE(before);
    EXPECT_EQ(before->body, "");
    ASSERT_TRUE(Exchange({.method = "POST", .url = server.Url("/signin")}));
    const auto after = Exchange({.url = server.Url("/whoami")});
    ASSERT_TRUE(after);
    // Only the name and value come back; the Path attribute stays with the client.
    EXPECT_EQ(after->body, "session=abc123");

    Http::ClearCookies();
    EXPECT_EQ(Exchange({.url = server.Url("/whoami")})->body, "");

    // Signs in again so that there is a cookie for the restart to lose.
    ASSERT_TRUE(Exchange({.method = "POST", .url = server.Url("/signin")}));
    Restart();
    EXPECT_EQ(Exchange({.url = server.Url("/whoami")})->body, "") << "a new runtime has no cookies";
}

TEST_F(HttpTest, ASilentServerTimesOutAndNoServerFails) {
    // The route holds its answer far longer than 0.3 seconds, so the client's own limit must end
    // the request.
    const auto late = Exchange({.url = server.Url("/slow"), .timeoutSeconds = 0.3f});
    ASSERT_TRUE(late);
    EXPECT_EQ(late->code, 0);
    EXPECT_NE(late->error, "");

    // One address refuses the connection and the other can't be used as a URL. Both must still be
    // answered, or a caller would wait for ever.
    for (const std::string& url : {"http://127.0.0.1:" + std::to_string(FreePort()) + "/", std::string("nonsense:/")}) {
        const auto failed = Exchange({.url = url});
        ASSERT_TRUE(failed) << url;
        EXPECT_EQ(failed->code, 0) << url;
        EXPECT_NE(failed->error, "") << url;
    }
}

TEST_F(HttpTest, AnOwnerDestroyedInFlightIsNeverAnswered) {
    bool answered = false;
    const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
    Http::Get(server.Url("/slow"), {owner, [&](const HttpResponse&) { answered = true; }});
    // Waits until the server holds the request, so the owner is destroyed during the transfer and
    // not before it starts.
    ASSERT_TRUE(WaitUntil([&] { return server.SlowStarted() == 1; }));
    owner->Owner().Destroy();
    Step(2);
    EXPECT_EQ(Http::InFlight(), 0) << "the request is stopped rather than left to run";
    server.ReleaseSlow();
    // The late answer is now free to arrive, and half a second of frames gives a wrong callback
    // time to show itself.
    StepSeconds(0.5f);
    EXPECT_FALSE(answered);
}

TEST_F(HttpTest, ASceneChangeDropsTheRequestsOfItsComponents) {
    WriteContent("scenes/Next.json", R"({"objects": [{"name": "Other"}]})");
    int answered = 0;
    const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
    Http::Get(server.Url("/slow"), {owner, [&](const HttpResponse&) { ++answered; }});
    Http::PostJson(server.Url("/slow"), "{}", {owner, [&](const HttpResponse&) { ++answered; }});
    // Both requests, the GET and the POST, are held on the server before the scene changes.
    ASSERT_TRUE(WaitUntil([&] { return server.SlowStarted() == 2; }));
    Scene::Load("Next");
    Step(2);
    // The reference tests false once the old scene's objects are gone.
    EXPECT_FALSE(owner);
    EXPECT_EQ(Http::InFlight(), 0);
    server.ReleaseSlow();
    StepSeconds(0.5f);
    EXPECT_EQ(answered, 0);
}

TEST_F(HttpTest, AnAnswerMaySendTheNextRequest) {
    std::vector<std::string> bodies;
    const Ref<Listener> owner = Object::Create("listener")->AddComponent<Listener>();
    // The second request is sent from inside the first one's callback, so the client must accept
    // new requests while it delivers an answer. The callback holds its own copy of the owner
    // reference and gives it to the second request.
    Http::Get(server.Url("/hello"),
              {owner, [&, owner](const HttpResponse& first) {
                   bodies.push_back(first.body);
                   Http::PostJson(server.Url("/echo"), "[1,2]",
                                  {owner, [&](const HttpResponse& second) { bodies.push_back(second.body); }});
               }});
    ASSERT_TRUE(WaitUntil([&] { return bodies.size() == 2; }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "[1,2]"}));
}

TEST_F(HttpTest, RequestsInFlightWhenTheRuntimeEndsAreDropped) {
    bool answered = false;
    // An unowned completion has no component whose end could cancel it, so only the end of the
    // runtime can drop this request.
    Http::Get(server.Url("/slow"), Http::Completion::Unowned([&](const HttpResponse&) { answered = true; }));
    Http::Get(server.Url("/hello"), {});
    ASSERT_TRUE(WaitUntil([&] { return server.SlowStarted() == 1; }));
    // The restart comes before the release; the other way round, the answer could arrive in the
    // old runtime and count as properly delivered.
    Restart();
    server.ReleaseSlow();
    Step(3);
    EXPECT_FALSE(answered);
    EXPECT_EQ(Http::InFlight(), 0);
}

}  // namespace
