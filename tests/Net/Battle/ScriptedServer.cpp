/*
 * Runs a loopback server for battle client tests on a thread of its own. The test's calls never
 * touch a link directly: sending, dropping and shutting down are posted to that thread, which
 * alone uses the current link. What clients send travels the other way, recorded by the link's
 * frame handler under a mutex and handed to the test as copies.
 */
#include "Net/Battle/ScriptedServer.h"

#include "Net/Wire/BattleSessionMessages.h"
#include "Server/ServerLink.h"

#include <asio.hpp>

#include <thread>

struct ScriptedServer::Io {
    asio::io_context context;
    asio::ip::tcp::acceptor acceptor{context, {asio::ip::make_address("127.0.0.1"), 0}};
    std::shared_ptr<ServerLink> last;  // the server's thread only
    std::thread thread;
};

namespace {

// Accepts one connection and then waits for the next by calling itself from the handler. An error,
// such as the one from closing the acceptor, ends the chain.
void Accept(asio::ip::tcp::acceptor& acceptor, const std::function<void(asio::ip::tcp::socket)>& accepted) {
    acceptor.async_accept([&acceptor, accepted](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error) return;
        accepted(std::move(socket));
        Accept(acceptor, accepted);
    });
}

}  // namespace

ScriptedServer::ScriptedServer(int32_t netId)
    : netId_(netId), io_(std::make_unique<Io>()), port_(io_->acceptor.local_endpoint().port()) {
    Accept(io_->acceptor, [this](asio::ip::tcp::socket socket) {
        ServerLink::Handlers handlers;
        ++connections_;
        handlers.keyed = [this](ServerLink& link) {
            ++keyed_;
            if (sendCheck) link.Send(EncodeFrame(BattleMsg::ServerCheck{netId_, moveTransport}));
        };
        handlers.frame = [this](ServerLink& link, ServerLink::Frame&& frame) {
            const auto type = static_cast<TCPMsgType>(frame.InnerType);
            {
                const std::lock_guard lock(mutex_);
                received_.push_back(type);
                if (type != TCPMsgType::KeepAliveReq) frames_.push_back(frame);
            }
            if (type == TCPMsgType::KeepAliveReq && answerKeepAlive) {
                link.Send(EncodeFrame(BattleMsg::KeepAliveRes{}));
            }
        };
        io_->last = std::make_shared<ServerLink>(std::move(socket), std::move(handlers));
        io_->last->Start();
    });
    // Started last: the members the handlers use exist by now, and the waiting accept gives run
    // work, without which it would return at once.
    io_->thread = std::thread([this] { io_->context.run(); });
}

ScriptedServer::~ScriptedServer() {
    asio::post(io_->context, [this] {
        io_->acceptor.close();
        if (io_->last) io_->last->Close();
        io_->last.reset();
        io_->context.stop();
    });
    // No handler can run after this, so the members they use may be destroyed.
    io_->thread.join();
}

void ScriptedServer::Send(std::vector<PimMessagePack::MessagePack> frames) {
    // Returns before anything is sent; if no client has been accepted by the time this runs, the
    // frames are dropped.
    asio::post(io_->context, [this, frames = std::move(frames)] {
        if (!io_->last) return;
        for (const auto& frame : frames) io_->last->Send(frame);
    });
}

std::vector<TCPMsgType> ScriptedServer::Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<PimMessagePack::MessagePack> ScriptedServer::Frames() const {
    const std::lock_guard lock(mutex_);
    return frames_;
}

std::vector<std::vector<uint8_t>> ScriptedServer::Payloads(TCPMsgType type) const {
    const std::lock_guard lock(mutex_);
    std::vector<std::vector<uint8_t>> payloads;
    for (const auto& frame : frames_) {
        // Asking for KeepAliveReq gives an empty list, since those never enter frames_.
        if (frame.InnerType == static_cast<int32_t>(type)) payloads.push_back(frame.Data);
    }
    return payloads;
}

void ScriptedServer::Clear() {
    const std::lock_guard lock(mutex_);
    received_.clear();
    frames_.clear();
}

void ScriptedServer::DropLast() {
    asio::post(io_->context, [this] {
        if (io_->last) io_->last->Close();
        io_->last.reset();
    });
}
