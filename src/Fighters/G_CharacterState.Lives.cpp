/*
 * Takes a fighter from death to its next life and keeps its hit points and armour.
 * Net_State_ToDead records the kill and sets charHaveNext, and after a pause NextLifeDelay leads
 * either to buying or to the end. Purchases gather in list_buyed, the fighter moves from buy to
 * setPos, and Net_LifeAgain puts the goods in its pack and creates the next character. In a local
 * battle these steps call each other directly; in a network one LifeBuy_Buy and SetToLifeAgain
 * only send a request, and the server's answer continues the chain. Steps that follow a wait test
 * State again, since it may have changed meanwhile.
 */
#include "Fighters/G_CharacterState.h"

#include "Data/Address/Data_Address.h"
#include "Data/Match/Data_Game.h"
#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Template.h"
#include "Engine/Navigation/NavAgent.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "Fighters/Companions/G_CharHomeSkill.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Blood.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_PlayerCtrl.h"
#include "Net/Wire/BattlefieldStore.h"
#include "UI/Hud/Panel_LifeBuy.h"
#include "UI/Hud/Panel_MyDeadShow.h"
#include "UI/Hud/UI_Level.h"

using namespace TAVO_Data;

namespace {

constexpr const char* kPoisonKillerName = "毒雾";
constexpr const char* kDeadEffect = "efx_player_dead";
constexpr const char* kTombstone = "Player/PlayerRep";
constexpr Vector3 kDeadEffectLift{0, 1, 0};
constexpr float kNextLifeSeconds = 2;
constexpr float kBotRespawnMin = 2.5f;
constexpr float kBotRespawnMax = 5;
/// A bot taken over while it waited for its next life asks for it this long after.
constexpr float kTakeOverRespawnSeconds = 5;
/// A fighter may come back as its second and third team character.
constexpr int kLastGrantingIndex = 1;
/// The fog counts as small from its second-last stage.
constexpr int kMiniFogStages = 2;
constexpr int kTeamSlots = 3;
constexpr int kHomeLevelMax = 4;
// Bought weapons fill the slots from 1 upwards, so slot 0 is not used for them.
constexpr int kFirstBoughtSlot = 1;
constexpr int kLastWeaponSlot = 2;

}  // namespace

// Death

void G_CharacterState::Net_State_ToDead(Ref<G_CharacterState> otherState, int weaponId, bool haveNextChar) {
    // Once the match is over a death changes nothing: no kill entry, no state change and no next
    // life.
    if (mLvMgr->IsOver) return;
    const BeKillInfo info = MakeKillInfo(otherState.Get(), weaponId);
    list_beKill.push_back(info);
    const Ref<UI_Level> ui = mLvMgr->UILevel();
    if (ui) ui->Player_KillAdd(info.killerName, PlayerName, info.killSpr);
    if (Identity == NetIdentity::owner) ShowKillerPanel(info);
    // Bosses and wild creatures have no team to come back with.
    charHaveNext = haveNextChar && !mLvMgr->isEndVS && CharId < kBossCharId;
    // Uses CharIndex while it still names the character that died; the next line moves it to the
    // following team slot, which SetToLifeAgain reads.
    if (Identity == NetIdentity::owner && ui) ui->MyInfo_KillChar(CharIndex);
    CharIndex += 1;
    Data_Address::CreateObj(kDeadEffect, Owner().Position() + kDeadEffectLift, Quaternion(), {});
    // The tombstone marks a fighter's final death, so it is left only when no life follows, and
    // not for ids from kBossCharId up.
    if (CharId >= 0 && CharId < kBossCharId && !charHaveNext) LeaveTombstone();
    State_Chance(CharState::dead);
    RestartRoutine("NextLifeDelay", NextLifeDelay());
}

G_CharacterState::BeKillInfo G_CharacterState::MakeKillInfo(const G_CharacterState* killer, int weaponId) const {
    const Data_UI& ui = Data_UI::Instance();
    BeKillInfo info;
    info.myCharId = CharId;
    if (!killer) {
        info.killerName = kPoisonKillerName;
        // ShowKillerPanel recognises a death without a killer by this negative id and then shows
        // the kill sprite instead of a portrait.
        info.killerCharId = -1;
        info.killSpr = ui.spr_poisonKill;
        return info;
    }
    info.killerName = killer->PlayerName;
    info.killerCharId = killer->CharId;
    switch (Data_Asset::GetItemTypeByID(weaponId)) {
        case ItemType::bomb:
            info.killSpr = ui.spr_bombKill;
            break;
        case ItemType::weapon:
            info.killSpr = ui.GetUIWeaponKillSpr(Data_Asset::Instance().GetWeaponById(weaponId).type);
            break;
        default:
            // An id that is neither a bomb nor a weapon is shown as a knife kill.
            info.killSpr = ui.GetUIWeaponKillSpr(WeaponType::knife);
            break;
    }
    return info;
}

void G_CharacterState::ShowKillerPanel(const BeKillInfo& info) {
    const Ref<UI_Level> ui = mLvMgr->UILevel();
    if (!ui || !ui->panelMyDeadShow) return;
    if (info.killerCharId <= -1) {
        ui->panelMyDeadShow->PanelShow(info.killSpr, info.killerName);
        return;
    }
    const Data_Asset& tables = Data_Asset::Instance();
    // Fighters and bosses are kept in separate tables, and kBossCharId divides their ids.
    const std::string portrait = info.killerCharId < kBossCharId ? tables.GetCharById(info.killerCharId).icon
                                                                 : tables.GetBossById(info.killerCharId).icon;
    // The portrait may arrive after this call has ended, so the callback holds its own copy of the
    // name and looks the HUD up again.
    const std::string name = info.killerName;
    Data_Address::CreateSprite(portrait, {this, [this, name](const std::string&, std::shared_ptr<Sprite> sprite) {
                                              if (!sprite) return;
                                              const Ref<UI_Level> hud = mLvMgr->UILevel();
                                              if (hud && hud->panelMyDeadShow)
                                                  hud->panelMyDeadShow->PanelShow(sprite, name);
                                          }});
}

void G_CharacterState::LeaveTombstone() {
    if (const auto tombstone = Assets::LoadNow<Template>(kTombstone)) {
        tombstone->Instantiate(Owner().Position(), Quaternion());
    }
}

Routine G_CharacterState::NextLifeDelay() {
    co_await Seconds(kNextLifeSeconds);
    // A respawn that came while lying dead has already used the life: the fighter stays in the battle.
    if (State != CharState::dead) co_return;
    if (charHaveNext) {
        State_ToLifeBuy();
    } else {
        State_Chance(CharState::over);
    }
}

// With index 0 or 1 another character can follow; with index 2 the team is used up. A small fog
// ends respawning for everyone, whatever lives are left.
bool G_CharacterState::HaveNextChar(int charIndex) const {
    return mLvMgr->scene == G_LevelMgr::SceneType::game && charIndex <= kLastGrantingIndex && !FogIsMini() &&
           CharId < kBossCharId;
}

bool G_CharacterState::FogIsMini() const {
    const Ref<G_PoisonFogCtrl> fog = mLvMgr->RelatePoisionFogCtrl;
    // With 6 stages the fog counts as small once CurrentShrink reaches 4. Without a fog controller
    // it doesn't.
    return fog && fog->CurrentShrink >= fog->nShrink - kMiniFogStages;
}

// Buying for the next life

void G_CharacterState::State_ToLifeBuy() {
    // Both are reset for each death, because the owner's purchases add to them one at a time.
    weaponIndex = kFirstBoughtSlot;
    list_buyed.clear();
    // A local battle draws its own offers and opens the purchase at once. A network owner enters
    // the buy state only when the server's offers arrive, and a remote fighter does nothing here.
    if (!mLvMgr->IsNet()) {
        list_lifeBuy = Data_Asset::Instance().LifeBuy_ResultInfo();
        Net_SetLifeBuy();
    } else if (Identity == NetIdentity::ai) {
        // The server resolves a network bot's purchase by the offer's index.
        Net_SetLifeBuy();
    } else if (Identity == NetIdentity::owner && netPlayer) {
        netPlayer->GetBattlefieldStoreGoods({this, [this](const std::vector<BattlefieldStoreGoods>& goods) {
                                                 // The answer may come after the life was given up or granted some
                                                 // other way.
                                                 if (State != CharState::dead) return;
                                                 LifeBuy_NetToLocal(goods);
                                                 Net_SetLifeBuy();
                                             }});
    }
}

// The offers keep the server's order, because a purchase is sent back as a position in this list.
// The id isn't used for that and stays 0.
void G_CharacterState::LifeBuy_NetToLocal(const std::vector<BattlefieldStoreGoods>& goods) {
    list_lifeBuy.clear();
    for (const BattlefieldStoreGoods& offer : goods) {
        LifeBuyInfo info;
        info.id = 0;
        info.price = offer.Price;
        info.item = SceneItemOne{offer.ID, offer.Num, offer.ChildID, offer.ChildNum};
        list_lifeBuy.push_back(info);
    }
}

void G_CharacterState::Net_SetLifeBuy() {
    // Has to come before the bot's purchase: locally that leads straight to State_ToSetPos, which
    // does nothing unless the state is already buy.
    State_Chance(CharState::buy);
    if (Identity == NetIdentity::ai) {
        LifeBuy_Buy(0);
    } else if (Identity == NetIdentity::owner) {
        const Ref<UI_Level> ui = mLvMgr->UILevel();
        if (ui && ui->panelLifeBuy) ui->panelLifeBuy->PanelShow(list_lifeBuy);
    }
}

void G_CharacterState::LifeBuy_Buy(int index) {
    if (mLvMgr->IsNet()) {
        // The server grants the purchase; its answer reaches Net_LifeBuyOK through the level manager.
        const bool speaks = Identity == NetIdentity::owner || Identity == NetIdentity::ai;
        if (speaks && netPlayer) netPlayer->BuyBattlefieldStoreGoods({index});
        return;
    }
    // Each entry holds the item id, the count and the weapon slot, or -1 where no slot applies.
    // Two weapons bought in one life get slots 1 and 2, and Pick_LifeBuy limits any further ones
    // to slot 2.
    std::vector<Vector3Int> bought;
    auto buyOne = [&](const LifeBuyInfo& offer) {
        const SceneItemOne& item = offer.item;
        const bool weapon = Data_Asset::GetItemTypeByID(item.ItemID) == ItemType::weapon;
        bought.emplace_back(item.ItemID, item.ItemNum, weapon ? weaponIndex++ : -1);
        // An offer can bring a second item along; a negative ChildID means there is none.
        if (item.ChildID >= 0) bought.emplace_back(item.ChildID, item.ChildCount, -1);
    };
    if (Identity == NetIdentity::ai) {
        // A local bot takes all the offers and ignores the index, while the owner gets just the
        // one chosen.
        for (const LifeBuyInfo& offer : list_lifeBuy) buyOne(offer);
    } else if (Identity == NetIdentity::owner) {
        if (index < 0 || index >= static_cast<int>(list_lifeBuy.size())) return;
        buyOne(list_lifeBuy[index]);
    } else {
        return;
    }
    Net_LifeBuyOK(std::move(bought));
}

void G_CharacterState::Net_LifeBuyOK(std::vector<Vector3Int> buyInfo) {
    if (Identity == NetIdentity::ai) {
        // A bot buys once per life, so its list is replaced, whereas the owner's grows with each
        // purchase. The bot's goods are added after the state change, which works because
        // LifeAgainDelay waits before the respawn picks them up.
        list_buyed.clear();
        State_ToSetPos();
    }
    list_buyed.insert(list_buyed.end(), buyInfo.begin(), buyInfo.end());
}

void G_CharacterState::State_ToSetPos() {
    // Keeps a late or repeated call from pulling a fighter out of another state and starting the
    // respawn again.
    if (State != CharState::buy) return;
    State_Chance(CharState::setPos);
    if (Identity != NetIdentity::ai) return;
    // The bot walks off to a point nearby while it waits to come back.
    if (mAICtrl) mAICtrl->OnReborn();
    RestartRoutine("LifeAgainDelay", LifeAgainDelay());
}

Routine G_CharacterState::LifeAgainDelay() {
    co_await Seconds(Random::Range(kBotRespawnMin, kBotRespawnMax));
    SetToLifeAgain();
}

// Respawn

void G_CharacterState::SetToLifeAgain() {
    if (!IsInit) return;
    if (mLvMgr->IsNet()) {
        // The server grants the respawn; its answer reaches Net_LifeAgain through the level manager.
        if (Net_CanSendData() && netPlayer) netPlayer->SendLifeAgain();
        return;
    }
    int charId = 0;
    int homeLevel = 0;
    if (Identity == NetIdentity::owner) {
        // CharIndex was already raised by the death, so it names the next team slot: after the
        // first death it is 1. The clamp keeps it within the three slots.
        charId = Data_Player::Instance().Char_GetUse()[Clamp(CharIndex, 0, kTeamSlots - 1)];
        // Replaced before the home level is read, so that the level belongs to the character that
        // really appears.
        if (charId < 0) charId = FirstTeamCharacter();
        homeLevel = Data_Player::Instance().CharHome_GetByCharId(charId).y;
    } else if (Identity == NetIdentity::ai) {
        const PlayerInfo bot = Data_Game::Instance().AI_GetPlayerInfoOne(false);
        charId = bot.charId;
        homeLevel = bot.homeLevel;
    } else {
        // Remote fighters and bosses don't start their own respawn here.
        return;
    }
    Net_LifeAgain(charId, homeLevel);
}

// Take-over from a host that left

void G_CharacterState::RemoteToAI() {
    // The role isn't passed in but follows from the character id. Only a bot is given a respawn
    // timer below, as bosses have no further life.
    Identity = CharId >= kBossCharId ? NetIdentity::boss : NetIdentity::ai;
    const bool waiting = State == CharState::dead || State == CharState::buy || State == CharState::setPos;
    if (Identity == NetIdentity::ai && waiting) RestartRoutine("ToLifeDelay", ToLifeDelay());
    if (!mAICtrl) mAICtrl = GetComponent<G_AI_CharacterCtrl>();
    if (!mAICtrl) return;
    mAICtrl->SetEnabled(true);
    // The plane and the parachute hand the agent over when the fighter lands.
    if (CurrentNavAgent && !IsFlyState() && State != CharState::over) {
        CurrentNavAgent->SetEnabled(true);
        CurrentNavAgent->Resume();
    }
}

Routine G_CharacterState::ToLifeDelay() {
    co_await Seconds(kTakeOverRespawnSeconds);
    // Tested again after the wait, so a fighter that came back in the meantime doesn't ask for
    // another life.
    const bool waiting = State == CharState::dead || State == CharState::buy || State == CharState::setPos;
    if (waiting && mLvMgr->IsNet()) SetToLifeAgain();
}

int G_CharacterState::FirstTeamCharacter() {
    return Data_Asset::Instance().GetCharByIndex(0).id;
}

void G_CharacterState::Net_LifeAgain(int charId, int homeLevel) {
    // An answer for a fighter whose last death granted no further life is ignored.
    if (!charHaveNext) return;
    // An empty team slot comes back as the character table's first row.
    CharId = charId >= 0 ? charId : FirstTeamCharacter();
    // Limits a home level from the server or the player's data to 0 to 4.
    HomeLevel = Clamp(homeLevel, 0, kHomeLevelMax);
    Pick_LifeBuy();
    Char_CreateNext(false, false, CharState::battle);
    charNeedDrop = 0;
}

void G_CharacterState::Pick_LifeBuy() {
    G_LevelItem& items = *mLvMgr->Item();
    for (const Vector3Int& entry : list_buyed) {
        const ItemType kind = Data_Asset::GetItemTypeByID(entry.x);
        const bool known = kind == ItemType::weapon || kind == ItemType::bullet || kind == ItemType::bomb ||
                           kind == ItemType::armor || kind == ItemType::blood;
        // Kinds that the pack can't take here are skipped before an object is created for them.
        if (!known) continue;
        // A weapon entry makes one weapon whatever its count says; for the other kinds the count
        // is the amount in the pickup.
        const int count = kind == ItemType::weapon ? 1 : entry.y;
        const Ref<B_Item> item = items.CreateLevelItem(kind, -1, entry.x, count);
        if (!item) continue;
        item->Owner().SetPosition(Owner().Position());
        item->TrayDestory();
        switch (kind) {
            case ItemType::weapon:
                mPack->Pick_Weapon(item.As<G_Item_Weapon>(), Clamp(entry.z, 0, kLastWeaponSlot));
                break;
            case ItemType::bullet:
                mPack->Pick_Bullet(item.As<G_Item_Bullet>());
                break;
            case ItemType::bomb:
                mPack->Pick_Bomb(item.As<G_Item_Bomb>());
                break;
            case ItemType::armor:
                mPack->Pick_Armor(item.As<G_Item_Armor>());
                break;
            // Only blood can reach this case, since the other known kinds are handled above. A
            // kind added to the test for known needs its own case here, or it would be picked up
            // as blood.
            default:
                mPack->Pick_Blood(item.As<G_Item_Blood>());
                break;
        }
    }
    // The next life starts with slot 0 active, even though bought weapons lie in the slots after
    // it.
    mPack->Net_SetWeaponActive(0);
}

// Hit points and armour

void G_CharacterState::SetHP(int hp) {
    // Changes outside the battle are dropped, so a hit landing after the death can't alter the hit
    // points of a fighter waiting for its next life.
    if (State != CharState::battle) return;
    // Only a loss counts as fighting; healing or an equal value doesn't call it.
    if (hp < HP) mHomeSkill->Home6_ToFight();
    HP = Clamp(hp, 0, HPMax);
    UpdateHPShow();
}

void G_CharacterState::UpdateHP(int hpAdd) {
    if (State != CharState::battle) return;
    if (hpAdd < 0) mHomeSkill->Home6_ToFight();
    // With 90 of 100, adding 25 gives 100; with 10, taking 30 gives 0. Reaching zero here doesn't
    // start a death, which is left to the caller.
    HP = Clamp(HP + hpAdd, 0, HPMax);
    UpdateHPShow();
}

void G_CharacterState::SetArmor(int armor) {
    if (armor < Armor) mHomeSkill->Home6_ToFight();
    // Armour has a floor of zero but no upper limit here and, unlike hit points, can be set in any
    // state.
    Armor = std::max(0, armor);
    UpdateArmorShow();
}

void G_CharacterState::UpdateArmor(int aAdd) {
    if (aAdd < 0) mHomeSkill->Home6_ToFight();
    Armor = std::max(0, Armor + aAdd);
    UpdateArmorShow();
}

void G_CharacterState::Net_CheakHP() {
    // Only the owner asks, so a kill by a bot sends nothing from here.
    if (mLvMgr->IsNet() && Identity == NetIdentity::owner && netPlayer) netPlayer->CheckHp();
}

void G_CharacterState::SetHpDownByFog(int hpDown) {
    if (State != CharState::battle) return;
    mHomeSkill->Home6_ToFight();
    // A negative amount counts as zero, so the fog can't heal.
    HP = Clamp(HP - std::max(0, hpDown), 0, HPMax);
    // A network battle leaves the death to the server.
    if (HP <= 0 && !mLvMgr->IsNet()) Net_State_ToDead({}, 0, HaveNextChar(CharIndex));
    // Drawn directly, after a possible death too, because SetHP and UpdateHP would return early
    // once the state is no longer battle.
    UpdateHPShow();
}
