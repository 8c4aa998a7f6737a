// Fighters as the battle camera sees them: heads with names, hit points, armour and the local player's cool-down bar,
// drawn off screen. Set FOGFALL_SHOTS to a folder to keep the pictures.

#include "FighterArena.h"

#include "Data/Match/Data_Game.h"
#include "Data/Settings/Data_Build.h"
#include "Engine/Core/Template.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/LineRenderer.h"
#include "Fighters/Companions/G_CharacterModel.h"
#include "Fighters/Companions/G_CharacterPack.h"
#include "Level/G_LevelMgr.h"
#include "Level/Items/G_Item_Bomb.h"
#include "Level/Items/G_Item_Bullet.h"
#include "Level/Items/G_Item_Weapon.h"
#include "Level/Items/G_LevelItem.h"

#include <cstdlib>

namespace {

// Draws real frames into an offscreen window. A few checks read pixels or fighter state; the rest
// of each picture is there to be looked at.
class LookTest : public FighterArena {
protected:
    LookTest() {
        // Has to come before the window opens, since SDL picks its video driver when it starts.
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "fighters", .size = {1280, 720}});
        Screen::SetWindowSize({1280, 720});
    }

    // Draws a frame at once and returns its pixels; the file is written only when the environment
    // variable names a folder.
    std::vector<uint8_t> Picture(const std::string& name) {
        Graphics::DrawNow();
        if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/" + name);
        return Graphics::CapturePixels();
    }

    /// The colour at the picture's pixel where the camera sees `world`.
    static Vector3 ColourAt(const std::vector<uint8_t>& picture, Vector3 world) {
        // `world` must lie within the camera's view, because the result is used as an index into
        // the picture.
        const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
        const Vector2Int window = Screen::WindowSize();
        // Screen points are measured in Screen::Size() units, which may differ from the window's
        // pixels, so both axes are scaled.
        const Vector2 scale = Vector2(window) / Vector2(Screen::Size());
        const int x = static_cast<int>(screen.x * scale.x);
        // Screen y grows upwards while the picture's rows run from the top, so y = 0 becomes row
        // 719 in a window 720 high.
        const int y = window.y - 1 - static_cast<int>(screen.y * scale.y);
        // Four bytes per pixel, row after row: in a window 1280 wide, x = 640 in row 360 starts at
        // (360 * 1280 + 640) * 4 = 1845760.
        const size_t at = (static_cast<size_t>(y) * window.x + x) * 4;
        return {picture[at], picture[at + 1], picture[at + 2]};
    }
};

TEST_F(LookTest, HeadsShowWhatTheFightersHave) {
    // The name mixes scripts and markup, so the picture shows whether both are drawn as plain
    // text.
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {-6, 0, 2}, 0, 0, "阿飞 <b>Ace</b>");
    const Ref<G_CharacterState> hurt = Place(NetIdentity::ai, 1, {0, 0, 2}, 10, 2, "Raven");
    Place(NetIdentity::boss, 2000, {6, 0, 2}, 1001);
    for (const auto& fighter : {owner, hurt}) WaitReady(fighter);
    hurt->SetHP(250);
    hurt->SetArmor(600);
    owner->HUD_SetWeaponCD(0.5f);
    StepSeconds(0.2f);
    const std::vector<uint8_t> picture = Picture("Fighters.png");

    // The hurt fighter's bar is green at its left end and bare at its right.
    const Vector3 head = hurt->tf_hpShow->At("HP").Position();
    const Vector3 full = ColourAt(picture, head + Vector3(-1, 0, 0));
    const Vector3 empty = ColourAt(picture, head + Vector3(1, 0, 0));
    // Comparing green with red, not with a fixed brightness, rejects a white or grey bar, whose
    // channels are about equal.
    EXPECT_GT(full.g, full.r + 60) << full.r << " " << full.g << " " << full.b;
    EXPECT_LT(empty.g, 100) << empty.r << " " << empty.g << " " << empty.b;
}

TEST_F(LookTest, AimingFightersShowTheirLineAndTheFallenTheirStones) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {-4, 0, 0}, 10);
    const Ref<G_CharacterState> strong = Place(NetIdentity::ai, 1, {4, 0, 0}, 20);
    const Ref<G_CharacterState> fallen = Place(NetIdentity::ai, 2, {0, 0, 6}, 30);
    for (const auto& fighter : {owner, strong, fallen}) WaitReady(fighter);
    G_LevelItem& items = *level->Item();
    // A fighter needs the weapon in a slot, matching bullets in the pack and that slot active
    // before the weapon can become ready to fire.
    owner->mPack->Pick_Weapon(items.CreateLevelItem(TAVO_Data::ItemType::weapon, -1, 1000, 1).As<G_Item_Weapon>(), 1);
    owner->mPack->Pick_Bullet(items.CreateLevelItem(TAVO_Data::ItemType::bullet, -1, 2000, 30).As<G_Item_Bullet>());
    owner->mPack->SetWeaponActive(1);
    ASSERT_TRUE(StepUntil([&] { return owner->mPack->GetWeaponActive()->CheakCanFire(); }, 5));
    owner->SetAimByFire(Normalized(Vector3(1, 0, 1)));
    // Holding fire only aims this weapon: the line appears and the fighter stops until FireUp
    // below hides the line and restores the base speed.
    owner->FireStay(true, false);
    EXPECT_TRUE(owner->isAimFire);
    EXPECT_TRUE(owner->fireLine->IsEnabled());
    EXPECT_FLOAT_EQ(owner->MoveSpeed, 0);  // a fighter aiming a single shot stands still
    strong->SetFireEndVsUp(1.3f);
    // The third slot grants no further life, so this fighter stays fallen for the picture.
    fallen->CharIndex = 2;
    fallen->SetHpDownByFog(fallen->HP);
    StepSeconds(0.3f);
    Picture("Moments.png");
    owner->FireUp();
    EXPECT_FALSE(owner->fireLine->IsEnabled());
    EXPECT_FLOAT_EQ(owner->MoveSpeed, owner->MoveSpeedBase);
}

TEST_F(LookTest, AThrowShowsWhereItWillBurst) {
    const Ref<G_CharacterState> owner = Place(NetIdentity::owner, 0, {0, 0, -4}, 40);
    WaitReady(owner);
    const Ref<G_Item_Bomb> grenade =
        level->Item()->CreateLevelItem(TAVO_Data::ItemType::bomb, -1, 3000, 1).As<G_Item_Bomb>();
    owner->mPack->Pick_Bomb(grenade);
    owner->mPack->SetWeaponActive(owner->mPack->bombIndex);
    // The stick is at (0.3, 0.4), half its full length. With a reach of 14 the marker belongs at
    // (4.2, 0, 5.6), which is 7 away.
    owner->CurrentAimPos = {TAVO_Data::BuildControl::Touch, {0.3f, 0, 0.4f}};
    owner->FireStay(true, false);
    EXPECT_TRUE(owner->isBombShow);
    EXPECT_TRUE(owner->bombShow->IsActive());
    EXPECT_EQ(owner->bombShow->LocalPosition(), Vector3(0.3f * 14, 0, 0.4f * 14));
    const Ref<G_CharacterState> back = Place(NetIdentity::ai, 1, {5, 0, 0}, 5);
    WaitReady(back);
    back->SetHpDownByFog(back->HP / 2);
    back->Net_LifeAgain(6, 0);  // no life was granted: nothing happens
    // Shows the respawn effect by itself, since the refused respawn above does not bring it up.
    back->ToLife_Show();
    StepSeconds(0.2f);
    Picture("Throw.png");
    owner->FireUp();
    EXPECT_FALSE(owner->bombShow->IsActive());
}

TEST_F(LookTest, AJumperHangsUnderItsBalloon) {
    AsBattle();
    const Vector3 start{0, 40, 0};
    // Built from the battle's own template high above the ground instead of through Place, so that
    // the fighter goes through the jump.
    const Ref<Object> object = Template::Load("Fighter/Player")->Instantiate(start, Quaternion());
    const Ref<G_CharacterState> jumper = object->GetComponent<G_CharacterState>();
    level->MainPlayerState = jumper;
    jumper->PlayerInit(0, NetIdentity::owner, TAVO_Data::PlayerInfo{"Skydiver", start, 20, 0});
    // Both conditions are needed for the picture: the state can reach jump before the model has
    // loaded.
    ASSERT_TRUE(StepUntil([&] { return jumper->GetState() == CharState::jump && jumper->mModel->modelIsInit; }));
    StepSeconds(3);
    ASSERT_TRUE(jumper->obj_ballon);
    // The battle camera keeps the player in the middle of the view.
    Camera::Main()->Owner().SetPosition(jumper->Owner().Position() + Vector3(0, 23.4f, -13.5f));
    Picture("Jump.png");
    // The balloon must hang apart from the fighter's own origin, not sit on it.
    EXPECT_GT(Distance(jumper->obj_ballon->Position(), jumper->Owner().Position()), 0.5f);
}

}  // namespace
