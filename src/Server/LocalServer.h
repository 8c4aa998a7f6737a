#pragma once

// The local server for tests and for play on one network: the web API, the battle link with its datagrams, the
// version datagram and the account service. The web API serves on its own thread; everything else runs on one
// thread of the server's, so those parts need no locks.
// Start throws std::runtime_error with one clear line when a port can't be had.

#include "Server/ServerOptions.h"

#include <functional>
#include <memory>

class LocalServer {
public:
    explicit LocalServer(ServerOptions options);
    /// Stops and waits for the server's thread.
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    /// Binds every port and starts serving on the server's thread.
    void Start();
    /// Closes every port and link; returns once the server's thread has ended.
    void Stop();
    /// Blocks until SIGINT or SIGTERM, then stops.
    /// Calls `listening` once the signals are caught, then serves until SIGINT or SIGTERM.
    void RunUntilSignalled(const std::function<void()>& listening);
    ServerPorts Ports() const;

    struct Services;

private:
    std::unique_ptr<Services> services_;
};
