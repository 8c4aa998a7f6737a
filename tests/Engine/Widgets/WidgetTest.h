/*
 * The shared ground of the widget tests: a fixture that registers the widget classes, builds
 * canvases from JSON and plays pointer events, with two components that record what reached them.
 * A test spawns objects, sends events through Down, Move, Up or Tap, and then reads PointerLog's
 * lines or ScreenHandlers' counters. The lines are shared by all logs, so their order holds across
 * objects, and the fixture clears them before a test starts.
 */
#pragma once

#include "Engine/Core/Schema.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/EventSystem.h"
#include "Engine/Widgets/WidgetComponents.h"
#include "Engine/Widgets/WidgetRect.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

/// Writes down every pointer event that reaches its object, as "kind name finger".
class PointerLog : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public DragHandler {
public:
    // One list for the whole process, made at first use. It outlives a test and its objects, so it
    // has to be emptied between tests.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }

    void OnPointerDown(const PointerData& p) override { Note("down", p); }
    void OnPointerUp(const PointerData& p) override { Note("up", p); }
    void OnPointerClick(const PointerData& p) override { Note("click", p); }
    void OnPointerEnter(const PointerData& p) override { Note("enter", p); }
    void OnPointerExit(const PointerData& p) override { Note("exit", p); }
    void OnDrag(const PointerData& p) override { Note("drag", p); }
    void OnEndDrag(const PointerData& p) override { Note("enddrag", p); }

private:
    // A press of finger 0 on an object named Btn_Start is kept as "down Btn_Start 0".
    void Note(const char* kind, const PointerData& p) {
        Lines().push_back(std::string(kind) + " " + Owner().Name() + " " + std::to_string(p.finger));
    }
};

/// The handlers that the test screen's controls name.
class ScreenHandlers : public Component {
public:
    // Ties the names that content may use to the private methods below. A name changed here has to
    // change in the content that uses it too.
    static void Describe(Schema<ScreenHandlers>& schema) {
        schema.Handler("StartGame", &ScreenHandlers::StartGame);
        schema.Handler("Music", &ScreenHandlers::Music);
        schema.Handler("Volume", &ScreenHandlers::Volume);
        schema.Handler("Name", &ScreenHandlers::Name);
    }

    // Calls counted per handler. They are public so that a test can read them, while the handlers
    // are reached through the schema.
    int starts = 0, musics = 0, volumes = 0, names = 0;

private:
    void StartGame() { ++starts; }
    void Music() { ++musics; }
    void Volume() { ++volumes; }
    void Name() { ++names; }
};

/// A runtime with the widget classes, on a screen of 1280 x 720 unless a test sets another.
class WidgetTest : public EngineTest {
protected:
    // The classes are registered before a test can spawn anything that names them. Clearing the
    // log drops lines left by an earlier test in the same process.
    WidgetTest() {
        AddWidgetComponents(components);
        components.Add<PointerLog, ScreenHandlers>();
        Screen::SetResolution({1280, 720});
        PointerLog::Lines().clear();
    }

    /// A canvas of 1920 x 1080 reference units holding `children`, a JSON array.
    Ref<Object> CanvasWith(std::string_view children, float match = 0) {
        // The text is joined as it stands, so `children` must be a whole JSON array, brackets
        // included. A match of 0.5 is written as 0.500000.
        return Spawn(R"({"name": "Canvas", "components": {"Canvas": {"referenceResolution": [1920, 1080], "match": )" +
                     std::to_string(match) + R"(}}, "children": )" + std::string(children) + "}");
    }

    // Hands the event straight to the current event system, without going through a window or the
    // input queue. `at` is a screen position, such as CentreOf returns. The short forms below
    // leave `mouse` false, so they act as fingers.
    void Pointer(PointerEvent::Kind kind, int finger, Vector2 at, bool mouse = false) {
        PointerEvent event;
        event.kind = kind;
        event.finger = finger;
        event.isMouse = mouse;
        event.position = at;
        EventSystem::Current().Handle(event);
    }
    void Down(int finger, Vector2 at) { Pointer(PointerEvent::Kind::down, finger, at); }
    void Move(int finger, Vector2 at) { Pointer(PointerEvent::Kind::move, finger, at); }
    void Up(int finger, Vector2 at) { Pointer(PointerEvent::Kind::up, finger, at); }
    // Both events go out in one call with no frame between them.
    void Tap(int finger, Vector2 at) {
        Down(finger, at);
        Up(finger, at);
    }

    /// The centre of an object's rect on the screen.
    static Vector2 CentreOf(const Object& object) { return object.Get<WidgetRect>().ScreenBounds().Centre(); }

    // Returns the lines and leaves the list empty, so the next call holds only what came after
    // this one.
    static std::vector<std::string> TakeLog() { return std::exchange(PointerLog::Lines(), {}); }
};
