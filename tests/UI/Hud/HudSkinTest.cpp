#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Template.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "UI/Framework/SkinRules.h"
#include "UI/Hud/HudFixture.h"
#include "UI/Hud/UI_Level.h"
#include "playtest/PictureProbe.h"

#include <cstdlib>

namespace {

/// The colour, 0..255 a channel, of the picture where the main camera sees `world`.
Vector3 ColourAt(const std::vector<uint8_t>& picture, Vector3 world) {
    const std::optional<Vector3> colour = PictureProbe::ColourAt(picture, world);
    EXPECT_TRUE(colour) << "off the picture";
    return colour.value_or(Vector3(0));
}

std::vector<uint8_t> Drawn() {
    Graphics::DrawNow();
    return Graphics::CapturePixels();
}

}  // namespace

class HudSkinTest : public HudFixture {};

TEST_F(HudSkinTest, EveryPictureOfTheHudAndTheSharedPiecesIsSharpAndKeepsItsCorners) {
    LaunchHud("game");
    // The shared pieces, each as a screen would place it, on the HUD's canvas.
    for (const std::string& file : ContentFiles::List("templates/UI/Framework")) {
        const std::string address = "UI/Framework/" + file.substr(0, file.size() - std::string(".json").size());
        if (address.ends_with("Showcase")) continue;  // the tests' own layouts of these pieces
        ASSERT_TRUE(Template::Load(address)) << address;
        Template::Load(address)->Instantiate(Hud().Owner());
    }
    Step();
    // Portraits and item icons arrive at run time; the map picture is the level's own.
    SkinRules::ExpectSharp(Hud().Owner(), {"/Point/Map"});
}

TEST_F(HudSkinTest, AFightersHeadDisplayLiesUnderTheHud) {
    LaunchHud("game");
    // A fighter's head display where the battle camera shows it under the player's own panel.
    const Rect panel = At("Main/MyInfo").Get<WidgetRect>().ScreenBounds();
    const Vector3 eye = Camera::Main()->Owner().Position();
    const Vector3 under = Camera::Main()->ScreenToWorldPoint(Vector3(panel.Centre(), 20));
    ASSERT_GT(Distance(under, eye), 1.0f);
    const auto withPanel = [&](bool shown) {
        At("Main/MyInfo").SetActive(shown);
        Step();
        return Drawn();
    };
    const std::vector<uint8_t> ground = withPanel(false);
    const std::vector<uint8_t> panelOnly = withPanel(true);
    const Ref<Object> head = Template::Load("Player/UI_Player_Show")->Instantiate(under, Euler(60, 0, 0));
    // Its hit-point bar, the widest dark part, stands on the panel's centre.
    head->SetPosition(under - (head->At("HP").Position() - under));

    // Without the panel the display shows; with it, the panel hides it as it hides the ground.
    EXPECT_GT(PictureProbe::ShareUnlike(withPanel(false), under, ColourAt(ground, under), 4), 0.5f);
    const std::vector<uint8_t> covered = withPanel(true);
    if (const char* keep = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(keep) + "/HeadUnderHud.png");
    EXPECT_LT(PictureProbe::ShareUnlike(covered, under, ColourAt(panelOnly, under), 4), 0.05f);
    head->Destroy();
}
