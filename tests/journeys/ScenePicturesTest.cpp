// The battle as a player sees it, one picture a view: from the plane, in the descent, a street fight in Millbrook with
// a fighter hidden behind a wall, indoors, in a forest, at the fog's edge, before a boss, and the street fight at each
// render quality. Set FOGFALL_SHOTS to a folder to keep the pictures; without it each view is still drawn and must
// draw without a fault and show more than an empty field.

#include "Engine/Render/Graphics.h"
#include "Fighters/G_CharacterState.h"
#include "playtest/GameTest.h"
#include "playtest/Staging.h"

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace {

using Quality = TAVO_Data::Data_Option::Quality;

// The owner and nine bots: six fight in the street, one hides, the rest stay in the plane.
constexpr int kMatch = 10;
constexpr int kStreetFighters = 6;
constexpr float kStreetReach = 7;
constexpr float kFightSeconds = 1.5f;
// The descent's picture is taken halfway down from the plane's height.
constexpr float kDescentHeight = 60;
// A picture of anything shows many colours; an empty or black screen a handful.
constexpr size_t kFewestColours = 24;
constexpr int kColourStep = 16;

class ScenePicturesTest : public GameTest {
protected:
    void StartBattle(Quality quality) {
        Launch("GameField_Battle");
        Staging::SetQuality(quality);
        Staging::SetMatchSize(kMatch);
        stage.emplace(*game);
        ASSERT_TRUE(stage->InPlane());
    }

    /// Draws the view, keeps it when asked to and checks that it shows something.
    void Picture(const std::string& name) {
        SCOPED_TRACE(name);
        Graphics::DrawNow();
        const std::vector<uint8_t> picture = Graphics::CapturePixels();
        ASSERT_FALSE(picture.empty());
        std::set<int> colours;
        for (size_t i = 0; i + 2 < picture.size(); i += 4 * 7) {
            colours.insert((picture[i] / kColourStep) << 8 | (picture[i + 1] / kColourStep) << 4 |
                           picture[i + 2] / kColourStep);
        }
        EXPECT_GE(colours.size(), kFewestColours);
        if (const char* folder = std::getenv("FOGFALL_SHOTS")) game->Shot(std::string(folder) + "/" + name + ".png");
    }

    /// The street fight: the owner on the main street, bots fighting round it and one behind a wall.
    void StreetFight() {
        ASSERT_TRUE(stage->Landed(Staging::Place::street));
        const Vector3 street = stage->Owner().Owner().Position();
        std::vector<Ref<G_CharacterState>> bots = stage->BotsAround(street, kStreetFighters + 1, kStreetReach);
        ASSERT_EQ(bots.size(), static_cast<size_t>(kStreetFighters + 1));
        ASSERT_TRUE(stage->HideBehindWall(*bots.back()));
        stage->StepFighting(kFightSeconds);
    }

    std::optional<Staging> stage;
};

TEST_F(ScenePicturesTest, EveryViewOfTheBattle) {
    StartBattle(Quality::high);
    stage->StepFighting(2);
    Picture("plane");
    ASSERT_TRUE(stage->Descending({-20, 0, 30}, kDescentHeight));
    Picture("descending");

    StreetFight();
    Picture("street-fight");
    for (const Staging::Place place :
         {Staging::Place::indoors, Staging::Place::forest, Staging::Place::bossLair, Staging::Place::fogEdge}) {
        ASSERT_TRUE(stage->Landed(place)) << Staging::NameOf(place);
        stage->StepFighting(kFightSeconds);
        Picture(std::string(Staging::NameOf(place)));
    }
}

TEST_F(ScenePicturesTest, TheStreetFightAtEachQuality) {
    for (const auto& [quality, name] :
         {std::pair{Quality::high, "quality-high"}, std::pair{Quality::middle, "quality-middle"},
          std::pair{Quality::low, "quality-low"}}) {
        StartBattle(quality);
        StreetFight();
        Picture(name);
    }
}

}  // namespace
