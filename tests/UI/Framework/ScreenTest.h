#pragma once

#include "App/Components.h"
#include "Engine/Core/Schema.h"
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/WidgetRect.h"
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

/// The game's components on a screen of 1280 x 720 (unless a test sets another), driven by real SDL fingers.
class ScreenTest : public EngineTest {
protected:
    static constexpr Vector2Int kScreen{1280, 720};

    ScreenTest() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        components = GameComponents();
        components.Add<ScreenLog>();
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
