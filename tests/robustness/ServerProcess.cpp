/*
 * Starts the server on port 0 for each listener, so that the system picks free ones, and blocks
 * until its ready line tells which. The web and battle ports from that line become the arguments
 * that lead a game here.
 */
#include "robustness/ServerProcess.h"

#include <regex>
#include <stdexcept>

namespace {

GameProcess::Launch ServerLaunch(const std::vector<std::string>& options, const std::string& dataFolder) {
    GameProcess::Launch launch{
        .arguments = {"--web-port", "0", "--battle-port", "0", "--account-port", "0", "--data-dir", dataFolder},
        .program = GameProcess::Beside("fogfall-server")};
    launch.arguments.insert(launch.arguments.end(), options.begin(), options.end());
    return launch;
}

}  // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& options, const std::string& dataFolder)
    : process_(ServerLaunch(options, dataFolder)) {
    const std::optional<std::string> line = process_.ReadLine();
    std::smatch ports;
    static const std::regex ready("ready web=(\\d+) battle=(\\d+) account=(\\d+)");
    // The matches point into the text of line, which therefore has to outlive ports. Without a
    // line, or with a different one, the constructor throws with the log's tail.
    if (!line || !std::regex_search(*line, ports, ready)) {
        throw std::runtime_error("fogfall-server did not start (" + process_.Ending() + "):\n" + process_.LogTail(8));
    }
    web_ = static_cast<uint16_t>(std::stoi(ports[1]));
    battle_ = static_cast<uint16_t>(std::stoi(ports[2]));
}

std::vector<std::string> ServerProcess::GameArguments() const {
    return {"--server", "127.0.0.1:" + std::to_string(web_), "--battle-port", std::to_string(battle_)};
}
