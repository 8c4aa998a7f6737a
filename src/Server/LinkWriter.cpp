/*
 * Collects the links that have bytes waiting and flushes them together when one shared timer runs
 * out; the first link to arrive starts it.
 */
#include "Server/LinkWriter.h"

#include "Server/ServerLink.h"

void LinkWriter::Schedule(std::shared_ptr<ServerLink> link) {
    waiting_.push_back(std::move(link));
    if (waiting_.size() > 1) return;
    timer_.expires_after(kGather);
    timer_.async_wait([this](const asio::error_code& error) {
        if (!error) Flush();
    });
}

void LinkWriter::Flush() {
    // Taken out first, so that a link scheduled during the loop would begin a new round.
    const auto links = std::move(waiting_);
    waiting_.clear();
    for (const auto& link : links) link->Flush();
}

void LinkWriter::Close() {
    timer_.cancel();
    waiting_.clear();
}
