#pragma once

#include <cstdint>
#include <string>

/// How the local server is set up; the defaults are the game's ports on loopback and a battle as the game plays it.
/// Tests shorten the waiting room, the fog and the rejoin hold.
struct ServerOptions {
    enum class Moves { tcp, udp };

    std::string bind = "127.0.0.1";
    uint16_t webPort = 9980;     // the web API and the version datagram; 0 takes a free port
    uint16_t battlePort = 9999;  // TCP and UDP
    uint16_t accountPort = 9998;
    std::string dataDir;        // the account database; empty keeps it in memory
    double waitSeconds = 30;    // how long a room's waiting room waits for players, from the room's opening
    Moves moves = Moves::tcp;   // the transport that ServerCheck tells clients to use for their moves
    int serverState = 1;        // what the web API reports: 0 under maintenance, 1 open, 2 open to the newest only
    std::string clientVersion;  // the oldest client version that may play; empty means this build's own

    int roomSize = 30;           // fighters of a battle, humans and bots; bosses come on top
    double fogCalmSeconds = 30;  // from the battle's start to the first shrink's announcement
    double fogTimeScale = 1;     // multiplies every wait and shrink of the fog's schedule after the calm
    double rejoinSeconds = 60;   // how long a seat waits for a player whose link dropped in battle
    double silenceSeconds = 20;  // a battle link that sends nothing for this long is dropped
    bool cheats = false;         // answer SuicideReq and GiveMeADrinkReq
    uint64_t seed = 0;           // the rooms' random source; 0 takes a fresh one
};

/// The ports that the server listens on once started.
struct ServerPorts {
    uint16_t web = 0;
    uint16_t battle = 0;
    uint16_t account = 0;
};
