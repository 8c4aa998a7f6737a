/*
 * Kills fighters, mostly with the fog, and checks whether each death grants another life, what the
 * death records and what the next life starts with. A granted life runs through dead, buy, setPos
 * and back to battle, while a death without one ends in over. The fixture supplies the fog and the
 * fog death; the tests then step past the time of lying dead before they look at the outcome.
 * CharIndex ties the tests together: it is the team slot in play, each death moves it on by one,
 * and slots 0 and 1 can still be followed by another.
 */
#include "FighterArena.h"

#include "Data/Player/Data_Player.h"
#include "Data/Settings/Data_UI.h"
#include "Data/Tables/Data_Asset.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Armor.h"
#include "Level/Items/G_Item_Weapon.h"

namespace {

// Seconds to step after a death; by then the fighter has left dead for buy or over.
constexpr float kLieDead = 2.1f;
// With ten stages, 7 shrinks still leave room for another life and 8 do not, so the cases below
// sit on both sides of the limit.
constexpr int kFogStages = 10;

class LivesTest : public FighterArena {
protected:
    /// The level's fog, `shrinks` stages in.
    void AddFog(int shrinks) {
        // The fog's fields are set after one frame has run, so nothing the component does in that
        // frame can overwrite them.
        const Ref<G_PoisonFogCtrl> fog =
            Spawn(R"({"name": "Fog", "components": {"G_PoisonFogCtrl": {}}})")->GetComponent<G_PoisonFogCtrl>();
        Step();
        fog->nShrink = kFogStages;
        fog->CurrentShrink = shrinks;
        level->RelatePoisionFogCtrl = fog;
    }

    /// Kills the fighter with the fog, as its team character `charIndex`.
    void FogKill(const Ref<G_CharacterState>& fighter, int charIndex) {
        // The slot must be set before the damage, because the death itself reads it to decide
        // about the next life and then advances it.
        fighter->CharIndex = charIndex;
        // Damage equal to all hit points kills even through armour: a later test gives the fighter
        // 40 armour first and still expects the death.
        fighter->SetHpDownByFog(fighter->HP);
    }
};

struct LifeCase {
    const char* what;
    bool battle;
    // The team slot that dies, counted from 0.
    int charIndex;
    int fogShrinks;
    bool endVS;
    // Whether a life is expected, and so whether the fighter ends in buy or in over.
    bool comesBack;
};

TEST_F(LivesTest, ADeathGrantsALifeOnlyInTheBattleForTheFirstTwoCharactersBeforeTheFogIsSmall) {
    const LifeCase cases[] = {
        {"first character", true, 0, 0, false, true},  {"second character", true, 1, 7, false, true},
        {"third character", true, 2, 0, false, false}, {"the fog's second-last stage", true, 0, 8, false, false},
        {"the end phase", true, 0, 0, true, false},    {"outside the battle", false, 0, 0, false, false},
    };
    AddFog(0);
    for (const LifeCase& c : cases) {
        // The level is shared by all rounds. Without this reset the case outside the battle would
        // inherit the battle from the round before it.
        level->scene = G_LevelMgr::SceneType::learn;
        const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
        if (c.battle) AsBattle();
        level->RelatePoisionFogCtrl->CurrentShrink = c.fogShrinks;
        level->isEndVS = c.endVS;
        FogKill(owner, c.charIndex);
        EXPECT_EQ(owner->charHaveNext, c.comesBack) << c.what;
        // The slot advances whether or not a life follows, so a refused first character also ends
        // at 1.
        EXPECT_EQ(owner->CharIndex, c.charIndex + 1) << c.what;
        StepSeconds(kLieDead);
        EXPECT_EQ(owner->GetState(), c.comesBack ? CharState::buy : CharState::over) << c.what;
        // The next round places a fighter under the same net id 0, so the old one is destroyed and
        // a frame runs first.
        owner->Owner().Destroy();
        Step();
    }
}

// The yard is not turned into a battle here: the death is recorded outside it too. No character
// did the killing, which the id -1 stands for.
TEST_F(LivesTest, AFogDeathRecordsThePoisonAsKiller) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    FogKill(owner, 0);
    ASSERT_EQ(owner->list_beKill.size(), 1u);
    EXPECT_EQ(owner->list_beKill[0].killerName, "毒雾");
    EXPECT_EQ(owner->list_beKill[0].killerCharId, -1);
    EXPECT_EQ(owner->GetState(), CharState::dead);
}

TEST_F(LivesTest, TheKillIconTellsTheKindOfTheKillingWeapon) {
    const TAVO_Data::Data_UI& ui = TAVO_Data::Data_UI::Instance();
    using TAVO_Data::WeaponType;
    struct Case {
        int weaponId;
        std::shared_ptr<Sprite> icon;
    };
    const Case cases[] = {
        {3000, ui.spr_bombKill},                           // a grenade
        {1001, ui.GetUIWeaponKillSpr(WeaponType::rifle)},  // a gun
        {1004, ui.GetUIWeaponKillSpr(WeaponType::rpg)},    // a rocket's blast
        {2001, ui.GetUIWeaponKillSpr(WeaponType::knife)},  // neither weapon nor throwable
        {0, ui.GetUIWeaponKillSpr(WeaponType::knife)},
    };
    // Two icons that failed to load would both be null and compare equal, so the cases prove
    // something only once the icons are known to exist and to differ.
    ASSERT_TRUE(ui.spr_bombKill && ui.GetUIWeaponKillSpr(WeaponType::knife));
    ASSERT_NE(ui.spr_bombKill, ui.GetUIWeaponKillSpr(WeaponType::rifle));
    ASSERT_NE(ui.GetUIWeaponKillSpr(WeaponType::knife), ui.GetUIWeaponKillSpr(WeaponType::rifle));
    const Ref<G_CharacterState> killer = Place(NetIdentity::ai, 1, {3, 0, 0}, 10);
    for (const Case& c : cases) {
        const Ref<G_CharacterState> victim = Place(NetIdentity::ai, 2, {0, 0, 0});
        // The death is delivered directly with a weapon id, so the killer needs neither to hold
        // nor to fire that weapon.
        victim->Net_State_ToDead(killer, c.weaponId, false);
        ASSERT_EQ(victim->list_beKill.size(), 1u);
        const G_CharacterState::BeKillInfo& death = victim->list_beKill[0];
        EXPECT_EQ(death.killSpr, c.icon) << c.weaponId;
        EXPECT_EQ(death.killerName, killer->PlayerName);
        EXPECT_EQ(death.killerCharId, 10);
        victim->Owner().Destroy();
        Step();
    }
}

TEST_F(LivesTest, TheOwnerComesBackAsTheNextTeamCharacter) {
    // The team for this test: character 0, then character 10, then an empty slot marked -1.
    TAVO_Data::Data_Player::Instance().char_use = {0, 10, -1};
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    AsBattle();
    // The first death moves from slot 0 to slot 1, which holds 10; the second moves to slot 2,
    // which holds -1 and falls back to the table.
    for (int next : {10, TAVO_Data::Data_Asset::Instance().GetCharByIndex(0).id}) {
        owner->SetArmor(40);
        // Passing the fighter's own slot back keeps the progress made by earlier deaths.
        FogKill(owner, owner->CharIndex);
        StepSeconds(kLieDead);
        ASSERT_EQ(owner->GetState(), CharState::buy);
        owner->State_ToSetPos();
        ASSERT_EQ(owner->GetState(), CharState::setPos);
        owner->SetToLifeAgain();
        EXPECT_EQ(owner->GetState(), CharState::battle);
        EXPECT_EQ(owner->CharId, next);  // an empty slot gives the table's first character
        EXPECT_EQ(owner->HP, owner->HPMax);
        EXPECT_EQ(owner->Armor, 0);
        EXPECT_EQ(owner->charNeedDrop, 0);
    }
    // This death happens in slot 2, the last one, so no purchase is offered.
    FogKill(owner, owner->CharIndex);
    StepSeconds(kLieDead);
    EXPECT_EQ(owner->GetState(), CharState::over);
}

TEST_F(LivesTest, ARespawnWithoutAGrantedLifeChangesNothing) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    // Below the maximum on purpose: a respawn that wrongly went through would refill it and show.
    owner->SetHP(400);
    owner->Net_LifeAgain(10, 3);
    EXPECT_EQ(owner->CharId, 0);
    EXPECT_EQ(owner->HP, 400);
    EXPECT_EQ(owner->GetState(), CharState::battle);
    // A death in the third slot grants nothing, so the second request meets a fighter that is out
    // for good.
    FogKill(owner, 2);
    StepSeconds(kLieDead);
    owner->Net_LifeAgain(10, 3);
    EXPECT_EQ(owner->GetState(), CharState::over);
    EXPECT_EQ(owner->CharId, 0);
}

TEST_F(LivesTest, WhatWasBoughtComesWithTheNextCharacter) {
    constexpr int kPistol = 1000;
    constexpr int kRifle = 1001;
    constexpr int kShotgun = 1003;
    constexpr int kArmour = 4000;
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    AsBattle();
    WaitReady(owner);
    FogKill(owner, 0);
    StepSeconds(kLieDead);
    ASSERT_EQ(owner->GetState(), CharState::buy);
    // Three weapons bought in this order: the first takes slot 1, the later ones slot 2.
    owner->Net_LifeBuyOK({{kPistol, 1, 1}, {kRifle, 1, 2}, {kShotgun, 1, 3}, {kArmour, 1, -1}});
    // The purchases are checked after the return to battle, since they belong to the next life and
    // not to the dead fighter.
    owner->State_ToSetPos();
    owner->SetToLifeAgain();
    ASSERT_EQ(owner->GetState(), CharState::battle);
    const auto weapons = owner->mPack->GetWeaponAll();
    ASSERT_TRUE(weapons.count(1) && weapons.at(1));
    ASSERT_TRUE(weapons.count(2) && weapons.at(2));
    // The pistol keeps slot 1. The rifle goes to slot 2 and the shotgun, bought last, replaces it
    // there.
    EXPECT_EQ(weapons.at(1)->weapon.item.id, kPistol);
    EXPECT_EQ(weapons.at(2)->weapon.item.id, kShotgun);
    EXPECT_EQ(owner->HP, owner->HPMax);
    ASSERT_TRUE(owner->mPack->armor);
    EXPECT_GT(owner->Armor, 0);  // the bought armour outlives the death's 0
    EXPECT_EQ(owner->Armor, owner->mPack->armor->amount);
}

TEST_F(LivesTest, ARespawnWhileStillLyingDeadKeepsTheFighterInTheBattle) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    AsBattle();
    FogKill(owner, 0);
    ASSERT_EQ(owner->GetState(), CharState::dead);
    owner->Net_LifeAgain(10, 0);  // a forced respawn, before the life-buy offers come up
    ASSERT_EQ(owner->GetState(), CharState::battle);
    // The time of lying dead runs out only now. Whatever the death had scheduled must not pull the
    // living fighter into buy.
    StepSeconds(kLieDead);
    EXPECT_EQ(owner->GetState(), CharState::battle);
    EXPECT_EQ(owner->CharId, 10);
}

TEST_F(LivesTest, AnEmptyFirstTeamSlotPlaysAsTheTablesFirstCharacter) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0}, -1);
    EXPECT_EQ(owner->CharId, TAVO_Data::Data_Asset::Instance().GetCharByIndex(0).id);
    EXPECT_EQ(owner->HPMax, 1000);  // a team character's, not a boss's
}

TEST_F(LivesTest, TheFamilyLevelOfARespawnStaysFromZeroToFour) {
    // Each pair holds the level asked for and the level kept: 7 is cut to 4, -2 is raised to 0 and
    // 3 passes unchanged.
    for (const Vector2Int& levels : {Vector2Int(7, 4), Vector2Int(-2, 0), Vector2Int(3, 3)}) {
        const int given = levels.x;
        const int kept = levels.y;
        level->scene = G_LevelMgr::SceneType::learn;
        const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
        AsBattle();
        FogKill(owner, 0);
        owner->Net_LifeAgain(20, given);
        EXPECT_EQ(owner->HomeLevel, kept);
        EXPECT_EQ(owner->CharId, 20);
        owner->Owner().Destroy();
        Step();
    }
}

TEST_F(LivesTest, ABotBuysAndIsBackBetweenTwoAndAHalfAndFiveSecondsAfterChoosingItsPlace) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, 1, {0, 0, 0});
    AsBattle();
    FogKill(bot, 0);
    // Nothing is requested for a bot: it has to leave buy by itself within three seconds, with
    // something bought.
    ASSERT_TRUE(StepUntil([&] { return bot->GetState() == CharState::setPos; }, 3));
    EXPECT_FALSE(bot->list_buyed.empty());
    float placing = 0;
    // Counts the time spent in setPos frame by frame. The limit of 6 ends the loop if the bot
    // never returns, and the state check below then fails.
    while (bot->GetState() == CharState::setPos && placing < 6) {
        Step();
        placing += kFrameSeconds;
    }
    EXPECT_EQ(bot->GetState(), CharState::battle);
    EXPECT_GE(placing, 2.5f);
    // The extra 0.05 allows for time being counted in whole frames.
    EXPECT_LE(placing, 5.05f);
}

TEST_F(LivesTest, HitPointsAndArmourKeepTheirBounds) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    owner->SetArmor(-5);
    EXPECT_EQ(owner->Armor, 0);
    owner->SetHP(5000);
    EXPECT_EQ(owner->HP, owner->HPMax);
    owner->UpdateHP(-300);
    EXPECT_EQ(owner->HP, owner->HPMax - 300);
    FogKill(owner, 0);
    // Setting hit points must not revive the dead: 5000 would be cut to the maximum on a living
    // fighter, but here the value stays 0.
    owner->SetHP(5000);
    EXPECT_EQ(owner->HP, 0);
    owner->SetArmor(30);
    EXPECT_EQ(owner->Armor, 30);  // armour is set in every state
}

}  // namespace
