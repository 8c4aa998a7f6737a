/*
 * Passes each successful receive through the assembler and lists the whole frames that the filter
 * lets by, for another thread to collect under the mutex.
 */
#include "Net/Wire/LinkInbox.h"

#include "Engine/Core/Log.h"

std::shared_ptr<LinkInbox> LinkInbox::Attach(QenClientLib::QenClient& client, Filter filter) {
    auto inbox = std::make_shared<LinkInbox>();
    inbox->filter_ = std::move(filter);
    client.ClientProcessReceive = [inbox](QenClientLib::QenClient&, const QenClientLib::QenSocketEventArgs& args) {
        inbox->Receive(args);
    };
    return inbox;
}

void LinkInbox::Receive(const QenClientLib::QenSocketEventArgs& args) {
    if (args.Flag != QenClientLib::ResultFlag::Succeed) return;
    try {
        assembler_.Push(args.ReceBuffer.Buffer, [this](PimMessagePack::MessagePack&& frame) {
            // The filter runs before the lock is taken, so a slow one doesn't hold up the list's
            // reader.
            if (filter_ && !filter_(frame)) return;
            const std::lock_guard lock(mutex);
            frames.push_back(std::move(frame));
        });
    } catch (const std::exception& error) {
        Log::Warning("A received chunk could not be reassembled: {}", error.what());
    }
}
