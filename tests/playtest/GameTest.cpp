/*
 * Runs a Playtest as a test fixture and turns gestures into finger and key events with game steps
 * between them. Launch must come before the other calls that use the game; controls are looked up
 * in the current control list at each call, so a place found earlier may be out of date after a
 * step.
 */
#include "playtest/GameTest.h"

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Core/Scene.h"
#include "Engine/Widgets/ControlList.h"

namespace {

constexpr uint64_t kTestSeed = 1;

// Matches whole path segments only: "Back/Btn_Back" ends with "Btn_Back", but not with "Back",
// which follows an underscore.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end &&
           (text.size() == end.size() || text[text.size() - end.size() - 1] == '/');
}

}  // namespace

GameTest::GameTest() {
    options.game.seed = kTestSeed;
}

GameTest::~GameTest() {
    game.reset();
}

void GameTest::Launch(std::string scene) {
    if (game) {
        EndRuntime();
        // The old game must be gone before make_unique builds the next, or both would exist at
        // once.
        game.reset();
    }
    options.game.scene = std::move(scene);
    options.game.dataFolder = dataFolder.Path();
    options.contentRoots = {content.Path(), ContentFiles::ShareFolder() + "/test-content"};
    game = std::make_unique<Playtest>(options);
}

bool GameTest::StepUntilScene(std::string_view name, float seconds) {
    return StepUntil([&] { return Scene::Name() == name; }, seconds);
}

std::optional<Vector2> GameTest::FindControl(std::string_view what) const {
    const auto controls = ControlList::List();
    // Goes from the back of the list, so that the frontmost of several matches wins.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (control->call == what || control->text == what || EndsWith(control->path, what)) {
            return control->rect.Centre();
        }
    }
    return std::nullopt;
}

bool GameTest::Shows(std::string_view text) const {
    for (const ControlInfo& control : ControlList::List()) {
        if (control.text.find(text) != std::string::npos) return true;
    }
    return false;
}

void GameTest::Tap(std::string_view what) {
    const auto place = FindControl(what);
    ASSERT_TRUE(place) << "nothing to tap shows \"" << what << "\"";
    Tap(*place);
}

void GameTest::Tap(Vector2 position) {
    // Down and up each get a step, so the game sees the press before the release.
    game->Finger(0, Playtest::Touch::down, position);
    Step();
    game->Finger(0, Playtest::Touch::up, position);
    Step();
}

void GameTest::Drag(Vector2 from, Vector2 to, int frames) {
    game->Finger(0, Playtest::Touch::down, from);
    Step();
    // Takes frames + 2 steps, 14 by default; the last move lands exactly on the target.
    for (int i = 1; i <= frames; ++i) {
        game->Finger(0, Playtest::Touch::move, Lerp(from, to, static_cast<float>(i) / frames));
        Step();
    }
    game->Finger(0, Playtest::Touch::up, to);
    Step();
}

void GameTest::Press(std::string_view key) {
    game->Key(key, true);
    Step();
    game->Key(key, false);
    Step();
}
