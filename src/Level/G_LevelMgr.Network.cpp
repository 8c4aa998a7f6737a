// The owner's purchases and respawns in a network battle, as the server grants them.

#include "Level/G_LevelMgr.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Battle/BattleNetworkCtrl.h"

namespace {

constexpr const char* kShopGranted = "ok";

}  // namespace

// Needs networkCtrl, which Owner_Init sets; OwnerInitDelay calls this once the owner has its
// network id. Outside the battle scene nothing is bound.
void G_LevelMgr::PlayerAction() {
    if (!networkCtrl || scene != SceneType::game) return;
    networkCtrl->OnPlayerFinishShopping = {
        this, [this](std::string error, Ref<G_CharacterState> state, std::map<int16_t, BuyedGoods> goods) {
            Player_OnShop(std::move(error), state, std::move(goods));
        }};
    networkCtrl->OnPlayerRespawn = {this, [this](Ref<G_CharacterState> state, int32_t charId, int32_t homeLevel) {
                                        Player_OnRespawn(state, charId, homeLevel);
                                    }};
}

// Any answer but the granted one is dropped without a word to the fighter. The goods are handed on
// in ascending slot order as (ID, Num, PackIdx); the slot number itself is not passed.
void G_LevelMgr::Player_OnShop(std::string error, Ref<G_CharacterState> state, std::map<int16_t, BuyedGoods> goods) {
    if (error != kShopGranted || !state) return;
    std::vector<Vector3Int> bought;
    bought.reserve(goods.size());
    for (const auto& [slot, item] : goods) bought.emplace_back(item.ID, item.Num, item.PackIdx);
    state->Net_LifeBuyOK(std::move(bought));
}

void G_LevelMgr::Player_OnRespawn(Ref<G_CharacterState> state, int charId, int homeLevel) {
    // The fighter may be gone by the time the answer comes.
    if (state) state->Net_LifeAgain(charId, homeLevel);
}
