/*
 * Declares the game's options on a CLI11 parser, runs the parse and turns its outcome into an exit
 * status. The options write into the caller's GameOptions during the parse, through bound fields
 * or callbacks that capture it by reference, so that object must still be alive then.
 * AddGameOptions has to run before ParseCommandLine. A value that fails its check throws a
 * ValidationError, which ends up in the same handler as the library's own parse errors.
 */
#include "App/CommandLine.h"

#include "Engine/Core/Version.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <regex>

namespace {

constexpr int kLowestPort = 1;
constexpr int kHighestPort = 65535;

// The host may hold no colon or white space. "myhost:8080" sets both fields, while "myhost" leaves
// the port at its default.
void ReadServer(GameOptions& options, const std::string& text) {
    static const std::regex kHostAndPort(R"(^([^:\s]+)(?::(\d{1,5}))?$)");
    std::smatch parts;
    if (!std::regex_match(text, parts, kHostAndPort)) throw CLI::ValidationError("--server", "expected HOST[:PORT]");
    options.serverHost = parts[1];
    if (parts[2].matched) {
        options.serverPort = std::stoi(parts[2]);
        // Five digits still allow 0 and 99999, hence the range check. The digit limit in the
        // pattern keeps stoi from overflowing.
        if (options.serverPort < kLowestPort || options.serverPort > kHighestPort) {
            throw CLI::ValidationError("--server", "the port is from 1 to 65535");
        }
    }
}

// "1280x720" becomes {1280, 720}, while "9x9" is refused because each side needs two to five
// digits.
void ReadSize(GameOptions& options, const std::string& text) {
    static const std::regex kSize(R"(^(\d{2,5})x(\d{2,5})$)");
    std::smatch parts;
    if (!std::regex_match(text, parts, kSize)) throw CLI::ValidationError("--size", "expected WxH, such as 1280x720");
    options.size = {std::stoi(parts[1]), std::stoi(parts[2])};
}

}  // namespace

void AddGameOptions(CLI::App& app, GameOptions& options) {
    app.add_option_function<std::string>(
           "--server", [&options](const std::string& text) { ReadServer(options, text); },
           "The web API's host, port 9980 unless given; without it the game runs with no server")
        ->type_name("HOST[:PORT]");
    // A callback sets the value, so battlePort stays empty unless the option is given.
    app.add_option_function<int>(
           "--battle-port", [&options](int port) { options.battlePort = port; }, "The battle server's port")
        ->check(CLI::Range(kLowestPort, kHighestPort))
        ->type_name("N");
    app.add_flag("--keyboard", options.keyboard, "Keyboard and mouse in place of touch");
    app.add_option_function<std::string>(
           "--size", [&options](const std::string& text) { ReadSize(options, text); }, "The drawing size")
        ->type_name("WxH");
    app.add_option("--scene", options.scene, "The scene to start in")->type_name("NAME");
    app.add_option_function<uint64_t>(
           "--seed", [&options](uint64_t seed) { options.seed = seed; },
           "The random seed: the same seed and input give the same offline battle")
        ->type_name("N");
    app.add_option("--data-dir", options.dataFolder,
                   "Preferences, device id, log, analytics and screenshots; by default the user's data folder")
        ->type_name("DIR");
}

std::optional<int> ParseCommandLine(CLI::App& app, int argc, char** argv) {
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    try {
        // Help and version requests arrive as exceptions derived from ParseError, so their
        // handlers must stand before the general one.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        std::cout << ApplicationVersion() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        std::cerr << app.get_name() << ": " << error.what() << "\n";
        // An error whose own code is 0 would look like success to the shell, so it becomes 2.
        return error.get_exit_code() == 0 ? 2 : error.get_exit_code();
    }
    return std::nullopt;
}
