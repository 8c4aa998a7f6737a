#pragma once

// The playtest program in a process of its own, spoken to over its pipes one command at a time, so that a crash, a
// hang or a kill -9 ends the child and not the test. Its log (standard error) goes to a file that the test reads.
//
// Costs: a start of the program is a fork, an exec and the game's start-up, a few tenths of a second; a command is a
// round trip through two pipes. Where it bites: a test that starts one should not yet have made a runtime of its own,
// since the fork copies the test's threads as stopped.

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class GameProcess {
public:
    using Json = nlohmann::json;

    struct Launch {
        /// The program's options, such as --data-dir and --scene.
        std::vector<std::string> arguments;
        /// Set in the child's environment, over what the test has.
        std::vector<std::pair<std::string, std::string>> environment;
        /// Runs in the child just before the program starts; a false answer ends the child with kSetUpFailed.
        std::function<bool()> beforeStart;
        /// The program to run; the playtest program beside the test's own by default.
        std::string program;
    };

    static constexpr int kSetUpFailed = 126;
    /// A command that takes longer than this to be answered counts as a hang.
    static constexpr int kAnswerSeconds = 120;

    explicit GameProcess(Launch launch);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    /// The program beside the test's own that has this name.
    static std::string Beside(std::string_view name);

    /// The answer to one command; none once the program has ended or hangs.
    std::optional<Json> Ask(std::string_view command);
    /// Whether the program still runs; reaps it once it has ended.
    bool Running();
    /// Ends it as the system ends an app: SIGKILL, without a word.
    void Kill();
    /// Asks it to quit and waits for its end.
    void Quit();
    /// How it ended, such as "exit 0" or "signal 11 (Segmentation fault)"; "running" while it runs.
    std::string Ending();
    bool EndedWell();
    /// Everything it has logged so far.
    std::string Log() const;
    /// The last `lines` lines of that.
    std::string LogTail(int lines = 20) const;
    /// The next line that it writes, for a program that speaks first, as the server does once it listens; none
    /// once it has ended or after kAnswerSeconds.
    std::optional<std::string> ReadLine();

private:
    void Reap(bool wait);

    std::string logFile_;
    pid_t child_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string pending_;  // what the child wrote beyond the last line read
    std::optional<int> status_;
};
