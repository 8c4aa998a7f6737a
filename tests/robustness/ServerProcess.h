#pragma once

// The real fogfall-server in a process of its own, on free ports and with its accounts in a folder of the caller's,
// for games that sign in and play network matches against it. Its log (standard error) goes to a file.
//
// Costs: a start is a fork, an exec and the server's own start, a few hundredths of a second. Where it bites: as
// with GameProcess, start it before the test makes a runtime of its own.

#include "robustness/GameProcess.h"

#include <cstdint>
#include <string>
#include <vector>

class ServerProcess {
public:
    /// `options` are fogfall-server's, added to the free ports and the data folder. Throws when the server does
    /// not say that it listens.
    ServerProcess(const std::vector<std::string>& options, const std::string& dataFolder);

    uint16_t Web() const { return web_; }
    uint16_t Battle() const { return battle_; }
    /// The options that send a game to this server.
    std::vector<std::string> GameArguments() const;
    bool Running() { return process_.Running(); }
    std::string Ending() { return process_.Ending(); }
    std::string LogTail(int lines) const { return process_.LogTail(lines); }

private:
    GameProcess process_;
    uint16_t web_ = 0;
    uint16_t battle_ = 0;
};
