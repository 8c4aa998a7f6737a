/*
 * Tests WebApi over real HTTP: a fixture starts it on a free loopback port with a temporary data
 * folder, and the tests post requests and compare the JSON that comes back. Post carries the
 * session from one call to the next through the `cookie` field, so a test signs in once and then
 * acts as that player. Clearing or replacing the field makes the next request come from a
 * stranger. StartServer can be called again within a test to restart the server on the same data.
 */
#include "Server/WebApi.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

/// A real server on a free loopback port, and a client that keeps its cookie like a browser.
class WebApiTest : public ::testing::Test {
protected:
    WebApiTest() { StartServer(); }

    void StartServer(const std::string& battleHost = "127.0.0.1") {
        // The old server goes before the new one is built, so that two never work on the same data
        // folder at once.
        server.reset();
        server = std::make_unique<WebApi>(WebApi::Options{.bind = "127.0.0.1",
                                                          .port = 0,
                                                          .dataFolder = data.Path(),
                                                          .serverState = 1,
                                                          .version = "1.0.0",
                                                          .battleHost = battleHost});
        server->Start();
    }

    /// POSTs to /api/<path> with the session cookie, if any, and `headers`; gives the status and the answer.
    std::pair<int, Json> Post(const std::string& path, const std::string& body = "", httplib::Headers headers = {}) {
        httplib::Client client("127.0.0.1", server->Port());
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        const auto result = client.Post(("/api/" + path).c_str(), headers, body, "application/json;charset=utf-8");
        // Status 0 stands for no answer at all, which no HTTP status can be mistaken for.
        if (!result) return {0, nullptr};
        if (result->has_header("Set-Cookie")) {
            // Only the name and value go back to the server, not the attributes: "a=1; Path=/" is
            // kept as "a=1". Without a semicolon the whole text is kept.
            const std::string set = result->get_header_value("Set-Cookie");
            cookie = set.substr(0, set.find(';'));
        }
        // Parsing doesn't throw here; a body that isn't JSON gives a discarded value, so the
        // status can still be checked.
        return {result->status, Json::parse(result->body, nullptr, false)};
    }

    Json SignIn(const std::string& account, const std::string& passcode) {
        return Post("data/signin", Json{{"PassAccount", account}, {"Passcode", passcode}}.dump()).second;
    }

    // Members are destroyed in reverse order, so the server stops before its data folder and the
    // log capture go away.
    LogCapture log;
    TempFolder data;
    std::unique_ptr<WebApi> server;
    std::string cookie;
};

TEST_F(WebApiTest, SignInCreatesAnAccountThenKnowsItAndRefusesAWrongPasscode) {
    const Json first = SignIn("device-2", "secret-digest");
    EXPECT_EQ(first["Error"], "new");
    const std::string token = first["Auth"];
    EXPECT_EQ(token.size(), 48u);
    EXPECT_FALSE(cookie.empty());
    EXPECT_EQ(SignIn("device-2", "secret-digest")["Error"], "ok");
    // Emptied so that the last check on it proves that a refused sign-in sets no cookie.
    cookie.clear();
    const Json wrong = SignIn("device-2", "guessed");
    EXPECT_EQ(wrong["Error"], "wrong_passcode");
    EXPECT_FALSE(wrong.contains("Auth"));
    EXPECT_TRUE(cookie.empty());
    // Neither the passcode nor the session is ever written to the log.
    EXPECT_FALSE(log.Contains("secret-digest"));
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(WebApiTest, TheSignedInProfileChangesAndSurvivesARestart) {
    SignIn("player", "code");
    EXPECT_EQ(Post("data/inputname", R"({"Name":"小明"})").second["Error"], "ok");
    EXPECT_EQ(Post("data/addcoin", "250").second, (Json{{"Error", "ok"}, {"Coin", 250}}));
    EXPECT_EQ(Post("data/addcoin", "-100").second["Coin"], 150);
    // From 150 this would fall below zero. The request is refused as a whole, and the balance is
    // still 150 after the restart.
    EXPECT_EQ(Post("data/addcoin", "-1000").second["Error"], "not_enough_coin");
    // Character 10 is added twice: the second time is answered "ok" as well, yet the list further
    // down names it once.
    for (const int id : {0, 10, 20, 10}) {
        EXPECT_EQ(Post("char/newchar", Json{{"CharID", id}, {"LineageID", id / 5}}.dump()).second["Error"], "ok");
    }
    // A CharID of -1 leaves the slot empty and needs no ownership.
    const std::string team =
        R"([{"Idx":0,"CharID":10,"Lv":0},{"Idx":1,"CharID":0,"Lv":0},{"Idx":2,"CharID":-1,"Lv":0}])";
    EXPECT_EQ(Post("char/setmainchar", team).second["Error"], "ok");
    // Character 33 was never added. One such slot is enough to refuse the team, and the earlier
    // one, 10,0,-1, stays in place.
    const std::string foreign =
        R"([{"Idx":0,"CharID":33,"Lv":0},{"Idx":1,"CharID":0,"Lv":0},{"Idx":2,"CharID":20,"Lv":0}])";
    EXPECT_EQ(Post("char/setmainchar", foreign).second["Error"], "not_owned");

    StartServer();  // the session is gone with the old server, the profile is not
    cookie.clear();
    EXPECT_EQ(Post("data/getname").second["Error"], "unauthorize");
    EXPECT_EQ(SignIn("player", "code")["Error"], "ok");
    EXPECT_EQ(Post("data/getname").second, (Json{{"Error", "ok"}, {"Name", "小明"}, {"Coin", 150}}));
    EXPECT_EQ(Post("char/chars").second["Chars"], "0,10,20");
    EXPECT_EQ(Post("char/mainchar").second["Chars"], "10,0,-1");
    EXPECT_EQ(Post("gsserver/select", "{}").second["Domain"], "127.0.0.1");
}

TEST_F(WebApiTest, AServerOnEveryAddressNamesTheBattleServerByTheHostThatEachClientAsked) {
    StartServer("0.0.0.0");
    SignIn("player", "code");
    // The port is cut off, an IPv6 address also loses its brackets, and a bare name stays as it
    // is.
    const std::pair<std::string, std::string> cases[] = {
        {"192.0.2.7:9980", "192.0.2.7"}, {"[2001:db8::5]:9980", "2001:db8::5"}, {"fogfall.lan", "fogfall.lan"}};
    for (const auto& [host, domain] : cases) {
        SCOPED_TRACE(host);
        EXPECT_EQ(Post("gsserver/select", "{}", {{"Host", host}}).second["Domain"], domain);
    }
    // With no Host given, the HTTP client fills in the address it connected to.
    EXPECT_EQ(Post("gsserver/select", "{}").second["Domain"], "127.0.0.1");
}

TEST_F(WebApiTest, RequestsWithoutAValidCookieAreRefused) {
    // No cookie, a made-up session value and a cookie of another name.
    for (const std::string forged : {"", "fogfall_session=0123", "other=1"}) {
        cookie = forged;
        for (const char* path : {"data/getname", "data/addcoin", "char/chars", "gsserver/select"}) {
            // "5" is a valid sum for data/addcoin, so there the refusal can't be due to the body.
            EXPECT_EQ(Post(path, "5").second["Error"], "unauthorize") << path << " with " << forged;
        }
    }
}

TEST_F(WebApiTest, MalformedAndOversizedRequestsGetAnErrorStatus) {
    // Signed in first, so that the errors below come from the bodies and not from a missing
    // session.
    SignIn("player", "code");
    // Each body fails in its own way: broken JSON, a wrong type, letters after a number, a number
    // too large for an integer, a negative id, a slot out of range and an empty account.
    const std::pair<const char*, std::string> cases[] = {
        {"data/inputname", "{not json"},
        {"data/inputname", R"({"Name": 5})"},
        {"data/addcoin", "12abc"},
        {"data/addcoin", "99999999999999999999999"},
        {"char/newchar", R"({"CharID": -3, "LineageID": 0})"},
        {"char/setmainchar", R"([{"Idx": 7, "CharID": 0, "Lv": 0}, {}, {}])"},
        {"data/signin", R"({"PassAccount": ""})"},
    };
    for (const auto& [path, body] : cases) EXPECT_EQ(Post(path, body).first, 400) << path << " " << body;
    // This body isn't JSON either; 413 instead of 400 shows that the size is judged first.
    EXPECT_EQ(Post("data/inputname", std::string(20000, 'x')).first, 413);
    // The raw string sends the escape as written, so the JSON is well formed and only the decoded
    // control character is at fault.
    EXPECT_EQ(Post("data/inputname", R"({"Name": "bad\u0007name"})").second["Error"], "bad_name");
}

TEST_F(WebApiTest, ATakenPortIsOneClearError) {
    try {
        // The constructor itself binds the port, so it throws here without a call to Start.
        WebApi second({.bind = "127.0.0.1", .port = server->Port()});
        ADD_FAILURE() << "two servers bound one port";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("is the port in use?"), std::string::npos);
    }
}

}  // namespace
