/*
 * Collects a client's connect, send, disconnect and receive events under one mutex, so that a test
 * can poll them while the client's thread adds more. Readers get copies, never references into the
 * live lists.
 */
#pragma once

#include "Net/Wire/QenClient.h"

#include <mutex>
#include <vector>

/// Records a client's events from its thread, for the test thread to read.
class LinkRecorder {
public:
    // The handlers keep a pointer to this recorder, so it must outlive any event the client can
    // still raise. Attach before connecting, or early events are missed.
    void Attach(QenClientLib::QenClient& client) {
        using namespace QenClientLib;
        client.ClientConnected = [this](QenClient&, const QenSocketEventArgs& args) {
            const std::lock_guard lock(mutex_);
            connects_.push_back(args.Flag);
        };
        client.ClientSent = [this](QenClient&, const QenSocketEventArgs& args) {
            const std::lock_guard lock(mutex_);
            sends_.push_back(args.Flag);
        };
        client.ClientDisconnected = [this](QenClient&, const QenSocketEventArgs& args) {
            const std::lock_guard lock(mutex_);
            disconnects_.push_back(args.Flag);
        };
        client.ClientProcessReceive = [this](QenClient&, const QenSocketEventArgs& args) {
            const std::lock_guard lock(mutex_);
            // Pieces are joined into one stream, since TCP may split it anywhere; the chunk count
            // keeps the number of calls.
            received_.insert(received_.end(), args.ReceBuffer.Buffer.begin(), args.ReceBuffer.Buffer.end());
            ++chunks_;
        };
    }

    std::vector<QenClientLib::ResultFlag> Connects() const { return Copy(connects_); }
    std::vector<QenClientLib::ResultFlag> Sends() const { return Copy(sends_); }
    std::vector<QenClientLib::ResultFlag> Disconnects() const { return Copy(disconnects_); }
    std::vector<uint8_t> Received() const { return Copy(received_); }
    int Chunks() const {
        const std::lock_guard lock(mutex_);
        return chunks_;
    }

private:
    // The argument is a reference, so the copy itself happens under the lock.
    template <class T>
    T Copy(const T& value) const {
        const std::lock_guard lock(mutex_);
        return value;
    }

    mutable std::mutex mutex_;
    std::vector<QenClientLib::ResultFlag> connects_, sends_, disconnects_;
    std::vector<uint8_t> received_;
    int chunks_ = 0;
};
