#pragma once

// One TCP link to a server: connects, runs the key exchange on the server's first frame, then encrypts and decrypts
// the whole byte stream with RC4, one cipher for each direction. It knows nothing of messages: it delivers decrypted
// chunks of the stream to its owner, who cuts them into frames (FrameAssembler).
//
// Each client has a thread of its own, on which receives, sends and their events run. Buffers handed to SendAsync
// leave in the order of the calls, one at a time, each encrypted when its turn comes. A buffer that can't take its
// turn within kSendGateWait fails through ClientSent.
//
// Where it bites: events run on the client's thread (ClientDisconnected on the caller of Disconnect), so an owner's
// handler may only append and queue. The destructor waits for a running event handler, so never destroy a client
// while holding a lock that its handlers take.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace QenClientLib {

enum class ResultFlag : int32_t { Succeed = 0, Failed = 1 };

/// Exactly the delivered bytes, never the socket's own buffer.
struct ReceiveBuffer {
    std::vector<uint8_t> Buffer;
    int32_t BufferSize = 1024;
};

struct QenSocketEventArgs {
    ResultFlag Flag = ResultFlag::Succeed;
    ReceiveBuffer ReceBuffer;   // received data
    std::vector<uint8_t> Data;  // the buffer sent or not sent
};

class QenClient;
using QenSocketEvent = std::function<void(QenClient& sender, const QenSocketEventArgs& args)>;

class QenClient {
public:
    static constexpr int32_t kDefaultReceiveBufferSize = 1024;
    static constexpr int32_t kMinPort = 1024;
    static constexpr std::chrono::milliseconds kSendGateWait{2000};

    QenClient();
    /// Keeps no end point for an empty address, a port below 1024 or an address that is not numeric: names are
    /// resolved by the owner.
    QenClient(std::string ip, int32_t port);
    /// Closes the link; safe with work in flight. Waits for its thread unless called on it.
    ~QenClient();
    QenClient(const QenClient&) = delete;
    QenClient& operator=(const QenClient&) = delete;

    /// Connects to the stored end point; without one, ClientConnected reports Failed.
    void Connect();
    /// Does nothing for arguments that the constructor would not keep.
    void Connect(std::string ip, int32_t port);
    /// Logs `debugStr` when given; ClientDisconnected says Succeed when there was a socket to close.
    void Disconnect(std::string_view debugStr = {});
    /// Returns at once. Fails through ClientSent on the caller's thread while not connected.
    void SendAsync(std::vector<uint8_t> data);

    int32_t ReceiveBufferSize() const;
    /// Takes effect at the next connect.
    void SetReceiveBufferSize(int32_t size);
    /// True from a successful connect until Disconnect; a peer's close does not clear it (see ReceiveEnded).
    bool IsConnected() const;
    bool HandshakePass() const;
    bool RC4Enabled() const;
    /// True once the receive loop has stopped: the peer closed, the socket failed or the handshake was refused.
    bool ReceiveEnded() const;
    const std::string& ServerIP() const { return ip_; }
    int32_t ServerPort() const { return port_; }

    // Set these before connecting.
    QenSocketEvent ClientConnected;
    QenSocketEvent ClientDisconnected;
    QenSocketEvent ClientSent;
    QenSocketEvent ClientProcessReceive;

    struct Impl;

private:
    bool Keep(const std::string& ip, int32_t port);

    std::string ip_;
    int32_t port_ = 0;
    std::shared_ptr<Impl> impl_;
};

}  // namespace QenClientLib
