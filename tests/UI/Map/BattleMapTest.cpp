#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Map/Panel_Map.h"

#include <cstdlib>

namespace {

// The HUD's map button in the upper right corner, and the map over the whole screen. The level manager and the
// fighter are inactive: the map reads only their fields and their places.
constexpr std::string_view kHud = R"([
  {"name": "Btn_Map", "rect": {"anchor": [1, 1], "pivot": [1, 1], "position": [-24, -24], "size": [250, 250]},
   "components": {"Image": {}}},
  {"template": "UI/Map/Map", "name": "Map"}
])";

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

}  // namespace

class BattleMapTest : public ScreenTest {
protected:
    BattleMapTest() {
        components.Add<Panel_Map, G_LevelMgr, G_CharacterState>();
        manager = Spawn(R"({"name": "LevelMgr", "tag": "LevelMgr", "active": false,
                            "children": [{"name": "Fighter", "active": false}]})");
        level = manager->AddComponent<G_LevelMgr>();
        fighter = manager->At("Fighter").AddComponent<G_CharacterState>();
        canvas = CanvasWith(kHud);
        map = &canvas->Get<Panel_Map>("Map");
    }

    /// Sets the map up for a level of `size` world units with its local fighter at `at`, aiming along `aim`.
    void Start(int size, Vector3 at, Vector3 aim = {0, 0, 1}) {
        level->UI_Map_Size = size;
        level->MainPlayerState = fighter;
        fighter->Owner().SetPosition(at);
        fighter->CurrentAim = aim;
        map->Init(&canvas->Get<WidgetRect>("Btn_Map"), {});
        Step(5);
    }

    Vector2 Place(const char* path) const {
        return canvas->Get<WidgetRect>(std::string("Map/Show/") + path).anchoredPosition;
    }
    std::string Coordinates() const { return canvas->Get<Label>("Map/Show/MyPos/Text").GetText(); }

    Ref<Object> manager, canvas;
    Ref<G_LevelMgr> level;
    Ref<G_CharacterState> fighter;
    Panel_Map* map = nullptr;
};

TEST_F(BattleMapTest, TheSmallMapScrollsUnderTheFixedMarker) {
    Start(1000, {100, 0, 50});
    EXPECT_EQ(map->CurrentMode(), Panel_Map::Mode::mini);
    EXPECT_FLOAT_EQ(map->MapScale(), 1);
    map->Map_SetPoisonNow({0, 0, 0}, 300);
    map->Map_SetPoisonNext({40, 0, -60}, 150);
    Step(5);
    ExpectNear(Place("Point/Map"), {-100, -50});
    ExpectNear(Place("PoisonNow/Now"), {-100, -50});
    ExpectNear(Place("Point/PoisonNext"), {-60, -110});
    ExpectNear(Place("Me"), {0, 0});
    // The current circle's picture is sized by its scale, the next one by its size.
    EXPECT_NEAR(canvas->At("Map/Show/PoisonNow/Now").LocalScale().x, 60, 1e-3f);
    ExpectNear(canvas->Get<WidgetRect>("Map/Show/Point/PoisonNext").Size(), {300, 300});
    // The frame lies on the HUD's map button, small, whatever the button's pivot.
    ExpectNear(CentreOf(canvas->At("Map/Show")), CentreOf(canvas->At("Btn_Map")));
    ExpectNear(canvas->Get<WidgetRect>("Map/Show").Size(), {250, 250});
    EXPECT_FALSE(canvas->At("Map/Back").IsActive());
}

TEST_F(BattleMapTest, TheBigMapPutsTheMarkerAtThePlayersPlaceAndTheCoordinatesFromTheCorner) {
    Start(1200, {100, 0, -200});
    EXPECT_NEAR(map->MapScale(), 0.8333f, 1e-4f);
    EXPECT_EQ(Coordinates(), "(700 400)");
    map->Map_SetPoisonNow({120, 0, 240}, 300);
    map->ShowMode(Panel_Map::Mode::big);
    EXPECT_TRUE(canvas->At("Map/Back").IsActive());
    ExpectNear(canvas->Get<WidgetRect>("Map/Show").Size(), {1000, 1000});
    ExpectNear(canvas->Get<WidgetRect>("Map/Show").anchoredPosition, {0, 0});
    ExpectNear(Place("Me"), Vector2(100, -200) * (1000.0f / 1200));
    ExpectNear(Place("Point/Map"), {0, 0});
    ExpectNear(Place("PoisonNow/Now"), Vector2(100, 200));

    // Its close control takes it back to the small map; dead hides it all.
    const Vector2 close = CentreOf(canvas->At("Map/Back/Btn_Close"));
    Down(0, close);
    Up(0, close);
    EXPECT_EQ(map->CurrentMode(), Panel_Map::Mode::mini);
    EXPECT_FALSE(canvas->At("Map/Back").IsActive());
    map->ShowMode(Panel_Map::Mode::dead);
    EXPECT_FALSE(canvas->At("Map/Show").IsActive());
    EXPECT_FALSE(canvas->At("Map/Back").IsActive());
}

TEST_F(BattleMapTest, TheMarkerPointsWhereThePlayerAimsAndKeepsItsHeadingWithoutAnAim) {
    Start(600, {-300, 0, -300}, {1, 0, 0});
    const Object& marker = canvas->At("Map/Show/Me");
    // Aiming east: a quarter turn clockwise on the screen, so the marker's up points right.
    const Vector3 up = marker.LocalRotation() * kUp;
    EXPECT_NEAR(up.x, 1, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);
    EXPECT_EQ(Coordinates(), "(0 0)");

    fighter->CurrentAim = Vector3(0);
    fighter->Owner().SetPosition({250, 0, 10});
    Step(5);
    EXPECT_NEAR((marker.LocalRotation() * kUp).x, 1, 1e-4f);
    EXPECT_EQ(Coordinates(), "(550 310)");
    ExpectNear(Place("Point/Map"), Vector2(-250, -10) * (1000.0f / 600));
}

TEST_F(BattleMapTest, NothingMovesBeforeTheSetUpOrWithoutALocalFighter) {
    map->ShowMode(Panel_Map::Mode::big);
    EXPECT_FALSE(canvas->At("Map/Back").IsActive());
    level->UI_Map_Size = 1000;
    map->Init(&canvas->Get<WidgetRect>("Btn_Map"), {});
    map->Map_SetPoisonNow({100, 0, 0}, 50);
    Step(5);
    // The circle keeps its size up to date; without a fighter the places stay.
    EXPECT_NEAR(canvas->At("Map/Show/PoisonNow/Now").LocalScale().x, 10, 1e-3f);
    ExpectNear(Place("PoisonNow/Now"), {0, 0});
    EXPECT_EQ(Coordinates(), "");
}

/// Draws the big map and reads the colour of its points, in map units from its centre.
class BigMapPicture {
public:
    BigMapPicture(Vector2Int screen, const char* shot) : screen(screen) {
        Graphics::DrawNow();
        if (const char* kept = std::getenv("FOGFALL_SHOTS")) Graphics::Capture(std::string(kept) + "/" + shot);
        pixels = Graphics::CapturePixels();
    }
    Color At(Vector2 map) const {
        // On the screen at two thirds of a pixel per map unit.
        const Vector2 point = Vector2(screen) / 2.0f + map * (2.0f / 3);
        const size_t i =
            (static_cast<size_t>(screen.y - 1 - static_cast<int>(point.y)) * screen.x + static_cast<size_t>(point.x)) *
            4;
        return Color::FromBytes(pixels[i], pixels[i + 1], pixels[i + 2]);
    }

private:
    Vector2Int screen;
    std::vector<uint8_t> pixels;
};

namespace {

// The poison's tint on the map: half of its purple over whatever the picture shows there, land or sea, so that the
// tests hold on any island. Each point is compared with itself in a picture without poison.
constexpr Color kPoisonTint = Color::FromBytes(0x8B, 0x35, 0xC8);
constexpr float kPoisonShare = 0x80 / 255.0f;
constexpr float kColourTolerance = 0.04f;
// A current circle so large that the whole map lies inside it.
constexpr float kBeyondTheMap = 5000;

Color Tinted(Color plain) {
    const auto mix = [](float a, float b) { return a + (b - a) * kPoisonShare; };
    return {mix(plain.r, kPoisonTint.r), mix(plain.g, kPoisonTint.g), mix(plain.b, kPoisonTint.b)};
}

void ExpectColour(Color actual, Color expected, Vector2 point) {
    EXPECT_NEAR(actual.r, expected.r, kColourTolerance) << point.x << " " << point.y;
    EXPECT_NEAR(actual.g, expected.g, kColourTolerance) << point.x << " " << point.y;
    EXPECT_NEAR(actual.b, expected.b, kColourTolerance) << point.x << " " << point.y;
}

}  // namespace

TEST_F(BattleMapTest, TheBigMapShadesThePoisonOutsideTheCurrentCircle) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Open({.title = "map", .size = kScreen});
    Start(1000, {100, 0, 50}, {1, 0, 0});
    map->Map_SetPoisonNext({-80, 0, 30}, 120);
    map->ShowMode(Panel_Map::Mode::big);
    map->Map_SetPoisonNow({-50, 0, 0}, kBeyondTheMap);
    Step(5);
    const BigMapPicture clear(kScreen, "MapBigClear.png");
    map->Map_SetPoisonNow({-50, 0, 0}, 250);
    Step(5);
    const BigMapPicture shaded(kScreen, "MapBig.png");

    // The island's middle shows its own colours, untouched, inside the circle: a meadow east of the crossroads.
    const Vector2 middle(50, -100);
    EXPECT_GT(shaded.At(middle).g, shaded.At(middle).r + 0.1f) << "no land in the island's middle";
    for (const Vector2& point : {middle, Vector2(-150, 100), Vector2(90, -30), Vector2(-50, -150)}) {
        ExpectColour(shaded.At(point), clear.At(point), point);
    }
    // Outside it, land and sea alike, the poison's purple lies over the picture.
    for (const Vector2& point : {Vector2(-50, -330), Vector2(-330, 150), Vector2(300, 250), Vector2(450, 450)}) {
        ExpectColour(shaded.At(point), Tinted(clear.At(point)), point);
    }
    const Color marker = shaded.At({100, 50});
    EXPECT_GT(marker.r, 0.8f);
    EXPECT_GT(marker.g, 0.6f);
    Window::Close();
}

TEST_F(BattleMapTest, TheLastCirclesLeaveTheWholeMapInThePoison) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window::Open({.title = "map", .size = kScreen});
    Start(1000, {100, 0, 50}, {1, 0, 0});
    map->ShowMode(Panel_Map::Mode::big);
    map->Map_SetPoisonNow({-450, 0, -450}, kBeyondTheMap);
    Step(5);
    const BigMapPicture clear(kScreen, "MapLastClear.png");
    // The fog's last circles lie in a corner, a unit across, and then close to nothing.
    for (const float radius : {0.5f, 0.0f}) {
        SCOPED_TRACE(radius);
        map->Map_SetPoisonNow({-450, 0, -450}, radius);
        Step(5);
        const BigMapPicture picture(kScreen, radius > 0 ? "MapLastCircle.png" : "MapClosed.png");
        // Every point is tinted, far from the circle too.
        for (const Vector2& point :
             {Vector2(450, 450), Vector2(-450, 450), Vector2(0, 0), Vector2(-150, 150), Vector2(-400, -400)}) {
            ExpectColour(picture.At(point), Tinted(clear.At(point)), point);
        }
    }
    Window::Close();
}
