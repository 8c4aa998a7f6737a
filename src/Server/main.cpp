// fogfall-server: the local server for tests and for play on one network.

#include "Engine/Core/Version.h"
#include "Server/LocalServer.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

namespace {

// Ties each option to a field of `options`, or to the local `moves`, and then parses. The CLI
// library writes through these references during the parse, so both locals must be alive when it
// runs. An option left off the command line keeps its starting value. The caller owns `app`
// because it still needs it after a throw, to print the help or the version.
ServerOptions ParseOptions(int argc, char** argv, CLI::App& app) {
    ServerOptions options;
    std::string moves = "tcp";
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    // capture_default_str copies the field's present value into the help text, so it has to run
    // before the parse to show the default.
    app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
    app.add_option("--web-port", options.webPort, "Web API port (0 takes a free one)")->capture_default_str();
    app.add_option("--battle-port", options.battlePort, "Battle port, TCP and UDP (0 takes a free one)")
        ->capture_default_str();
    app.add_option("--account-port", options.accountPort, "Account service port (0 takes a free one)")
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Folder of the account database (in memory without it)");
    app.add_option("--wait", options.waitSeconds, "Seconds that the waiting room waits")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // The match is exact: `UDP` is refused, and the comparison after the parse meets just `tcp` or
    // `udp`.
    app.add_option("--moves", moves, "Transport of the players' moves")
        ->check(CLI::IsMember({"tcp", "udp"}))
        ->capture_default_str();
    app.add_option("--server-state", options.serverState,
                   "State that the web API reports: 0 maintenance, 1 open, 2 newest clients only")
        ->check(CLI::Range(0, 2))
        ->capture_default_str();
    // Both ends count: 1 and 999 pass, 0 and 1000 fail the parse.
    app.add_option("--room-size", options.roomSize, "Fighters of a battle, humans and bots")
        ->check(CLI::Range(1, 999))
        ->capture_default_str();
    app.add_option("--fog-calm", options.fogCalmSeconds, "Seconds from a battle's start to the fog's first shrink")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--fog-scale", options.fogTimeScale, "Factor on every wait and shrink of the fog")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--rejoin", options.rejoinSeconds, "Seconds that a dropped player's seat waits in battle")
        ->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    app.add_option("--silence", options.silenceSeconds, "Seconds of silence after which a battle link is dropped")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_flag("--cheats", options.cheats, "Answer the suicide and supply-drink requests");
    app.add_option("--seed", options.seed, "Seed of the rooms' draws (a fresh one unless given)");
    app.add_option("--client-version", options.clientVersion,
                   "Oldest client version that may play, as A.B.C.D (this build's own unless given)");
    // Throws for a bad argument, but also for the help and the version, so the lines after it run
    // for a normal start alone.
    app.parse(argc, argv);
    options.moves = moves == "udp" ? ServerOptions::Moves::udp : ServerOptions::Moves::tcp;
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("The Fogfall local server: battle link, datagrams and account service", "fogfall-server");
    ServerOptions options;
    // Success derives from ParseError in CLI11, so its handler must stand first; otherwise a
    // request for help would be reported as an error.
    try {
        options = ParseOptions(argc, argv, app);
    } catch (const CLI::Success& done) {
        return app.exit(done);  // the help or the version, on standard output
    } catch (const CLI::ParseError& error) {
        // One line, as the game gives it.
        std::cerr << "fogfall-server: " << error.what() << '\n';
        // A failed parse must not look like success to a calling script, so a code of 0 becomes 2.
        return error.get_exit_code() == 0 ? 2 : error.get_exit_code();
    }
    try {
        LocalServer server(options);
        server.Start();
        server.RunUntilSignalled([&server] {
            // Read after Start because an option of 0 leaves the choice of port open until then.
            const ServerPorts ports = server.Ports();
            std::printf("ready web=%u battle=%u account=%u\n", ports.web, ports.battle, ports.account);
            // Output to a pipe or a file is held in a buffer; without the flush a script waiting
            // for this line might not see it while the server runs.
            std::fflush(stdout);
        });
    } catch (const std::exception& error) {
        std::cerr << "fogfall-server: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
