#pragma once

// The datagram version probe: asks the build settings' server for its version over the datagram channel, once a
// second until it answers, and keeps the answer. A scene that needs it holds it; nothing else makes one or reads it.
//
// Where it bites: a server given by name is looked up at the first frame, which blocks that frame until the name
// service answers. Replies arrive on the channel's thread and only join a list under its lock; the main thread takes
// them once a frame. A reply shorter than a version's 4 bytes is ignored.

#include "Engine/Core/Component.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

template <class T>
class Schema;
class UDPHelper;
struct UDPMsgStruct;

class UI_CheckVersion : public Component {
public:
    UI_CheckVersion();
    ~UI_CheckVersion() override;

    static void Describe(Schema<UI_CheckVersion>& schema);

    std::string SrvIP;
    int UdpPort = 0;
    bool GetVersion = false;
    std::array<uint8_t, 4> Version{};
    int sentCount = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    void Send();
    void TakeReplies();

    std::mutex udpLock;
    std::vector<UDPMsgStruct> udpMsgList;  // under udpLock
    std::unique_ptr<UDPHelper> up;         // after the list, so that it goes first
    double dtNow = 0;
};
