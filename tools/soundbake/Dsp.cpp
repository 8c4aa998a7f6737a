/*
 * Generates and shapes sound one sample at a time. Oscillator, Biquad and Reverb each carry their
 * history in the instance, so every voice or channel needs its own, fed in order without gaps. A
 * Biquad passes samples through unchanged until Tune is first called. The remaining functions keep
 * no state: they turn names and notes into values or bend a single sample.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Dsp {

namespace {

constexpr double kReferenceRate = 44100;
// Delays of the reverb's combs and allpasses at the reference rate, in samples; chosen to share no factors.
constexpr std::array<int, 8> kCombDelays = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpassDelays = {556, 441, 341, 225};
// Added to every delay for ear 1, about half a millisecond at the reference rate, so the two ears'
// echoes don't coincide.
constexpr int kEarSpread = 23;
// Kept small because eight combs add up and each one builds up its input: at the highest feedback
// of 0.98, a constant input grows fifty-fold in a comb, and 0.015 * 50 * 8 gives 6.
constexpr double kCombInput = 0.015;
constexpr double kAllpassFeedback = 0.5;
// Feedback runs from 0.7 to 0.98; staying below 1 is what makes the tail die away.
constexpr double kLeastFeedback = 0.7;
constexpr double kFeedbackRange = 0.28;
constexpr double kDampRange = 0.4;

constexpr double kLowestCorner = 10;
constexpr double kHighestCorner = 0.45;  // of the rate
constexpr double kLeastQ = 0.1;

constexpr int kA4Midi = 69;
constexpr double kA4Hertz = 440;
constexpr int kSemitones = 12;

/// Smooths the step of a band-limited saw or square at a phase of 0 (PolyBLEP).
double StepCorrection(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Wave WaveNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, Wave> kNames[] = {
        {"sine", Wave::sine},   {"triangle", Wave::triangle}, {"square", Wave::square}, {"saw", Wave::saw},
        {"noise", Wave::noise}, {"pink", Wave::pink},         {"brown", Wave::brown},   {"crackle", Wave::crackle},
    };
    for (const auto& [known, wave] : kNames) {
        if (known == name) return wave;
    }
    throw std::invalid_argument("there is no wave \"" + std::string(name) + "\"");
}

double Noise::Next() {
    // xorshift32: the same numbers on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // Maps the 32-bit state to -1 up to just under 1. The state can't become 0, where xorshift
    // would stick, because the constructor replaces a seed of 0 with 1.
    return static_cast<double>(state_) / 2147483648.0 - 1;
}

double Oscillator::Next(double hertz, double rate, double width) {
    // At most half a cycle a sample, so pitches above half the rate are held there and the two
    // corrected zones around a jump don't overlap.
    const double step = std::clamp(hertz / rate, 0.0, 0.5);
    const double phase = phase_;
    phase_ += step;
    phase_ -= std::floor(phase_);
    switch (wave_) {
        case Wave::sine:
            return std::sin(kTwoPi * phase);
        case Wave::triangle:
            // Runs from 1 at phase 0 to -1 at 0.5 and back; it has no jumps, so it needs no
            // correction.
            return 4 * std::abs(phase - 0.5) - 1;
        case Wave::saw:
            return 2 * phase - 1 - StepCorrection(phase, step);
        case Wave::square: {
            // Shifts the phase so that the falling edge sits at 0, where StepCorrection expects a
            // jump: with a width of 0.25, phase 0.25 becomes 1 and wraps to 0.
            const double falling = phase + 1 - width;
            return (phase < width ? 1 : -1) + StepCorrection(phase, step) -
                   StepCorrection(falling - std::floor(falling), step);
        }
        case Wave::noise:
            return noise_.Next();
        case Wave::pink:
            return Pink();
        case Wave::brown:
            return Brown();
        case Wave::crackle:
            return Crackle(hertz, rate);
    }
    return 0;
}

double Oscillator::Pink() {
    // A sum of one-pole filters at spread corners comes within a decibel of a -3 dB per octave slope.
    const double white = noise_.Next();
    pink_[0] = 0.99886 * pink_[0] + white * 0.0555179;
    pink_[1] = 0.99332 * pink_[1] + white * 0.0750759;
    pink_[2] = 0.96900 * pink_[2] + white * 0.1538520;
    pink_[3] = 0.86650 * pink_[3] + white * 0.3104856;
    pink_[4] = 0.55000 * pink_[4] + white * 0.5329522;
    pink_[5] = -0.7616 * pink_[5] - white * 0.0168980;
    // Must come before the next line: `pink_[6]` still holds the previous sample's white noise
    // here.
    const double pink = pink_[0] + pink_[1] + pink_[2] + pink_[3] + pink_[4] + pink_[5] + pink_[6] + white * 0.5362;
    pink_[6] = white * 0.115926;
    return pink * 0.11;
}

double Oscillator::Brown() {
    // Dividing by 1.02 leaks a little of the sum away each time, which keeps it within -1 to 1
    // instead of drifting off.
    brown_ = (brown_ + 0.02 * noise_.Next()) / 1.02;
    return brown_ * 3.5;
}

double Oscillator::Crackle(double hertz, double rate) {
    // Sparse clicks, `hertz` of them a second on average, each of a random strength and sign.
    const double chance = noise_.Next() * 0.5 + 0.5;
    const double strength = noise_.Next();
    // At 20 Hz and a rate of 44100, about one sample in 2205 clicks. Both random numbers are drawn
    // either way, so changing `hertz` doesn't shift the noise sequence.
    return chance < hertz / rate ? strength : 0;
}

FilterType FilterNamed(std::string_view name) {
    if (name == "lowpass") return FilterType::lowpass;
    if (name == "highpass") return FilterType::highpass;
    if (name == "bandpass") return FilterType::bandpass;
    throw std::invalid_argument("there is no filter \"" + std::string(name) + "\"");
}

void Biquad::Tune(double hertz, double q) {
    // Keeps the corner below half the rate: at 44100, a request for 30000 Hz becomes 19845.
    const double corner = std::clamp(hertz, kLowestCorner, kHighestCorner * rate_);
    const double w = kTwoPi * corner / rate_;
    const double cosine = std::cos(w);
    const double alpha = std::sin(w) / (2 * std::max(q, kLeastQ));
    const double a0 = 1 + alpha;
    switch (type_) {
        case FilterType::lowpass:
            b0_ = b2_ = (1 - cosine) / 2 / a0;
            b1_ = (1 - cosine) / a0;
            break;
        case FilterType::highpass:
            b0_ = b2_ = (1 + cosine) / 2 / a0;
            b1_ = -(1 + cosine) / a0;
            break;
        case FilterType::bandpass:
            b0_ = alpha / a0;
            b1_ = 0;
            b2_ = -alpha / a0;
            break;
    }
    // The feedback terms are the same for all three types. Tune leaves the sample history alone,
    // so the corner can move in mid-stream.
    a1_ = -2 * cosine / a0;
    a2_ = (1 - alpha) / a0;
}

double Biquad::Process(double in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return out;
}

Reverb::Reverb(double rate, double size, double damp, int ear)
    : feedback_(kLeastFeedback + kFeedbackRange * std::clamp(size, 0.0, 1.0)),
      damp_(kDampRange * std::clamp(damp, 0.0, 1.0)) {
    const double scale = rate / kReferenceRate;
    // The extra sample keeps every line non-empty, even at a very low rate, as Process takes the
    // position modulo the length.
    const auto length = [&](int delay) { return static_cast<size_t>((delay + ear * kEarSpread) * scale) + 1; };
    for (int delay : kCombDelays) combs_.push_back({std::vector<double>(length(delay)), 0, 0});
    for (int delay : kAllpassDelays) allpasses_.push_back({std::vector<double>(length(delay)), 0});
}

double Reverb::Process(double in) {
    double out = 0;
    for (Comb& comb : combs_) {
        // Read before it is overwritten, so the cell holds what went in one full line length ago.
        const double delayed = comb.line[comb.at];
        // A one-pole lowpass inside the loop: highs lose a little more on every round, so they
        // fade sooner than lows.
        comb.low = delayed * (1 - damp_) + comb.low * damp_;
        comb.line[comb.at] = in * kCombInput + comb.low * feedback_;
        comb.at = (comb.at + 1) % comb.line.size();
        out += delayed;
    }
    for (Allpass& pass : allpasses_) {
        const double delayed = pass.line[pass.at];
        // The allpasses run in series, each taking the previous one's output, which thickens the
        // echoes.
        const double through = delayed - out;
        pass.line[pass.at] = out + delayed * kAllpassFeedback;
        pass.at = (pass.at + 1) % pass.line.size();
        out = through;
    }
    return out;
}

double Saturate(double sample, double drive) {
    if (drive <= 0) return sample;
    // Dividing by tanh(1 + drive) keeps an input of 1 at 1. With a drive of 1, an input of 0.1
    // comes out near 0.205.
    return std::tanh(sample * (1 + drive)) / std::tanh(1 + drive);
}

// "Eb5" goes E = 4, flat = 3, then 12 * 6 + 3 = 75, six semitones above A4, so 440 * 2^0.5 or
// about 622.3 Hz.
double NoteHertz(std::string_view note) {
    static constexpr std::string_view kLetters = "CDEFGAB";
    static constexpr int kSemitoneOf[] = {0, 2, 4, 5, 7, 9, 11};
    const auto fail = [&] { throw std::invalid_argument("\"" + std::string(note) + "\" is no note"); };
    if (note.size() < 2) fail();
    const size_t letter = kLetters.find(note[0]);
    if (letter == std::string_view::npos) fail();
    int semitone = kSemitoneOf[letter];
    size_t at = 1;
    if (note[at] == '#' || note[at] == 'b') semitone += note[at++] == '#' ? 1 : -1;
    // Exactly one digit from 0 to 8 must remain. The length is tested first, so "C#" fails without
    // reading past its end.
    if (at + 1 != note.size() || note[at] < '0' || note[at] > '8') fail();
    const int octave = note[at] - '0';
    const int midi = kSemitones * (octave + 1) + semitone;
    return kA4Hertz * std::pow(2.0, static_cast<double>(midi - kA4Midi) / kSemitones);
}

}  // namespace Dsp
