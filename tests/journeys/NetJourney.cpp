/*
 * Runs the programs of a network match as child processes and talks to them in lines of text over
 * pipes. Starting a server waits for the line that names its ports, and clients are then pointed
 * at those ports. Every client action, from stepping frames to tapping a control, becomes one
 * command followed by one JSON answer, so commands and answers stay paired. The relay works apart
 * from this on its own thread, where one event loop owns its sockets and timers and forwards TCP
 * bytes and UDP datagrams after a delay.
 */
#include "journeys/NetJourney.h"

#include <asio.hpp>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <regex>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Resolves a sibling of the running executable, so the working directory does not matter.
std::string ProgramPath(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

constexpr int kStepFrames = 15;

}  // namespace

// Process

Process::Process(const std::string& program, const std::vector<std::string>& arguments, const std::string& errorFile) {
    // Index 0 is a pipe's reading end and index 1 its writing end: the child reads `in` and writes
    // `out`.
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("no pipes");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0) dup2(err, 2);
        close(in[1]), close(out[0]);
        const std::string path = ProgramPath(program);
        std::vector<std::string> words = arguments;
        // These pointers borrow from `path` and `words`, so neither may change before execv, which
        // also needs the closing null.
        std::vector<char*> argv{const_cast<char*>(path.c_str())};
        for (auto& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails. _exit leaves without running the exit handlers copied
        // from the parent; ReadLine then meets the end of the pipe and gives none.
        _exit(127);
    }
    // While the parent held its own copy of out[1], reading `out_` would never report the end of a
    // finished program.
    close(in[0]), close(out[1]);
    in_ = in[1];
    out_ = out[0];
    // Writing to a program that has ended now fails in WriteLine instead of ending the whole test
    // run by signal.
    signal(SIGPIPE, SIG_IGN);
}

Process::~Process() {
    Kill();
    close(in_), close(out_);
}

void Process::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return;
}

// One read may bring several lines or part of one, so the rest stays in `buffer_` for the next
// call. A line already buffered is returned even with a zero timeout.
std::optional<std::string> Process::ReadLine(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (const auto newline = buffer_.find('\n'); newline != std::string::npos) {
            std::string line = buffer_.substr(0, newline);
            buffer_.erase(0, newline + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{out_, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, where the time left decides; the
        // deadline is fixed, so retries do not extend it.
        if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) continue;
        char chunk[4096];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, static_cast<size_t>(n));
    }
}

void Process::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // Once the child is reaped its number may be reused, so -1 keeps later calls from signalling
    // or waiting for a stranger. Running does the same when it finds the child ended.
    pid_ = -1;
}

bool Process::Running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

// NetServer

NetServer::NetServer(std::vector<std::string> options, const std::string& folder) {
    std::vector<std::string> arguments{"--web-port",     "0", "--battle-port", "0",
                                       "--account-port", "0", "--data-dir",    folder};
    arguments.insert(arguments.end(), options.begin(), options.end());
    process_ = std::make_unique<Process>("fogfall-server", arguments, folder + "/server.log");
    const auto line = process_->ReadLine(20s);
    std::smatch ports;
    const std::regex ready("ready web=(\\d+) battle=(\\d+) account=(\\d+)");
    // For "ready web=4001 battle=4002 account=4003", group 1 gives 4001 and group 2 gives 4002.
    if (!line || !std::regex_search(*line, ports, ready)) throw std::runtime_error("the server did not start");
    web_ = static_cast<uint16_t>(std::stoi(ports[1]));
    battle_ = static_cast<uint16_t>(std::stoi(ports[2]));
}

// NetClient

NetClient::NetClient(const NetServer& server, uint16_t battlePort, const std::string& dataDir, const std::string& name,
                     const std::string& size)
    : server_(server), battlePort_(battlePort), dataDir_(dataDir), name_(name), size_(size) {
    // Must come before Start, because opening the log creates the file but not its folder.
    std::filesystem::create_directories(dataDir_);
    Start();
}

void NetClient::Start() {
    ++starts_;
    process_ = std::make_unique<Process>(
        "playtest",
        std::vector<std::string>{"--realtime", "--server", "127.0.0.1:" + std::to_string(server_.Web()),
                                 "--battle-port", std::to_string(battlePort_), "--data-dir", dataDir_, "--size", size_},
        dataDir_ + "/client.log");
}

void NetClient::Restart() {
    // Assigning the new process in Start would end the old one only after the new one was
    // launched; killing first keeps two games off the same data folder.
    process_->Kill();
    Start();
}

// Throws when no answer comes within 60 seconds or the program has ended, and also when the answer
// is not JSON.
nlohmann::json NetClient::Ask(const std::string& command) {
    process_->WriteLine(command);
    const auto line = process_->ReadLine(60s);
    if (!line) throw std::runtime_error(name_ + " did not answer " + command);
    return nlohmann::json::parse(*line);
}

bool NetClient::StepUntil(const std::function<bool(const nlohmann::json&)>& done, float seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (done(State())) return true;
        Ask("step " + std::to_string(kStepFrames));
    }
    // The last step may have passed the deadline, so its result is still looked at once.
    return done(State());
}

// When several controls match, the last one listed wins. A path ending such as "Btn_Jump" fits
// "Hud/Btn_Jump" but not "Hud/Btn_JumpQuick".
std::optional<std::array<float, 4>> NetClient::Find(const std::string& what) {
    const nlohmann::json ui = Ask("ui");
    std::optional<std::array<float, 4>> found;
    for (const auto& control : ui.value("controls", nlohmann::json::array())) {
        const std::string path = control.value("path", "");
        const bool named =
            control.value("call", "") == what || control.value("text", "") == what ||
            (path.size() >= what.size() && path.compare(path.size() - what.size(), what.size(), what) == 0);
        if (!named) continue;
        const auto& rect = control["rect"];
        found = std::array<float, 4>{rect[0], rect[1], rect[2], rect[3]};
    }
    return found;
}

bool NetClient::Tap(const std::string& what) {
    const auto rect = Find(what);
    if (!rect) return false;
    // The middle of the control: a rect of 100, 40, 60, 20 is touched at 130, 50.
    const std::string at =
        std::to_string((*rect)[0] + (*rect)[2] / 2) + " " + std::to_string((*rect)[1] + (*rect)[3] / 2);
    Ask("touch 0 down " + at);
    // Frames run between down and up so that the game sees the press before the release.
    Ask("step 2");
    Ask("touch 0 up " + at);
    Ask("step 2");
    return true;
}

bool NetClient::Shows(const std::string& what) {
    return Find(what).has_value();
}

// NetRelay

struct NetRelay::Impl {
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor{context, {asio::ip::make_address("127.0.0.1"), 0}};
    asio::ip::udp::socket datagrams{context};
    uint16_t target;
    std::chrono::milliseconds delay;
    double lossChance;
    // A fixed seed gives the same series of draws in each run.
    std::mt19937 random{20261230};
    // Weak, because the pending handlers own the sockets: a finished link is freed without being
    // removed from here.
    std::vector<std::weak_ptr<asio::ip::tcp::socket>> links;
    std::map<asio::ip::udp::endpoint, std::shared_ptr<asio::ip::udp::socket>> upstreams;
    std::thread thread;
    std::atomic<int> accepted{0};

    // A chance of 0 loses nothing, as no draw is below 0.
    bool Lost() { return std::uniform_real_distribution<double>(0, 1)(random) < lossChance; }

    void Accept() {
        acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) return;
            ++accepted;
            auto client = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
            auto server = std::make_shared<asio::ip::tcp::socket>(context);
            // Both ends are listed before the connection is made, so Cut reaches links still
            // connecting.
            links.push_back(client), links.push_back(server);
            server->async_connect({asio::ip::make_address("127.0.0.1"), target},
                                  [this, client, server](const asio::error_code& failed) {
                                      if (failed) return client->close();
                                      Pump(client, server);
                                      Pump(server, client);
                                  });
            Accept();
        });
    }

    /// Bytes from one side reach the other `delay` later, in order.
    void Pump(std::shared_ptr<asio::ip::tcp::socket> from, std::shared_ptr<asio::ip::tcp::socket> to) {
        auto chunk = std::make_shared<std::vector<uint8_t>>(8192);
        from->async_read_some(asio::buffer(*chunk), [this, from, to, chunk](const asio::error_code& error, size_t n) {
            if (error) {
                // Closing `to` also fails the read pending on it, which ends the Pump of the other
                // direction.
                to->close();
                return;
            }
            chunk->resize(n);
            // Each chunk has its own timer and the next read starts at once, so the delay does not
            // add up: with 150 ms, chunks read at 0 and 10 ms leave at 150 and 160 ms.
            auto timer = std::make_shared<asio::steady_timer>(context, delay);
            timer->async_wait([to, chunk, timer](const asio::error_code&) {
                asio::async_write(*to, asio::buffer(*chunk), [to, chunk](const asio::error_code&, size_t) {});
            });
            Pump(from, to);
        });
    }

    void ReceiveDatagram() {
        auto buffer = std::make_shared<std::vector<uint8_t>>(2048);
        auto sender = std::make_shared<asio::ip::udp::endpoint>();
        datagrams.async_receive_from(asio::buffer(*buffer), *sender,
                                     [this, buffer, sender](const asio::error_code& error, size_t n) {
                                         if (error) return;
                                         buffer->resize(n);
                                         if (!Lost()) Later([this, buffer, sender] { Upstream(*sender, *buffer); });
                                         ReceiveDatagram();
                                     });
    }

    void Upstream(const asio::ip::udp::endpoint& client, const std::vector<uint8_t>& data) {
        // Each client endpoint gets its own socket towards the target, so the source port tells
        // the clients apart and a reply finds its way back. Replies are awaited from the socket's
        // creation on, once per socket.
        auto& upstream = upstreams[client];
        if (!upstream) {
            upstream =
                std::make_shared<asio::ip::udp::socket>(context, asio::ip::udp::endpoint(asio::ip::udp::v4(), 0));
            ReceiveReply(upstream, client);
        }
        upstream->send_to(asio::buffer(data), {asio::ip::make_address("127.0.0.1"), target});
    }

    void ReceiveReply(std::shared_ptr<asio::ip::udp::socket> upstream, asio::ip::udp::endpoint client) {
        auto buffer = std::make_shared<std::vector<uint8_t>>(2048);
        auto from = std::make_shared<asio::ip::udp::endpoint>();
        upstream->async_receive_from(
            asio::buffer(*buffer), *from,
            [this, upstream, client, buffer, from](const asio::error_code& error, size_t n) {
                if (error) return;
                buffer->resize(n);
                if (!Lost()) {
                    // Sent from the shared socket, so the client sees the reply come from the port
                    // it wrote to.
                    Later([this, client, buffer] { datagrams.send_to(asio::buffer(*buffer), client); });
                }
                ReceiveReply(upstream, client);
            });
    }

    void Later(std::function<void()> call) {
        auto timer = std::make_shared<asio::steady_timer>(context, delay);
        // The handler holds its own timer, since destroying the timer would cancel the wait.
        timer->async_wait([timer, call = std::move(call)](const asio::error_code&) { call(); });
    }
};

NetRelay::NetRelay(uint16_t target, std::chrono::milliseconds delay, double lossChance)
    : impl_(std::make_unique<Impl>()) {
    impl_->target = target;
    impl_->delay = delay;
    impl_->lossChance = lossChance;
    // The datagrams go to the same port number as the link.
    impl_->datagrams.open(asio::ip::udp::v4());
    // TCP and UDP number their ports separately, so the number the system gave the acceptor can be
    // used for both.
    impl_->datagrams.bind({asio::ip::make_address("127.0.0.1"), impl_->acceptor.local_endpoint().port()});
    impl_->Accept();
    impl_->ReceiveDatagram();
    // Started last: the handlers read the fields set above, and run would return at once with no
    // work queued.
    impl_->thread = std::thread([this] { impl_->context.run(); });
}

NetRelay::~NetRelay() {
    // The waiting accept would keep run going for good, so join needs the stop first.
    impl_->context.stop();
    impl_->thread.join();
}

uint16_t NetRelay::Port() const {
    return impl_->acceptor.local_endpoint().port();
}

int NetRelay::Links() const {
    return impl_->accepted;
}

void NetRelay::Cut() {
    // Closing happens on the relay's thread, which owns the links, so Cut may return before they
    // are closed. The acceptor stays open.
    asio::post(impl_->context, [this] {
        for (auto& weak : impl_->links) {
            if (const auto socket = weak.lock()) socket->close();
        }

        impl_->links.clear();
    });
}
