// The game killed with SIGKILL at random moments while a player changes the profile from the hub: the name, eggs,
// the team and the options. Each round starts the real game on the same data folder in a child process, which
// reports what it loaded and then, after each change, what the screen shows as saved, and before each change what
// the change would make; the test kills it at a random moment. What the next start loads must be what was last shown
// as saved, or for each part of the profile the change that was under way, and never a damaged file.
// FOGFALL_KILLS sets the number of rounds (100 for the full trial).

#include "Data/Options/Data_Option.h"
#include "Data/Player/DP_Coin.h"
#include "Data/Player/Data_Player.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Widgets/ControlList.h"
#include "Engine/Widgets/WidgetRect.h"
#include "UI/Framework/UI_PointerIn.h"
#include "UI/Menu/Chart/Panel_Team.h"
#include "UI/Menu/Panels/Panel_OpenBox.h"
#include "UI/Menu/UI_Selection.h"
#include "playtest/Playtest.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

namespace {

using TAVO_Data::Data_Option;
using TAVO_Data::Data_Player;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDefaultKills = 10;
#else
constexpr int kDefaultKills = 30;
#endif
constexpr uint64_t kSeed = 5;
constexpr int kEggPrice = 1000;
constexpr int kTopUp = 3 * kEggPrice;
constexpr float kHubSeconds = 30;
constexpr float kPanelSeconds = 10;
// The kill falls this long after the game has reported what it loaded, in milliseconds.
constexpr int kKillAfterLoad[] = {0, 2500};
constexpr int kFramesPerSecond = 60;

// Rounds to play; an unset or empty variable gives the default, and text that isn't a number makes
// stoi throw.
int Kills() {
    const char* text = std::getenv("FOGFALL_KILLS");
    return text && *text ? std::stoi(text) : kDefaultKills;
}

/// The profile as the hub shows it.
struct Profile {
    std::string name;
    int coins = 0;
    // Kept in ascending order by Current, because the test compares two of these lists with
    // std::includes, which needs sorted ranges.
    std::vector<int> owned;
    std::array<int, 3> team{};
    bool music = true, sound = true;
    // 0 is what Quality/High sets, 1 Quality/Mid and 2 Quality/Low.
    int quality = 0;

    bool operator==(const Profile&) const = default;

    // One line for the pipe: seven fields parted by tabs, the ids by commas, as in P7, 1000,
    // "0,10,20,", "0,10,20", 1, 1, 0. The field order must match Parse, and a name must hold no
    // tab or line break.
    std::string Line() const {
        std::string owned_;
        for (const int id : owned) owned_ += fmt::format("{},", id);
        return fmt::format("{}\t{}\t{}\t{},{},{}\t{}\t{}\t{}", name, coins, owned_, team[0], team[1], team[2],
                           music ? 1 : 0, sound ? 1 : 0, quality);
    }
    static Profile Parse(const std::string& line) {
        Profile profile;
        std::istringstream fields(line);
        std::string owned, team, music, sound, coins, quality;
        std::getline(fields, profile.name, '\t');
        std::getline(fields, coins, '\t');
        std::getline(fields, owned, '\t');
        std::getline(fields, team, '\t');
        std::getline(fields, music, '\t');
        std::getline(fields, sound, '\t');
        std::getline(fields, quality, '\t');
        profile.coins = std::stoi(coins);
        std::istringstream ids(owned);
        // The comma that Line leaves after the last id adds no empty entry, since getline fails at
        // the end of the text; an empty field gives an empty list.
        for (std::string id; std::getline(ids, id, ',');) profile.owned.push_back(std::stoi(id));
        std::istringstream slots(team);
        for (int& slot : profile.team) {
            std::string id;
            std::getline(slots, id, ',');
            slot = std::stoi(id);
        }
        profile.music = music == "1";
        profile.sound = sound == "1";
        profile.quality = std::stoi(quality);
        return profile;
    }
    std::string Describe() const { return Line(); }
};

// Reads the live data of the process it runs in, so it means something only in the child, where
// the game runs.
Profile Current() {
    Data_Player& player = Data_Player::Instance();
    Data_Option& options = Data_Option::Instance();
    Profile profile;
    profile.name = player.PlayerName_Get();
    profile.coins = player.Coin().Coin_Get();
    profile.owned = player.Char_AllHave();
    std::sort(profile.owned.begin(), profile.owned.end());
    profile.team = player.Char_GetUse();
    profile.music = options.GetBoolOne(Data_Option::TypeBool::MUSIC);
    profile.sound = options.GetBoolOne(Data_Option::TypeBool::SOUND);
    profile.quality = options.GetIntOne(Data_Option::TypeInt::QUALITY);
    return profile;
}

/// The player in the child: a finger on the hub, and a line to the test for each report.
class HubPlayer {
public:
    HubPlayer(const std::string& data, uint64_t seed, int reports) : reports_(reports), random_(seed) {
        Playtest::Options options;
        options.game.dataFolder = data;
        options.game.seed = seed;
        game_.emplace(std::move(options));
    }

    // Plays random changes until the test's SIGKILL. The other ways out use _exit, so that the
    // forked child doesn't run the exit handlers or flush the buffers it inherited from the test
    // process.
    [[noreturn]] void PlayUntilKilled() {
        if (!StepUntil([] { return Scene::Name() == "Selection" && UI_Selection::Instance().isInit; }, kHubSeconds)) {
            Report('X', "the hub never opened");
            _exit(1);
        }
        Step(2);
        // The load report carries two more fields after the profile: the faults so far, and how
        // often the log says "set aside". The parent cuts them off before parsing.
        Report('L', Current().Line() + fmt::format("\t{}\t{}", Faults::Count(), log_.Count("set aside")));
        if (Data_Player::Instance().PlayerName_Get().empty()) ChangeName();
        for (;;) {
            switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
                case 0:
                    ChangeName();
                    break;
                case 1:
                    OpenEgg();
                    break;
                case 2:
                    ChangeTeam();
                    break;
                default:
                    ChangeOption();
                    break;
            }
            if (Faults::Count() > 0) {
                Report('X', "a fault");
                _exit(1);
            }
        }
    }

private:
    // Writes straight to the pipe without a buffer of its own, so a line that was written stays
    // readable after the process is killed. The first character is the kind: X trouble, L loaded,
    // P pending, D shown.
    void Report(char kind, const std::string& text) const {
        const std::string line = std::string(1, kind) + text + "\n";
        if (write(reports_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(1);
    }
    /// Tells what the change under way would make the profile, before its first tap.
    void Pending(const std::function<void(Profile&)>& change) const {
        // Starts from the data as it stands now. Several calls in a row name alternative outcomes,
        // which the test gathers until the next shown report.
        Profile next = Current();
        change(next);
        Report('P', next.Line());
    }
    // Commits the test to this profile and discards the pending ones, so call it only once the
    // screen shows the change as done.
    void Shown() const { Report('D', Current().Line()); }

    void Step(int frames = 1) { game_->Step(frames); }
    // Counts game time in frames, so 10 seconds are at most 600 passes. The condition is tested
    // before each step and once more after the last, so one met in the final frame still counts.
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * kFramesPerSecond); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Searches from the end of the list, so the later of two matching controls wins. A control
    // matches by its call or text in full, or by the end of its path, as with "Quality/High".
    static std::optional<Vector2> Find(std::string_view what) {
        const auto controls = ControlList::List();
        for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
            const std::string& path = control->path;
            if (control->call == what || control->text == what ||
                (path.size() >= what.size() && path.compare(path.size() - what.size(), what.size(), what) == 0)) {
                return control->rect.Centre();
            }
        }
        return std::nullopt;
    }
    bool Tap(std::string_view what) {
        const std::optional<Vector2> at = Find(what);
        if (!at) return false;
        Touch(*at);
        return true;
    }
    // Down and up each get a frame of their own, so the game sees a press and then a release.
    void Touch(Vector2 at) {
        game_->Finger(0, Playtest::Touch::down, at);
        Step();
        game_->Finger(0, Playtest::Touch::up, at);
        Step();
    }
    void CloseAll() {
        for (int i = 0; i < 3 && Tap("Btn_PanelClose"); ++i) Step(10);
    }

    void ChangeName() {
        if (!Tap("Btn_OpenPlayerName") || !Tap("Name_InputField")) return CloseAll();
        const std::string name = fmt::format("P{}", std::uniform_int_distribution<int>(0, 99999)(random_));
        game_->Type(name);
        Step(2);
        // Sent before the tap that sets the name: a kill right after that tap may leave either the
        // old name or this one.
        Pending([&](Profile& p) { p.name = name; });
        Tap("Btn_SetName");
        // Both signs are needed: the input has gone and the new name is on display. If time runs
        // out the change stays pending, and the next start may load either name.
        if (StepUntil([&] { return !Find("Name_InputField") && Find(name); }, kPanelSeconds)) Shown();
        CloseAll();
    }

    void OpenEgg() {
        if (Data_Player::Instance().Coin().Coin_Get() < kEggPrice) {
            // Coins as battles and tasks bring them.
            Pending([](Profile& p) { p.coins += kTopUp; });
            // Sets the sum directly, without a tap; 400 coins become 3400, enough for three eggs.
            Data_Player::Instance().Coin().Local_Coin_Set(Data_Player::Instance().Coin().Coin_Get() + kTopUp);
            Step(2);
            Shown();
        }
        // A character already owned gives half the price back.
        Pending([](Profile& p) { p.coins -= kEggPrice; });
        // The outcome isn't known before the egg opens, so both sums are reported: 3400 coins may
        // become 2400 or 2900. The character won isn't predicted, which is why the test lets the
        // loaded list hold more than the shown one.
        Pending([](Profile& p) { p.coins -= kEggPrice / 2; });
        if (!Tap("Btn_OpenBox")) return;
        const Ref<Panel_OpenBox> panel = UI_Selection::Instance().panelOpenBox;
        const bool done = StepUntil(
            [&] {
                // The condition also acts: it taps on through the panel's steps whenever the
                // button is there. Each such tap steps two frames itself, so the wait can last
                // longer than kPanelSeconds.
                if (const auto next = Find("Btn_NextStep")) Touch(*next);
                return panel && !panel->IsOpen();
            },
            kPanelSeconds);
        if (done) Shown();
    }

    void ChangeTeam() {
        if (!Tap("Btn_OpenTeam")) return;
        Step(20);
        Panel_Team& team = *UI_Selection::Instance().panelTeam;
        std::vector<int> free;
        // Candidates are owned characters outside the team that have an icon to drag. With just
        // the three starting characters, all in the team, there are none, and the panel is only
        // closed again.
        for (const int id : Data_Player::Instance().Char_AllHave()) {
            if (team.SlotOf(id) < 0 && team.IconOf(id)) free.push_back(id);
        }
        if (!free.empty()) {
            const int id =
                free[static_cast<size_t>(std::uniform_int_distribution<int>(0, int(free.size()) - 1)(random_))];
            const int slot = std::uniform_int_distribution<int>(0, 2)(random_);
            Object& icon = team.IconOf(id)->Owner();
            Object& place = team.Show()->At("Back/Team/List/Char" + std::to_string(slot));
            Pending([&](Profile& p) { p.team[static_cast<size_t>(slot)] = id; });
            Drag(WindowCentre(icon), WindowCentre(place));
            // Waits for the character to sit in the slot and for the panel's touch step to be back
            // at 0 before the team counts as shown.
            if (StepUntil([&] { return team.SlotOf(id) == slot && team.TouchStep() == 0; }, kPanelSeconds)) Shown();
        }
        CloseAll();
    }

    void ChangeOption() {
        if (!Tap("Btn_OpenOption")) return;
        Step(10);
        const int choice = std::uniform_int_distribution<int>(0, 4)(random_);
        static constexpr const char* kControls[] = {"Btn_Music", "Btn_Sound", "Quality/High", "Quality/Mid",
                                                    "Quality/Low"};
        // The choice indexes kControls as well, so the two must stay in step: 3 taps "Quality/Mid"
        // and predicts quality 1. The first two choices flip a switch, so their result depends on
        // the current state.
        Pending([&](Profile& p) {
            if (choice == 0) p.music = !p.music;
            if (choice == 1) p.sound = !p.sound;
            if (choice >= 2) p.quality = choice - 2;
        });
        if (Tap(kControls[choice])) {
            Step(5);
            Shown();
        }
        CloseAll();
    }

    // Turns y over, because ScreenBounds and the finger count it from opposite edges: on a screen
    // 720 high, 100 becomes 620. The rectangles that Find returns are used without this.
    static Vector2 WindowCentre(const Object& object) {
        const Vector2 centre = object.Get<WidgetRect>().ScreenBounds().Centre();
        return {centre.x, static_cast<float>(Screen::Height()) - centre.y};
    }
    void Drag(Vector2 from, Vector2 to) {
        constexpr int kFrames = 40;
        game_->Finger(0, Playtest::Touch::down, from);
        Step();
        // The last move, at 40/40, lands exactly on the target, so the finger is already there for
        // a frame when it lifts.
        for (int i = 1; i <= kFrames; ++i) {
            game_->Finger(0, Playtest::Touch::move, Lerp(from, to, static_cast<float>(i) / kFrames));
            Step();
        }
        game_->Finger(0, Playtest::Touch::up, to);
        Step();
    }

    int reports_;
    std::mt19937_64 random_;
    // Declared before game_, so the capture is in place when the constructor starts the game, and
    // what is logged while the profile loads is counted.
    LogCapture log_;
    std::optional<Playtest> game_;
};

/// What one round's child reported before it was killed.
struct Round {
    // Empty until the child's L report has arrived.
    std::optional<Profile> loaded;
    int faults = 0;
    int setAside = 0;
    std::vector<std::pair<char, Profile>> reports;  // pending and shown, in order
    std::string trouble;
};

// Forks a child that plays on the data folder, collects its reports through a pipe and kills it
// killAfterMs after its load report. Only the parent gets past the fork's branch, since
// PlayUntilKilled doesn't return.
Round PlayAndKill(const std::string& data, uint64_t seed, int killAfterMs) {
    int pipes[2];
    if (pipe(pipes) != 0) return {.trouble = "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        close(pipes[0]);
        HubPlayer(data, seed, pipes[1]).PlayUntilKilled();
    }
    // Without this the parent would hold a write end itself, and read would not report the end of
    // the pipe when the child dies.
    close(pipes[1]);
    Round round;
    std::string pending;
    // No kill is due until the load report sets a real deadline, so a slow start doesn't use up
    // the random delay.
    auto deadline = std::chrono::steady_clock::time_point::max();
    const auto take = [&](const std::string& line) {
        const char kind = line.empty() ? ' ' : line[0];
        const std::string rest = line.substr(1);
        if (kind == 'X') round.trouble = rest;
        if (kind == 'L') {
            // Finds the last tab but one: the profile stands before it, the two counts after it.
            const size_t faults = rest.rfind('\t', rest.rfind('\t') - 1);
            round.loaded = Profile::Parse(rest.substr(0, faults));
            std::istringstream counts(rest.substr(faults + 1));
            counts >> round.faults >> round.setAside;
            deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs);
        }
        if (kind == 'P' || kind == 'D') round.reports.emplace_back(kind, Profile::Parse(rest));
    };
    bool killed = false;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (!killed && now >= deadline) {
            // The loop goes on after the kill to drain the pipe. A change reported as shown just
            // before it must still count, or the next start would be judged against an older
            // profile.
            kill(child, SIGKILL);
            killed = true;
        }
        // Before the load report and after the kill it wakes each second at the latest; in between
        // it sleeps for the whole milliseconds left until the deadline.
        const int wait =
            killed ? 1000
            : deadline == std::chrono::steady_clock::time_point::max()
                ? 1000
                : static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count());
        pollfd ready{.fd = pipes[0], .events = POLLIN, .revents = 0};
        if (poll(&ready, 1, std::max(wait, 0)) == 0) {
            if (killed) break;
            continue;
        }
        char chunk[4096];
        const ssize_t n = read(pipes[0], chunk, sizeof chunk);
        if (n <= 0) break;
        pending.append(chunk, static_cast<size_t>(n));
        // A chunk can hold several lines or part of one. The unfinished end waits in pending for
        // the next read, and if none comes it is dropped, so a line cut short isn't parsed.
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            take(pending.substr(0, end));
        }
    }
    // Reached without a kill when the pipe closed first. The signal keeps waitpid from blocking on
    // a child that still runs, and leaves the status of one that has already ended as it was.
    if (!killed) kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipes[0]);
    // Any end but SIGKILL, such as a crash or an exit, is trouble; a reason that the child
    // reported itself is kept.
    if (round.trouble.empty() && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        round.trouble = "the game ended by itself";
    }
    return round;
}

// Carries one data folder through all rounds. Each round first compares what the game loaded with
// the state left by the round before, then replays its own reports to get the state for the next.
TEST(ProfileKillTest, WhatTheHubShowedAsSavedOutlivesAKillAtAnyMoment) {
    TempFolder data;
    std::mt19937_64 random(kSeed);
    Profile shown;  // a fresh installation's
    shown.team = {0, 10, 20};
    shown.owned = {0, 10, 20};
    std::vector<Profile> pending;  // what the changes under way would have made it
    int changesShown = 0, killsInFlight = 0;
    for (int kill = 1; kill <= Kills(); ++kill) {
        const int after = std::uniform_int_distribution<int>(kKillAfterLoad[0], kKillAfterLoad[1])(random);
        const Round round = PlayAndKill(data.Path(), kSeed + kill, after);
        ASSERT_TRUE(round.trouble.empty()) << "round " << kill << ": " << round.trouble;
        ASSERT_TRUE(round.loaded) << "round " << kill << ": the game was killed before its hub opened";
        EXPECT_EQ(round.faults, 0) << "round " << kill;
        EXPECT_EQ(round.setAside, 0) << "round " << kill << ": the preference file was damaged";
        // Each part is what was shown, or what the change under way would have made it.
        const Profile& loaded = *round.loaded;
        // Compares one part at a time, so the parts may come from different moments. With 3400
        // coins shown and an egg under way, 3400, 2400 and 2900 all pass.
        const auto either = [&](auto part) {
            return part(loaded) == part(shown) || std::any_of(pending.begin(), pending.end(), [&](const Profile& p) {
                       return part(loaded) == part(p);
                   });
        };
        EXPECT_TRUE(either([](const Profile& p) { return p.name; })) << "round " << kill;
        EXPECT_TRUE(either([](const Profile& p) { return p.coins; })) << "round " << kill;
        EXPECT_TRUE(either([](const Profile& p) { return p.team; })) << "round " << kill;
        // The options are compared as one part, so all three must come from the same profile.
        EXPECT_TRUE(either([](const Profile& p) { return std::make_tuple(p.music, p.sound, p.quality); }))
            << "round " << kill;
        EXPECT_TRUE(std::includes(loaded.owned.begin(), loaded.owned.end(), shown.owned.begin(), shown.owned.end()))
            << "round " << kill << ": a character that was shown as won is gone";
        // Stops at the first bad round, since the next would take its wrong profile as the
        // starting point.
        if (HasFailure()) {
            std::string under;
            for (const Profile& p : pending) under += "\npending " + p.Describe();
            ADD_FAILURE() << "shown   " << shown.Describe() << under << "\nloaded  " << loaded.Describe();
            return;
        }
        // A change that was under way may have been saved without being shown, so the loaded
        // profile is the new base. Each D report then replaces it and clears the pending ones;
        // what is left at the end was open at the kill.
        shown = loaded;
        pending.clear();
        for (const auto& [kind, profile] : round.reports) {
            if (kind == 'D') {
                shown = profile;
                pending.clear();
                ++changesShown;
            } else {
                pending.push_back(profile);
            }
        }
        // Counts rounds, not reports: the two outcomes of one egg add one.
        if (!pending.empty()) ++killsInFlight;
    }
    std::cout << Kills() << " kills, " << changesShown << " changes shown as saved, " << killsInFlight
              << " kills with a change under way" << std::endl;
    // Asks for more than one shown change a round on average, at least 31 for 30 kills; with
    // fewer, too many kills would have had nothing saved to threaten.
    EXPECT_GT(changesShown, Kills()) << "too few changes to tell";
}

}  // namespace
