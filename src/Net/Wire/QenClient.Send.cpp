#include "Net/Wire/QenClientImpl.h"

namespace QenClientLib {

void QenClient::Impl::Enqueue(PendingSend send) {
    sendQueue.push_back(std::move(send));
    Pump();
}

// Starts the next buffer when the gate is free. Buffers that waited past kSendGateWait, and ordinary buffers before
// the key exchange has keyed the encryptor, fail without taking the gate.
void QenClient::Impl::Pump() {
    while (!gateHeld && !sendQueue.empty()) {
        PendingSend send = std::move(sendQueue.front());
        sendQueue.pop_front();
        const bool expired = Clock::now() - send.queued > kSendGateWait;
        const bool unkeyed = !send.plain && rc4Enabled && !encryptor;
        if (expired || unkeyed || !socket || closing) {
            FailSend(std::move(send.data));
            continue;
        }
        if (!send.plain && rc4Enabled) encryptor->XORKeyStream(send.data);
        gateHeld = true;
        inFlight = std::move(send.data);
        asio::async_write(*socket, asio::buffer(inFlight),
                          [self = shared_from_this()](const asio::error_code& error, size_t) { self->OnSend(error); });
    }
    ArmGateTimer();
}

void QenClient::Impl::OnSend(const asio::error_code& error) {
    gateHeld = false;
    QenSocketEventArgs args;
    args.Flag = error ? ResultFlag::Failed : ResultFlag::Succeed;
    args.Data = std::move(inFlight);
    Raise(&QenClient::ClientSent, args);
    Pump();
}

// While the gate is held, buffers behind it give up once they have waited their time.
void QenClient::Impl::ArmGateTimer() {
    if (!gateHeld || sendQueue.empty() || closing) return;
    gateTimer.expires_at(sendQueue.front().queued + kSendGateWait);
    gateTimer.async_wait([self = shared_from_this()](const asio::error_code& error) {
        if (error) return;
        while (!self->sendQueue.empty() && Clock::now() - self->sendQueue.front().queued >= kSendGateWait) {
            auto data = std::move(self->sendQueue.front().data);
            self->sendQueue.pop_front();
            self->FailSend(std::move(data));
        }
        self->ArmGateTimer();
    });
}

void QenClient::Impl::FailSend(std::vector<uint8_t> data) {
    QenSocketEventArgs args;
    args.Flag = ResultFlag::Failed;
    args.Data = std::move(data);
    Raise(&QenClient::ClientSent, args);
}

}  // namespace QenClientLib
