// Bakes the game's sounds: each recipe of content/sounds becomes a WAV file of the same name, which the game loads
// as the clip of that name. The same recipe always gives the same bytes.

#include "Master.h"
#include "Recipe.h"
#include "Render.h"

#include "Engine/Audio/Wav.h"
#include "Engine/Core/ContentNode.h"
#include "Engine/Core/Version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Used for both signs, so -1 becomes -32767 and the lowest 16-bit value is not reached.
constexpr double kFullScale = 32767;

struct Options {
    std::vector<std::string> recipes;
    std::string out;
    bool report = false;
};

// Read in binary, so the bytes arrive unchanged. An empty file gives an empty string rather than
// an error here.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("can't read " + path.string());
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void WriteAtomically(const fs::path& target, const std::string& bytes) {
    fs::create_directories(target.parent_path());
    // The partial file lies beside its target, which keeps the rename within one folder; a later
    // run overwrites one left behind.
    const fs::path partial = target.string() + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("can't write " + partial.string());
    }
    // The inner scope has ended, so the stream is closed and its buffer written out before the
    // file takes its final name. An existing WAV is replaced in this step.
    fs::rename(partial, target);
}

// Stereo samples are interleaved, left before right in each frame. The clamp comes before the
// conversion, as a value beyond full scale could wrap round in 16 bits.
Wav::Sound Quantise(const SoundBake::Audio& audio) {
    Wav::Sound sound{audio.Stereo() ? 2 : 1, SoundBake::kRate, {}};
    sound.samples.reserve(audio.Frames() * sound.channels);
    const auto convert = [](double sample) {
        return static_cast<int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * kFullScale));
    };
    for (size_t i = 0; i < audio.Frames(); ++i) {
        sound.samples.push_back(convert(audio.left[i]));
        if (audio.Stereo()) sound.samples.push_back(convert(audio.right[i]));
    }
    return sound;
}

void Report(const std::string& name, const SoundBake::Levels& levels, bool loop) {
    std::printf("%-24s %6.2f s  peak %6.1f dB  loudness %6.1f dB  above 8 kHz %5.1f %%  below 80 Hz %5.1f %%",
                name.c_str(), levels.seconds, levels.peakDb, levels.loudnessDb, 100 * levels.highShare,
                100 * levels.lowShare);
    std::printf("  bands");
    for (double band : levels.bands) std::printf(" %4.1f", 100 * band);
    if (loop) std::printf("  seam %.2f", levels.seamJump);
    std::printf("\n");
}

void Bake(const fs::path& file, const Options& options) {
    // The stem names the clip and the WAV alike: door.json becomes door.wav. Recipes from
    // different folders need different stems, or the later one replaces the earlier one's output.
    const std::string name = file.stem().string();
    const ContentNode root = ContentNode::Parse(ReadFile(file), file.string());
    const SoundBake::Recipe recipe = SoundBake::ReadRecipe(root, name);
    SoundBake::Audio audio = SoundBake::Render(recipe);
    SoundBake::Master(recipe, audio);
    WriteAtomically(fs::path(options.out) / (name + ".wav"), Wav::Write(Quantise(audio)));
    // Measures the mastered samples before they are rounded to 16 bits, and only after the WAV is
    // written.
    if (options.report) Report(name, SoundBake::Measure(audio, recipe.loop), recipe.loop);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Bakes sound recipes into WAV files.");
    app.set_version_flag("--version", std::string(ApplicationVersion()));
    app.add_option("recipes", options.recipes, "recipe files (JSON)")->required()->check(CLI::ExistingFile);
    app.add_option("--out", options.out, "the folder for the WAV files")->required();
    app.add_flag("--report", options.report, "print each sound's levels and spectrum");
    // Returns from main by itself after a bad argument, --help or --version, so nothing is baked
    // then.
    CLI11_PARSE(app, argc, argv);
    for (const std::string& recipe : options.recipes) {
        try {
            Bake(recipe, options);
        } catch (const std::exception& error) {
            // Errors of the recipe's text name the file and the place already; the others are given the file.
            const std::string what = error.what();
            const std::string where = what.find(recipe) == std::string::npos ? recipe + ": " : "";
            std::fprintf(stderr, "soundbake: %s%s\n", where.c_str(), what.c_str());
            // The first failure ends the run: WAVs already written stay, and the recipes after it
            // are not tried.
            return 1;
        }
    }
    return 0;
}
