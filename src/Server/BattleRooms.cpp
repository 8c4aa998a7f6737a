#include "Server/BattleRooms.h"

#include "Engine/Core/Log.h"
#include "Net/Wire/MessageTypes.h"

void BattleRooms::OnMessage(int32_t netId, const PimMessagePack::MessagePack& frame, const Sender&) {
    Log::Info("Player {} sent {}, which no room handles yet", netId, Name(static_cast<TCPMsgType>(frame.InnerType)));
}
