/*
 * Starts programs with fork and exec and follows them to their end. Running is the one place that
 * reaps the program and stores its status; Wait polls it, and Stop and the destructor build on
 * both. RunProgram wraps a ChildProcess around a pipe and reads until the output ends or the
 * deadline passes.
 */
#include "window/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(10);
/// The exit status of a program that exec could not start.
constexpr int kNotStarted = 127;

// The name is compared with its '=', so a change to PATH= leaves PATH_INFO= alone. Each change
// must therefore hold an '='. Of two changes to one name, the later wins.
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('=') + 1);
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name); });
        entries.push_back(change);
    }
    return entries;
}

// The pointers lead into `words`, which must outlive them unchanged. The null at the end is how
// exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A program ended by signal 9 gives 137.
int StatusOf(int waited) {
    return WIFEXITED(waited) ? WEXITSTATUS(waited) : 128 + WTERMSIG(waited);
}

/// Forks and executes; in the child only calls that are safe after fork run, since this process has threads.
int Spawn(const ChildProcess::Start& start, int output) {
    // Everything that allocates is built before the fork: in the child, another thread's lock on
    // the heap could stay held forever.
    std::vector<std::string> words{start.program};
    words.insert(words.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> environment = Environment(start.environment);
    std::vector<char*> argv = Pointers(words);
    std::vector<char*> envp = Pointers(environment);
    const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        // A test that is killed takes its programs with it, rather than leaving a server or a game behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no signal would come; the changed parent id
        // shows it.
        if (getppid() != parent) _exit(kNotStarted);
        dup2(nothing, 0);
        dup2(output, 1);
        dup2(output, 2);
        if (start.keep >= 0 && start.keep != start.keptAs) dup2(start.keep, start.keptAs);
        // dup2 onto the same number does nothing and would leave close-on-exec set, so the flag is
        // cleared by hand.
        if (start.keep >= 0 && start.keep == start.keptAs) fcntl(start.keep, F_SETFD, 0);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(kNotStarted);
    }
    close(nothing);
    // Only a failed fork throws. A failed exec shows later, as exit status 127.
    if (pid < 0) throw std::runtime_error("can't start " + start.program);
    return pid;
}

}  // namespace

ChildProcess::ChildProcess(const Start& start) {
    // This descriptor stays the caller's to close.
    if (start.outputTo >= 0) {
        pid_ = Spawn(start, start.outputTo);
        return;
    }
    const std::string file = start.outputFile.empty() ? "/dev/null" : start.outputFile;
    const int output = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (output < 0) throw std::runtime_error("can't write " + file);
    try {
        pid_ = Spawn(start, output);
    } catch (...) {
        close(output);
        throw;
    }
    // The child has its own copy by now.
    close(output);
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        kill(pid_, SIGKILL);
        Wait(std::chrono::seconds(5));
    }
}

bool ChildProcess::Running() {
    // Once reaped, the process id may pass to another program, so it is never waited for again.
    if (status_ || pid_ <= 0) return false;
    int waited = 0;
    if (waitpid(pid_, &waited, WNOHANG) == pid_) status_ = StatusOf(waited);
    return !status_;
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
    // Running comes first in the loop's condition, so even a timeout of zero looks once.
    const auto end = Clock::now() + timeout;
    while (Running() && Clock::now() < end) std::this_thread::sleep_for(kPoll);
    return status_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
    if (!Running()) return;
    kill(pid_, SIGTERM);
    if (Wait(grace)) return;
    kill(pid_, SIGKILL);
    // SIGKILL gets a grace period of its own, so Stop can take twice `grace`.
    Wait(grace);
}

Finished RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::vector<std::string>& environment, std::chrono::milliseconds timeout) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program);
    Finished finished;
    const auto end = Clock::now() + timeout;
    const auto left = [&] {
        // Never negative, since poll takes a negative timeout as no limit.
        return std::max(
            0L, static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
    };
    {
        ChildProcess child(
            {.program = program, .arguments = arguments, .environment = environment, .outputTo = ends[1]});
        // While this copy is open, read would never report the end of the output.
        close(ends[1]);
        pollfd reading{ends[0], POLLIN, 0};
        char chunk[4096];
        ssize_t n = 0;
        // Reads while the program runs, because a full pipe would block it.
        while (poll(&reading, 1, static_cast<int>(left())) > 0 && (n = read(ends[0], chunk, sizeof chunk)) > 0) {
            finished.output.append(chunk, static_cast<size_t>(n));
        }
        // Without a status here, `finished` keeps its -1, and the end of this block destroys
        // `child`, which kills the program.
        if (const auto status = child.Wait(std::chrono::milliseconds(left()))) finished.status = *status;
    }
    close(ends[0]);
    return finished;
}
