// Items: the scatter at the battle's start, picking up with its exchanges, what the dead leave, the supply drink
// and the store between lives.

#include "Server/BattleRoom.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RandomSource.h"
#include "Server/ServerTables.h"

#include <algorithm>
#include <cmath>

namespace {

using TAVO_Data::ItemType;

// Keeps the battle's loose items in one map, items_, keyed by scene ids from a counter. AddItem
// puts entries in, and OnPickItem takes them out once one of the Pick methods has changed the
// fighter's pack and filled the answer. Whatever is put down after the start is also noted in
// dropped_, which gives it a longer pick-up reach. The store runs apart from the ground: goods
// bought between lives wait in the fighter's bought list until Respawn hands them out.
constexpr int kScatterSeeds = 100;
constexpr float kPickReach = 5;  // the pick-up sphere of 2.5 and the moves' lag
// Clients lay a dropped item up to this far from its point on each axis, then up to kOntoMesh onto the walkable
// ground: the player who stands on it may be that much farther from the server's point.
constexpr float kDropScatter = 2.5f;
constexpr float kOntoMesh = 2;
constexpr float kDiagonal = 1.41421356f;
constexpr float kDroppedPickReach = kPickReach + kDropScatter * kDiagonal + kOntoMesh;
constexpr int kFirstHighOffer = 100;
// Slot 0 keeps the starting weapon, so picked and bought weapons begin at slot 1.
constexpr uint8_t kFirstPickedSlot = 1;
constexpr uint8_t kLastWeaponSlot = RoomFighter::kWeaponSlots - 1;

ItemType KindOf(int itemId) {
    return TAVO_Data::Data_Asset::GetItemTypeByID(itemId);
}

// Counts travel as 16-bit numbers. A plain cast would turn 40000 into -25536; here it becomes
// 32767, and a negative count becomes 0.
int16_t Clamp16(int value) {
    return static_cast<int16_t>(std::clamp<int>(value, 0, INT16_MAX));
}

/// What the supply drink drops: healing, a rocket launcher with rockets, a grenade and a shotgun with shells.
constexpr std::array<std::pair<int16_t, int16_t>, 6> kDrink{
    {{5000, 500}, {1004, 1}, {2004, 5}, {3000, 1}, {1003, 1}, {2003, 10}}};

}  // namespace

void BattleRoom::ScatterItems() {
    for (const auto& item : context_.tables.Scatter(context_.random.Range(0, kScatterSeeds)))
        AddItem(static_cast<int16_t>(item.itemId), Clamp16(item.itemNum), item.pos.x, item.pos.z);
}

int32_t BattleRoom::AddItem(int16_t itemId, int16_t count, float x, float z, bool dropped) {
    const int32_t id = nextItemId_++;
    items_[id] = {id, itemId, count, x, z};
    if (dropped) dropped_.insert(id);
    return id;
}

// Outside a battle the sender still gets an answer, with an empty list.
void BattleRoom::OnDataRequest(const RoomFighter& sender) {
    BattleMsg::DataRequestRes answer;
    if (InBattle()) {
        for (const auto& [id, item] : items_) answer.items.push_back(item);
    }
    SendTo(sender, EncodeFrame(answer));
}

// The item leaves the ground only after Pick has accepted it. A refusal changes nothing on the
// ground and sends no answer, and a second request for an item already taken finds no entry and
// ends at the first check.
void BattleRoom::OnPickItem(int32_t sender, const BattleMsg::PickItemReq& request) {
    RoomFighter* fighter = ActingFor(sender, request.player);
    const auto item = items_.find(request.sceneId);
    if (!fighter || !fighter->Hittable() || fighter->kind == RoomFighter::Kind::boss || item == items_.end()) return;
    const float reach = dropped_.contains(request.sceneId) ? kDroppedPickReach : kPickReach;
    if (std::hypot(item->second.x - fighter->x, item->second.z - fighter->z) > reach) {
        Log::Info("Room {}: {} is too far from item {} to pick it", id_, fighter->netId, request.sceneId);
        return;
    }
    // This is a copy because Pick may add an exchanged item to items_, and the scene id is still
    // needed after the entry is erased.
    const BattleMsg::ItemRecord picked = item->second;
    BattleMsg::PickItemRes answer{fighter->netId, picked.sceneId, picked.itemId, 0, request.slot, std::nullopt};
    if (!Pick(*fighter, picked, request.slot, answer)) return;
    items_.erase(picked.sceneId);
    dropped_.erase(picked.sceneId);
    SendAll(answer);
}

// Returns nothing for a negative id or an empty count. Callers lean on this and pass empty slots,
// used-up armour or a remainder of 0 without checking first.
std::optional<BattleMsg::ItemRecord> BattleRoom::PutDown(RoomFighter& fighter, int16_t itemId, int16_t count) {
    if (itemId < 0 || count <= 0) return std::nullopt;
    return items_[AddItem(itemId, count, fighter.x, fighter.z, true)];
}

// True means that the fighter has the item and the answer is filled. False leaves the item lying,
// so each method has to refuse before it puts anything down.
bool BattleRoom::Pick(RoomFighter& fighter, const BattleMsg::ItemRecord& item, uint8_t slot,
                      BattleMsg::PickItemRes& answer) {
    switch (KindOf(item.itemId)) {
        case ItemType::weapon:
            return PickWeapon(fighter, item, slot, answer);
        case ItemType::bullet:
            return PickBullets(fighter, item, answer);
        case ItemType::bomb:
            return PickThrowable(fighter, item, answer);
        case ItemType::armor:
            return PickArmour(fighter, item, answer);
        case ItemType::blood:
            return PickHealing(fighter, item, answer);
        default:
            return false;
    }
}

bool BattleRoom::PickWeapon(RoomFighter& fighter, const BattleMsg::ItemRecord& item, uint8_t slot,
                            BattleMsg::PickItemRes& answer) {
    // A request for slot 0 lands in slot 1 and one beyond the pack in the last weapon slot, so the
    // starting weapon is never exchanged here.
    answer.slot = std::clamp(slot, kFirstPickedSlot, kLastWeaponSlot);
    answer.exchanged = PutDown(fighter, fighter.weapons[answer.slot], 1);
    fighter.weapons[answer.slot] = item.itemId;
    // The gun's state starts afresh with the new weapon, so nothing carries over from the one that
    // held the slot.
    fighter.guns[answer.slot] = {0, NowMs()};
    answer.count = 1;
    return true;
}

bool BattleRoom::PickBullets(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer) {
    // A bullet type not carried yet gets an entry of 0 here.
    int16_t& stack = fighter.bullets[item.itemId];
    // Takes what the hand still has room for. With a handMax of 60, 50 in hand and 30 on the
    // ground, 10 are taken and 20 go back down as a new item with its own scene id. A full hand
    // gives 0 and refuses.
    const int take = std::min<int>(item.count, context_.tables.Data().GetBulletById(item.itemId).handMax - stack);
    if (take <= 0) return false;
    stack = Clamp16(stack + take);
    // The answer carries the new total in hand, not the amount taken.
    answer.count = stack;
    answer.exchanged = PutDown(fighter, item.itemId, Clamp16(item.count - take));
    return true;
}

bool BattleRoom::PickThrowable(RoomFighter& fighter, const BattleMsg::ItemRecord& item,
                               BattleMsg::PickItemRes& answer) {
    const int handMax = context_.tables.Data().GetBombById(item.itemId).handMax;
    // The same kind adds to the stack; another kind replaces it, and the old stack goes to the
    // ground whole. Only a full stack of the same kind refuses the pick.
    const bool same = fighter.throwableId == item.itemId;
    if (same && fighter.throwableCount >= handMax) return false;
    if (!same && fighter.throwableCount > 0)
        answer.exchanged = PutDown(fighter, fighter.throwableId, fighter.throwableCount);
    const int before = same ? fighter.throwableCount : 0;
    fighter.throwableId = item.itemId;
    // An item with a count of 0 still gives one. The sum stops at handMax: 2 in hand and 3 picked
    // with a handMax of 4 make 4.
    fighter.throwableCount = Clamp16(std::min(before + std::max<int>(item.count, 1), handMax));
    answer.count = fighter.throwableCount;
    return true;
}

// An armour item's count is its armour points. The worn piece is always exchanged, even for a
// weaker one, and goes down with the points it has left; a piece at 0 leaves nothing.
bool BattleRoom::PickArmour(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer) {
    if (fighter.armorId >= 0 && fighter.armor > 0)
        answer.exchanged = PutDown(fighter, fighter.armorId, Clamp16(fighter.armor));
    fighter.armorId = item.itemId;
    fighter.armor = item.count;
    answer.count = item.count;
    return true;
}

bool BattleRoom::PickHealing(RoomFighter& fighter, const BattleMsg::ItemRecord& item, BattleMsg::PickItemRes& answer) {
    if (fighter.blood >= RoomFighter::kBloodMax) return false;
    // The stock is capped at kBloodMax and the item is used up whole, so a nearly full fighter
    // gains only the difference.
    fighter.blood = std::min(fighter.blood + item.count, RoomFighter::kBloodMax);
    answer.count = Clamp16(fighter.blood);
    return true;
}

// Gathers what is left first, then empties the pack, then puts the items down at the victim's
// position. Kill calls this while it builds the death message, which carries the returned records.
std::vector<BattleMsg::DropRecord> BattleRoom::DeathDrops(RoomFighter& victim) {
    std::vector<std::pair<int16_t, int16_t>> left;
    if (victim.kind == RoomFighter::Kind::boss) {
        for (const auto& drop : context_.tables.BossDrops(victim.charId, context_.random))
            left.emplace_back(static_cast<int16_t>(drop.itemId), Clamp16(drop.count));
    } else {
        // Starts at slot 1: the starting weapon is not left behind.
        for (int slot = kFirstPickedSlot; slot < RoomFighter::kWeaponSlots; ++slot) {
            left.emplace_back(victim.weapons[slot], 1);
            victim.weapons[slot] = RoomFighter::kNone;
        }
        // The bullets and the armour have to be read before the lines below clear them.
        for (const auto& [bulletId, count] : victim.bullets) left.emplace_back(bulletId, count);
        if (victim.armorId >= 0) left.emplace_back(victim.armorId, Clamp16(victim.armor));
        victim.bullets.clear();
        victim.throwableId = RoomFighter::kNone;
        victim.throwableCount = 0;
        victim.armorId = RoomFighter::kNone;
        victim.armor = 0;
        victim.activeSlot = 0;
    }
    victim.blood = 0;
    victim.healing = false;
    std::vector<BattleMsg::DropRecord> drops;
    for (const auto& [itemId, count] : left) {
        // Empty weapon slots, bullet stacks at 0 and spent armour are in the list too; PutDown
        // turns them away, so they get no record.
        if (const auto put = PutDown(victim, itemId, count)) drops.push_back({put->sceneId, itemId, count});
    }
    return drops;
}

void BattleRoom::OnGiveMeADrink(RoomFighter& sender) {
    BattleMsg::GiveMeADrinkRes answer{sender.netId, {}, sender.x, sender.z};
    // The scene ids are sent in the order of kDrink, and each item is marked as dropped, which
    // gives it the longer reach.
    for (size_t k = 0; k < kDrink.size(); ++k)
        answer.sceneIds[k] = AddItem(kDrink[k].first, kDrink[k].second, sender.x, sender.z, true);
    SendAll(answer);
}

// A fighter who is not between two lives gets an empty list. Offers already taken stay in it,
// because a purchase names its goods by their index in offers.
void BattleRoom::OnGetGoods(RoomFighter& sender) {
    std::vector<BattlefieldStoreGoods> goods;
    if (sender.life == RoomFighter::Life::dead && sender.nextLife) {
        for (const TAVO_Data::LifeBuyInfo& offer : sender.offers) {
            goods.push_back({offer.item.ItemID, offer.item.ItemNum, offer.item.ChildID, offer.item.ChildCount,
                             static_cast<int16_t>(offer.id >= kFirstHighOffer ? 1 : 0), offer.price});
        }
    }
    SendTo(sender, EncodeFrame(BattleMsg::GetBattlefieldGoodsRes{BattlefieldStore::WriteGoods(goods)}));
}

// A purchase goes through whole or not at all: one index out of range or already taken refuses the
// entire request. Refusals go to the sender alone, who may be acting for another fighter; a
// success goes to everyone. An empty request passes as "ok" with no items.
void BattleRoom::OnBuyGoods(int32_t sender, const BattleMsg::BuyBattlefieldGoodsReq& request) {
    RoomFighter* buyer = ActingFor(sender, request.buyer);
    if (!buyer) return;
    BuyResult result{buyer->netId, "ok", {}};
    const bool between = buyer->life == RoomFighter::Life::dead && buyer->nextLife;
    const auto offered = [&](int32_t index) {
        return index >= 0 && index < static_cast<int32_t>(buyer->offers.size()) &&
               !buyer->offerTaken[static_cast<size_t>(index)];
    };
    if (!between)
        result.Error = "not_between_lives";
    else if (!std::all_of(request.goods.begin(), request.goods.end(), offered))
        result.Error = "not_offered";
    if (result.Error != "ok") {
        SendTo(fighters_.at(sender),
               EncodeFrame(BattleMsg::BuyBattlefieldGoodsRes{BattlefieldStore::WriteBuyResult(result)}));
        return;
    }
    int16_t entry = 0;
    for (const int32_t index : request.goods) {
        buyer->offerTaken[static_cast<size_t>(index)] = true;
        const TAVO_Data::SceneItemOne& item = buyer->offers[static_cast<size_t>(index)].item;
        uint8_t slot = 0;
        // The first weapon bought in this death gets slot 1, the next slot 2, and later ones stay
        // at the last slot. Goods that are not weapons carry slot 0.
        if (KindOf(item.ItemID) == ItemType::weapon)
            slot = static_cast<uint8_t>(std::min<int>(kFirstPickedSlot + buyer->boughtWeapons++, kLastWeaponSlot));
        result.items[entry++] = {item.ItemID, slot, item.ItemNum};
        if (item.ChildID >= 0) result.items[entry++] = {item.ChildID, 0, item.ChildCount};
    }
    // The goods are only noted here, since Respawn resets the pack before it gives them out.
    for (const auto& [key, goods] : result.items) buyer->bought.push_back(goods);
    SendAll(BattleMsg::BuyBattlefieldGoodsRes{BattlefieldStore::WriteBuyResult(result)});
}
