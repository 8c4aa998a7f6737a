/*
 * Checks what runs on a fighter from frame to frame: fog damage, hiding what is too far away or
 * too high, the display over its head and the roll. Most tests place fighters at chosen distances,
 * step the game and read the result from hit points or from which objects are active. Distance is
 * judged from level->MainPlayerState, so the tests of visibility set it before they step. Fog
 * damage also needs the yard to be a battle and a fog from AddFog.
 */
#include "FighterArena.h"

#include "Engine/Core/Template.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextMesh.h"
#include "Fighters/Companions/G_CharRenderer.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Net/Battle/N_NetworkCtrl.h"

namespace {

constexpr int kFogDamage = 10;

class UpkeepTest : public FighterArena {
protected:
    Ref<G_PoisonFogCtrl> AddFog(float radius) {
        const Ref<G_PoisonFogCtrl> fog =
            Spawn(R"({"name": "Fog", "components": {"G_PoisonFogCtrl": {}}})")->GetComponent<G_PoisonFogCtrl>();
        // One frame runs before the values are set, so the component's own first frame cannot
        // replace them.
        Step();
        fog->nShrink = 3;
        // Two entries for three stages: 10 for stage 0, 20 for stage 1 and for whatever lies
        // beyond the list.
        fog->FogDamge = {kFogDamage, 2 * kFogDamage};
        fog->CurrentShrink = 0;
        fog->FogCenter = Vector3(0);
        fog->CurrentRadius = radius;
        level->RelatePoisionFogCtrl = fog;
        return fog;
    }

    // Reads the text from the display itself, not from PlayerName, since the two differ for a
    // boss.
    const std::string& HeadName(const Ref<G_CharacterState>& fighter) const {
        return fighter->tf_hpShow->Get<TextMesh>("Name").Text();
    }
};

TEST_F(UpkeepTest, TheFogHurtsOncePerSecondOutsideItsCircleAndPausesInside) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, 1, {20, 0, 0});
    AsBattle();
    const Ref<G_PoisonFogCtrl> fog = AddFog(10);
    // The fog hits after one second and after two, and half a second stays on the count.
    StepSeconds(2.5f);
    EXPECT_EQ(bot->HP, bot->HPMax - 2 * kFogDamage);
    fog->CurrentRadius = 30;  // inside: the count stops where it was
    StepSeconds(1);
    EXPECT_EQ(bot->HP, bot->HPMax - 2 * kFogDamage);
    fog->CurrentRadius = 10;
    fog->CurrentShrink = 5;  // past the end of the damage list: its last entry
    // The half second kept from before plus 0.55 s completes one more second. That hit takes 20,
    // which makes 40 in all; a count restarted inside the circle would not have hit yet.
    StepSeconds(0.55f);
    EXPECT_EQ(bot->HP, bot->HPMax - 4 * kFogDamage);
}

TEST_F(UpkeepTest, NoFogDamageOutsideTheBattleOrForABoss) {
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, 1, {20, 0, 0});
    const Ref<G_CharacterState> boss = Place(NetIdentity::boss, 2000, {-20, 0, 0}, 1001);
    // The fog comes before the battle, so the first wait shows that standing outside the circle is
    // not enough.
    AddFog(10);
    StepSeconds(1.5f);
    EXPECT_EQ(bot->HP, bot->HPMax);  // this yard is no battle yet
    AsBattle();
    // The bot at the same distance does lose hit points, which proves that the fog was active
    // while the boss was spared.
    StepSeconds(1.5f);
    EXPECT_EQ(boss->HP, boss->HPMax);
    EXPECT_LT(bot->HP, bot->HPMax);
}

TEST_F(UpkeepTest, FightersFarFromTheLocalPlayerAreNotDrawn) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    level->MainPlayerState = owner;
    // 39 and 41 lie on either side of the distance at which fighters stop being drawn.
    const Ref<G_CharacterState> near = Place(NetIdentity::ai, 1, {39, 0, 0});
    const Ref<G_CharacterState> far = Place(NetIdentity::ai, 2, {41, 0, 0});
    Step();
    EXPECT_TRUE(near->modelShow);
    EXPECT_FALSE(far->modelShow);
    EXPECT_FALSE(far->tf_hpShow->IsActive());
    EXPECT_FALSE(far->obj_shadow->IsActive());
    EXPECT_TRUE(owner->modelShow);
    // The far fighter has not moved: the local player's death alone brings it into view.
    owner->SetHpDownByFog(owner->HP);  // the dead see everyone
    Step();
    EXPECT_TRUE(far->modelShow);
    EXPECT_TRUE(far->tf_hpShow->IsActive());
    EXPECT_TRUE(far->obj_shadow->IsActive());
}

TEST_F(UpkeepTest, AFighterOutOfSightStaysUnseenWhenItsNextCharactersModelArrives) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    level->MainPlayerState = owner;
    const Ref<G_CharacterState> far = Place(NetIdentity::ai, 1, {41, 0, 0});
    Step();
    ASSERT_FALSE(far->modelShow);
    // Counts the parts actually switched on. A newly loaded model brings new renderers, which the
    // modelShow flag alone would not reveal.
    const auto drawn = [&] {
        int on = 0;
        for (const Ref<Renderer>& part : far->mModel->Model_Renderer()->list_renderer) on += part->IsEnabled() ? 1 : 0;
        return on;
    };
    EXPECT_EQ(drawn(), 0);
    far->mModel->SetModelCharId(8, true);  // as a respawn loads the next character
    ASSERT_TRUE(StepUntil([&] { return far->mModel->modelIsInit; }));
    // A frame after the model's arrival gives the upkeep its chance to switch the new parts on by
    // mistake.
    Step();
    EXPECT_EQ(drawn(), 0);
    // Coming within range must show the whole new model, so hiding it has not left any part
    // switched off.
    far->Owner().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_TRUE(far->modelShow);
    EXPECT_EQ(drawn(), static_cast<int>(far->mModel->Model_Renderer()->list_renderer.size()));
}

TEST_F(UpkeepTest, AJumperHighUpIsHiddenWithItsBalloonHeadAndWeapon) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    level->MainPlayerState = owner;
    const Ref<G_CharacterState> jumper = Place(NetIdentity::ai, 1, {5, 0, 0});
    WaitReady(jumper);
    const Ref<G_Item_Weapon> weapon = jumper->mPack->GetWeaponActive();
    ASSERT_TRUE(weapon);
    // The weapon's model loads on its own, later than the fighter's, and the checks below read it.
    ASSERT_TRUE(StepUntil([&] { return static_cast<bool>(weapon->model); }));
    jumper->State_Chance(CharState::jump);
    ASSERT_TRUE(jumper->obj_ballon);
    struct Case {
        float height;
        bool shown;
    };
    // Hidden at 20, shown at 9, hidden again at 11: the limit lies between 9 and 11, and crossing
    // it must work in both directions.
    for (const Case& c : {Case{20, false}, Case{9, true}, Case{11, false}}) {
        jumper->Owner().SetPosition({5, c.height, 0});
        Step(2);
        EXPECT_EQ(jumper->modelShow, c.shown) << c.height;
        EXPECT_EQ(jumper->obj_ballon->IsActive(), c.shown) << c.height;
        EXPECT_EQ(jumper->tf_hpShow->IsActive(), c.shown) << c.height;
        EXPECT_EQ(weapon->model->IsActive(), c.shown) << c.height;
    }
}

TEST_F(UpkeepTest, TheHeadShowsTheNameAsWrittenAndTheBarsAsFractions) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0}, 0, 0, "<color=red>阿飞</color>");
    EXPECT_EQ(HeadName(owner), "<color=red>阿飞</color>");
    owner->SetHP(250);
    // 250 of 1000 hit points scale the bar to a quarter. An empty bar is hidden altogether, as the
    // checks for 0 show.
    EXPECT_FLOAT_EQ(owner->tf_hpShow->At("HP/Bar").LocalScale().x, 0.25f);
    owner->SetArmor(500);
    EXPECT_TRUE(owner->tf_hpShow->At("Armor").IsActive());
    EXPECT_FLOAT_EQ(owner->tf_hpShow->At("Armor/Bar").LocalScale().x, 0.5f);
    owner->SetArmor(0);
    EXPECT_FALSE(owner->tf_hpShow->At("Armor").IsActive());
    owner->SetHP(0);
    EXPECT_FALSE(owner->tf_hpShow->At("HP").IsActive());

    const Ref<G_CharacterState> boss = Place(NetIdentity::boss, 2000, {5, 0, 0}, 1001);
    EXPECT_EQ(HeadName(boss), "");
    EXPECT_FALSE(boss->PlayerName.empty());  // its table name, for the kill feed
}

TEST_F(UpkeepTest, OnlyTheLocalPlayerCarriesTheWeaponCoolDownBar) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    const Ref<G_CharacterState> bot = Place(NetIdentity::ai, 1, {3, 0, 0});
    EXPECT_TRUE(owner->tf_hpShow->At("WeaponCD").IsActive());
    EXPECT_FALSE(bot->tf_hpShow->At("WeaponCD").IsActive());
    owner->HUD_SetWeaponCD(0.25f);
    // The bar shows the part of the cool-down already over: with 0.25 still to go it is filled to
    // 0.75.
    EXPECT_FLOAT_EQ(owner->tf_hpShow->At("WeaponCD/Pos/Bar").LocalScale().x, 0.75f);
}

TEST_F(UpkeepTest, ARollIsFastForItsTimeThenCoolsDown) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, 0});
    // Clears the cool-down so that the first roll is sure to start.
    owner->rollCDNow = 0;
    owner->Roll_Start();
    EXPECT_TRUE(owner->IsRoll);
    EXPECT_FLOAT_EQ(owner->MoveSpeed, owner->MoveSpeedBase * owner->rollSpeedMul);
    // Long enough for the roll to end, but not for its cool-down, so the next attempt is refused.
    StepSeconds(0.65f);
    EXPECT_FALSE(owner->IsRoll);
    EXPECT_FLOAT_EQ(owner->MoveSpeed, owner->MoveSpeedBase);
    owner->Roll_Start();  // still cooling down
    EXPECT_FALSE(owner->IsRoll);
    // A full cool-down more is certain to be enough, because part of it had already passed.
    StepSeconds(owner->rollCD);
    owner->Roll_Start();
    EXPECT_TRUE(owner->IsRoll);
}

}  // namespace

namespace {

// Loads each template by its address and builds it once, so a missing or broken one fails here by
// name and not later in the middle of a fight.
TEST_F(UpkeepTest, EveryPartAFighterShowsIsContent) {
    for (const char* address :
         {"Player/UI_Player_Show", "Player/PlayerBomb", "Player/PlayerBallon", "Player/PlayerToLife",
          "Player/PlayerRep", "Player/efx_player_down", "efx_player_dead", "Player/efx_up"}) {
        const auto made = Template::Load(address);
        // Stops at a template that did not load, since the next line calls through it.
        ASSERT_TRUE(made) << address;
        EXPECT_TRUE(made->Instantiate()) << address;
    }
    // Lets the new objects live through two frames, so trouble in their first updates shows too.
    Step(2);
}

}  // namespace
