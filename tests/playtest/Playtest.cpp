/*
 * Hosts the game in an offscreen window and drives it by direct calls or by a line protocol. Serve
 * cuts its input into lines, Answer runs each as a command through the same public methods a test
 * would call, and the helpers between them read the scene into JSON for "ui" and "state". Step is
 * the one place that advances the game, by a fixed frame or, in real time, by the length
 * PacedFrame measures. Once quit_ is set, Step does nothing and Serve returns.
 */
#include "playtest/Playtest.h"

#include "Data/Player/DP_Coin.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/SyntheticInput.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/Label.h"
#include "Fighters/G_CharacterState.h"
#include "Level/G_LevelMgr.h"
#include "Level/G_PoisonFogCtrl.h"
#include "Level/Items/B_Item.h"
#include "Level/Items/G_LevelItem.h"
#include "Net/Battle/N_NetworkCtrl.h"
#include "UI/Hud/Panel_GameOver.h"

#include <nlohmann/json.hpp>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

using Json = nlohmann::ordered_json;

namespace {

// At the fixed step this is about 16,667 s, or 4.6 hours, of game time for one command.
constexpr int kMostStepsAtOnce = 1'000'000;

// Called in the constructor's initialiser list, so that the variable is set before the Game is
// built. The last argument, 0, keeps a driver that the environment already names.
GameOptions Prepared(GameOptions options) {
    // Without a window: SDL draws into memory, which also works where there is no display.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return options;
}

std::string Error(const std::string& why) {
    return Json{{"error", why}}.dump();
}

}  // namespace

// The game is built from options_, not from the parameter, which has been moved from by then;
// options_ must therefore stay declared before game_.
Playtest::Playtest(Options options)
    : options_(std::move(options)), game_(Prepared(options_.game), options_.contentRoots) {
    Window::Open({.title = "Fogfall", .size = options_.game.size, .resizable = false});
    Graphics::SetDrawEveryFrame(options_.render);
    game_.Start();
    // Taken after the start, so that the time spent loading isn't charged to the first paced
    // frame.
    lastFrame_ = std::chrono::steady_clock::now();
}

float Playtest::PacedFrame() {
    const auto frameTime =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<float>(kFrameSeconds));
    // Returns at once when the frame is already due. If the last one began 25 ms ago, nothing
    // sleeps and the frame is 0.025 s long, unless the game's longest frame is shorter.
    std::this_thread::sleep_until(lastFrame_ + frameTime);
    const auto now = std::chrono::steady_clock::now();
    const float seconds = std::chrono::duration<float>(now - lastFrame_).count();
    // Counts from now, not from the time the frame was due, so a late frame isn't followed by a
    // burst of short ones.
    lastFrame_ = now;
    return std::clamp(seconds, 0.0f, Game::kLongestFrame);
}

void Playtest::Step(int frames) {
    // A quit during a step ends the loop, so fewer frames than asked may run.
    for (int i = 0; i < frames && !quit_; ++i) {
        game_.Step(options_.realtime ? PacedFrame() : kFrameSeconds);
        if (game_.QuitRequested()) quit_ = true;
    }
}

// Without real time, read blocks and the game stands still between commands. In real time, poll
// waits for input only until the next frame is due, then a frame runs. The loop ends with the
// input or with a quit.
void Playtest::Serve(int input, std::ostream& output) {
    std::string pending;
    bool open = true;
    // One read may bring several lines or part of one: from "step 1\nst" the first is answered and
    // "st" waits for more. Lines after a quit get no answer. std::endl flushes, so that a caller
    // waiting at the other end of a pipe gets its answer at once.
    const auto answerLines = [&] {
        for (size_t end = pending.find('\n'); end != std::string::npos && !quit_; end = pending.find('\n')) {
            output << Answer(std::string_view(pending).substr(0, end)) << std::endl;
            pending.erase(0, end + 1);
        }
    };
    while (open && !quit_) {
        if (options_.realtime) {
            const auto due = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<float>(kFrameSeconds));
            const auto wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
            pollfd watched{input, POLLIN, 0};
            // The wait is rounded down to whole milliseconds, and PacedFrame sleeps the rest. It
            // is held at 0 or more because poll takes a negative timeout as no limit. A poll that
            // fails also leads to a frame.
            if (poll(&watched, 1, static_cast<int>(std::max<int64_t>(wait.count(), 0))) <= 0) {
                Step(1);
                continue;
            }
        }
        char buffer[4096];
        const ssize_t got = read(input, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the input; an error other than an interrupted read closes it too.
        if (got <= 0)
            open = false;
        else
            pending.append(buffer, static_cast<size_t>(got));
        answerLines();
    }
    // A last line without a line break still gets its answer.
    if (!open && !quit_ && !pending.empty()) {
        pending += '\n';
        answerLines();
    }
}

void Playtest::Finger(int id, Touch touch, Vector2 position) {
    const auto kind = touch == Touch::down ? SyntheticInput::Touch::down
                      : touch == Touch::up ? SyntheticInput::Touch::up
                                           : SyntheticInput::Touch::move;
    SyntheticInput::Finger(id, kind, position, options_.game.keyboard && id == 0);
}

void Playtest::Key(std::string_view name, bool down) {
    // Through Answer an unknown name becomes an error line; a direct caller gets the exception.
    if (!SyntheticInput::Key(name, down)) throw std::invalid_argument("there is no key \"" + std::string(name) + "\"");
}

void Playtest::Type(std::string_view text) {
    SyntheticInput::Text(text);
}

void Playtest::Shot(const std::string& file) {
    // Without the render option, frames pass undrawn, so the picture must be drawn before it is
    // captured.
    Graphics::DrawNow();
    if (!Graphics::Capture(file)) throw std::runtime_error("can't save the screen as " + file);
}

namespace {

/// Pixels to a tenth, which is all that a finger can tell apart.
double Tenth(float value) {
    // Dividing as a double keeps the JSON short: 12.34 is written as 12.3, not with the digits a
    // float would drag along.
    return std::round(static_cast<double>(value) * 10) / 10;
}

Json UiAnswer() {
    Json controls = Json::array();
    for (const ControlInfo& control : ControlList::List()) {
        // The rect is the corner's x and y followed by width and height, not two corners.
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

// Walks the tree of each root object in turn, so the answers follow the scene's order and not that
// of ids.
template <class T>
std::vector<Ref<T>> SceneComponents() {
    std::vector<Ref<T>> found;
    for (const auto& root : Scene::Roots()) {
        for (const Ref<T>& component : root->template GetComponentsInTree<T>()) found.push_back(component);
    }
    return found;
}

Json Position(Vector3 p) {
    return {Tenth(p.x), Tenth(p.y), Tenth(p.z)};
}

/// Null without a level manager: the scene has no fighters to speak of.
Json FightersAnswer() {
    if (!Scene::FindComponent<G_LevelMgr>()) return nullptr;
    Json fighters = Json::array();
    for (const Ref<G_CharacterState>& fighter : SceneComponents<G_CharacterState>()) {
        // A fighter that isn't set up yet is left out, so a level can answer with an empty list,
        // which differs from null.
        if (!fighter->IsInit) continue;
        fighters.push_back({{"id", fighter->NetId},
                            {"identity", EnumName(fighter->Identity)},
                            {"state", EnumName(fighter->GetState())},
                            {"charId", fighter->CharId},
                            {"hp", fighter->HP},
                            {"armor", fighter->Armor},
                            {"kills", fighter->killNum},
                            {"pos", Position(fighter->Owner().Position())}});
    }
    return fighters;
}

/// Lying items only; null until the level has its item registry.
Json ItemsAnswer() {
    if (!Scene::FindComponent<G_LevelItem>()) return nullptr;
    Json items = Json::array();
    for (const Ref<B_Item>& item : SceneComponents<B_Item>()) {
        if (item->state != B_Item::State::active) continue;
        items.push_back(
            {{"id", item->levelId}, {"itemId", item->ItemId()}, {"pos", Position(item->Owner().Position())}});
    }
    return items;
}

Json FogAnswer() {
    const Ref<G_PoisonFogCtrl> fog = Scene::FindComponent<G_PoisonFogCtrl>();
    if (!fog) return nullptr;
    return {{"centre", Position(fog->FogCenter)}, {"radius", Tenth(fog->CurrentRadius)}};
}

/// The profile's balance; null until the profile has one.
Json CoinsAnswer() {
    const Ref<TAVO_Data::DP_Coin> coin = Scene::FindComponent<TAVO_Data::DP_Coin>();
    if (!coin) return nullptr;
    return coin->Coin_Get();
}

/// The battle session: its connection state's value, the own network id and room, and whether this client hosts;
/// null before the session exists.
Json NetAnswer() {
    const Ref<N_NetworkCtrl> session = Scene::FindComponent<N_NetworkCtrl>();
    if (!session) return nullptr;
    // The state goes out as a number, so a change in the order of its enum changes the protocol.
    return {{"state", static_cast<int>(session->State())},
            {"id", session->MySelf.NetID},
            {"room", session->MySelf.RoomID},
            {"host", session->IsHostPlr}};
}

/// The first whole number in a label's shown text, or null: the figures of the result panel as a player reads them.
Json NumberOf(const Ref<Object>& holder) {
    if (!holder) return nullptr;
    const Ref<Label> label = holder->GetComponent<Label>();
    if (!label) return nullptr;
    const std::string text = label->PlainText();
    // Reading starts at the first digit and stops at the next other character: "7 of 30" gives 7,
    // and "+40" gives 40. A number too large for an int throws, and Answer reports that as an
    // error.
    const size_t digit = text.find_first_of("0123456789");
    if (digit == std::string::npos) return nullptr;
    return std::stoi(text.substr(digit));
}

/// What the open result panel shows: the rank, whether it shows the win, the kills, the two rewards as far as they
/// have counted, and whether the way back is offered; null while no result panel is open.
Json ResultAnswer() {
    const Ref<Panel_GameOver> panel = Scene::FindComponent<Panel_GameOver>();
    if (!panel || !panel->IsOpen()) return nullptr;
    const Ref<Object> show = panel->Show();
    // A part that is missing and one that is hidden, by itself or by a parent, both give false.
    const auto shown = [&](const char* path) {
        const Ref<Object> part = show->Find(path);
        return part && part->IsActiveInScene();
    };
    return {{"rank", NumberOf(show->Find("Back/Info0"))},
            {"won", shown("Back/Win")},
            {"kills", NumberOf(show->Find("Back/Info1"))},
            {"rankReward", NumberOf(show->Find("Back/Info0/Reward"))},
            {"killReward", NumberOf(show->Find("Back/Info1/Reward"))},
            {"back", shown("Back/Btn_Back")}};
}

Json StateAnswer() {
    // What the game doesn't have yet stays null; asking creates nothing.
    return {{"scene", Scene::Name()}, {"frame", Time::Frame()}, {"faults", Faults::Count()},
            {"net", NetAnswer()},     {"coins", CoinsAnswer()}, {"fighters", FightersAnswer()},
            {"items", ItemsAnswer()}, {"fog", FogAnswer()},     {"result", ResultAnswer()}};
}

}  // namespace

// The first word picks the command, and the branches read their arguments from the same stream.
// Words left over after the arguments of step, touch or key are ignored. The answer is one line,
// since dump without an indent writes no line breaks and escapes those inside strings.
std::string Playtest::Answer(std::string_view line) {
    std::istringstream words{std::string(line)};
    std::string command;
    words >> command;
    // Takes what is left of the line, inner spaces included, for texts and file names; only the
    // blanks before it are dropped.
    const auto rest = [&] {
        std::string text;
        std::getline(words >> std::ws, text);
        return text;
    };
    try {
        if (command == "step") {
            int frames = 0;
            // Zero is allowed and gives the current frame number without moving the game. A number
            // too large for an int fails to parse and gets the usage line.
            if (!(words >> frames) || frames < 0 || frames > kMostStepsAtOnce) return Error("usage: step N");
            Step(frames);
            return Json{{"frame", Time::Frame()}}.dump();
        }
        if (command == "touch") {
            int id = 0;
            std::string kind;
            float x = 0, y = 0;
            // The checks come before any event is sent, so a malformed command leaves the fingers
            // as they were.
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
            // Set here as well, since no further step will run to pick up the game's own request.
            quit_ = true;
            return Json{{"ok", true}}.dump();
        }
        return Error(command.empty() ? "an empty command" : "there is no command \"" + command + "\"");
    } catch (const std::exception& error) {
        // Exceptions from a command, such as an unknown key or a shot that can't be saved, become
        // its answer, so the session goes on.
        return Error(error.what());
    }
}
