#include "Master.h"

#include "Recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SoundBake {

namespace {

constexpr double kWindowSeconds = 0.1;
constexpr double kHopSeconds = 0.01;
constexpr double kFadeInSeconds = 0.001;
constexpr double kSilenceDb = -70;  // below the peak, where a one-shot's tail is cut
constexpr double kHighHertz = 8000;
constexpr double kLowHertz = 80;
constexpr double kLeastLevel = 1e-12;
constexpr double kMissedByDb = 0.5;
constexpr double kLookAheadSeconds = 0.0015;
constexpr double kReleaseSeconds = 0.06;
constexpr int kLevelingRounds = 4;

double Db(double amplitude) {
    return 20 * std::log10(std::max(amplitude, kLeastLevel));
}

double Amplitude(double db) {
    return std::pow(10.0, db / 20);
}

double Peak(const Audio& audio) {
    double peak = 0;
    for (double sample : audio.left) peak = std::max(peak, std::abs(sample));
    for (double sample : audio.right) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// Mean of the squares of both channels over frames [from, from + count); frames past the end count as silence.
double MeanSquare(const Audio& audio, size_t from, size_t count) {
    double sum = 0;
    const size_t end = std::min(from + count, audio.Frames());
    for (size_t i = from; i < end; ++i) {
        sum += audio.left[i] * audio.left[i];
        if (audio.Stereo()) sum += audio.right[i] * audio.right[i];
    }
    return sum / static_cast<double>(count * (audio.Stereo() ? 2 : 1));
}

double Loudness(const Audio& audio, bool loop) {
    if (audio.Frames() == 0) return Db(0);
    if (loop) return Db(std::sqrt(MeanSquare(audio, 0, audio.Frames())));
    const auto window = static_cast<size_t>(kWindowSeconds * kRate);
    const auto hop = static_cast<size_t>(kHopSeconds * kRate);
    double loudest = 0;
    for (size_t from = 0; from < audio.Frames(); from += hop)
        loudest = std::max(loudest, MeanSquare(audio, from, window));
    return Db(std::sqrt(loudest));
}

/// The share of the energy that a fourth-order filter of `type` at `hertz` lets through.
double Share(const Audio& audio, Dsp::FilterType type, double hertz) {
    double through = 0;
    double total = 0;
    for (const std::vector<double>* channel : {&audio.left, &audio.right}) {
        Dsp::Biquad first(type, kRate);
        Dsp::Biquad second(type, kRate);
        first.Tune(hertz, 0.707);
        second.Tune(hertz, 0.707);
        for (double sample : *channel) {
            const double filtered = second.Process(first.Process(sample));
            through += filtered * filtered;
            total += sample * sample;
        }
    }
    return total > 0 ? through / total : 0;
}

double SeamJump(const std::vector<double>& channel) {
    if (channel.size() < 2) return 0;
    double steps = 0;
    for (size_t i = 1; i < channel.size(); ++i) steps += std::abs(channel[i] - channel[i - 1]);
    const double typical = steps / static_cast<double>(channel.size() - 1);
    return typical > 0 ? std::abs(channel.front() - channel.back()) / typical : 0;
}

void Scale(Audio& audio, double gain) {
    for (double& sample : audio.left) sample *= gain;
    for (double& sample : audio.right) sample *= gain;
}

/// Cuts the tail that has fallen below hearing, then fades in and out so that neither end clicks.
void Trim(const Recipe& recipe, Audio& audio) {
    const double floor = Peak(audio) * Amplitude(kSilenceDb);
    size_t end = audio.Frames();
    const auto quiet = [&](size_t i) {
        return std::abs(audio.left[i]) < floor && (!audio.Stereo() || std::abs(audio.right[i]) < floor);
    };
    while (end > 0 && quiet(end - 1)) --end;
    const auto fadeOut = static_cast<size_t>(recipe.fade * kRate);
    end = std::min(audio.Frames(), end + fadeOut / 2);
    audio.left.resize(end);
    if (audio.Stereo()) audio.right.resize(end);
    const auto fadeIn = static_cast<size_t>(kFadeInSeconds * kRate);
    for (std::vector<double>* channel : {&audio.left, &audio.right}) {
        for (size_t i = 0; i < std::min(fadeIn, channel->size()); ++i) {
            (*channel)[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
        }
        for (size_t i = 0; i < std::min(fadeOut, channel->size()); ++i) {
            // A raised cosine from 1 down to 0 at the very last sample, which is the i-th from the end.
            const double x = static_cast<double>(i) / static_cast<double>(fadeOut);
            (*channel)[channel->size() - 1 - i] *= 0.5 - 0.5 * std::cos(Dsp::kPi * x);
        }
    }
}

/// Turns peaks above `ceiling` down with a gain that falls in a straight line over the look-ahead before each one and
/// recovers slowly after it, so that no edge of its own is heard.
void Limit(Audio& audio, double ceiling) {
    const size_t frames = audio.Frames();
    std::vector<double> needed(frames, 1);
    for (size_t i = 0; i < frames; ++i) {
        const double level = std::max(std::abs(audio.left[i]), audio.Stereo() ? std::abs(audio.right[i]) : 0.0);
        if (level > ceiling) needed[i] = ceiling / level;
    }
    const auto ahead = static_cast<size_t>(kLookAheadSeconds * kRate);
    const double recovery = 1 - std::exp(-1 / (kReleaseSeconds * kRate));
    double gain = 1;
    for (size_t i = 0; i < frames; ++i) {
        double lowest = 1;
        for (size_t k = i; k < std::min(frames, i + ahead + 1); ++k) {
            if (needed[k] >= 1) continue;
            const double ramp = static_cast<double>(k - i) / static_cast<double>(ahead + 1);
            lowest = std::min(lowest, needed[k] + (1 - needed[k]) * ramp);
        }
        gain = std::min(lowest, gain + (1 - gain) * recovery);
        audio.left[i] = std::clamp(audio.left[i] * gain, -ceiling, ceiling);
        if (audio.Stereo()) audio.right[i] = std::clamp(audio.right[i] * gain, -ceiling, ceiling);
    }
}

}  // namespace

void Master(const Recipe& recipe, Audio& audio) {
    if (!recipe.loop) Trim(recipe, audio);
    const double ceiling = Amplitude(recipe.ceiling);
    // A loop keeps one gain throughout, which can't break its seam; a one-shot is turned up and its peaks held down
    // a few times over, since each round of limiting costs a little loudness.
    for (int round = 0; round < (recipe.loop ? 1 : kLevelingRounds); ++round) {
        Scale(audio, Amplitude(recipe.loudness - Loudness(audio, recipe.loop)));
        if (recipe.loop) {
            Scale(audio, std::min(1.0, ceiling / std::max(Peak(audio), kLeastLevel)));
        } else {
            Limit(audio, ceiling);
        }
    }
    const double reached = Loudness(audio, recipe.loop);
    if (reached < recipe.loudness - kMissedByDb) {
        std::fprintf(stderr, "soundbake: %s reaches %.1f dB of %.1f under its ceiling\n", recipe.name.c_str(), reached,
                     recipe.loudness);
    }
}

Levels Measure(const Audio& audio, bool loop) {
    Levels levels;
    levels.seconds = static_cast<double>(audio.Frames()) / kRate;
    levels.peakDb = Db(Peak(audio));
    levels.loudnessDb = Loudness(audio, loop);
    levels.highShare = Share(audio, Dsp::FilterType::highpass, kHighHertz);
    levels.lowShare = Share(audio, Dsp::FilterType::lowpass, kLowHertz);
    constexpr std::array<double, 5> kBandEdges = {kLowHertz, 250, 1000, 4000, kHighHertz};
    double below = 0;
    for (size_t band = 0; band < kBandEdges.size(); ++band) {
        const double share = Share(audio, Dsp::FilterType::lowpass, kBandEdges[band]);
        levels.bands[band] = std::max(0.0, share - below);
        below = std::max(below, share);
    }
    levels.bands.back() = levels.highShare;
    if (loop) levels.seamJump = std::max(SeamJump(audio.left), SeamJump(audio.right));
    return levels;
}

}  // namespace SoundBake
