#include "playtest/Playtest.h"

#include "Engine/Core/Faults.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/ControlList.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

using Json = nlohmann::ordered_json;

namespace {

constexpr int kMostStepsAtOnce = 1'000'000;

GameOptions Prepared(GameOptions options) {
    // Without a window: SDL draws into memory, which also works where there is no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return options;
}

std::string Error(const std::string& why) {
    return Json{{"error", why}}.dump();
}

}  // namespace

Playtest::Playtest(Options options)
    : options_(std::move(options)), game_(Prepared(options_.game), options_.contentRoots) {
    Window::Open({.title = "Fogfall", .size = options_.game.size, .resizable = false});
    Graphics::SetDrawEveryFrame(options_.render);
    game_.Start();
    nextFrame_ = std::chrono::steady_clock::now();
}

void Playtest::Step(int frames) {
    const auto frameTime =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kFrameSeconds));
    for (int i = 0; i < frames && !quit_; ++i) {
        if (options_.realtime) {
            nextFrame_ = std::max(nextFrame_ + frameTime, std::chrono::steady_clock::now() - frameTime);
            std::this_thread::sleep_until(nextFrame_);
        }
        game_.Step(kFrameSeconds);
        if (game_.QuitRequested()) quit_ = true;
    }
}

void Playtest::Finger(int id, Touch touch, Vector2 position) {
    const auto kind = touch == Touch::down ? SyntheticInput::Touch::down
                      : touch == Touch::up ? SyntheticInput::Touch::up
                                           : SyntheticInput::Touch::move;
    SyntheticInput::Finger(id, kind, position, options_.game.keyboard && id == 0);
}

void Playtest::Key(std::string_view name, bool down) {
    if (!SyntheticInput::Key(name, down)) throw std::invalid_argument("there is no key \"" + std::string(name) + "\"");
}

void Playtest::Type(std::string_view text) {
    SyntheticInput::Text(text);
}

void Playtest::Shot(const std::string& file) {
    Graphics::DrawNow();
    if (!Graphics::Capture(file)) throw std::runtime_error("can't save the screen as " + file);
}

namespace {

/// Pixels to a tenth, which is all that a finger can tell apart.
double Tenth(float value) {
    return std::round(static_cast<double>(value) * 10) / 10;
}

Json UiAnswer() {
    Json controls = Json::array();
    for (const ControlInfo& control : ControlList::List()) {
        controls.push_back({{"path", control.path},
                            {"rect",
                             {Tenth(control.rect.min.x), Tenth(control.rect.min.y), Tenth(control.rect.size.x),
                              Tenth(control.rect.size.y)}},
                            {"text", control.text},
                            {"component", control.component},
                            {"call", control.call},
                            {"interactable", control.interactable}});
    }
    return {{"controls", std::move(controls)}};
}

Json StateAnswer() {
    // The battle's parts stay null until the game has them.
    return {{"scene", Scene::Name()}, {"frame", Time::Frame()}, {"faults", Faults::Count()}, {"net", nullptr},
            {"coins", nullptr},       {"fighters", nullptr},    {"items", nullptr},          {"fog", nullptr}};
}

}  // namespace

std::string Playtest::Answer(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string command;
    words >> command;
    const auto rest = [&] {
        std::string text;
        std::getline(words >> std::ws, text);
        return text;
    };
    try {
        if (command == "step") {
            int frames = 0;
            if (!(words >> frames) || frames < 0 || frames > kMostStepsAtOnce) return Error("usage: step N");
            Step(frames);
            return Json{{"frame", Time::Frame()}}.dump();
        }
        if (command == "touch") {
            int id = 0;
            std::string kind;
            float x = 0, y = 0;
            if (!(words >> id >> kind >> x >> y) || id < 0 || (kind != "down" && kind != "move" && kind != "up")) {
                return Error("usage: touch ID down|move|up X Y");
            }
            Finger(id, kind == "down" ? Touch::down : kind == "up" ? Touch::up : Touch::move, {x, y});
            return Json{{"ok", true}}.dump();
        }
        if (command == "key") {
            std::string name, kind;
            if (!(words >> name >> kind) || (kind != "down" && kind != "up")) return Error("usage: key NAME down|up");
            Key(name, kind == "down");
            return Json{{"ok", true}}.dump();
        }
        if (command == "text") {
            Type(rest());
            return Json{{"ok", true}}.dump();
        }
        if (command == "ui") return UiAnswer().dump();
        if (command == "state") return StateAnswer().dump();
        if (command == "shot") {
            const std::string file = rest();
            if (file.empty()) return Error("usage: shot FILE");
            Shot(file);
            return Json{{"ok", true}, {"file", file}}.dump();
        }
        if (command == "quit") {
            game_.Quit();
            quit_ = true;
            return Json{{"ok", true}}.dump();
        }
        return Error(command.empty() ? "an empty command" : "there is no command \"" + command + "\"");
    } catch (const std::exception& error) {
        return Error(error.what());
    }
}
