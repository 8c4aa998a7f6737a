#pragma once

// The local server's web API over HTTP: server state, version, sign-in, the player's name, coins, characters and
// team, and the choice of a battle server. A sign-in sets a session cookie, by which the later requests are tied to
// their account; a request without a valid one is refused with "unauthorize". Requests run on the HTTP library's
// threads, one at a time against the store.

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WebApi {
public:
    struct Options {
        std::string bind = "127.0.0.1";
        /// 0 takes a free port.
        int port = 9980;
        /// Holds the accounts; memory only when empty.
        std::string dataFolder;
        /// What "serverstate.json" answers: 0 is maintenance.
        int serverState = 1;
        /// The oldest client version that may play.
        std::string version;
        /// The battle server's host as clients reach it; empty when there is none. A wildcard address ("0.0.0.0",
        /// "::") answers each client with the host that it asked the web API at.
        std::string battleHost;
    };

    /// Binds at once; throws a std::runtime_error with one clear line when the port is taken.
    explicit WebApi(Options options);
    ~WebApi();
    WebApi(const WebApi&) = delete;
    WebApi& operator=(const WebApi&) = delete;

    int Port() const { return port_; }

    /// The team and the owned characters of the account signed in with `token`; nothing for an unknown token.
    /// Thread-safe: it takes the store's lock.
    struct Lineup {
        int64_t account = -1;
        std::vector<int> team;   // three slots, -1 for an empty one
        std::vector<int> owned;  // every character the account owns
    };
    std::optional<Lineup> LineupOf(const std::string& token);
    /// Serves on a thread of its own until Stop or destruction.
    void Start();
    void Stop();

private:
    struct State;

    std::unique_ptr<State> state_;
    int port_ = 0;
};
