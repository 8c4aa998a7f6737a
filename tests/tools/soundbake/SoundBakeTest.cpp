// The baked sounds, measured on the files the game loads: every clip the game asks for is there, each is level with
// the others of its kind, clean at its ends and free of harshness and boom, the loops join without a click, and the
// bake gives the same bytes every time.

#include "Engine/Assets/ContentFiles.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Names.h"
#include "UI/Sound/SoundManager.h"
#include "support/EngineTest.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A clip is held to the mean loudness of its own kind, so changing one clip also moves the mark
// for the others of that kind. Music alone is measured and checked as a loop; the other kinds are
// one-shots.
enum class Kind { shot, impact, blast, ui, music };

struct ClipCase {
    const char* name;
    Kind kind;
};

// A new sound needs a row here as well as a recipe: one test fails on a clip that is named
// elsewhere but absent here, and another expects as many recipes as there are rows.
constexpr ClipCase kClips[] = {
    {"audio_weapon_knife", Kind::shot},     {"audio_weapon_pistol", Kind::shot},
    {"audio_weapon_subgun", Kind::shot},    {"audio_weapon_shotgun", Kind::shot},
    {"audio_weapon_rifle", Kind::shot},     {"audio_weapon_rpg", Kind::shot},
    {"audio_bullet_pistol", Kind::impact},  {"audio_bullet_subgun", Kind::impact},
    {"audio_bullet_shotgun", Kind::impact}, {"audio_bullet_rifle", Kind::impact},
    {"audio_bullet_rpg", Kind::blast},      {"audio_bomb_3000", Kind::blast},
    {"audio_bomb_3001", Kind::blast},       {"audio_ui_panelOpen", Kind::ui},
    {"audio_ui_teamChance", Kind::ui},      {"audio_ui_endvs", Kind::ui},
    {"audio_ui_coinUp", Kind::ui},          {"audio_ui_openBox", Kind::ui},
    {"audio_ui_button", Kind::ui},          {"audio_bgm_selection", Kind::music},
    {"audio_bgm_level", Kind::music},
};

// The interface sounds that screens play by name.
constexpr const char* kInterfaceSounds[] = {"audio_ui_panelOpen", "audio_ui_teamChance", "audio_ui_endvs",
                                            "audio_ui_coinUp",    "audio_ui_openBox",    "audio_ui_button"};

// Brings 16-bit sample values into the range -1 to 1, so that 0 dB is full scale.
constexpr double kSampleScale = 32768;
constexpr int kHopMs = 10;
constexpr int kWindowMs = 100;
// An amplitude of about 0.891, or 29200 of 32768.
constexpr double kCeilingDb = -1;
// Two clips of one kind can thus lie up to 4 dB apart, each 2 dB from their mean.
constexpr double kLevelSpreadDb = 2;  // from the mean of the clip's kind
constexpr double kHighestHighShare = 0.05;
constexpr double kHighestLowShare = 0.3;
constexpr double kLongestOneShot = 3.5;
constexpr double kShortestLoop = 15;
constexpr double kLongestLoop = 30;
constexpr double kLargestSeamStep = 4;  // times a loop's mean step between samples
// Two of the smallest sample steps, about -84 dB.
constexpr double kSilentEnd = 2.0 / kSampleScale;
constexpr int kTailMs = 3;
// A hundredth of the amplitude: a one-shot with a loudness of -20 dB must end below -60 dB.
constexpr double kTailBelowDb = 40;  // the loudness

// Peak, shares, seam and end samples are those of the worst channel, while the loudness and the
// tail come from the power averaged over the channels.
struct Measured {
    int channels = 1;
    double seconds = 0;
    double peakDb = 0;
    double loudnessDb = 0;
    double highShare = 0;
    double lowShare = 0;
    double seamStep = 0;
    double firstSample = 0;
    double lastSample = 0;
    double tailDb = 0;  // the RMS of the last few milliseconds
};

// Takes an amplitude, so a power must be rooted first. The floor turns silence into -180 dB
// instead of minus infinity, which would spoil the mean of a kind.
double Db(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

/// A second-order Butterworth section, as a measuring filter.
class Section {
public:
    // Dividing the sine by the square root of 2 is what makes the response Butterworth, 3 dB down
    // at `hertz`. Every coefficient is divided by a0, so the recurrence in operator() needs no
    // factor for y. `hertz` must lie below half of `rate`.
    Section(bool high, double hertz, double rate) {
        const double w = 2 * M_PI * hertz / rate;
        const double alpha = std::sin(w) / std::sqrt(2.0);
        const double a0 = 1 + alpha;
        const double c = std::cos(w);
        b0_ = b2_ = (high ? 1 + c : 1 - c) / 2 / a0;
        b1_ = (high ? -(1 + c) : 1 - c) / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    // Keeps the last two inputs and outputs between calls, so samples must come in order and each
    // signal needs a filter of its own.
    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        // The older value is moved on before the newer one overwrites it; in another order both
        // would hold the same sample.
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// The share of a channel's energy beyond `hertz`, above it when `high`, through a fourth-order filter.
double Share(const std::vector<double>& samples, bool high, double hertz, double rate) {
    // Each section lets half the power through at the cutoff, so the two in a row let a quarter
    // through, 6 dB down. They can't be one object, as each has its own history.
    Section first(high, hertz, rate);
    Section second(high, hertz, rate);
    double through = 0;
    double total = 0;
    for (double x : samples) {
        const double y = second(first(x));
        through += y * y;
        total += x * x;
    }
    // A silent channel has a share of 0 rather than a division by zero.
    return total > 0 ? through / total : 0;
}

// Splits the clip into channels, then derives all figures from these and from one power curve that
// averages the channels. `loop` changes only how the loudness is taken; the seam and the end
// figures are filled in for both sorts, and the test picks those that apply.
Measured Measure(const AudioClip& clip, bool loop) {
    Measured m;
    m.channels = clip.Channels();
    m.seconds = clip.Length();
    std::vector<std::vector<double>> channels(clip.Channels());
    for (size_t i = 0; i < clip.Samples().size(); ++i) {
        // Samples are interleaved: with two channels, samples 0, 2 and 4 go to the first and 1, 3
        // and 5 to the second.
        channels[i % clip.Channels()].push_back(clip.Samples()[i] / kSampleScale);
    }
    const auto frames = static_cast<size_t>(clip.Frames());
    double peak = 0;
    std::vector<double> power(frames);
    for (const std::vector<double>& channel : channels) {
        for (size_t i = 0; i < frames; ++i) {
            peak = std::max(peak, std::abs(channel[i]));
            // Averaging instead of adding makes the same signal in two channels measure as loud as
            // it does in one.
            power[i] += channel[i] * channel[i] / clip.Channels();
        }
    }
    m.peakDb = Db(peak);
    // A loop sounds throughout, so its whole length counts. A one-shot is judged by its loudest
    // 100 ms, so that a long fade doesn't make it measure quieter.
    if (loop) {
        m.loudnessDb = Db(std::sqrt(std::accumulate(power.begin(), power.end(), 0.0) / frames));
    } else {
        const size_t window = clip.SampleRate() * kWindowMs / 1000;
        double loudest = 0;
        // At 44100 Hz the window is 4410 frames and moves on by 441, so neighbouring windows share
        // nine tenths of their frames.
        for (size_t from = 0; from < frames; from += clip.SampleRate() * kHopMs / 1000) {
            // A window that runs past the end is cut there but still divided by its full length,
            // as if silence followed. A steady clip of 50 ms therefore reads 3 dB below its own
            // RMS.
            const auto end = power.begin() + std::min(frames, from + window);
            loudest = std::max(loudest, std::accumulate(power.begin() + from, end, 0.0) / window);
        }
        m.loudnessDb = Db(std::sqrt(loudest));
    }
    // 132 frames at 44100 Hz. The minimum keeps the iterator below from going before the start of
    // a shorter clip.
    const size_t tail = std::min(frames, static_cast<size_t>(clip.SampleRate() * kTailMs / 1000));
    m.tailDb = Db(std::sqrt(std::accumulate(power.end() - static_cast<long>(tail), power.end(), 0.0) / tail));
    for (const std::vector<double>& channel : channels) {
        // Energy above 8000 Hz stands for harshness, and energy below 80 Hz for boom.
        m.highShare = std::max(m.highShare, Share(channel, true, 8000, clip.SampleRate()));
        m.lowShare = std::max(m.lowShare, Share(channel, false, 80, clip.SampleRate()));
        double steps = 0;
        for (size_t i = 1; i < frames; ++i) steps += std::abs(channel[i] - channel[i - 1]);
        const double meanStep = steps / static_cast<double>(frames - 1);
        // The jump from the last sample back to the first, in units of the channel's usual step.
        // With a mean step of 0.01, a jump of 0.05 gives 5, over the limit of 4. Loud or bright
        // loops have larger steps anyway, so a fixed limit wouldn't fit them all.
        m.seamStep = std::max(m.seamStep, std::abs(channel.front() - channel.back()) / meanStep);
        m.firstSample = std::max(m.firstSample, std::abs(channel.front()));
        m.lastSample = std::max(m.lastSample, std::abs(channel.back()));
    }
    return m;
}

// A file that can't be opened reads as empty, so a clip the bake didn't write shows up as a
// difference from the built one.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

class SoundBakeTest : public EngineTest {
protected:
    // The process id keeps test processes that run at the same time out of each other's folder.
    SoundBakeTest() : scratch_(fs::temp_directory_path() / fmt::format("soundbake-test-{}", getpid())) {
        fs::create_directories(scratch_);
    }
    ~SoundBakeTest() override { fs::remove_all(scratch_); }

    /// Runs the bake program; its status, and what it wrote to standard error.
    std::pair<int, std::string> Bake(const std::vector<std::string>& recipes, const fs::path& out) {
        const fs::path program = fs::path(ContentFiles::ShareFolder()).parent_path() / "bin" / "soundbake";
        // The quotes keep a path with spaces in one piece for the shell; the paths must not hold a
        // single quote themselves.
        std::string command = "'" + program.string() + "'";
        for (const std::string& recipe : recipes) command += " '" + recipe + "'";
        const fs::path errors = scratch_ / "errors.txt";
        command += " --out '" + out.string() + "' 2>'" + errors.string() + "'";
        // This is the wait status of the shell, not a plain exit code: an exit with 1 typically
        // arrives as 256. Compare it with zero only.
        const int status = std::system(command.c_str());
        return {status, ReadFile(errors)};
    }

    // Finds the recipe folder through one recipe that must exist, then takes each .json file
    // beside it.
    static std::vector<std::string> Recipes() {
        const std::optional<std::string> one = ContentFiles::Locate("sounds/audio_ui_button.json");
        std::vector<std::string> recipes;
        for (const auto& entry : fs::directory_iterator(fs::path(*one).parent_path())) {
            if (entry.path().extension() == ".json") recipes.push_back(entry.path().string());
        }
        // A directory is listed in no fixed order; sorting gives the bake the same command line on
        // each run.
        std::sort(recipes.begin(), recipes.end());
        return recipes;
    }

    fs::path scratch_;
};

TEST_F(SoundBakeTest, EveryClipThatTheTablesTheCodeAndTheScenesNameIsBaked) {
    // A set, since several table rows may name the same clip.
    std::set<std::string> named(std::begin(kInterfaceSounds), std::end(kInterfaceSounds));
    for (int kind = 0; kind < static_cast<int>(SoundManager::BGM::Count); ++kind) {
        // Relies on the enum running from 0 to Count without gaps. A value named level asks for
        // audio_bgm_level.
        named.insert("audio_bgm_" + std::string(EnumName(static_cast<SoundManager::BGM>(kind))));
    }
    const std::pair<const char*, const char*> columns[] = {
        {"weapon", "audioFire"}, {"bullet", "audioDestory"}, {"bomb", "audioDestory"}};
    for (const auto& [table, column] : columns) {
        const std::optional<ContentNode> rows = ContentFiles::ReadJson(fmt::format("labels/JSON/{}.json", table));
        ASSERT_TRUE(rows) << table;
        for (const ContentNode& row : rows->Member("target").Items()) {
            const std::string& clip = row.Member(column).AsString();
            // An empty cell asks for no clip.
            if (!clip.empty()) named.insert(clip);
        }
    }
    std::set<std::string> measured;
    for (const ClipCase& c : kClips) measured.insert(c.name);
    // A name that is missing from kClips would escape the measuring test, so it fails here even
    // when its clip loads.
    for (const std::string& name : named) {
        EXPECT_TRUE(measured.contains(name)) << name << " is named but not measured here";
        EXPECT_TRUE(AudioClip::Load(name)) << name << " has no clip";
    }
}

TEST_F(SoundBakeTest, EachClipIsLevelWithItsKindCleanAtItsEndsAndNeitherHarshNorBoomy) {
    std::map<Kind, std::vector<std::pair<std::string, Measured>>> kinds;
    for (const ClipCase& c : kClips) {
        const std::shared_ptr<AudioClip> clip = AudioClip::Load(c.name);
        ASSERT_TRUE(clip) << c.name;
        kinds[c.kind].emplace_back(c.name, Measure(*clip, c.kind == Kind::music));
    }
    // A second pass, because the mean of a kind is known only after all its clips are measured.
    for (const auto& [kind, clips] : kinds) {
        double mean = 0;
        // The mean is of the decibel values, not of the powers: -18 and -14 give -16, and both
        // clips just pass.
        for (const auto& [name, m] : clips) mean += m.loudnessDb / static_cast<double>(clips.size());
        for (const auto& [name, m] : clips) {
            SCOPED_TRACE(name);
            EXPECT_NEAR(m.loudnessDb, mean, kLevelSpreadDb);
            EXPECT_LT(m.peakDb, kCeilingDb);
            EXPECT_LT(m.highShare, kHighestHighShare);
            EXPECT_LT(m.lowShare, kHighestLowShare);
            if (kind == Kind::music) {
                EXPECT_EQ(m.channels, 2);
                EXPECT_GE(m.seconds, kShortestLoop);
                EXPECT_LE(m.seconds, kLongestLoop);
                EXPECT_LT(m.seamStep, kLargestSeamStep) << "the end leaps to the start";
            } else {
                EXPECT_EQ(m.channels, 1) << "only a mono clip is placed in 3D";
                EXPECT_LE(m.seconds, kLongestOneShot);
                // Asked of one-shots only: a loop may start and end away from zero as long as the
                // two ends meet.
                EXPECT_LE(m.firstSample, kSilentEnd) << "it starts with a click";
                EXPECT_LE(m.lastSample, kSilentEnd) << "it ends with a click";
                EXPECT_LT(m.tailDb, m.loudnessDb - kTailBelowDb) << "it stops short rather than fading";
            }
        }
    }
}

TEST_F(SoundBakeTest, TheBakeGivesTheSameBytesEveryTime) {
    const std::vector<std::string> recipes = Recipes();
    // Catches a recipe without a row in kClips, and a row without a recipe, before the slower bake
    // starts.
    ASSERT_EQ(recipes.size(), std::size(kClips));
    const auto [status, errors] = Bake(recipes, scratch_);
    ASSERT_EQ(status, 0) << errors;
    for (const std::string& recipe : recipes) {
        const std::string name = fs::path(recipe).stem().string();
        const std::optional<std::string> built = ContentFiles::Locate("sounds/" + name + ".wav");
        ASSERT_TRUE(built) << name;
        // Compared inside EXPECT_TRUE so that a failure doesn't print two whole binary files.
        EXPECT_TRUE(ReadFile(*built) == ReadFile(scratch_ / (name + ".wav"))) << name << " differs";
    }
}

TEST_F(SoundBakeTest, ABadRecipeIsRefusedWithWhereItIsWrong) {
    struct Case {
        const char* recipe;
        const char* says;
    };
    // Each recipe is paired with a piece of the message it must cause. In the third, the pattern
    // has three steps of 1 against a loop of 4 beats.
    const Case cases[] = {
        {R"({"layers": [{"wave": "hum"}]})", "there is no wave \"hum\""},
        {R"({"instruments": {"a": {"layers": [{"wave": "sine", "ratio": 1}]}},
             "tracks": [{"instrument": "a", "pattern": "- C4"}]})",
         "holds nothing"},
        {R"({"loop": true, "beats": 4, "instruments": {"a": {"layers": [{"wave": "sine", "ratio": 1}]}},
             "tracks": [{"instrument": "a", "step": 1, "pattern": "C4 E4 G4"}]})",
         "fills the loop"},
        {R"({"instruments": {"a": {"layers": [{"wave": "sine", "ratio": 1}]}},
             "tracks": [{"instrument": "a", "pattern": "x"}]})",
         "unpitched"},
        {R"({"layers": [{"wave": "sine", "decay": 0}]})", "envelope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const fs::path recipe = scratch_ / "audio_bad.json";
        // The temporary stream closes at the end of this statement, so the recipe is fully written
        // before the program reads it.
        std::ofstream(recipe) << c.recipe;
        const auto [status, errors] = Bake({recipe.string()}, scratch_ / "out");
        EXPECT_NE(status, 0);
        EXPECT_THAT(errors, testing::HasSubstr(c.says));
        EXPECT_THAT(errors, testing::HasSubstr("audio_bad.json"));
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one line";
        // A refused recipe must leave no clip behind.
        EXPECT_FALSE(fs::exists(scratch_ / "out" / "audio_bad.wav"));
    }
}

}  // namespace
