#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Texture.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/Image.h"
#include "UI/Framework/ScreenTest.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_Panel.h"
#include "UI/Map/Panel_Map.h"

#include <algorithm>
#include <cstdlib>

namespace {

struct Shape {
    const char* name;
    Vector2Int size;
};

float Brightness(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

}  // namespace

/// The shared pieces drawn as the game draws them, at the three shapes of screen that phones have. FOGFALL_SHOTS
/// names a folder that keeps the pictures for a person to look at.
class ScreenPictureTest : public ScreenTest, public ::testing::WithParamInterface<Shape> {
protected:
    ScreenPictureTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        components.Add<Panel_Map>();
        Window::Open({.title = "screens", .size = GetParam().size});
        Screen::SetResolution(GetParam().size);
    }
    ~ScreenPictureTest() override { Window::Close(); }

    std::vector<uint8_t> Draw(const std::string& name) {
        Step();
        Graphics::DrawNow();
        if (const char* kept = std::getenv("FOGFALL_SHOTS")) {
            EXPECT_TRUE(Graphics::Capture(std::string(kept) + "/" + name + "_" + GetParam().name + ".png"));
        }
        return Graphics::CapturePixels();
    }

    Color At(const std::vector<uint8_t>& rows, Vector2 point) const {
        const Vector2Int size = GetParam().size;
        const Vector2Int at(point.x, static_cast<float>(size.y) - 1 - point.y);
        const size_t i = (static_cast<size_t>(at.y) * size.x + at.x) * 4;
        return Color::FromBytes(rows[i], rows[i + 1], rows[i + 2], rows[i + 3]);
    }
};

TEST_P(ScreenPictureTest, TheBattlePiecesFitTheScreenAndAreLargeEnoughForAThumb) {
    const Ref<Object> screen = Spawn(R"({"template": "UI/Framework/Showcase"})");
    screen->Get<UI_Input_DirFree>("Move").SetMode(UI_Input_DirFree::Mode::free);
    screen->Get<UI_Input_DirFree>("Aim").SetMode(UI_Input_DirFree::Mode::freeShow);
    screen->Get<Panel_Map>("Map").Init(&screen->Get<WidgetRect>("Btn_Map"), {});
    const Vector2 thumb = Vector2(GetParam().size) * Vector2(0.18f, 0.3f);
    Down(0, thumb);
    Move(0, thumb + Vector2(30, 18));
    const std::vector<uint8_t> pixels = Draw("Battle");

    // Every control lies wholly on the screen and is at least 7 mm across on a phone of 400 pixels an inch.
    const float minimum = 0.07f * static_cast<float>(GetParam().size.y);
    for (const ControlInfo& control : ControlList::List()) {
        if (control.component.empty()) continue;
        EXPECT_GE(control.rect.min.x, 0) << control.path;
        EXPECT_GE(control.rect.min.y, 0) << control.path;
        EXPECT_LE(control.rect.Max().x, static_cast<float>(GetParam().size.x) + 0.5f) << control.path;
        EXPECT_LE(control.rect.Max().y, static_cast<float>(GetParam().size.y) + 0.5f) << control.path;
        EXPECT_GE(std::min(control.rect.size.x, control.rect.size.y), minimum) << control.path;
    }
    // The knob, white, stands where the finger dragged it, over the ground's green.
    const Vector2 knob = CentreOf(screen->At("Move/Back/Button"));
    EXPECT_GT(Brightness(At(pixels, knob)), 0.85f);
    EXPECT_LT(Brightness(At(pixels, {4, static_cast<float>(GetParam().size.y) / 2})), 0.6f);
    Up(0, thumb + Vector2(30, 18));

    screen->Get<UI_Panel>("Panel").Init({});
    screen->Get<UI_Panel>("Panel").PanelOpen(false);
    StepSeconds(0.3f);
    const std::vector<uint8_t> panel = Draw("Panel");
    // The card is the skin's dark slate under white text, the screen around it darkened.
    const Color card = At(panel, CentreOf(screen->At("Panel/Show")) + Vector2(0, 100));
    EXPECT_LT(Brightness(card), 0.3f);
    EXPECT_GT(card.b, card.r);
    EXPECT_LT(Brightness(At(panel, {4, 4})), 0.35f);
}

TEST_P(ScreenPictureTest, EachControlOfTheSkinShowsItsState) {
    const Ref<Object> screen = Spawn(R"({"template": "UI/Framework/SkinShowcase"})");
    const Object& pressed = screen->At("Sheet/Btn_Pressed");
    const float textY = pressed.Get<WidgetRect>("Text").anchoredPosition.y;
    Down(0, CentreOf(pressed));
    Down(1, CentreOf(screen->At("Sheet/Btn_Hold")));
    const std::vector<uint8_t> pixels = Draw("Skin");

    // A main button is teal, a held one sinks with its caption, one that can't be used is grey.
    const auto picture = [&](const char* path) { return screen->Get<Image>(path).GetSprite()->texture->Name(); };
    EXPECT_EQ(picture("Sheet/Btn_Main"), Sprite::Load("UI/Framework/Button")->texture->Name());
    EXPECT_EQ(picture("Sheet/Btn_Pressed"), Sprite::Load("UI/Framework/ButtonPressed")->texture->Name());
    EXPECT_EQ(picture("Sheet/Btn_Off"), Sprite::Load("UI/Framework/ButtonDisabled")->texture->Name());
    EXPECT_FLOAT_EQ(pressed.Get<WidgetRect>("Text").anchoredPosition.y, textY - 4);
    // A held round button turns teal while a finger is on it.
    EXPECT_EQ(picture("Sheet/Btn_Hold"), Sprite::Load("UI/Framework/RoundButtonPressed")->texture->Name());
    // A point of a control's face clear of its caption: a fifth of the way in from its left.
    const auto face = [&](const char* path) {
        const Rect bounds = screen->Get<WidgetRect>(path).ScreenBounds();
        return At(pixels, {bounds.min.x + bounds.size.x / 5, bounds.Centre().y});
    };
    const Color main = face("Sheet/Btn_Main");
    EXPECT_GT(main.g, main.r + 0.3f);
    const Color off = face("Sheet/Btn_Off");
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}), 0.12f);
    // A switch that is on shows teal, one that is off slate; the chosen tab is teal.
    const Color on = At(pixels, CentreOf(screen->At("Sheet/ToggleOn")) - Vector2(20, 0));
    EXPECT_GT(on.g, on.r + 0.3f);
    const Color toggleOff = At(pixels, CentreOf(screen->At("Sheet/ToggleOff")) + Vector2(20, 0));
    EXPECT_LT(toggleOff.g, toggleOff.r + 0.15f);
    const Color tab = face("Sheet/Tabs/Tab0");
    EXPECT_GT(tab.g, tab.r + 0.3f);

    Up(0, CentreOf(pressed));
    Up(1, CentreOf(screen->At("Sheet/Btn_Hold")));
    Step();
    EXPECT_EQ(picture("Sheet/Btn_Pressed"), Sprite::Load("UI/Framework/Button")->texture->Name());
    EXPECT_FLOAT_EQ(pressed.Get<WidgetRect>("Text").anchoredPosition.y, textY);
    EXPECT_EQ(picture("Sheet/Btn_Hold"), Sprite::Load("UI/Framework/RoundButton")->texture->Name());
    // Switched off, it fades.
    screen->Get<UI_Button>("Sheet/Btn_Hold").SetActive(false);
    Step();
    EXPECT_EQ(picture("Sheet/Btn_Hold"), Sprite::Load("UI/Framework/RoundButtonDisabled")->texture->Name());
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenPictureTest,
                         ::testing::Values(Shape{"16x9", {1280, 720}}, Shape{"19x9", {1560, 720}},
                                           Shape{"4x3", {1024, 768}}),
                         [](const auto& info) { return std::string(info.param.name); });
