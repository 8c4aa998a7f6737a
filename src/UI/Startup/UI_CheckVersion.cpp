/*
 * Runs the probe as a send and collect loop around one UDPHelper. The first frame resolves the
 * address, installs the receive handler and sends; later frames repeat the request while it is
 * unanswered and empty the list that the handler fills. If the address or port is unusable, no
 * helper is made and the later frames do nothing.
 */
#include "UI/Startup/UI_CheckVersion.h"

#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Schema.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Device.h"
#include "Net/Wire/UDPHelper.h"

#include <limits>

namespace {

constexpr double kRepeatSeconds = 1;
constexpr size_t kVersionBytes = 4;

}  // namespace

// Both are defined here because UDPHelper is only declared in the header, and unique_ptr needs the
// full type to delete it.
UI_CheckVersion::UI_CheckVersion() = default;
UI_CheckVersion::~UI_CheckVersion() = default;

void UI_CheckVersion::Describe(Schema<UI_CheckVersion>& /*schema*/) {}

void UI_CheckVersion::OnFirstFrame() {
    GetVersion = false;
    const TAVO_Data::Data_Build& build = TAVO_Data::Data_Build::Instance();
    const std::vector<std::string> addresses = Device::ResolveHost(build.GetIP());
    if (addresses.empty() || build.GetPort() <= 0 || build.GetPort() > std::numeric_limits<uint16_t>::max()) {
        Log::Error("The version probe can't reach \"{}\" port {}", build.GetIP(), build.GetPort());
        return;
    }
    SrvIP = addresses.front();
    UdpPort = build.GetPort();
    UDPHelper::SetRemoteEndPoint(SrvIP, static_cast<uint16_t>(UdpPort));
    up = std::make_unique<UDPHelper>();
    // Installed before the first send, so that even the quickest reply finds a handler.
    up->OnUDPRecvFromMsg = [this](const UDPMsgStruct& message) {
        const std::lock_guard lock(udpLock);
        udpMsgList.push_back(message);
    };
    Send();
}

void UI_CheckVersion::OnFrame() {
    if (!up) return;
    if (!GetVersion && Time::Now() - dtNow >= kRepeatSeconds) Send();
    TakeReplies();
}

void UI_CheckVersion::OnDestroy() {
    up.reset();
}

void UI_CheckVersion::Send() {
    // Noted before the attempt, so a send that throws also waits a full second before the next
    // one, and isn't counted in sentCount.
    dtNow = Time::Now();
    try {
        up->CheckVersion();
    } catch (const std::exception& error) {
        Log::Warning("The version request can't be sent: {}", error.what());
        return;
    }
    ++sentCount;
    Log::Info("send {}", sentCount);
}

void UI_CheckVersion::TakeReplies() {
    std::vector<UDPMsgStruct> replies;
    {
        // The swap holds the lock only for a moment; the replies are read and logged outside it,
        // and the receiving thread isn't kept waiting.
        const std::lock_guard lock(udpLock);
        replies.swap(udpMsgList);
    }
    for (const UDPMsgStruct& reply : replies) {
        if (reply.MSGType != UDPMsgType::CheckVersionRes || reply.Data.size() < kVersionBytes) continue;
        GetVersion = true;
        std::copy_n(reply.Data.begin(), kVersionBytes, Version.begin());
        Log::Info("{}.{}.{}.{}", Version[0], Version[1], Version[2], Version[3]);
    }
}
