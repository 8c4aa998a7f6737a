/*
 * Relays TCP connections to a port on this machine and holds each chunk back for a while on its
 * way. Accept pairs an incoming client with a new connection to the target and makes two Way
 * objects, one per direction. Read stamps the chunks with a release time and queues them, and
 * Release sends them on one after another. After construction the handlers share the queues, the
 * random numbers and the list of ways without a lock, because they all run on the one thread that
 * runs io_.
 */
#pragma once

// A road between scripted clients and the server on which every chunk of bytes arrives late, by a delay and a jitter
// that change from chunk to chunk, yet in order, as TCP keeps it. It runs on a thread of its own.

#include <asio.hpp>

#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <random>
#include <thread>
#include <vector>

class SlowRoad {
public:
    using Clock = std::chrono::steady_clock;

    // The jitter must not be negative: it is the upper end of a random range that starts at 0.
    SlowRoad(uint16_t target, std::chrono::milliseconds delay, std::chrono::milliseconds jitter)
        : target_(target), delay_(delay), jitter_(jitter) {
        // Queued before the thread starts, since run() works on it from then on. The acceptor
        // already listens, so Port() is valid once the constructor returns.
        Accept();
        thread_ = std::thread([this] { io_.run(); });
    }
    ~SlowRoad() {
        std::promise<void> closed;
        // The sockets belong to the road's thread, so they are closed there. The wait keeps
        // `closed` and the captured references alive until that is done.
        asio::post(io_, [&] {
            asio::error_code ignored;
            acceptor_.close(ignored);
            for (const auto& way : ways_) way->to->close(ignored), way->from->close(ignored);
            closed.set_value();
        });
        closed.get_future().wait();
        work_.reset();
        io_.stop();
        thread_.join();
    }
    SlowRoad(const SlowRoad&) = delete;
    SlowRoad& operator=(const SlowRoad&) = delete;

    uint16_t Port() const { return acceptor_.local_endpoint().port(); }

private:
    using Socket = std::shared_ptr<asio::ip::tcp::socket>;

    /// One direction of one link: what was read, each chunk with the time it may go on.
    struct Way {
        // The two ways of a link share the same two sockets with the roles swapped.
        Socket from, to;
        std::vector<uint8_t> buffer = std::vector<uint8_t>(8192);
        std::deque<std::pair<Clock::time_point, std::vector<uint8_t>>> held;
        Clock::time_point lastRelease{};
        asio::steady_timer timer;
        // True while a timer or a write is under way; it keeps a second Release chain from mixing
        // its bytes into the first.
        bool writing = false;
        Way(Socket f, Socket t, asio::io_context& io) : from(std::move(f)), to(std::move(t)), timer(io) {}
    };

    void Accept() {
        acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) return;
            auto client = std::make_shared<asio::ip::tcp::socket>(std::move(socket));
            auto server = std::make_shared<asio::ip::tcp::socket>(io_);
            server->async_connect(
                {asio::ip::make_address("127.0.0.1"), target_}, [this, client, server](const asio::error_code& failed) {
                    if (failed) return client->close();
                    for (auto way :
                         {std::make_shared<Way>(client, server, io_), std::make_shared<Way>(server, client, io_)}) {
                        ways_.push_back(way);
                        Read(way);
                    }
                });
            // Takes the next client at once, without waiting for this one's connection to the
            // target.
            Accept();
        });
    }

    void Read(std::shared_ptr<Way> way) {
        way->from->async_read_some(asio::buffer(way->buffer), [this, way](const asio::error_code& error, size_t n) {
            if (error) return way->to->close();
            const auto late = delay_ + std::chrono::milliseconds(std::uniform_int_distribution<int>(
                                           0, static_cast<int>(jitter_.count()))(random_));
            // Keeps the order: if one chunk may go at 70 ms and the next draws 55 ms, the second
            // is moved to 70 ms too.
            way->lastRelease = std::max(way->lastRelease, Clock::now() + late);
            // Copied, because the next Read overwrites the buffer.
            way->held.emplace_back(way->lastRelease,
                                   std::vector<uint8_t>(way->buffer.begin(), way->buffer.begin() + n));
            if (!way->writing) Release(way);
            Read(way);
        });
    }

    void Release(std::shared_ptr<Way> way) {
        if (way->held.empty()) {
            way->writing = false;
            return;
        }
        way->writing = true;
        way->timer.expires_at(way->held.front().first);
        way->timer.async_wait([this, way](const asio::error_code& error) {
            if (error) return;
            auto chunk = std::make_shared<std::vector<uint8_t>>(std::move(way->held.front().second));
            way->held.pop_front();
            // The handler holds `chunk`, since async_write needs its bytes until it has finished.
            asio::async_write(*way->to, asio::buffer(*chunk),
                              [this, way, chunk](const asio::error_code& failed, size_t) {
                                  if (!failed) Release(way);
                              });
        });
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_{asio::make_work_guard(io_)};
    asio::ip::tcp::acceptor acceptor_{io_, {asio::ip::make_address("127.0.0.1"), 0}};
    uint16_t target_;
    std::chrono::milliseconds delay_, jitter_;
    std::mt19937 random_{20261230};
    std::vector<std::shared_ptr<Way>> ways_;
    std::thread thread_;
};
