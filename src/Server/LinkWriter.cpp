#include "Server/LinkWriter.h"

#include "Server/ServerLink.h"

namespace {

/// Links flushed in one go; between two slices the thread reads what arrived, so answers don't wait for them all
/// (writing all 600 links of a full server at once held answers up by tens of milliseconds).
constexpr size_t kSlice = 16;

}  // namespace

void LinkWriter::Schedule(std::shared_ptr<ServerLink> link) {
    waiting_.push_back(std::move(link));
    if (waiting_.size() > 1 || flushing_) return;
    timer_.expires_after(kGather);
    timer_.async_wait([this](const asio::error_code& error) {
        if (!error) Flush();
    });
}

void LinkWriter::Flush() {
    const size_t count = std::min(kSlice, waiting_.size());
    std::vector<std::shared_ptr<ServerLink>> slice(waiting_.begin(), waiting_.begin() + static_cast<long>(count));
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(count));
    for (const auto& link : slice) link->Flush();
    flushing_ = !waiting_.empty();
    if (flushing_) asio::post(timer_.get_executor(), [this] { Flush(); });
}

void LinkWriter::Close() {
    timer_.cancel();
    waiting_.clear();
    flushing_ = false;
}
