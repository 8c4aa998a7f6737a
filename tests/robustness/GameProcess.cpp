/*
 * Runs a program as a child process, with its standard input and output on two pipes and its
 * standard error in a temporary file. The constructor forks; Ask writes one command and takes the
 * next line through ReadLine, which keeps surplus bytes for later calls. Reap stores the child's
 * wait status once, and Running, Kill, Quit, Ending and EndedWell all rest on it. The destructor
 * deletes the log file, so Log must be read before then.
 */
#include "robustness/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

constexpr int kMillisecondsPerSecond = 1000;
constexpr size_t kReadChunk = 64 * 1024;

std::string NewLogFile() {
    std::string pattern = (fs::temp_directory_path() / "fogfall-log-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error("can't make a log file in " + pattern);
    close(fd);
    return pattern;
}

[[noreturn]] void StartInChild(const GameProcess::Launch& launch, int input, int output, const std::string& log) {
    // dup2 leaves O_CLOEXEC off the copies, so descriptors 0 and 1 outlive the exec while the
    // pipes' own ends don't.
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    const int logFd = open(log.c_str(), O_WRONLY | O_TRUNC);
    if (logFd >= 0) dup2(logFd, STDERR_FILENO);
    // Drops what the test had open without O_CLOEXEC. beforeStart runs after this, so it can't use
    // descriptors from 3 to 1023 that the test opened.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd) close(fd);
    // An ignored signal stays ignored across an exec, so the constructor's SIG_IGN is undone here.
    signal(SIGPIPE, SIG_DFL);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The 0 keeps a driver already set in the test's environment; launch.environment is applied
    // last and wins over both settings.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const auto& [name, value] : launch.environment) setenv(name.c_str(), value.c_str(), 1);
    if (launch.beforeStart && !launch.beforeStart()) _exit(GameProcess::kSetUpFailed);
    std::vector<char*> argv;
    const std::string program = launch.program.empty() ? GameProcess::Beside("playtest") : launch.program;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the test.
    _exit(GameProcess::kSetUpFailed);
}

}  // namespace

std::string GameProcess::Beside(std::string_view name) {
    return (fs::read_symlink("/proc/self/exe").parent_path() / name).string();
}

GameProcess::GameProcess(Launch launch) : logFile_(NewLogFile()) {
    // A child that ends while it is being written to must not end the test.
    signal(SIGPIPE, SIG_IGN);
    int input[2], output[2];
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipes");
    child_ = fork();
    if (child_ < 0) throw std::runtime_error("can't fork");
    if (child_ == 0) StartInChild(launch, input[0], output[1], logFile_);
    // With the child's ends still open here, a dead child would bring neither end of file on
    // reading nor EPIPE on writing.
    close(input[0]);
    close(output[1]);
    toChild_ = input[1];
    fromChild_ = output[0];
}

GameProcess::~GameProcess() {
    if (Running()) Kill();
    if (toChild_ >= 0) close(toChild_);
    if (fromChild_ >= 0) close(fromChild_);
    std::error_code ignored;
    fs::remove(logFile_, ignored);
}

std::optional<GameProcess::Json> GameProcess::Ask(std::string_view command) {
    std::string line(command);
    line += '\n';
    // A pipe may take just part of the line. A broken one gives EPIPE, or EBADF after Quit, and so
    // no answer.
    for (size_t written = 0; written < line.size();) {
        const ssize_t n = write(toChild_, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        written += static_cast<size_t>(n);
    }
    const std::optional<std::string> answer = ReadLine();
    if (!answer) return std::nullopt;
    Json parsed = Json::parse(*answer, nullptr, false);
    if (parsed.is_discarded()) throw std::runtime_error("the game answered \"" + *answer + "\", which is no JSON");
    return parsed;
}

std::optional<std::string> GameProcess::ReadLine() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    for (;;) {
        // Lines already held come first, without a wait: "a\nb\nc" gives a, then b, and c stays
        // until its line break arrives.
        if (const size_t end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd ready{.fd = fromChild_, .events = POLLIN, .revents = 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return std::nullopt;
        char chunk[kReadChunk];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        pending_.append(chunk, static_cast<size_t>(n));
    }
}

void GameProcess::Reap(bool wait) {
    // Once the child is reaped, its process number can go to another process, so neither waitpid
    // nor Kill may use it again.
    if (status_ || child_ <= 0) return;
    int status = 0;
    const pid_t done = waitpid(child_, &status, wait ? 0 : WNOHANG);
    if (done == child_) status_ = status;
}

bool GameProcess::Running() {
    Reap(false);
    return child_ > 0 && !status_;
}

void GameProcess::Kill() {
    if (!Running()) return;
    kill(child_, SIGKILL);
    Reap(true);
}

void GameProcess::Quit() {
    if (!Running()) return;
    // The wait has two parts, up to kAnswerSeconds for the answer and as long again for the end;
    // then comes Kill, which does nothing if the child is gone.
    Ask("quit");
    close(toChild_);
    toChild_ = -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnswerSeconds);
    while (Running() && std::chrono::steady_clock::now() < deadline) {
        usleep(10 * kMillisecondsPerSecond);
    }
    Kill();
}

std::string GameProcess::Ending() {
    if (Running()) return "running";
    if (!status_) return "not started";
    if (WIFEXITED(*status_)) return "exit " + std::to_string(WEXITSTATUS(*status_));
    if (WIFSIGNALED(*status_)) {
        const int signal = WTERMSIG(*status_);
        return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "status " + std::to_string(*status_);
}

bool GameProcess::EndedWell() {
    return !Running() && status_ && WIFEXITED(*status_) && WEXITSTATUS(*status_) == 0;
}

std::string GameProcess::Log() const {
    std::ifstream file(logFile_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return std::move(text).str();
}

std::string GameProcess::LogTail(int lines) const {
    const std::string text = Log();
    size_t start = text.size();
    // The first round passes the line break that ends the log. For "a\nb\nc\n" and one line, start
    // goes 6, 5, 3 and the result is "\nc\n".
    for (int n = 0; n <= lines && start > 0; ++n) {
        const size_t previous = text.rfind('\n', start - 1);
        if (previous == std::string::npos) {
            start = 0;
            break;
        }
        start = previous;
    }
    return text.substr(start);
}
