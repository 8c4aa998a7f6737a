// A fighter behind a wall, out of the local player's sight, leaves nothing of itself in the picture: neither its body
// nor its ground shadow, head display or sun shadow, even where those reach ground that the player sees.

#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/GameTest.h"
#include "playtest/Staging.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Quality = TAVO_Data::Data_Option::Quality;

constexpr int kMatch = 10;
constexpr int kStreetFighters = 6;
constexpr float kStreetReach = 7;
constexpr float kFightSeconds = 1.5f;
// A fighter with its head display, its gun and its sun shadow fits a square of this many pixels either side of its
// feet; far away is off the screen.
constexpr int kFighterHalf = 70;
constexpr float kFarAway = 200;
constexpr int kSameColour = 2;  // of 255, a channel

/// How many pixel channels of a square round where the main camera sees `world` differ between two pictures.
int PixelsThatDiffer(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Vector3 world) {
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world);
    const Vector2Int window = Screen::WindowSize();
    const Vector2 scale = Vector2(window) / Vector2(Camera::Main()->PixelRect().size);
    const int cx = static_cast<int>(screen.x * scale.x);
    const int cy = window.y - 1 - static_cast<int>(screen.y * scale.y);
    int differ = 0;
    for (int y = std::max(0, cy - kFighterHalf); y <= std::min(window.y - 1, cy + kFighterHalf); ++y) {
        for (int x = std::max(0, cx - kFighterHalf); x <= std::min(window.x - 1, cx + kFighterHalf); ++x) {
            const size_t at = (static_cast<size_t>(y) * window.x + x) * 4;
            for (size_t c = 0; c < 3; ++c) differ += std::abs(a[at + c] - b[at + c]) > kSameColour ? 1 : 0;
        }
    }
    return differ;
}

class HiddenFighterTest : public GameTest {};

TEST_F(HiddenFighterTest, AFighterBehindAWallLeavesNoTraceAndOneInSightShows) {
    Launch("GameField_Battle");
    Staging::SetQuality(Quality::high);
    Staging::SetMatchSize(kMatch);
    Staging stage(*game);
    ASSERT_TRUE(stage.InPlane());
    ASSERT_TRUE(stage.Landed(Staging::Place::street));
    const Vector3 street = stage.Owner().Owner().Position();
    const std::vector<Ref<G_CharacterState>> bots = stage.BotsAround(street, kStreetFighters + 1, kStreetReach);
    ASSERT_EQ(bots.size(), static_cast<size_t>(kStreetFighters + 1));
    ASSERT_TRUE(stage.HideBehindWall(*bots.back()));
    stage.StepFighting(kFightSeconds);

    // Two pictures of one moment, with each fighter where it stands and moved far away.
    const auto differs = [&](G_CharacterState& fighter) {
        const Vector3 place = fighter.Owner().Position();
        Graphics::DrawNow();
        const std::vector<uint8_t> with = Graphics::CapturePixels();
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/hidden-with.png");
        fighter.Owner().SetPosition(place + Vector3(kFarAway, 0, 0));
        Graphics::DrawNow();
        const std::vector<uint8_t> without = Graphics::CapturePixels();
        fighter.Owner().SetPosition(place);
        return PixelsThatDiffer(with, without, place);
    };
    EXPECT_EQ(differs(*bots.back()), 0) << "the hidden fighter";
    EXPECT_GT(differs(*bots.front()), 0) << "a fighter in the street, in sight";
}

}  // namespace
