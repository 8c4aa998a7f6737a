/*
 * Checks how UI_Scaler turns the screen's shape into a canvas size and a zoom, and how it places
 * clones and world points. The zoom is a percentage kept in Data_Option; the scaler reads it or
 * stores a first value when spawned, follows later changes and hands it to the Canvas as a match
 * from 0 to 1. The screen size and any stored zoom must therefore be set before the hud is
 * spawned.
 */
#include "Data/Options/Data_Option.h"
#include "Engine/Core/Scene.h"
#include "Engine/Widgets/Canvas.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_Scaler.h"

using TAVO_Data::Data_Option;

namespace {

// Whole starts at 10 x 10, so a full-size rect later can only come from the scaler, which lists it
// by name. Row is inactive, shifted, turned and scaled, so each value that a clone resets or keeps
// can be told apart.
constexpr std::string_view kHud = R"({
  "name": "Hud",
  "components": {"Canvas": {"referenceResolution": [1920, 1080]}, "UI_Scaler": {"list_sceneParent": ["Whole"]}},
  "children": [
    {"name": "Whole", "rect": {"size": [10, 10]}},
    {"name": "Rows", "children": [{"name": "Row", "active": false, "rect": {"position": [40, 50], "size": [300, 60]},
                                   "rotation": [0, 0, 30], "scale": 2}]}
  ]
})";

// One screen and what the scaler should make of it: uiV2 is the canvas size in reference units,
// zoom the stored percentage.
struct Aspect {
    const char* name;
    Vector2Int screen;
    Vector2 uiV2;
    float realScaler;
    float scalerEnd;
    int zoom;
};

}  // namespace

class ScalerTest : public ScreenTest, public ::testing::WithParamInterface<Aspect> {};

TEST_P(ScalerTest, TheScreensAspectGivesTheCanvasSizeAndTheFirstZoom) {
    const Aspect& aspect = GetParam();
    // Replaces the 1280 x 720 that the base fixture set.
    Screen::SetResolution(aspect.screen);
    const Ref<Object> hud = Spawn(kHud);
    const UI_Scaler& scaler = hud->Get<UI_Scaler>();
    EXPECT_EQ(UI_Scaler::Instance().Get(), &scaler);
    EXPECT_NEAR(scaler.uiV2.x, aspect.uiV2.x, 0.5f);
    EXPECT_NEAR(scaler.uiV2.y, aspect.uiV2.y, 0.5f);
    EXPECT_NEAR(scaler.realScaler, aspect.realScaler, 0.001f);
    EXPECT_EQ(scaler.scalerEnd, aspect.scalerEnd);
    // The first zoom follows the width on narrow screens and the height on wide ones, and is stored.
    EXPECT_EQ(Data_Option::Instance().GetIntOne(Data_Option::TypeInt::UIZOOM), aspect.zoom);
    EXPECT_FLOAT_EQ(hud->Get<Canvas>().Match(), static_cast<float>(aspect.zoom) / 100);
    // With that zoom the canvas is exactly the size worked out, which the full-screen rects take.
    EXPECT_NEAR(hud->Get<Canvas>().Size().x, aspect.uiV2.x, 0.5f);
    EXPECT_NEAR(hud->Get<Canvas>().Size().y, aspect.uiV2.y, 0.5f);
    EXPECT_EQ(hud->Get<WidgetRect>("Whole").Size(), scaler.uiV2);
}

// Old is narrower than 16:9, so it keeps the width of 1920 and gets 1920 x 768 / 1024 = 1440 in
// height; realScaler is 1440 / 1080 = 1.3333. Wide keeps the height of 1080 and is 2340 across,
// with realScaler still 1.
INSTANTIATE_TEST_SUITE_P(Screens, ScalerTest,
                         ::testing::Values(Aspect{"Reference", {1920, 1080}, {1920, 1080}, 1, 0, 0},
                                           Aspect{"Wide", {2340, 1080}, {2340, 1080}, 1, 1, 100},
                                           Aspect{"Old", {1024, 768}, {1920, 1440}, 1.3333f, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Has no parameter, so each of its tests runs once, at 1280 x 720 unless it sets another size.
class ScalerZoomTest : public ScreenTest {};

TEST_F(ScalerZoomTest, AStoredZoomStandsAndEveryChangeIsFollowedUntilTheScalerGoes) {
    Screen::SetResolution({2340, 1080});
    // This screen would get a first zoom of 100, so a match of 0.5 shows that the stored value was
    // not overwritten.
    Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, 50);
    const Ref<Object> hud = Spawn(kHud);
    Canvas& canvas = hud->Get<Canvas>();
    EXPECT_FLOAT_EQ(canvas.Match(), 0.5f);
    EXPECT_EQ(Data_Option::Instance().GetIntOne(Data_Option::TypeInt::UIZOOM), 50);

    Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, 80);
    EXPECT_FLOAT_EQ(canvas.Match(), 0.8f);
    // Changes to other options must be ignored: taken for a zoom, this 2 would give a match of
    // 0.02.
    Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::QUALITY, 2);
    EXPECT_FLOAT_EQ(canvas.Match(), 0.8f);

    // A destroyed scaler hears no more, and the next scaler is found in its place.
    hud->Destroy();
    // Runs a frame after Destroy, before Instance is expected to be empty.
    Step();
    EXPECT_FALSE(UI_Scaler::Instance());
    // Changed while no scaler exists; the next one has to pick it up from the stored options.
    Data_Option::Instance().ChanceIntOne(Data_Option::TypeInt::UIZOOM, 20);
    const Ref<Object> next = Spawn(kHud);
    EXPECT_EQ(UI_Scaler::Instance().Get(), &next->Get<UI_Scaler>());
    EXPECT_FLOAT_EQ(next->Get<Canvas>().Match(), 0.2f);
}

TEST_F(ScalerZoomTest, ARowIsClonedUnderItsTemplatesParentAtItsOrigin) {
    const Ref<Object> hud = Spawn(kHud);
    const Ref<Object> row = hud->Find("Rows/Row");
    const Ref<WidgetRect> first = UI_Scaler::CreateToChildZero(row);
    const Ref<WidgetRect> second = UI_Scaler::CreateToChildZero(row);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Owner().Parent(), hud->Find("Rows"));
    // The template and its two clones.
    EXPECT_EQ(hud->At("Rows").ChildCount(), 3);
    // Position (40, 50), the turn of 30 degrees and the scale of 2 are all reset, while the size
    // of 300 x 60 is kept.
    EXPECT_EQ(first->anchoredPosition, Vector2(0));
    EXPECT_EQ(first->Owner().LocalScale(), Vector3(1));
    EXPECT_EQ(first->Owner().LocalRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(first->Size(), Vector2(300, 60));
    // The clone stays hidden, as its template is, until the caller shows it.
    EXPECT_FALSE(first->Owner().IsActive());
}

TEST_F(ScalerZoomTest, AWorldPointIsPlacedInReferenceUnitsOverTheSceneView) {
    Screen::SetResolution({1024, 768});
    // An orthographicSize of 5 is half the view's height, so with the camera at y = 0 a world y of
    // 5 lies on the top edge.
    Spawn(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}})");
    UI_Scaler& scaler = Spawn(kHud)->Get<UI_Scaler>();
    // 4:3 against 16:9: the view's 1024 x 768 pixels are 1920 x 1080 reference units, times 1.333.
    const Vector2 centre = scaler.WorldToUIPiont({0, 0, 0});
    // The origin is at pixel (512, 384), which is (960, 540) in reference units and (1280, 720)
    // after the factor of 4/3.
    EXPECT_NEAR(centre.x, 960 * 4.0f / 3, 0.5f);
    EXPECT_NEAR(centre.y, 540 * 4.0f / 3, 0.5f);
    // Half the view's height up from the centre, at the top edge.
    const Vector2 top = scaler.WorldToUIPiont({0, 5, 0});
    // Pixel row 768 becomes 1080 units, then 1440, the full height of the canvas.
    EXPECT_NEAR(top.y, 1080 * 4.0f / 3, 0.5f);
}
