#pragma once

#include "Engine/Animation/AnimationComponents.h"
#include "Engine/Core/Schema.h"
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/RenderComponents.h"
#include "Engine/Widgets/WidgetComponents.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/G_UI_RoSelf.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UI_Button.h"
#include "UI/Framework/UI_DevShow.h"
#include "UI/Framework/UI_InputModule.h"
#include "UI/Framework/UI_Input_Dir.h"
#include "UI/Framework/UI_Input_DirFree.h"
#include "UI/Framework/UI_LayoutDrag.h"
#include "UI/Framework/UI_LayoutDragNum.h"
#include "UI/Framework/UI_Module.h"
#include "UI/Framework/UI_Panel.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Framework/UI_Scaler.h"
#include "UI/Framework/UI_ShowFPS.h"
#include "UI/Framework/UI_SkinState.h"
#include "UI/Framework/UI_TouchEffect.h"
#include "UI/Framework/UI_TouchOn.h"
#include "UI/Map/PlayerHP_Chance_HUD.h"
#include "UI/Map/PlayerHP_Chance_Pool.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

/// Writes down the handlers that test screens name.
class ScreenLog : public Component {
public:
    static void Describe(Schema<ScreenLog>& schema) {
        schema.Handler("Down", &ScreenLog::Down);
        schema.Handler("Up", &ScreenLog::Up);
        schema.Handler("Tap", &ScreenLog::Tap);
    }

    std::vector<std::string> calls;

private:
    void Down() { calls.push_back("down"); }
    void Up() { calls.push_back("up"); }
    void Tap() { calls.push_back("tap"); }
};

/// The engine's widgets and drawing and the screens' own components on a screen of 1280 x 720 (unless a test sets
/// another), driven by real SDL fingers.
class ScreenTest : public EngineTest {
protected:
    static constexpr Vector2Int kScreen{1280, 720};

    ScreenTest() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        AddWidgetComponents(components);
        AddRenderComponents(components);
        AddAnimationComponents(components);
        components
            .Add<UI_Module, UI_Panel, UI_Scaler, UIManager, UI_ShowFPS, UI_DevShow, UI_TouchEffect, G_UI_RoSelf>();
        components.Add<UI_Input_DirFree, UI_Input_Dir, UI_Button, UI_PointerIn, UI_TouchOn, UI_InputModule>();
        components
            .Add<UI_LayoutDrag, UI_LayoutDragNum, UI_SkinState, PlayerHP_Chance_HUD, PlayerHP_Chance_Pool, ScreenLog>();
        Screen::SetResolution(kScreen);
    }

    /// A 1920 x 1080 canvas that follows the width, holding `children` (a JSON array), with a ScreenLog.
    Ref<Object> CanvasWith(std::string_view children) {
        return Spawn(R"({"name": "Canvas", "components": {"Canvas": {"referenceResolution": [1920, 1080]},
                         "ScreenLog": {}}, "children": )" +
                     std::string(children) + "}");
    }

    /// A finger at a point of the drawing, from its bottom left; it takes effect in the next frame, which this runs.
    void Finger(int id, SyntheticInput::Touch touch, Vector2 drawing) {
        SyntheticInput::Finger(id, touch, Window(drawing), false);
        Step();
    }
    void Down(int id, Vector2 at) { Finger(id, SyntheticInput::Touch::down, at); }
    void Move(int id, Vector2 at) { Finger(id, SyntheticInput::Touch::move, at); }
    void Up(int id, Vector2 at) { Finger(id, SyntheticInput::Touch::up, at); }

    /// Without a window the picture fills a window of the drawing's size, upside down.
    static Vector2 Window(Vector2 drawing) { return {drawing.x, static_cast<float>(Screen::Height()) - drawing.y}; }
    static Vector2 CentreOf(const Object& object) { return object.Get<WidgetRect>().ScreenBounds().Centre(); }
};
