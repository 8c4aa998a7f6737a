#pragma once

// A battle-link client for tests and benchmarks that plays scripts against the server: it connects, answers the
// key exchange, and then trades whole frames through the wire's own message structs. Frames arrive on the thread of
// its io_context; tests wait for them from their own thread, benchmarks react to them in a frame handler.

#include "Net/Wire/BattleMessages.h"
#include "Net/Wire/ClientHandshake.h"
#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/RC4Cipher.h"

#include <asio.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

/// An io_context on a thread of its own, for clients.
class ClientThread {
public:
    ClientThread() : work_(asio::make_work_guard(io_)), thread_([this] { io_.run(); }) {}
    ~ClientThread() {
        work_.reset();
        io_.stop();
        thread_.join();
    }
    asio::io_context& Io() { return io_; }

private:
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::thread thread_;
};

class ScriptedClient {
public:
    using Frame = PimMessagePack::MessagePack;
    using Clock = std::chrono::steady_clock;
    static constexpr auto kWait = std::chrono::seconds(10);

    using FrameHandler = std::function<void(ScriptedClient&, const Frame&)>;

    /// With `onFrame`, every frame goes to it on the client's thread instead of the queue that Next reads.
    ScriptedClient(asio::io_context& io, uint16_t port, FrameHandler onFrame = {}, std::string host = "127.0.0.1")
        : OnFrame(std::move(onFrame)), io_(io), socket_(io) {
        socket_.async_connect({asio::ip::make_address(host), port}, [this](const asio::error_code& error) {
            if (error) return Lost();
            asio::error_code ignored;
            socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
            Read();
        });
    }
    ~ScriptedClient() {
        std::promise<void> closed;
        asio::post(io_, [&] {
            asio::error_code ignored;
            socket_.close(ignored);
            closed.set_value();
        });
        closed.get_future().wait();
        // Handlers still queued for the closed socket end with operation_aborted; let them run before we go.
        std::promise<void> drained;
        asio::post(io_, [&] { drained.set_value(); });
        drained.get_future().wait();
    }

    const FrameHandler OnFrame;

    /// The network id of the server's check, once it came.
    std::optional<int32_t> WaitChecked() {
        const auto check = Next<BattleMsg::ServerCheck>();
        if (check) netId = check->netId;
        return check ? std::optional<int32_t>(check->netId) : std::nullopt;
    }

    template <class M>
    void Send(const M& message) {
        SendFrame(EncodeFrame(message));
    }
    void SendFrame(const Frame& frame) { SendBytes(PimMessagePack::Serialize2(frame)); }
    /// Bytes as they are, encrypted like the rest of the stream.
    void SendBytes(std::vector<uint8_t> bytes) {
        asio::post(io_, [this, bytes = std::move(bytes)]() mutable {
            if (!encryptor_) {
                early_.push_back(std::move(bytes));
                return;
            }
            encryptor_->XORKeyStream(bytes);
            Write(std::move(bytes));
        });
    }

    /// The first queued frame of message M's type that `accept` takes, waiting for it; frames before it stay.
    template <class M>
    std::optional<M> Next(std::function<bool(const M&)> accept = {}, Clock::duration wait = kWait) {
        std::optional<M> found;
        std::unique_lock lock(mutex_);
        arrived_.wait_for(lock, wait, [&] {
            for (auto it = frames_.begin(); it != frames_.end(); ++it) {
                if (it->InnerType != static_cast<int32_t>(M::kType)) continue;
                M message = Decode<M>(it->Data);
                if (accept && !accept(message)) continue;
                found = std::move(message);
                frames_.erase(it);
                return true;
            }
            return false;
        });
        return found;
    }
    /// Every queued frame of the type, taken out.
    std::vector<Frame> Take(TCPMsgType type) {
        std::lock_guard lock(mutex_);
        std::vector<Frame> taken;
        std::erase_if(frames_, [&](const Frame& frame) {
            if (frame.InnerType != static_cast<int32_t>(type)) return false;
            taken.push_back(frame);
            return true;
        });
        return taken;
    }
    /// Whether a frame of the type arrives within `wait`, leaving it queued.
    bool Receives(TCPMsgType type, Clock::duration wait) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, wait, [&] {
            return std::any_of(frames_.begin(), frames_.end(),
                               [&](const Frame& frame) { return frame.InnerType == static_cast<int32_t>(type); });
        });
    }
    /// Waits until the server has closed the link.
    bool WaitLost(Clock::duration wait = kWait) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, wait, [&] { return lost_; });
    }
    bool IsLost() {
        std::lock_guard lock(mutex_);
        return lost_;
    }
    size_t BytesIn() const { return bytesIn_; }
    size_t BytesOut() const { return bytesOut_; }

    int32_t netId = 0;

private:
    void Read() {
        socket_.async_read_some(asio::buffer(buffer_), [this](const asio::error_code& error, size_t count) {
            if (error) return Lost();
            bytesIn_ += count;
            std::span<uint8_t> chunk(buffer_.data(), count);
            if (!decryptor_) {
                auto result = handshake_.Push(chunk);
                if (result.outcome == ClientHandshake::Outcome::pending) return Read();
                if (result.outcome != ClientHandshake::Outcome::keyed) return Lost();
                Write(std::move(result.answer));
                encryptor_.emplace(result.secret);
                decryptor_.emplace(result.secret);
                for (auto& early : early_) {
                    encryptor_->XORKeyStream(early);
                    Write(std::move(early));
                }
                early_.clear();
                Deliver(result.rest);
            } else {
                Deliver(chunk);
            }
            Read();
        });
    }
    void Deliver(std::span<uint8_t> bytes) {
        decryptor_->XORKeyStream(bytes);
        assembler_.Push(bytes, [this](Frame&& frame) {
            if (OnFrame) return OnFrame(*this, frame);
            std::lock_guard lock(mutex_);
            frames_.push_back(std::move(frame));
            arrived_.notify_all();
        });
    }
    void Write(std::vector<uint8_t> bytes) {
        bytesOut_ += bytes.size();
        pending_.insert(pending_.end(), bytes.begin(), bytes.end());
        if (sending_.empty()) WriteNext();
    }
    void WriteNext() {
        if (pending_.empty()) return;
        std::swap(sending_, pending_);
        asio::async_write(socket_, asio::buffer(sending_), [this](const asio::error_code& error, size_t) {
            if (error) return Lost();
            sending_.clear();
            WriteNext();
        });
    }
    void Lost() {
        std::lock_guard lock(mutex_);
        lost_ = true;
        arrived_.notify_all();
    }

    asio::io_context& io_;
    asio::ip::tcp::socket socket_;
    std::array<uint8_t, 65536> buffer_{};
    ClientHandshake handshake_;
    std::optional<RC4Cipher> encryptor_, decryptor_;
    FrameAssembler assembler_;
    std::vector<uint8_t> pending_, sending_;
    std::vector<std::vector<uint8_t>> early_;
    std::atomic<size_t> bytesIn_{0}, bytesOut_{0};

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Frame> frames_;
    bool lost_ = false;
};
