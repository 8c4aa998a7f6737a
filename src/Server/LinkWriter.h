#pragma once

// Gathers the writes of many server links for a moment and then starts them together, so that the frames of one
// burst (a room's event reaches every player of the room) leave each link in one write, for one timer between them
// all. Costs at most kGather of delay per frame. Runs on the server's thread only.

// A standard header comes first, so that asio sees the library's configuration as every other file does.
#include <chrono>
#include <memory>
#include <vector>

#include <asio.hpp>

class ServerLink;

class LinkWriter {
public:
    static constexpr auto kGather = std::chrono::milliseconds(2);

    explicit LinkWriter(asio::io_context& io) : timer_(io) {}

    /// `link` has bytes to write; it is flushed with the others once the moment is over.
    void Schedule(std::shared_ptr<ServerLink> link);
    /// Forgets every waiting link.
    void Close();

private:
    void Flush();

    asio::steady_timer timer_;
    std::vector<std::shared_ptr<ServerLink>> waiting_;
};
