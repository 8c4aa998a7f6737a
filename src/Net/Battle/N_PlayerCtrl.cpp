#include "Net/Battle/N_PlayerCtrl.h"

#include "Engine/Core/Object.h"
#include "Engine/Core/Schema.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Net/Wire/BattlefieldStore.h"

void N_PlayerCtrl::Describe(Schema<N_PlayerCtrl>&) {}

N_PlayerCtrl::N_PlayerCtrl() = default;
N_PlayerCtrl::~N_PlayerCtrl() = default;

void N_PlayerCtrl::SendStartJumpData(int32_t) {}
void N_PlayerCtrl::SendJumpQuickData() {}
void N_PlayerCtrl::SendStartRollData(int32_t) {}
void N_PlayerCtrl::SendBloodData(bool, int32_t) {}
void N_PlayerCtrl::SendWeaponActiveIndex(int, int32_t) {}
void N_PlayerCtrl::SendFireData(int, const std::vector<Ref<G_CharacterState>>&, int32_t) {}
void N_PlayerCtrl::SendFireStartData(int, int, Vector3) {}
void N_PlayerCtrl::SendFireExpData(int, int, Vector3, const std::vector<Ref<G_CharacterState>>&) {}
void N_PlayerCtrl::SendBombStartData(int, int, Vector3, Vector3) {}
void N_PlayerCtrl::SendBombExpData(int, int, Vector3, const std::vector<Ref<G_CharacterState>>&) {}
void N_PlayerCtrl::SendPickItemData(int, int, int32_t) {}
void N_PlayerCtrl::SendLifeAgain() {}
void N_PlayerCtrl::GetBattlefieldStoreGoods(Callback<std::vector<BattlefieldStoreGoods>>) {}
void N_PlayerCtrl::BuyBattlefieldStoreGoods(const std::vector<int>&, int32_t) {}
void N_PlayerCtrl::CheckHp() {}
void N_PlayerCtrl::InitOwner() {}

G_CharacterState& N_PlayerCtrl::MState() {
    if (!mState_) mState_ = Owner().GetComponent<G_CharacterState>();
    return *mState_;
}

void N_PlayerCtrl::OnFrame() {}
