#pragma once

// Network matches played as players play them: the real fogfall-server and one playtest process per player, each
// paced by the wall clock, on loopback. A client is driven through its command line, as a player's fingers would
// drive it, and read through its state. Optionally a relay stands between the clients and the battle port, delaying
// the battle link and losing some of the datagrams.
//
// Costs: each client is a whole game at 60 frames a second of wall time; a match of three takes about a core per
// client. Where it bites: the processes are killed, not asked to quit, when a test ends early.

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A program of this build with pipes on its standard input and output; its standard error goes to a file.
class Process {
public:
    Process(const std::string& program, const std::vector<std::string>& arguments, const std::string& errorFile);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    void WriteLine(const std::string& line);
    /// None when nothing came in time or the program ended.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    /// As a crash or a pulled plug would end it.
    void Kill();
    bool Running();

private:
    int pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class NetServer {
public:
    /// Free ports; the options are those of fogfall-server.
    explicit NetServer(std::vector<std::string> options, const std::string& folder);
    uint16_t Web() const { return web_; }
    uint16_t Battle() const { return battle_; }
    void Kill() { process_->Kill(); }

private:
    std::unique_ptr<Process> process_;
    uint16_t web_ = 0, battle_ = 0;
};

/// One player's game.
class NetClient {
public:
    /// `battlePort` is where the client's battle link and datagrams go: the server's, or a relay's. `size` is the
    /// screen's, as the game's --size takes it.
    NetClient(const NetServer& server, uint16_t battlePort, const std::string& dataDir, const std::string& name,
              const std::string& size = "1280x720");

    /// One command and its answer.
    nlohmann::json Ask(const std::string& command);
    nlohmann::json State() { return Ask("state"); }
    /// Runs frames, a quarter of a second at a time, until `done` holds for the state; false after `seconds`.
    bool StepUntil(const std::function<bool(const nlohmann::json&)>& done, float seconds);
    /// Taps the visible control whose handler, text or path's end is `what`; false when there is none.
    bool Tap(const std::string& what);
    bool Shows(const std::string& what);
    void Kill() { process_->Kill(); }
    /// Starts the game again on the same data folder, as a player who opens it again.
    void Restart();
    const std::string& Name() const { return name_; }

private:
    void Start();
    std::optional<std::array<float, 4>> Find(const std::string& what);

    const NetServer& server_;
    uint16_t battlePort_;
    std::string dataDir_;
    std::string name_;
    std::string size_;
    std::unique_ptr<Process> process_;
    int starts_ = 0;
};

/// A relay on loopback between the clients and the battle port: every TCP byte waits `delay`, and each datagram is
/// lost with the given chance, either way.
class NetRelay {
public:
    NetRelay(uint16_t target, std::chrono::milliseconds delay, double lossChance);
    ~NetRelay();
    uint16_t Port() const;
    /// The links accepted so far.
    int Links() const;
    /// Closes every relayed link, as a cut cable does; new ones are relayed again.
    void Cut();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

/// The scene name of a state.
inline std::string SceneOf(const nlohmann::json& state) {
    return state.value("scene", "");
}
/// The fighters of a state, or an empty array.
inline nlohmann::json FightersOf(const nlohmann::json& state) {
    return state.contains("fighters") && state["fighters"].is_array() ? state["fighters"] : nlohmann::json::array();
}
