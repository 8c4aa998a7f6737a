#pragma once

#include <asio.hpp>

#include <memory>
#include <mutex>
#include <thread>

/// Ends a datagram socket's thread as its owner dies: no event reaches the owner any more, the socket closes on its
/// own thread, and the thread is joined, or left to end by itself when the owner dies on it (from its own handler).
/// `Impl` has `owner`, `eventMutex`, `io`, `socket`, `work` and `thread`.
template <class Impl>
void EndSocketThread(const std::shared_ptr<Impl>& impl) {
    {
        const std::lock_guard lock(impl->eventMutex);
        impl->owner = nullptr;
    }
    asio::post(impl->io, [impl] {
        asio::error_code ignored;
        impl->socket.close(ignored);
        impl->work.reset();
    });
    if (std::this_thread::get_id() == impl->thread.get_id()) {
        impl->thread.detach();
    } else {
        impl->thread.join();
    }
}
