#pragma once

// The account port: after the key exchange it greets with ServerAsk, answers sign-ins against the salted hashes of
// the account store (the web API's accounts, when both use one data folder) with a fresh token, answers
// GetPlrDataReq with its index and every KeepAliveReq.

#include "Server/AccountStore.h"
#include "Server/ServerLink.h"

#include <set>

class AccountService {
public:
    static constexpr size_t kTokenBytes = 16;

    AccountService(asio::io_context& io, AccountStore& store);

    uint16_t Listen(const asio::ip::address& address, uint16_t port);
    void Close();

private:
    void Accept();
    void OnFrame(ServerLink& link, ServerLink::Frame&& frame);

    asio::ip::tcp::acceptor acceptor_;
    AccountStore& store_;
    std::set<std::shared_ptr<ServerLink>> links_;
};
