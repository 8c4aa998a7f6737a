/*
 * Runs an accept loop that wraps each new socket in a ServerLink and answers the requests that
 * arrive over it. Three handlers tie a link back to the service: one greets once the link is
 * keyed, one passes frames to OnFrame, and one takes the link out of links_ when it closes. That
 * set shares ownership of its links, so a link stays alive while it is listed. The handlers
 * capture a bare this, so the service must outlive the calls they make.
 */
#include "Server/AccountService.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/AccountMessages.h"
#include "Net/Wire/SystemRandom.h"

AccountService::AccountService(asio::io_context& io, AccountStore& store) : acceptor_(io), store_(store) {}

uint16_t AccountService::Listen(const asio::ip::address& address, uint16_t port) {
    const uint16_t bound = ServerLink::Listen(acceptor_, address, port);
    Accept();
    return bound;
}

void AccountService::Close() {
    asio::error_code ignored;
    acceptor_.close(ignored);
    // The set is emptied before the links are closed, because a link's closed handler erases from
    // links_ and would otherwise disturb this loop if it ran inside Close. The local copy keeps
    // the links alive meanwhile.
    auto links = std::move(links_);
    for (const auto& link : links) link->Close();
}

void AccountService::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        // Closing the acceptor ends the pending accept with this error, which stops the loop.
        // After another error there is no link to make, but the next accept is still queued.
        if (error == asio::error::operation_aborted) return;
        if (!error) {
            ServerLink::Handlers handlers;
            handlers.keyed = [](ServerLink& link) { link.Send(EncodeFrame(AccountMsg::ServerAsk{})); };
            handlers.frame = [this](ServerLink& link, ServerLink::Frame&& frame) { OnFrame(link, std::move(frame)); };
            handlers.closed = [this](ServerLink& link) { links_.erase(link.shared_from_this()); };
            auto link = std::make_shared<ServerLink>(std::move(socket), std::move(handlers));
            links_.insert(link);
            link->Start();
        }
        Accept();
    });
}

// A request that does not decode is logged and left unanswered; the client's time-out takes care of it.
void AccountService::OnFrame(ServerLink& link, ServerLink::Frame&& frame) {
    try {
        switch (static_cast<DB_TCPMsgType>(frame.InnerType)) {
            case DB_TCPMsgType::KeepAliveReq:
                link.Send(EncodeFrame(AccountMsg::KeepAliveRes{}));
                break;
            case DB_TCPMsgType::SignInReq: {
                const auto request = Decode<AccountMsg::SignInReq>(frame.Data);
                // As with the web API, an account that is new is made at its first sign-in.
                const bool ok =
                    store_.SignInOrCreate(request.account, request.passcode).first != AccountStore::SignIn::refused;
                Log::Info("Sign-in of {}: {}", request.account, ok ? "ok" : "refused");
                link.Send(
                    EncodeFrame(AccountMsg::SignInRes{request.index, ok, ok ? SystemRandom::Hex(kTokenBytes) : ""}));
                break;
            }
            case DB_TCPMsgType::GetPlrDataReq:
                link.Send({static_cast<int32_t>(DB_TCPMsgType::GetPlrDataRes),
                           Encode(AccountMsg::Reply{Decode<AccountMsg::Reply>(frame.Data).index})});
                break;
            default:
                Log::Info("The account service ignores message {}", frame.InnerType);
        }
    } catch (const std::exception& error) {
        // Exceptions from the store, such as a failed hash, end here too, so one bad request
        // doesn't escape into the link.
        Log::Warning("An account request failed: {}", error.what());
    }
}
