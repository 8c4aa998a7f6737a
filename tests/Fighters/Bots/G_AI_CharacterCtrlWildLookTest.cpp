// Creatures at their work as the battle camera sees them: a hunter in contact with its prey, a guard on its way and a
// shy one at home, drawn off screen. Set FOGFALL_SHOTS to a folder to keep the picture.

#include "PerceptionYard.h"

#include "Engine/Core/Object.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Fighters/Bots/G_AI_CharacterCtrl.h"
#include "playtest/PictureProbe.h"

#include <cstdlib>

namespace {

class WildLookTest : public PerceptionYard {
protected:
    WildLookTest() : PerceptionYard("bots/Meadow") {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Window::Open({.title = "creatures", .size = {1280, 720}});
        Screen::SetWindowSize({1280, 720});
    }

    /// The share of a square of the picture around where the camera sees `world` that differs from the ground.
    static float ShareUnlike(const std::vector<uint8_t>& picture, Vector3 world) {
        constexpr int kHalf = 10;
        // The top left corner is bare.
        return PictureProbe::ShareUnlike(picture, world, PictureProbe::CornerColour(picture), kHalf);
    }
};

TEST_F(WildLookTest, AHunterStandsAtItsPreyAndTheOthersGoAboutTheMeadow) {
    const Ref<G_CharacterState> prey = PlaceFighter(NetIdentity::ai, 1, {4, 0, 2});
    Step(2);
    const Ref<G_CharacterState> hunter = PlaceBrained(NetIdentity::boss, 30, {-6, 0, -3}, 1004);
    PlaceBrained(NetIdentity::boss, 31, {12, 0, -8}, 1003);
    PlaceBrained(NetIdentity::boss, 32, {-14, 0, 7}, 1007);
    const Ref<G_AI_CharacterCtrl> brain = hunter->Owner().GetComponent<G_AI_CharacterCtrl>();
    ASSERT_TRUE(StepUntil([&] { return brain->InFrezz; }, 6));
    StepSeconds(0.5f);
    Graphics::DrawNow();
    const std::vector<uint8_t> picture = Graphics::CapturePixels();
    if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/Creatures.png");
    EXPECT_LT(Distance(hunter->Owner().Position(), prey->Owner().Position()), 3);
    EXPECT_LT(prey->HP, prey->HPMax);
    EXPECT_GT(ShareUnlike(picture, hunter->Owner().Position() + kUp), 0.2f) << "the hunter is drawn where it stands";
}

}  // namespace
