/*
 * Builds the services around one io_context, binds their ports and runs that context on a thread
 * of its own. Start does its binding on the caller's thread before the server's thread exists;
 * after that the services belong to the server's thread, which is why Stop posts their closing to
 * it and then joins. The battle and web ports each need one number for both TCP and UDP, so their
 * listen functions bind the pair and, when any free port will do, try again with another.
 */
#include "Server/LocalServer.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Version.h"
#include "Server/AccountService.h"
#include "Server/BattleService.h"
#include "Server/DatagramService.h"
#include "Server/ServerTables.h"
#include "Server/WebApi.h"

#include <filesystem>

#include <pthread.h>
#include <thread>

namespace {

// A free TCP port whose UDP twin is taken may be tried again with another.
constexpr int kFreePortTries = 20;

/// The data folder, made when missing; empty stays empty (memory only).
const std::string& PreparedFolder(const std::string& folder) {
    // Runs while the store's constructor argument is evaluated, so the folder exists before the
    // store is built. A folder that can't be made throws.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

struct LocalServer::Services {
    // `this->options` is the member; the parameter of the same name has already been moved from
    // when the later members are built.
    explicit Services(ServerOptions options)
        : options(std::move(options)),
          rooms(io, this->options, tables),
          store(PreparedFolder(this->options.dataDir)),
          battle(io, this->options, rooms),
          battleDatagrams(io, &rooms),
          webDatagrams(io, nullptr),
          accounts(io, store) {}

    void ListenBattle(const asio::ip::address& address);
    void ListenWeb(const asio::ip::address& address);

    // Members are built in this order and destroyed in reverse: the options and the io_context
    // come first because the services below hold on to them.
    ServerOptions options;
    asio::io_context io;
    ServerTables tables;
    BattleRooms rooms;
    AccountStore store;
    BattleService battle;
    DatagramService battleDatagrams;
    // Made in ListenWeb, since building it takes the port.
    std::unique_ptr<WebApi> web;
    DatagramService webDatagrams;  // the version request on the web API's port
    AccountService accounts;
    ServerPorts ports;
    std::thread thread;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
};

LocalServer::LocalServer(ServerOptions options) : services_(std::make_unique<Services>(std::move(options))) {}

LocalServer::~LocalServer() {
    Stop();
}

void LocalServer::Services::ListenBattle(const asio::ip::address& address) {
    for (int attempt = 0;; ++attempt) {
        // Outside the try: when the TCP port itself can't be had, there is no second attempt.
        const uint16_t port = battle.Listen(address, options.battlePort);
        try {
            battleDatagrams.Listen(address, port);
            ports.battle = port;
            return;
        } catch (const asio::system_error&) {
            // Gives the TCP port back and ends its accepts before the next try.
            battle.Close();
            // A configured port is tried once. With port 0, attempts 0 to 20 may run before the
            // error is passed on.
            if (options.battlePort != 0 || attempt == kFreePortTries) throw;
        }
    }
}

// The web API's HTTP server takes the port first; the version datagram listens on the same number.
void LocalServer::Services::ListenWeb(const asio::ip::address& address) {
    for (int attempt = 0;; ++attempt) {
        web = std::make_unique<WebApi>(WebApi::Options{
            .bind = options.bind,
            .port = options.webPort,
            .dataFolder = options.dataDir,
            .serverState = options.serverState,
            .version = options.clientVersion.empty() ? std::string(ApplicationVersion()) : options.clientVersion,
            .battleHost = options.bind});
        // With port 0 the number is known only now, and the datagram socket must take the same
        // one.
        const auto port = static_cast<uint16_t>(web->Port());
        try {
            webDatagrams.Listen(address, port);
            ports.web = port;
            return;
        } catch (const asio::system_error&) {
            web.reset();
            if (options.webPort != 0 || attempt == kFreePortTries) throw;
        }
    }
}

void LocalServer::Start() {
    Services& s = *services_;
    asio::error_code error;
    const auto address = asio::ip::make_address(s.options.bind, error);
    if (error) throw std::runtime_error("not an address to bind: " + s.options.bind);
    // Turns a bind failure into one line naming the service and the configured port, such as "the
    // battle port 7000 can't be used: " and the system's message.
    const auto listen = [](const char* what, uint16_t port, auto&& bind) {
        try {
            return bind();
        } catch (const asio::system_error& failure) {
            throw std::runtime_error(std::string("the ") + what + " port " + std::to_string(port) +
                                     " can't be used: " + failure.code().message());
        }
    };
    listen("battle", s.options.battlePort, [&] {
        s.ListenBattle(address);
        return 0;
    });
    listen("web", s.options.webPort, [&] {
        s.ListenWeb(address);
        return 0;
    });
    // Set after ListenWeb, whose retries may replace the WebApi, so the pointer is to the one that
    // stays. The rooms call this on the server's thread.
    s.rooms.SetTeamLookup([web = s.web.get()](const std::string& token) -> std::optional<BattleRooms::Lineup> {
        auto lineup = web->LineupOf(token);
        if (!lineup) return std::nullopt;
        return BattleRooms::Lineup{lineup->account, std::move(lineup->team), std::move(lineup->owned)};
    });
    s.ports.account =
        listen("account", s.options.accountPort, [&] { return s.accounts.Listen(address, s.options.accountPort); });
    s.rooms.Start();
    // Keeps run() from returning whenever no work happens to be pending.
    s.work.emplace(asio::make_work_guard(s.io));
    s.thread = std::thread([&s] {
        // Linux takes at most 15 characters here and refuses a longer name; this one has 14.
        pthread_setname_np(pthread_self(), "fogfall-server");  // how profilers and top tell it apart
        s.io.run();
    });
    s.web->Start();
    Log::Info("The local server listens on {}: web {}, battle {}, account {}", s.options.bind, s.ports.web,
              s.ports.battle, s.ports.account);
}

void LocalServer::Stop() {
    Services& s = *services_;
    // True before Start has launched the thread and after an earlier Stop, so the destructor may
    // follow RunUntilSignalled.
    if (!s.thread.joinable()) return;
    s.web->Stop();
    // The services have no locks, so they are closed on the thread that uses them.
    asio::post(s.io, [&s] {
        s.battle.Close();
        s.rooms.Close();
        s.battleDatagrams.Close();
        s.webDatagrams.Close();
        s.accounts.Close();
        s.work.reset();
        // Makes run() return even if handlers are still waiting, which lets the join finish.
        s.io.stop();
    });
    s.thread.join();
}

void LocalServer::RunUntilSignalled(const std::function<void()>& listening) {
    // A separate context, run by the caller: with a single wait in it, run() returns after the
    // first signal.
    asio::io_context signals;
    asio::signal_set set(signals, SIGINT, SIGTERM);
    set.async_wait([](const asio::error_code&, int) {});
    // Told only now, so that a signal sent as soon as the server says it listens is caught.
    listening();
    signals.run();
    Stop();
}

ServerPorts LocalServer::Ports() const {
    // Filled in by Start with the numbers really bound, which matter when the options ask for port
    // 0.
    return services_->ports;
}
