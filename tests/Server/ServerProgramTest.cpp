// The fogfall-server program as a user starts it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <asio.hpp>
#include <csignal>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

// The server is looked up in the folder of the running test binary, so the working directory
// doesn't matter. The link /proc/self/exe ties these tests to Linux.
std::string ServerPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "fogfall-server").string();
}

/// The program with its standard output and error in pipes.
class Program {
public:
    // Both pipes are made before the fork so that parent and child share them. The arguments come
    // by value because execv wants mutable char pointers, which have to stay valid up to the call.
    explicit Program(std::vector<std::string> arguments) {
        int out[2], err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            dup2(err[1], 2);
            close(out[0]), close(err[0]);
            std::vector<char*> argv;
            const std::string path = ServerPath();
            argv.push_back(const_cast<char*>(path.c_str()));
            for (auto& argument : arguments) argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            // Reached only when execv fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process, and Wait then gives 127.
            _exit(127);
        }
        // The parent gives up its write ends, or Errors would never see the end of its pipe, even
        // after the server has gone.
        close(out[1]), close(err[1]);
        out_ = out[0];
        err_ = err[0];
    }
    ~Program() {
        // Once Wait has reaped the child, its process id may belong to another process, so it must
        // not be signalled again.
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(out_), close(err_);
    }

    /// The first line on standard output, or "" at the deadline.
    std::string FirstLine() {
        std::string line;
        char c = 0;
        // The ten seconds start anew for each byte, and output that ends without a newline is
        // returned as far as it came.
        pollfd waiting{out_, POLLIN, 0};
        while (poll(&waiting, 1, 10000) > 0 && read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    /// Waits up to ten seconds for the exit and gives its status; -1 when it did not exit.
    int Wait() {
        for (int k = 0; k < 1000; ++k) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                // Death by a signal is reported the way a shell does it: SIGTERM, 15, gives 143,
                // so it can't pass for a clean exit with 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(10000);
        }
        return -1;
    }
    // Reads to the end of the pipe and so blocks while the server lives; call it after Wait has
    // seen the exit.
    std::string Errors() {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(err_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    void Signal(int signal) { kill(pid_, signal); }

private:
    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    bool exited_ = false;
};

TEST(ServerProgramTest, PrintsItsPortsWhenReadyAndQuitsOnASignal) {
    // Port 0 lets the system choose free ports, which is why the test has to learn them from the
    // ready line.
    Program server({"--battle-port", "0", "--web-port", "0", "--account-port", "0", "--moves", "udp"});
    const std::string ready = server.FirstLine();
    std::smatch ports;
    ASSERT_TRUE(std::regex_match(ready, ports, std::regex("ready web=(\\d+) battle=(\\d+) account=(\\d+)"))) << ready;
    asio::io_context io;
    // There is one attempt per port and no retry, so the ports must already accept connections
    // when the line is printed.
    for (const int port : {std::stoi(ports[1]), std::stoi(ports[2]), std::stoi(ports[3])}) {
        asio::ip::tcp::socket socket(io);
        asio::error_code error;
        socket.connect({asio::ip::make_address("127.0.0.1"), static_cast<uint16_t>(port)}, error);
        EXPECT_FALSE(error) << port << ": " << error.message();
    }
    server.Signal(SIGTERM);
    EXPECT_EQ(server.Wait(), 0);
}

TEST(ServerProgramTest, APortInUseIsOneClearLine) {
    asio::io_context io;
    // Keeps a port of the system's choosing occupied until the test ends.
    asio::ip::tcp::acceptor taken(io, {asio::ip::make_address("127.0.0.1"), 0});
    const std::string port = std::to_string(taken.local_endpoint().port());
    Program server({"--battle-port", "0", "--web-port", "0", "--account-port", port});
    EXPECT_EQ(server.Wait(), 1);
    const std::string errors = server.Errors();
    EXPECT_NE(errors.find("the account port " + port + " can't be used"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST(ServerProgramTest, ABadOptionIsOneClearLine) {
    const std::vector<std::vector<std::string>> bad{
        {"--moves", "pigeon"}, {"--no-such-option"}, {"--web-port", "99999"}, {"--room-size", "0"}};
    for (const auto& arguments : bad) {
        Program server(arguments);
        EXPECT_NE(server.Wait(), 0) << arguments[0];
        const std::string errors = server.Errors();
        // Searching backwards from position 0 can match only at the very start, so this checks a
        // prefix.
        EXPECT_EQ(errors.rfind("fogfall-server: ", 0), 0u) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    Program version({"--version"});
    EXPECT_EQ(version.FirstLine(), "1.0.0");
    EXPECT_EQ(version.Wait(), 0);
}

}  // namespace
