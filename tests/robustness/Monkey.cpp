/*
 * Drives a game process with random input and records what goes wrong. Play starts a game, then
 * repeats: Act picks one kind of action by weight and sends its commands, Look reads the controls
 * and the state back, and Play compares them with the look before to find faults, lost contact or
 * a screen that no longer changes. An action's commands pass through Send, which keeps the recent
 * ones for Trouble and, once an answer is missing, sets failed_ and turns the rest of the action
 * into nothing. The draws share random_, so their order is part of what a seed reproduces.
 */
#include "robustness/Monkey.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr size_t kRecentCommands = 16;
constexpr int kLogLinesInReport = 12;
// The weights of the kinds of action, out of their sum.
constexpr int kTapControlWeight = 40;
constexpr int kTapAnywhereWeight = 12;
constexpr int kDragWeight = 12;
constexpr int kStickWeight = 16;
constexpr int kKeyWeight = 10;
constexpr int kTextWeight = 4;
constexpr int kIdleWeight = 6;
constexpr int kFramesAfterAction[] = {2, 20};
constexpr int kDragFrames[] = {3, 30};
constexpr int kStickFrames[] = {20, 240};
constexpr int kKeyFrames[] = {1, 40};
constexpr int kIdleFrames[] = {30, 600};
constexpr float kStickReach = 120;
constexpr float kStickTurnEvery = 30;  // frames between turns of a held stick
constexpr float kPositionGrain = 2;    // the owner moving less than this is no change
constexpr float kJitterShare = 0.4f;   // of a control's size, round its centre
constexpr const char* kTogether = " (with other players)";

const char* const kKeys[] = {"W",  "A",    "S",    "D",     "Space",     "1",      "2",      "3",
                             "Q",  "E",    "R",    "M",     "F",         "Tab",    "Return", "Escape",
                             "Up", "Down", "Left", "Right", "Backspace", "Delete", "Home",   "End"};
// HoldStick draws an index from 0 to 3, so a change in length must be made there too.
const char* const kMoveKeys[] = {"W", "A", "S", "D"};
// Ask sends a command as one line, so a text here can't hold a line break. Between them they bring
// multibyte UTF-8, separators, quotes, format marks and outer spaces.
const char* const kTexts[] = {"a",
                              "玩家一号",
                              "Ünïcødé ✓",
                              "😀😀",
                              "ab|cd:ef=1",
                              "'; DROP TABLE preference; --",
                              "%s%n{}{0}",
                              "1234567890123456789012345678901234567890",
                              "  spaced  out  "};

// Gives the fighter's state and its cell in the plane of the first and third coordinates. Cells
// are 2 wide and centred on multiples of 2: 3.1 and 4.9 both give 2, while 2.9 gives 1. Look puts
// this in the signature, so a new state or cell counts as a change.
std::string Place(const nlohmann::json& fighter) {
    const auto& pos = fighter["pos"];
    return fmt::format("{}:{}:{}", fighter["state"].get<std::string>(),
                       std::lround(pos[0].get<double>() / kPositionGrain),
                       std::lround(pos[2].get<double>() / kPositionGrain));
}

}  // namespace

Monkey::Monkey(uint64_t seed, GameProcess::Launch launch) : seed_(seed), launch_(std::move(launch)), random_(seed) {
    const std::vector<std::string>& arguments = launch_.arguments;
    keyboard_ = std::find(arguments.begin(), arguments.end(), "--keyboard") != arguments.end();
    // "1280x720" is read as 1280, 'x' and 720. The bound keeps a "--size" that comes last, without
    // a value, from reading past the end.
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] != "--size") continue;
        std::istringstream size(arguments[i + 1]);
        char by = 0;
        size >> width_ >> by >> height_;
    }
}

float Monkey::Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

int Monkey::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

void Monkey::Play(double seconds, const std::string& dataFolder) {
    double played = 0;
    while (played < seconds) {
        GameProcess::Launch launch = launch_;
        // Each launch gets a seed of its own that still follows from the first: 7, 8, 9 for seed
        // 7.
        launch.arguments.insert(launch.arguments.end(),
                                {"--data-dir", dataFolder, "--seed", std::to_string(seed_ + report_.launches)});
        game_ = std::make_unique<GameProcess>(std::move(launch));
        ++report_.launches;
        failed_ = false;
        Screen screen;
        if (!Look(screen)) {
            Trouble("the game ended before its first screen: " + game_->Ending());
            report_.log += game_->Log();
            // Leaves Play altogether: played hasn't grown, so a game that can't start would be
            // launched again without end.
            break;
        }
        int faults = screen.faults;
        std::string signature = screen.signature;
        int64_t changed = screen.frame, last = screen.frame;
        // played holds the finished launches and the frame count the present one: 100 s and frame
        // 1200 make 120 s.
        while (played + static_cast<double>(screen.frame) / kFramesPerSecond < seconds) {
            Act(screen);
            ++report_.actions;
            // failed_ is tested first, so that Look doesn't ask a game that left a command
            // unanswered, which could cost another kAnswerSeconds.
            if (failed_ || !Look(screen)) {
                Trouble(game_->Running() ? "the game stopped answering" : "the game ended: " + game_->Ending());
                break;
            }
            report_.scenes[screen.scene] += static_cast<double>(screen.frame - last) / kFramesPerSecond;
            last = screen.frame;
            if (screen.faults > faults) {
                Trouble(fmt::format("{} engine fault(s)", screen.faults - faults));
                faults = screen.faults;
            }
            if (screen.signature != signature) {
                signature = screen.signature;
                changed = screen.frame;
            } else if (static_cast<double>(screen.frame - changed) / kFramesPerSecond > kStuckSeconds) {
                // More than 18000 frames have gone by since `changed`; the usable controls are
                // listed to show what was left to tap.
                std::string offered;
                for (const Json& control : screen.controls) {
                    if (control["interactable"].get<bool>()) offered += " " + control["path"].get<std::string>();
                }
                Trouble(fmt::format("no way on for {} s; it offers:{}", kStuckSeconds, offered));
                break;
            }
        }
        played += static_cast<double>(last) / kFramesPerSecond;
        report_.seconds = played;
        if (game_->Running()) game_->Quit();
        // A launch with failed_ set already has its trouble from the loop above.
        if (!failed_ && !game_->EndedWell()) Trouble("the game quit badly: " + game_->Ending());
        // The log is taken after the end, to include the last lines, and before the reset, as the
        // destructor of GameProcess deletes the file.
        report_.log += game_->Log();
        game_.reset();
    }
}

// Asks for the controls, then the state. Without an answer, or with an error, it returns false
// before touching `screen`, so Play still has the earlier frame. The signature sums up what counts
// as a change, for instance "Hub|Menu/Play+|Menu/Back-|idle:2:0": the scene, the controls that
// have a component and whether they can be used, and the owner's fighter.
bool Monkey::Look(Screen& screen) {
    const std::optional<Json> ui = game_->Ask("ui");
    const std::optional<Json> state = ui ? game_->Ask("state") : std::nullopt;
    if (!state || state->contains("error") || ui->contains("error")) return false;
    screen.scene = (*state)["scene"].get<std::string>();
    screen.faults = (*state)["faults"].get<int>();
    screen.frame = (*state)["frame"].get<int64_t>();
    screen.controls = (*ui)["controls"];
    screen.signature = screen.scene;
    for (const Json& control : screen.controls) {
        if (control["component"].get<std::string>().empty()) continue;
        screen.signature +=
            fmt::format("|{}{}", control["path"].get<std::string>(), control["interactable"].get<bool>() ? "+" : "-");
    }
    if ((*state)["fighters"].is_array()) {
        bool together = false;
        for (const Json& fighter : (*state)["fighters"]) {
            if (fighter["identity"] == "owner") screen.signature += "|" + Place(fighter);
            together = together || fighter["identity"] == "remote";
        }
        // Added after the signature has taken the scene's name, so another player's coming or
        // going doesn't count as a change.
        if (together) screen.scene += kTogether;
    }
    return true;
}

bool Monkey::Send(const std::string& command) {
    if (failed_) return false;
    // Stored before the question, so that a command that ends the game is the last one in the
    // report.
    recent_.push_back(command);
    if (recent_.size() > kRecentCommands) recent_.pop_front();
    const std::optional<Json> answer = game_->Ask(command);
    if (!answer) {
        failed_ = true;
        return false;
    }
    if (answer->contains("error"))
        Trouble(fmt::format("the game refused \"{}\": {}", command, (*answer)["error"].dump()));
    // A refusal is noted as trouble but isn't a failure: the game answered, and play goes on.
    return true;
}

void Monkey::Step(int frames) {
    Send(fmt::format("step {}", frames));
}

void Monkey::Act(const Screen& screen) {
    constexpr int kTotal =
        kTapControlWeight + kTapAnywhereWeight + kDragWeight + kStickWeight + kKeyWeight + kTextWeight + kIdleWeight;
    // One draw is walked down the weights: 45 less 40 is 5, less 12 is -7, so a tap anywhere.
    // Draws from 94 to 99 are left for idling.
    int pick = Between(0, kTotal - 1);
    const auto take = [&](int weight) {
        pick -= weight;
        return pick < 0;
    };
    if (take(kTapControlWeight)) {
        TapControl(screen);
    } else if (take(kTapAnywhereWeight)) {
        Tap(Uniform(0, width_ - 1), Uniform(0, height_ - 1));
    } else if (take(kDragWeight)) {
        DragAnywhere();
    } else if (take(kStickWeight)) {
        HoldStick();
    } else if (take(kKeyWeight)) {
        PressKey();
    } else if (take(kTextWeight)) {
        TypeText();
    } else {
        Step(Between(kIdleFrames[0], kIdleFrames[1]));
    }
    Step(Between(kFramesAfterAction[0], kFramesAfterAction[1]));
}

void Monkey::TapControl(const Screen& screen) {
    std::vector<const Json*> offered;
    for (const Json& control : screen.controls) {
        if (control["interactable"].get<bool>() && !control["component"].get<std::string>().empty()) {
            offered.push_back(&control);
        }
    }
    if (offered.empty()) {
        Tap(Uniform(0, width_ - 1), Uniform(0, height_ - 1));
        return;
    }
    const Json& control = *offered[static_cast<size_t>(Between(0, static_cast<int>(offered.size()) - 1))];
    const Json& rect = control["rect"];
    const float w = rect[2].get<float>(), h = rect[3].get<float>();
    // The point stays inside the control: x 200 and width 100 give 250 plus or minus 40.
    const float x = rect[0].get<float>() + w / 2 + Uniform(-kJitterShare, kJitterShare) * w;
    const float y = rect[1].get<float>() + h / 2 + Uniform(-kJitterShare, kJitterShare) * h;
    const std::string call = control["call"].get<std::string>();
    report_.handlers.insert(call.empty() ? control["component"].get<std::string>() : call);
    Tap(std::clamp(x, 0.0f, width_ - 1), std::clamp(y, 0.0f, height_ - 1));
    if (control["component"] == "InputField") {
        Step(2);
        TypeText();
        if (Between(0, 1) == 0) {
            Send("key Return down");
            Send("key Return up");
        }
    }
}

void Monkey::Tap(float x, float y, int finger) {
    Send(fmt::format("touch {} down {:.1f} {:.1f}", finger, x, y));
    Step(Between(1, 8));
    Send(fmt::format("touch {} up {:.1f} {:.1f}", finger, x, y));
}

void Monkey::DragAnywhere() {
    const float x0 = Uniform(0, width_ - 1), y0 = Uniform(0, height_ - 1);
    const float x1 = Uniform(0, width_ - 1), y1 = Uniform(0, height_ - 1);
    const int frames = Between(kDragFrames[0], kDragFrames[1]);
    Send(fmt::format("touch 0 down {:.1f} {:.1f}", x0, y0));
    for (int i = 1; i <= frames; ++i) {
        // Ends at exactly 1, so the last move and the lift share a point; over 10 frames from 100
        // to 200, x goes 110, 120 and on to 200.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        Send(fmt::format("touch 0 move {:.1f} {:.1f}", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
        Step(1);
    }
    Send(fmt::format("touch 0 up {:.1f} {:.1f}", x1, y1));
}

/// Moves as a player does in battle: a thumb held on the lower left and turned now and then, and with the
/// keyboard a movement key held; meanwhile another finger or the mouse may aim and fire on the lower right.
void Monkey::HoldStick() {
    const int frames = Between(kStickFrames[0], kStickFrames[1]);
    const bool aim = Between(0, 1) == 0;
    const float moveX = Uniform(width_ * 0.05f, width_ * 0.35f), moveY = Uniform(height_ * 0.5f, height_ * 0.95f);
    const float aimX = Uniform(width_ * 0.65f, width_ * 0.95f), aimY = Uniform(height_ * 0.5f, height_ * 0.95f);
    // Fingers 1 and 2 can be down at once. With the keyboard a key does the moving, finger 0 aims
    // and the -1 is never sent.
    const int moveFinger = keyboard_ ? -1 : 1;
    const int aimFinger = keyboard_ ? 0 : 2;
    const char* key = kMoveKeys[Between(0, 3)];
    if (keyboard_) {
        Send(fmt::format("key {} down", key));
    } else {
        Send(fmt::format("touch {} down {:.1f} {:.1f}", moveFinger, moveX, moveY));
    }
    if (aim) Send(fmt::format("touch {} down {:.1f} {:.1f}", aimFinger, aimX, aimY));
    float angle = Uniform(0, 6.2832f), aimAngle = Uniform(0, 6.2832f);
    for (int i = 0; i < frames; ++i) {
        // True at frame 0 as well, so even the shortest hold turns once. Between turns the finger
        // rests at one point, kStickReach from where it went down unless the screen's edge cuts
        // that short.
        if (i % static_cast<int>(kStickTurnEvery) == 0) {
            angle += Uniform(-1.5f, 1.5f);
            aimAngle += Uniform(-2, 2);
        }
        if (!keyboard_) {
            Send(fmt::format("touch {} move {:.1f} {:.1f}", moveFinger,
                             std::clamp(moveX + std::cos(angle) * kStickReach, 0.0f, width_ - 1),
                             std::clamp(moveY + std::sin(angle) * kStickReach, 0.0f, height_ - 1)));
        }
        if (aim) {
            Send(fmt::format("touch {} move {:.1f} {:.1f}", aimFinger,
                             std::clamp(aimX + std::cos(aimAngle) * kStickReach, 0.0f, width_ - 1),
                             std::clamp(aimY + std::sin(aimAngle) * kStickReach, 0.0f, height_ - 1)));
        }
        Step(1);
    }
    if (keyboard_) {
        Send(fmt::format("key {} up", key));
    } else {
        Send(fmt::format("touch {} up {:.1f} {:.1f}", moveFinger, moveX, moveY));
    }
    if (aim) Send(fmt::format("touch {} up {:.1f} {:.1f}", aimFinger, aimX, aimY));
}

void Monkey::PressKey() {
    const char* key = kKeys[Between(0, static_cast<int>(std::size(kKeys)) - 1)];
    Send(fmt::format("key {} down", key));
    Step(Between(kKeyFrames[0], kKeyFrames[1]));
    Send(fmt::format("key {} up", key));
}

void Monkey::TypeText() {
    Send(fmt::format("text {}", kTexts[Between(0, static_cast<int>(std::size(kTexts)) - 1)]));
}

void Monkey::Trouble(const std::string& what) {
    std::string text = fmt::format("seed {}, launch {}: {}\n  last commands:", seed_, report_.launches, what);
    // The game is asked directly, not through Send, so the shot stays out of the recent commands
    // and a refusal can't call Trouble again. The number of earlier troubles keeps the names
    // apart: monkey-7-1-0.png, then monkey-7-1-1.png. A game that hangs costs one more wait here
    // and gives no picture.
    if (const char* folder = std::getenv("FOGFALL_SHOTS"); folder && game_ && game_->Running()) {
        const std::string shot =
            fmt::format("{}/monkey-{}-{}-{}.png", folder, seed_, report_.launches, report_.troubles.size());
        if (game_->Ask("shot " + shot)) text = "(" + shot + ") " + text;
    }
    for (const std::string& command : recent_) text += "\n    " + command;
    if (game_) text += "\n  log:\n" + game_->LogTail(kLogLinesInReport);
    report_.troubles.push_back(std::move(text));
}

std::string Monkey::Summary() const {
    std::string text =
        fmt::format("{:.0f} s of game time, {} actions, {} launches, {} troubles; scenes:", report_.seconds,
                    report_.actions, report_.launches, report_.troubles.size());
    // The map and the set are sorted, so scenes and handlers come out by name, not in the order
    // they were met.
    for (const auto& [scene, seconds] : report_.scenes) text += fmt::format(" {} {:.0f} s", scene, seconds);
    text += "; handlers tapped:";
    for (const std::string& handler : report_.handlers) text += " " + handler;
    return text;
}
