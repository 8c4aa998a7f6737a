/*
 * Serves the account and lobby requests over HTTP and keeps the table of signed-in sessions. The
 * constructor registers the routes and binds the port, Start runs the library's loop on a thread,
 * and Stop ends and joins it. Each route passes through Guarded, which takes the one mutex over
 * store and sessions and turns exceptions into error answers; routes that need an account also
 * pass through Signed, which finds it by the session cookie. Sign-in creates the token that both
 * the cookie and LineupOf rely on.
 */
#include "Server/WebApi.h"

#include "Engine/Core/Log.h"
#include "Server/AccountStore.h"

#include <httplib.h>
#include <openssl/rand.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <map>
#include <mutex>
#include <thread>

using Json = nlohmann::ordered_json;

namespace {

constexpr size_t kLargestRequest = 16 * 1024;
// Limits the account name and the passcode alike, in bytes.
constexpr size_t kLongestAccount = 255;
// Counted in bytes, not characters: 48 bytes hold 48 ASCII letters but only 16 characters of three
// bytes each.
constexpr size_t kLongestName = 48;
constexpr int kTokenBytes = 24;
constexpr int kTeamSlots = 3;
constexpr const char* kCookie = "fogfall_session";
constexpr const char* kJsonType = "application/json;charset=utf-8";

// Each byte becomes two hex digits, high half first, so 0xA7 gives "a7" and 24 bytes give a token
// of 48 characters. Hex needs no escaping in a cookie or in JSON. When the random source fails
// this throws, and the sign-in is answered with status 500 instead of a predictable token.
std::string NewToken() {
    unsigned char bytes[kTokenBytes];
    if (RAND_bytes(bytes, kTokenBytes) != 1) throw std::runtime_error("no random bytes for a session");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        token += kHex[byte >> 4];
        token += kHex[byte & 15];
    }
    return token;
}

/// The value of our session cookie in the request's Cookie header; empty when there is none.
/// The host part of a Host header: "a.b:9980" gives "a.b", "[::1]:9980" gives "::1".
std::string HostOf(const std::string& header) {
    // An IPv6 address has colons of its own, so the brackets must be handled before the search for
    // the port's colon. A bracket that is never closed gives an empty host.
    if (header.starts_with('[')) {
        const size_t end = header.find(']');
        return end == std::string::npos ? std::string() : header.substr(1, end - 1);
    }
    const size_t colon = header.find(':');
    return colon == std::string::npos ? header : header.substr(0, colon);
}

/// The battle server's host for this request. A server bound to every address can't name one that reaches it from
/// everywhere; the one that the client used for this request reaches the same process.
std::string BattleHostFor(const std::string& battleHost, const httplib::Request& request) {
    if (battleHost != "0.0.0.0" && battleHost != "::") return battleHost;
    const std::string asked = HostOf(request.get_header_value("Host"));
    // Without a usable Host header the wildcard address itself is returned.
    return asked.empty() ? battleHost : asked;
}

std::string SessionCookie(const httplib::Request& request) {
    const std::string header = request.get_header_value("Cookie");
    const std::string key = std::string(kCookie) + "=";
    // Cookies are split at semicolons and the leading spaces dropped: in "a=1; fogfall_session=ab"
    // the second part matches and gives "ab". The key includes the equals sign, so a cookie whose
    // name merely starts the same doesn't match. The first match wins.
    for (size_t start = 0; start < header.size();) {
        size_t end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        std::string part = header.substr(start, end - start);
        // For a part of nothing but spaces the search gives npos, and the erase then empties the
        // part.
        part.erase(0, part.find_first_not_of(' '));
        if (part.starts_with(key)) return part.substr(key.size());
        start = end + 1;
    }
    return {};
}

/// A name that can be shown: valid UTF-8 without control characters, not empty, not too long.
bool IsShowableName(const std::string& name) {
    if (name.empty() || name.size() > kLongestName || name.find_first_not_of(' ') == std::string::npos) return false;
    for (size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // The lead byte's high bits give the sequence's length: 0xC3 shifted right by 5 is 6, so
        // two bytes. A byte that can't lead a sequence, such as a stray continuation byte, gets 0
        // and the name is refused.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        // The length is checked against the name's end here, before the loop below reads the
        // continuation bytes; a name cut off inside a character is refused.
        if (length == 0 || i + static_cast<size_t>(length) > name.size() || (length == 1 && byte < 0x20) ||
            byte == 0x7F) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            // Continuation bytes have the form 10xxxxxx, so their top two bits equal 2.
            if ((static_cast<unsigned char>(name[i + static_cast<size_t>(k)]) >> 6) != 2) return false;
        }
        i += static_cast<size_t>(length);
    }
    return true;
}

// The ids 0, 3 and 5 become "0,3,5"; an empty list gives an empty string.
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// Refusals that the client is meant to handle keep status 200 and are told apart by the "Error"
// member; 400 and 500 are left for malformed requests and failures. The ordered JSON type sends
// members in the order they are written in the code.
void Answer(httplib::Response& response, const Json& body, int status = 200) {
    response.status = status;
    response.set_content(body.dump(), kJsonType);
}

// Thrown by the parsing helpers and the handlers, caught in Guarded. It doesn't derive from
// std::exception, so it needs a catch clause of its own.
struct BadRequest {};

Json ParseJson(const httplib::Request& request) {
    // The last argument turns the parser's exceptions off; broken JSON comes back as a discarded
    // value, which the next line turns into a BadRequest.
    Json body = Json::parse(request.body, nullptr, false);
    if (body.is_discarded()) throw BadRequest{};
    return body;
}

template <class T>
T Member(const Json& object, const char* key) {
    // The lookup below is on a const object, where the key has to exist, so its presence is
    // checked first.
    if (!object.is_object() || !object.contains(key)) throw BadRequest{};
    const Json& value = object[key];
    if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) throw BadRequest{};
    } else {
        // Numbers written with a fraction, such as 1.0, are refused, and so are strings that hold
        // digits.
        if (!value.is_number_integer()) throw BadRequest{};
    }
    return value.get<T>();
}

}  // namespace

struct WebApi::State {
    Options options;
    httplib::Server http;
    std::thread thread;
    std::mutex mutex;  // over the store and the sessions
    AccountStore store;
    // Session token to account id. It lives in memory, so sessions end with this object. Each
    // sign-in adds a token, so one account can hold several at once.
    std::map<std::string, int64_t> sessions;

    // Members are initialised in the order they are declared, so options must stay above store.
    // The store has to read the folder from options, because given has been moved from by then.
    explicit State(Options given) : options(std::move(given)), store(options.dataFolder) {}

    /// The signed-in account of the request, or nothing after answering "unauthorize".
    std::optional<int64_t> Account(const httplib::Request& request, httplib::Response& response) {
        const auto found = sessions.find(SessionCookie(request));
        if (found != sessions.end()) return found->second;
        Answer(response, {{"Error", "unauthorize"}});
        return std::nullopt;
    }

    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
    /// A handler that runs under the lock and turns a malformed request into status 400.
    Handler Guarded(Handler handler) {
        // The handler is captured by value because the returned function runs long after Guarded
        // has returned. The lock is held for the whole handler, so a handler must not lock the
        // mutex again, for example by calling LineupOf: it isn't recursive and the thread would
        // block on itself.
        return [this, handler](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            try {
                handler(request, response);
            } catch (const BadRequest&) {
                Answer(response, {{"Error", "bad_request"}}, 400);
            } catch (const std::exception& error) {
                Log::Error("web API: {} failed: {}", request.path, error.what());
                Answer(response, {{"Error", "server_error"}}, 500);
            }
        };
    }
    /// The same for a request that needs a signed-in account.
    Handler Signed(std::function<void(int64_t, const httplib::Request&, httplib::Response&)> handler) {
        // Going through Guarded means that the session lookup in Account already runs under the
        // lock. Without an account the answer is already written and the handler is skipped.
        return Guarded([this, handler](const httplib::Request& request, httplib::Response& response) {
            if (const auto account = Account(request, response)) handler(*account, request, response);
        });
    }

    void Routes();
    /// The server's state and version, signing in and the battle server's address.
    void ServiceRoutes();
    /// The player's name and coins.
    void ProfileRoutes();
    /// The characters owned and the team.
    void CharacterRoutes();
    void SignIn(const httplib::Request& request, httplib::Response& response);
    void SetTeam(int64_t account, const httplib::Request& request, httplib::Response& response);
};

void WebApi::State::Routes() {
    http.set_payload_max_length(kLargestRequest);
    // The library's default also shares the port with other servers, which would hide a port in use.
    http.set_socket_options([](socket_t socket) {
        const int yes = 1;
        // Lets a restarted server bind its port while closed connections of the earlier run still
        // linger.
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    ServiceRoutes();
    ProfileRoutes();
    CharacterRoutes();
}

void WebApi::State::ServiceRoutes() {
    http.Get("/api/serverstate.json", Guarded([this](const auto&, auto& response) {
                 Answer(response, {{"State", options.serverState}});
             }));
    http.Post("/api/data/version", Guarded([this](const auto&, auto& response) {
                  Answer(response, {{"Version", options.version}});
              }));
    http.Post("/api/data/signin", Guarded([this](const auto& request, auto& response) { SignIn(request, response); }));
    http.Post("/api/gsserver/select", Signed([this](int64_t, const auto& request, auto& response) {
                  // The select request needs a session even when there is no battle server to
                  // name.
                  if (options.battleHost.empty()) return Answer(response, {{"Error", "no_available_server"}});
                  Answer(response, {{"Error", "ok"},
                                    {"Domain", BattleHostFor(options.battleHost, request)},
                                    {"RoomID", -1},
                                    {"Loaded", -1},
                                    {"NetId", -1}});
              }));
}

void WebApi::State::ProfileRoutes() {
    http.Post("/api/data/getname", Signed([this](int64_t account, const auto&, auto& response) {
                  const auto profile = store.Load(account);
                  if (!profile) return Answer(response, {{"Error", "no_plr_data"}});
                  Answer(response, {{"Error", "ok"}, {"Name", profile->name}, {"Coin", profile->coin}});
              }));
    http.Post("/api/data/inputname", Signed([this](int64_t account, const auto& request, auto& response) {
                  const std::string name = Member<std::string>(ParseJson(request), "Name");
                  if (!IsShowableName(name)) return Answer(response, {{"Error", "bad_name"}});
                  store.SetName(account, name);
                  Answer(response, {{"Error", "ok"}});
              }));
    http.Post("/api/data/addcoin", Signed([this](int64_t account, const auto& request, auto& response) {
                  int64_t amount = 0;
                  const std::string& text = request.body;
                  // The body is a bare decimal number, not JSON. The whole body must be used up:
                  // "25" and "-10" pass, while "+25", "25 " and an empty body get status 400, as
                  // does a number too large for 64 bits.
                  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
                  if (error != std::errc() || end != text.data() + text.size()) throw BadRequest{};
                  int balance = 0;
                  if (!store.AddCoin(account, amount, balance)) {
                      return Answer(response, {{"Error", "not_enough_coin"}, {"Coin", 0}});
                  }
                  Answer(response, {{"Error", "ok"}, {"Coin", balance}});
              }));
}

void WebApi::State::CharacterRoutes() {
    http.Post("/api/char/chars", Signed([this](int64_t account, const auto&, auto& response) {
                  const auto profile = store.Load(account);
                  // An account without a profile gets an empty list here, not an error as in
                  // getname.
                  Answer(response, {{"Error", "ok"}, {"Chars", profile ? JoinIds(profile->chars) : ""}});
              }));
    http.Post("/api/char/newchar", Signed([this](int64_t account, const auto& request, auto& response) {
                  const Json body = ParseJson(request);
                  const int charId = Member<int>(body, "CharID");
                  // LineageID must be present and not negative, but only CharID is stored.
                  if (charId < 0 || Member<int>(body, "LineageID") < 0) throw BadRequest{};
                  store.AddChar(account, charId);
                  Answer(response, {{"Error", "ok"}});
              }));
    http.Post("/api/char/mainchar", Signed([this](int64_t account, const auto&, auto& response) {
                  const auto profile = store.Load(account);
                  // Without a profile the answer is a team with character 0 in the first slot and
                  // two empty slots.
                  Answer(response, {{"Error", "ok"}, {"Chars", profile ? JoinIds(profile->team) : "0,-1,-1"}});
              }));
    http.Post("/api/char/setmainchar", Signed([this](int64_t account, const auto& request, auto& response) {
                  SetTeam(account, request, response);
              }));
}

void WebApi::State::SignIn(const httplib::Request& request, httplib::Response& response) {
    const Json body = ParseJson(request);
    const std::string account = Member<std::string>(body, "PassAccount");
    const std::string passcode = Member<std::string>(body, "Passcode");
    if (account.empty() || account.size() > kLongestAccount || passcode.empty() || passcode.size() > kLongestAccount) {
        throw BadRequest{};
    }
    // One call serves both new and known accounts, and the result tells which it was. A refusal
    // returns before a token is made, so it leaves no session behind.
    const auto [result, id] = store.SignInOrCreate(account, passcode);
    if (result == AccountStore::SignIn::refused) {
        Log::Info("web API: a sign-in to account {} was refused", id);
        return Answer(response, {{"Error", "wrong_passcode"}});
    }
    const std::string token = NewToken();
    sessions[token] = id;
    // The token goes out twice: the cookie ties later web requests to the account, and the "Auth"
    // member of the body gives the client the token itself, the form that LineupOf takes. HttpOnly
    // keeps page scripts from reading the cookie.
    response.set_header("Set-Cookie", std::string(kCookie) + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
    Log::Info("web API: account {} signed in{}", id,
              result == AccountStore::SignIn::created ? " for the first time" : "");
    Answer(response, {{"Error", result == AccountStore::SignIn::created ? "new" : "ok"}, {"Auth", token}});
}

void WebApi::State::SetTeam(int64_t account, const httplib::Request& request, httplib::Response& response) {
    const Json body = ParseJson(request);
    if (!body.is_array() || body.size() != kTeamSlots) throw BadRequest{};
    // Slots that no entry fills stay at -1. Each entry names its own index, so their order doesn't
    // matter: characters 7 at index 2, 0 at index 0 and -1 at index 1 give 0, -1, 7. When an index
    // comes twice, the later entry wins.
    std::vector<int> team(kTeamSlots, -1);
    const auto profile = store.Load(account);
    for (const Json& slot : body) {
        const int index = Member<int>(slot, "Idx");
        const int charId = Member<int>(slot, "CharID");
        // Read only to insist that the level is there and is an integer; its value isn't used.
        Member<int>(slot, "Lv");
        if (index < 0 || index >= kTeamSlots || charId < -1) throw BadRequest{};
        // An empty slot needs no owner. Without a profile, a team of empty slots is all that
        // passes.
        const bool owned = charId < 0 || (profile && std::find(profile->chars.begin(), profile->chars.end(), charId) !=
                                                         profile->chars.end());
        if (!owned) return Answer(response, {{"Error", "not_owned"}});
        team[static_cast<size_t>(index)] = charId;
    }
    // Stored only after every slot has passed, so a refused request leaves the earlier team as it
    // was.
    store.SetTeam(account, team);
    Answer(response, {{"Error", "ok"}});
}

WebApi::WebApi(Options options) : state_(std::make_unique<State>(std::move(options))) {
    // Must come before the bind, because it sets the socket options that the bound socket gets.
    state_->Routes();
    const Options& given = state_->options;
    // Both ways of binding end in one value: the port in use, or a number that isn't positive on
    // failure. With port 0 the library picks a free one, so Port() gives the real number even
    // before Start.
    port_ = given.port == 0 ? state_->http.bind_to_any_port(given.bind)
                            : (state_->http.bind_to_port(given.bind, given.port) ? given.port : -1);
    if (port_ <= 0) {
        throw std::runtime_error("the web API can't listen on " + given.bind + ":" + std::to_string(given.port) +
                                 " (is the port in use?)");
    }
}

WebApi::~WebApi() {
    Stop();
}

void WebApi::Start() {
    state_->thread = std::thread([this] { state_->http.listen_after_bind(); });
    // A stop that came before the loop began would be lost, so Start returns once it serves.
    while (!state_->http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Called from outside the request handlers, so it takes the lock itself. The result is a copy that
// stays valid after the lock is released. A known token whose account has no profile also gives
// nothing.
std::optional<WebApi::Lineup> WebApi::LineupOf(const std::string& token) {
    const std::lock_guard lock(state_->mutex);
    const auto session = state_->sessions.find(token);
    if (session == state_->sessions.end()) return std::nullopt;
    const auto profile = state_->store.Load(session->second);
    if (!profile) return std::nullopt;
    return Lineup{session->second, profile->team, profile->chars};
}

void WebApi::Stop() {
    state_->http.stop();
    // The joinable test lets Stop run twice or without a Start, which happens when the destructor
    // follows an explicit Stop. The join must come before the state is destroyed, since the thread
    // uses its HTTP server and destroying a joinable thread ends the process.
    if (state_->thread.joinable()) state_->thread.join();
}
