/*
 * Accepts one client on a loopback port and runs its link on a dedicated thread. Frames arrive
 * there and are stored under a mutex, and the test's thread reads them as copies. The constructor
 * arms the accept before starting the thread, and the destructor shuts everything down from within
 * that thread before joining it.
 */
#include "Net/Battle/N_PlayerCtrlServer.h"

#include "Net/Wire/BattleSessionMessages.h"
#include "Net/Wire/WireCodec.h"
#include "Server/ServerLink.h"

#include <asio.hpp>

#include <thread>

struct N_PlayerCtrlServer::Io {
    asio::io_context context;
    // The context is declared first because the acceptor is built from it. Port 0 lets the system
    // pick a free port, which the constructor reads back for Port().
    asio::ip::tcp::acceptor acceptor{context, {asio::ip::make_address("127.0.0.1"), 0}};
    std::shared_ptr<ServerLink> last;  // the server's thread only
    std::thread thread;
};

N_PlayerCtrlServer::N_PlayerCtrlServer(int32_t netId, uint8_t moveTransport)
    : io_(std::make_unique<Io>()), port_(io_->acceptor.local_endpoint().port()) {
    // Waiting for a connection is the work that keeps run() from returning at once, so it has to
    // be queued before the thread starts. It isn't queued again, so a second client gets no link.
    io_->acceptor.async_accept(
        [this, netId, moveTransport](const asio::error_code& error, asio::ip::tcp::socket socket) {
            if (error) return;
            ServerLink::Handlers handlers;
            handlers.keyed = [netId, moveTransport](ServerLink& link) {
                link.Send(EncodeFrame(BattleMsg::ServerCheck{netId, moveTransport}));
            };
            handlers.frame = [this](ServerLink& link, ServerLink::Frame&& frame) {
                if (static_cast<TCPMsgType>(frame.InnerType) == TCPMsgType::KeepAliveReq) {
                    link.Send(EncodeFrame(BattleMsg::KeepAliveRes{}));
                    return;
                }
                const std::lock_guard lock(mutex_);
                received_.push_back(std::move(frame));
            };
            io_->last = std::make_shared<ServerLink>(std::move(socket), std::move(handlers));
            io_->last->Start();
        });
    io_->thread = std::thread([this] { io_->context.run(); });
}

N_PlayerCtrlServer::~N_PlayerCtrlServer() {
    // Posted so that the acceptor and the link are touched on their own thread. The join comes
    // before the members go, because the handlers use this object.
    asio::post(io_->context, [this] {
        io_->acceptor.close();
        if (io_->last) io_->last->Close();
        io_->last.reset();
        io_->context.stop();
    });
    io_->thread.join();
}

std::vector<PimMessagePack::MessagePack> N_PlayerCtrlServer::Received() const {
    const std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::vector<uint8_t>> N_PlayerCtrlServer::Payloads(TCPMsgType type) const {
    std::vector<std::vector<uint8_t>> payloads;
    // Received returns a copy, so the filtering runs without holding the lock.
    for (const auto& frame : Received()) {
        if (frame.InnerType == static_cast<int32_t>(type)) payloads.push_back(frame.Data);
    }
    return payloads;
}

void N_PlayerCtrlServer::Clear() {
    const std::lock_guard lock(mutex_);
    received_.clear();
}
