/*
 * Turns the server's rejoin snapshot into the records that the next scene's set-up reads. Fill
 * empties the old content through Init, copies the own fighter and the fog phase, and builds both
 * maps through PlayerOf and ItemOf. The snapshot gives x and z only, so positions get y 0.
 */
#include "Net/Battle/ReConnectionData.h"

#include "Engine/Core/Runtime.h"
#include "Net/Wire/BattleSessionMessages.h"

ReConnectionData& ReConnectionData::Instance() {
    return Runtime::Service<ReConnectionData>();
}

// Leaves HasJumped, Pos and MyCharID as they were; Fill overwrites all three.
void ReConnectionData::Init() {
    NeedToReConnect = false;
    AllPlayers.clear();
    AllItem.clear();
    InShrink = kNotShrinking;
    TheTimeWhenServerStartToShink = -1.0;
    NextCenter = {};
    NextRadius = 0;
}

namespace {

N_PlayerInfo PlayerOf(const BattleMsg::SnapshotPlayer& record) {
    N_PlayerInfo player;
    player.NetID = record.netId;
    player.Pos = {record.x, 0, record.z};
    player.CharID = record.charId;
    player.HP = record.hp;
    player.PName = record.name;
    player.Weapons[0].itemId = record.weapon0;
    player.Weapons[1].itemId = record.weapon1;
    player.ThrowableItem.itemId = record.throwableId;
    // Without a throwable the item's id is kNoThrowable itself and its count keeps the default.
    if (record.throwableId != BattleMsg::SnapshotPlayer::kNoThrowable) {
        player.ThrowableItem.itemNum = record.throwableCount;
    }
    for (const auto& carried : record.carried) {
        TAVO_Data::Data_Asset::SceneItemOut item;
        item.itemId = carried.itemId;
        item.itemNum = carried.count;
        player.Backpack.push_back(item);
    }
    return player;
}

// The item's kind is not on the wire: it stays the default until the item is looked up.
N_SceneItem ItemOf(const BattleMsg::ItemRecord& record) {
    N_SceneItem item;
    item.SceItem.id = record.sceneId;
    item.SceItem.itemId = record.itemId;
    item.SceItem.itemNum = record.count;
    item.SceItem.pos = {record.x, 0, record.z};
    // This is the local clock at conversion, not a time from the server.
    item.ReceivedTime = std::chrono::system_clock::now();
    return item;
}

}  // namespace

void ReConnectionData::Fill(const BattleMsg::ReAllDataRequstRes& snapshot) {
    Init();
    MyCharID = snapshot.charId;
    Pos = {snapshot.x, 0, snapshot.z};
    HasJumped = snapshot.hasJumped;
    InShrink = snapshot.shrinkState;
    TheTimeWhenServerStartToShink = snapshot.shrinkStartTime;
    NextCenter = {snapshot.nextCenterX, 0, snapshot.nextCenterZ};
    NextRadius = snapshot.nextRadius;
    // Keyed by id, so of two records with the same id the later one stays.
    for (const auto& record : snapshot.players) AllPlayers[record.netId] = PlayerOf(record);
    for (const auto& record : snapshot.items) AllItem[record.sceneId] = ItemOf(record);
    // Has to come after Init, which clears the flag.
    NeedToReConnect = true;
}
