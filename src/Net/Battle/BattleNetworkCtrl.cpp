#include "Net/Battle/BattleNetworkCtrl.h"

#include "Engine/Core/Schema.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/N_PlayerCtrl.h"

void BattleNetworkCtrl::Describe(Schema<BattleNetworkCtrl>&) {}

G_CharacterState& BattleNetworkCtrl::GetPlrState(int32_t pid) {
    return OtherPlayers.at(pid)->MState();
}

void BattleNetworkCtrl::BattleNetInit() {}
void BattleNetworkCtrl::NetworkClose() {}
void BattleNetworkCtrl::GetAllPlrData() {}
void BattleNetworkCtrl::DataRequest() {}
void BattleNetworkCtrl::AiMove() {}
void BattleNetworkCtrl::OnFirstFrame() {}
void BattleNetworkCtrl::OnFrame() {}
