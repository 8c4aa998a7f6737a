/*
 * Turns the store's two JSON answers into values and hands them on through callbacks: the list of
 * goods, and a purchase's outcome with its buyer and items.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Fighters/G_CharacterState.h"
#include "Net/Wire/BattleFlowMessages.h"

void BattleNetworkCtrl::StoreGoods(const std::vector<uint8_t>& srvData) {
    const auto answer = Decode<BattleMsg::GetBattlefieldGoodsRes>(srvData);
    std::vector<BattlefieldStoreGoods> goods = BattlefieldStore::ReadGoods(answer.json);
    OnGetBattlefieldStoreGood(std::move(goods));
}

// A purchase for nobody (-1) still reports its outcome, with no fighter.
void BattleNetworkCtrl::StoreBought(const std::vector<uint8_t>& srvData) {
    const auto answer = Decode<BattleMsg::BuyBattlefieldGoodsRes>(srvData);
    BuyResult result = BattlefieldStore::ReadBuyResult(answer.json);
    Ref<G_CharacterState> buyer;
    // Any other id without a fighter makes GetPlrState throw, and the outcome is then not raised.
    if (result.Pid != -1) buyer = &GetPlrState(result.Pid);
    OnPlayerFinishShopping(std::move(result.Error), buyer, std::move(result.items));
}
