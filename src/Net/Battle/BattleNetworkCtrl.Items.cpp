/*
 * Applies the server's item messages to the level and to the fighters' packs. Each handler decodes
 * its payload, turns the x and z it was sent into a point on the ground, and passes the result to
 * the level's item registry or to the pack of the fighter concerned. DataRequestRes answers the
 * request made when the battle scene was set up and moves the connection on to its finished state.
 * Work on the level is skipped while LvMgr is unset.
 */
#include "Net/Battle/BattleNetworkCtrl.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_Common.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "Net/Wire/BattleItemMessages.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

namespace {

/// What the drink drops, by its place in the message: item id and count.
struct DrinkItem {
    int itemId;
    int count;
};
// Entry k belongs to sceneIds[k] of the message, so the order matters: the first scene id gets
// item 5000 with a count of 500, the second gets item 1004 with a count of 1.
constexpr std::array<DrinkItem, 6> kDrink{{{5000, 500}, {1004, 1}, {2004, 5}, {3000, 1}, {1003, 1}, {2003, 10}}};

Vector3 Ground(float x, float z) {
    return {x, 0, z};
}

// Throws when there is no pack, so callers can use the reference without a test.
G_CharacterPack& PackOf(G_CharacterState& fighter) {
    if (!fighter.mPack) throw std::runtime_error("the fighter " + fighter.Owner().Path() + " has no pack");
    return *fighter.mPack;
}

}  // namespace

// The battle's lying items replace whatever the scene had. From here on a lost link can rejoin this battle.
void BattleNetworkCtrl::DataRequestRes(const std::vector<uint8_t>& srvData) {
    const auto data = Decode<BattleMsg::DataRequestRes>(srvData);
    ItemsInScene.clear();
    std::vector<TAVO_Data::Data_Asset::SceneItemOut> items;
    items.reserve(data.items.size());
    const auto now = std::chrono::system_clock::now();
    for (const BattleMsg::ItemRecord& record : data.items) {
        TAVO_Data::Data_Asset::SceneItemOut item;
        item.id = record.sceneId;
        item.itemId = record.itemId;
        item.itemNum = record.count;
        item.pos = Ground(record.x, record.z);
        // Keyed by scene id: a repeated id overwrites the earlier entry here, while the list for
        // the level keeps both.
        ItemsInScene[record.sceneId] = {item, now};
        items.push_back(item);
    }
    if (LvMgr) LvMgr->Item()->Net_InitSceneItem(items);
    N_NetworkCtrl& session = N_NetworkCtrl::Instance();
    session.SetState(ConnectionState::FinishDataRequestInGameScene);
    N_Common::SetLastNetID(session.MySelf.NetID);
    N_Common::SetLastRoomID(session.MySelf.RoomID);
}

void BattleNetworkCtrl::PickItem(const std::vector<uint8_t>& srvData) {
    const auto pick = Decode<BattleMsg::PickItemRes>(srvData);
    const std::string line = fmt::format("{} pick item: {} {} num:{} wIdx:{}", pick.player, pick.sceneId, pick.itemId,
                                         pick.count, pick.slot);
    // The numbered lines bracket the work. A "1." without its "3." means that an exception ended
    // the handler in between, for instance because the fighter has no pack.
    strBuilderPickUp.Append("1." + line);
    G_CharacterState& fighter = GetPlrState(pick.player);
    PackOf(fighter).Net_PickSceneItem(pick.sceneId, pick.itemId, pick.count, pick.slot);
    // Set only when the pick put another item down, which then lies in the scene under its own id.
    if (pick.exchanged) {
        const BattleMsg::ItemRecord& down = *pick.exchanged;
        const Vector3 position = Ground(down.x, down.z);
        if (LvMgr) LvMgr->Item()->Net_DropSceneItem(down.sceneId, down.itemId, down.count, position);
        strBuilderPickUp.Append(fmt::format("2. drop item: {} {} num:{} pos:{}", down.sceneId, down.itemId, down.count,
                                            PositionText(position)));
    }
    strBuilderPickUp.Append("3." + line);
}

void BattleNetworkCtrl::GiveMeADrink(const std::vector<uint8_t>& srvData) {
    const auto drink = Decode<BattleMsg::GiveMeADrinkRes>(srvData);
    std::vector<NetSceneItem> items;
    // The message must bring at least as many scene ids as kDrink has entries.
    for (size_t k = 0; k < kDrink.size(); ++k) items.push_back({drink.sceneIds[k], kDrink[k].itemId, kDrink[k].count});
    if (LvMgr) LvMgr->Item()->Net_DropSceneItems(items, Ground(drink.x, drink.z));
}
