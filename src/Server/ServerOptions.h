#pragma once

#include <cstdint>
#include <string>

/// How the local server is set up; the defaults are the game's ports on loopback.
struct ServerOptions {
    enum class Moves { tcp, udp };

    std::string bind = "127.0.0.1";
    uint16_t webPort = 9980;     // the web API and the version datagram; 0 takes a free port
    uint16_t battlePort = 9999;  // TCP and UDP
    uint16_t accountPort = 9998;
    std::string dataDir;        // the account database; empty keeps it in memory
    double waitSeconds = 10;    // how long the waiting room waits for players
    Moves moves = Moves::tcp;   // the transport that ServerCheck tells clients to use for their moves
    int serverState = 1;        // what the web API reports: 0 under maintenance, 1 open, 2 open to the newest only
    std::string clientVersion;  // the oldest client version that may play; empty means this build's own
};

/// The ports that the server listens on once started.
struct ServerPorts {
    uint16_t web = 0;
    uint16_t battle = 0;
    uint16_t account = 0;
};
