#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

/// A program started with its own environment, its standard output and error in a file. Killed, if still running,
/// when it goes.
class ChildProcess {
public:
    struct Start {
        /// A path, or a name looked up in PATH.
        std::string program;
        std::vector<std::string> arguments;
        /// NAME=VALUE entries that are added to this process's environment, or replace an entry of that name.
        std::vector<std::string> environment;
        /// Standard output and error, appended; /dev/null when empty and `outputTo` is -1.
        std::string outputFile;
        /// A descriptor for standard output and error, in place of the file.
        int outputTo = -1;
        /// A descriptor of this process that the program gets as `keptAs`; -1 for none.
        int keep = -1;
        int keptAs = -1;
    };

    /// Throws a std::runtime_error when the program can't be started.
    explicit ChildProcess(const Start& start);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    int Pid() const { return pid_; }
    bool Running();
    /// The exit status, 128 + the signal for a program that a signal ended; none when it still runs at the deadline.
    std::optional<int> Wait(std::chrono::milliseconds timeout);
    /// SIGTERM, then SIGKILL when it hasn't ended within `grace`.
    void Stop(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    int pid_ = -1;
    std::optional<int> status_;
};

/// Runs a program to its end, giving its exit status and its standard output; a status of -1 when it ran longer than
/// `timeout`, and was killed.
struct Finished {
    int status = -1;
    std::string output;
};
Finished RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, std::chrono::milliseconds timeout);
