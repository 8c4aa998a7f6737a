/*
 * Compares the real game, run as a program in a window on a test screen, with a twin drawn inside
 * the test process. TwinSight notes where a control lies and what the twin's frame looks like;
 * Shows and AwaitShown look for the same pixels in a shot of the window. StartGame must come
 * before the calls that look at, click or close that window. The game's log, events and
 * preferences are read from the files in its data folder.
 */
#include "window/GameWindow.h"

#include "Engine/Render/Graphics.h"
#include "Engine/Widgets/ControlList.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Larger than the window, so that a window that lands anywhere on it is still seen whole.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
/// How often a wait looks again.
constexpr auto kLook = 100ms;
/// A program that starts under the sanitizers on a busy machine is slow to show its window.
constexpr auto kWindowShows = 120s;
constexpr auto kGameEnds = 60s;
/// How near a channel counts as alike: the world behind a half transparent control moves.
constexpr int kLikeTolerance = 24;

// Matches whole parts of a path: "Info/Image" fits "Main/Info/Image" but not "Main/MyInfo/Image".
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end &&
           (text.size() == end.size() || text[text.size() - end.size() - 1] == '/');
}

// A file that is missing gives an empty string, not an error.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Starts from the running test's own executable, so the working directory doesn't matter.
std::string ProgramPath(const std::string& name) {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// The twin gets the same size and keyboard setting that StartGame passes to the game; otherwise
// the two pictures wouldn't line up.
GameWindowTest::GameWindowTest(Vector2Int size) : size(size), screen(kScreenWidth, kScreenHeight) {
    options.game.keyboard = true;
    options.game.size = size;
}

// Asks the game to end with SIGTERM first; leaving it to the ChildProcess destructor would kill it
// outright.
GameWindowTest::~GameWindowTest() {
    if (game_) game_->Stop();
}

// The twin

PixelRect GameWindowTest::TwinRect(std::string_view what) {
    // Searched from the back, so when several controls match, the last in the list is taken.
    const auto controls = ControlList::List();
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (control->call == what || control->text == what || EndsWith(control->path, what)) {
            const Rect& rect = control->rect;
            return {static_cast<int>(rect.min.x), static_cast<int>(rect.min.y), static_cast<int>(rect.size.x),
                    static_cast<int>(rect.size.y)};
        }
    }
    ADD_FAILURE() << "the twin shows no \"" << what << "\"";
    // The failure is already recorded; the caller goes on with an empty rectangle.
    return {};
}

Sight GameWindowTest::TwinSight(std::string_view what, Sight::Match match) {
    Sight sight{TwinRect(what), {size.x, size.y, {}}, match};
    // Draws afresh so that the pixels belong to the same state as the rectangle taken above.
    Graphics::DrawNow();
    sight.picture.pixels = Graphics::CapturePixels();
    // Four bytes a pixel: a window of 1280 by 720 gives 3686400.
    EXPECT_EQ(sight.picture.pixels.size(), static_cast<size_t>(size.x) * size.y * 4)
        << "the twin draws at the window's size";
    return sight;
}

Sight GameWindowTest::TwinAwait(std::string_view what, Sight::Match match, float seconds) {
    EXPECT_TRUE(StepUntil([&] { return FindControl(what).has_value(); }, seconds)) << "the twin shows no " << what;
    // Steps on for a second after the control is first found, so that the picture isn't of its
    // first moment.
    StepSeconds(1);
    return TwinSight(what, match);
}

// The game in the window

void GameWindowTest::StartGame(std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--keyboard", "--size", std::to_string(size.x) + "x" + std::to_string(size.y),
                                       "--data-dir", gameData_.Path()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<std::string> environment = screen.Environment();
    // These come after the screen's own entries and so win over them. The dummy driver spares the
    // test a sound device.
    environment.insert(environment.end(), {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    game_ = std::make_unique<ChildProcess>(ChildProcess::Start{.program = ProgramPath("fogfall"),
                                                               .arguments = arguments,
                                                               .environment = environment,
                                                               .outputFile = gameData_.Path() + "/output.txt"});
    const auto shown = screen.WindowOf(game_->Pid(), kWindowShows);
    ASSERT_TRUE(shown) << "fogfall showed no window: " << FileText(gameData_.Path() + "/output.txt");
    window = *shown;
    const auto place = screen.Place(window);
    ASSERT_TRUE(place);
    // Likeness is judged at the same coordinates in both pictures, so a window of another size
    // would make each later comparison meaningless.
    EXPECT_EQ(place->width, size.x);
    EXPECT_EQ(place->height, size.y);
    ASSERT_FALSE(screen.Shot(window).Empty()) << "the window lies wholly on the screen";
    // With no window manager the keyboard goes where the focus is put.
    ASSERT_TRUE(screen.Focus(window)) << screen.LastError();
}

// Looks at the condition before the program, so a game that ended after fulfilling it still
// counts. If the game is gone and the condition isn't met, it gives up at once instead of using up
// the timeout.
bool GameWindowTest::Await(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = Clock::now() + timeout;
    while (Clock::now() < end) {
        if (done()) return true;
        if (!game_ || !game_->Running()) return false;
        std::this_thread::sleep_for(kLook);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

bool GameWindowTest::Shows(const Sight& sight, float share) {
    const Picture now = screen.Shot(window);
    if (sight.match == Sight::Match::ink) {
        // For ink, a caller's share can lower the limit but not raise it above kInkShare.
        return now.InkLikeness(sight.picture, sight.rect) >= std::min(share, kInkShare);
    }
    return now.Likeness(sight.picture, sight.rect, kLikeTolerance) >= share;
}

bool GameWindowTest::AwaitShown(const Sight& sight, std::chrono::seconds timeout, float share) {
    if (Await([&] { return Shows(sight, share); }, timeout)) return true;
    // Keeps a picture of what was there instead, if FOGFALL_SHOTS names a folder. The test fails
    // only if the caller checks the result.
    Look("not-shown");
    return false;
}

void GameWindowTest::ClickOn(PixelRect rect) {
    // The centre, rounded down: x 100 and width 41 give 120.
    ASSERT_TRUE(screen.Click(window, rect.x + rect.width / 2, rect.y + rect.height / 2)) << screen.LastError();
}

Picture GameWindowTest::Look(const std::string& name) {
    Picture picture = screen.Shot(window);
    if (const char* folder = std::getenv("FOGFALL_SHOTS"); folder && !name.empty()) {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterized tests hold slashes, which would be read as folders.
        std::replace(test.begin(), test.end(), '/', '-');
        const std::string file =
            std::string(folder) + "/" + test + "-" + std::to_string(++looks_) + "-" + name + ".png";
        EXPECT_TRUE(picture.Save(file)) << file;
    }
    return picture;
}

void GameWindowTest::CloseWindowAndExpectACleanEnd() {
    ASSERT_TRUE(game_);
    screen.Close(window);
    // The log is read only after the game has ended, so that lines written while closing are
    // checked too.
    const std::optional<int> status = game_->Wait(kGameEnds);
    ASSERT_TRUE(status) << "the game still runs after its window was closed";
    EXPECT_EQ(*status, 0) << FileText(gameData_.Path() + "/output.txt");
    std::vector<std::string> errors;
    std::istringstream lines(LogText());
    static const std::regex kError(R"(^\S+ E )");
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, kError)) errors.push_back(line);
    }
    EXPECT_THAT(errors, ::testing::IsEmpty()) << "the game's log";
}

// The game's files

std::string GameWindowTest::LogText() const {
    return FileText(gameData_.Path() + "/fogfall.log");
}

std::vector<std::string> GameWindowTest::AnalyticsEvents() const {
    std::vector<std::string> events;
    std::istringstream lines(FileText(gameData_.Path() + "/analytics.jsonl"));
    static const std::regex kEvent(R"re("event":"([^"]*)")re");
    std::smatch found;
    for (std::string line; std::getline(lines, line);) {
        // Takes the first event name in each line and skips lines without one:
        // {"event":"login","n":1} gives login.
        if (std::regex_search(line, found, kEvent)) events.push_back(found[1]);
    }
    return events;
}

// Gives an empty string when the file, the key or the value is missing, so a caller can't tell
// these from a stored empty value.
std::string GameWindowTest::Preference(const std::string& key) const {
    // Read-only beside the game, which may be writing: a read sees the last whole write.
    const std::string file = gameData_.Path() + "/preferences.sqlite3";
    sqlite3* database = nullptr;
    std::string value;
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to a second for a lock the game holds, rather than failing at once.
        sqlite3_busy_timeout(database, 1000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(database, "SELECT value FROM preference WHERE key = ?", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) {
                // Copied here because the text belongs to the query and goes with
                // sqlite3_finalize.
                if (const auto* text = sqlite3_column_text(query, 0)) value = reinterpret_cast<const char*>(text);
            }
        }
        // The query must be finalized before the close, which otherwise refuses and leaves the
        // database open. Finalizing a null query does nothing.
        sqlite3_finalize(query);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then.
    sqlite3_close(database);
    return value;
}
