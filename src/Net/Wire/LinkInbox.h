#pragma once

// What a link's receiving thread hands to the main thread: the reassembly of the decrypted stream into frames and a
// locked list of them. Each new link gets a new inbox, so half a frame of the old link can't corrupt the new one;
// the client's handler holds a share of it, so it outlives the owner if need be.

#include "Net/Wire/FrameAssembler.h"
#include "Net/Wire/QenClient.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct LinkInbox {
    /// Whether a frame goes to the list; false keeps it out (a keep-alive answer that the receiving thread counts).
    using Filter = std::function<bool(const PimMessagePack::MessagePack&)>;

    /// Binds the client's receive event to a new inbox.
    static std::shared_ptr<LinkInbox> Attach(QenClientLib::QenClient& client, Filter filter = {});

    /// The receiving thread: reassembles a chunk and appends its frames under the lock.
    void Receive(const QenClientLib::QenSocketEventArgs& args);

    std::mutex mutex;
    std::vector<PimMessagePack::MessagePack> frames;  // under `mutex`

private:
    FrameAssembler assembler_;  // the receiving thread only
    Filter filter_;
};
