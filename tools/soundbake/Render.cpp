/*
 * Draws a recipe's strikes into sample buffers and mixes them down. Render fixes the number of
 * frames first; then each track is drawn into a buffer of its own, given its echo, panned into the
 * mix and added to a shared mono send. The room is run on that send once the tracks are done, and
 * the final filters and drive go over the finished mix. Loops keep their length by two means:
 * strikes wrap around the buffer's end, and effects with a memory go round twice. Seeds derive
 * from the recipe and a strike counter that starts at 0 for each render, which keeps the result
 * repeatable.
 */
#include "Render.h"

#include "Recipe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace SoundBake {

namespace {

constexpr double kSixtyDb = 6.907755;         // ln(1000): the decay constant of a fall by 60 dB in one second
constexpr double kEightyDbOfSixty = 4.0 / 3;  // a tail is drawn until it has fallen by 80 dB
constexpr double kLongestVoice = 12;          // seconds
constexpr double kRoomTail = 2;               // seconds a one-shot's room rings on
constexpr double kOneShotHeld = 1e9;          // a lone strike is never let go of
constexpr int kTuneEvery = 16;                // samples between retunings of a moving filter
constexpr double kCentsPerOctave = 1200;
constexpr uint32_t kSeedStride = 2654435761u;

double Seconds(double beats, double tempo) {
    return beats * 60 / tempo;
}

/// Where a sweep stands after `t` seconds, for a note of `note` Hz.
double SweepAt(const Sweep& sweep, double note, double t) {
    // The curve is exponential and stays at its end afterwards: from 440 Hz with a glide of 0.5
    // over 0.2 s, it stands at about 311 Hz after 0.1 s and at 220 Hz from 0.2 s on.
    const double start = sweep.relative ? sweep.hertz * note : sweep.hertz;
    if (sweep.glideTime <= 0) return start;
    return start * std::pow(sweep.glide, std::min(t / sweep.glideTime, 1.0));
}

// An attack of 0 never reaches the division, since t is not below 0. The decay covers the distance
// from 1 to the sustain level, and a thousandth of that distance is left after the decay time.
double EnvelopeAt(const Envelope& envelope, double t) {
    if (t < envelope.attack) return t / envelope.attack;
    const double decaying = t - envelope.attack - envelope.hold;
    if (decaying < 0) return 1;
    return envelope.sustain + (1 - envelope.sustain) * std::exp(-kSixtyDb * decaying / envelope.decay);
}

/// The envelope of a note let go of after `held` seconds.
double EnvelopeAt(const Envelope& envelope, double t, double held) {
    if (t <= held) return EnvelopeAt(envelope, t);
    // The release starts from the level reached at that moment, so a note let go of during its
    // attack falls from there without a jump.
    return EnvelopeAt(envelope, held) * std::exp(-kSixtyDb * (t - held) / envelope.release);
}

// A voice without sustain can die away before it is let go of, so the earlier end counts. The
// default envelope with a long hold ends after 0.002 + 0.5 * 4/3, about 0.67 s; with a sustain
// level and a lone strike only the limit ends it.
double VoiceSeconds(const Envelope& envelope, double held) {
    double end = held + envelope.release * kEightyDbOfSixty;
    if (envelope.sustain == 0) {
        end = std::min(end, envelope.attack + envelope.hold + envelope.decay * kEightyDbOfSixty);
    }
    return std::min(end, kLongestVoice);
}

/// Adds samples at `at` onwards, around the end of a loop or up to the end of a one-shot.
class Writer {
public:
    Writer(std::vector<double>& out, bool wrap) : out_(out), wrap_(wrap) {}
    void Add(size_t at, double sample) {
        if (wrap_) {
            // The remainder lets a voice longer than the loop go round several times: with 10
            // frames, position 23 lands on 3. The buffer must not be empty here.
            out_[at % out_.size()] += sample;
        } else if (at < out_.size()) {
            out_[at] += sample;
        }
    }

private:
    std::vector<double>& out_;
    bool wrap_;
};

void RenderLayer(const Layer& layer, double note, double held, double gain, uint32_t salt, size_t at, Writer& out) {
    // A note of 0 stands for an unpitched strike, and a ratio of it would give 0 Hz.
    if (layer.pitch.relative && note == 0)
        throw std::invalid_argument("an unpitched strike plays a layer with a ratio");
    const auto frames = static_cast<size_t>(VoiceSeconds(layer.envelope, held) * kRate);
    std::vector<Dsp::Oscillator> voices;
    for (int v = 0; v < layer.voices; ++v) {
        // The salt differs between strikes, so a repeated note gets other seeds; the notes of one
        // chord share it.
        const uint32_t seed = layer.seed * kSeedStride + salt * 977 + static_cast<uint32_t>(v);
        voices.emplace_back(layer.wave, seed, static_cast<double>(v) / layer.voices);
    }
    std::vector<Dsp::Biquad> filters;
    for (const FilterSettings& settings : layer.filters) filters.emplace_back(settings.type, kRate);
    // Dividing by the root of the count keeps the power of independent voices about level: four
    // voices each play at half gain.
    const double voiceGain = gain * layer.gain / std::sqrt(static_cast<double>(layer.voices));
    const auto start = at + static_cast<size_t>(layer.start * kRate);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Index 0 counts too, so the filters are tuned before their first sample.
        if (i % kTuneEvery == 0) {
            for (size_t f = 0; f < filters.size(); ++f) {
                filters[f].Tune(SweepAt(layer.filters[f].corner, note, t), layer.filters[f].q);
            }
        }
        double hertz = SweepAt(layer.pitch, note, t);
        if (layer.vibratoCents != 0) {
            const double wobble = std::sin(Dsp::kTwoPi * layer.vibratoHertz * t);
            hertz *= std::pow(2.0, layer.vibratoCents * wobble / kCentsPerOctave);
        }
        double sample = 0;
        for (size_t v = 0; v < voices.size(); ++v) {
            // Spreads the voices evenly: three voices with a detune of 20 play at -10, 0 and 10
            // cents. A single voice is handled apart, as the division would be by 0.
            const double spread = layer.voices > 1 ? static_cast<double>(v) / (layer.voices - 1) - 0.5 : 0;
            sample +=
                voices[v].Next(hertz * std::pow(2.0, layer.detune * spread / kCentsPerOctave), kRate, layer.width);
        }
        for (Dsp::Biquad& filter : filters) sample = filter.Process(sample);
        // The drive comes before the gain and envelope, so its input doesn't sink as the note
        // fades.
        sample = Dsp::Saturate(sample, layer.drive);
        out.Add(start + i, sample * voiceGain * EnvelopeAt(layer.envelope, t, held));
    }
}

/// Runs `process` over every sample; over a loop twice, keeping the second round, so that what rings at the end
/// is heard at the start.
template <class Process>
void Run(std::vector<double>& samples, bool loop, Process process) {
    // The first round only fills the memory that process keeps; its results are dropped and the
    // samples stay untouched for the second. What would ring for longer than one more round is not
    // carried over.
    if (loop) {
        for (double sample : samples) process(sample);
    }
    for (double& sample : samples) sample = process(sample);
}

void ApplyEcho(const Echo& echo, double tempo, bool loop, std::vector<double>& samples) {
    if (echo.mix <= 0) return;
    // At least one sample long, because the index wraps by the line's size. At 120 BPM, 0.75 beats
    // are 0.375 s, or 16537 samples.
    std::vector<double> line(std::max<size_t>(1, static_cast<size_t>(Seconds(echo.beats, tempo) * kRate)));
    size_t at = 0;
    Run(samples, loop, [&](double dry) {
        const double delayed = line[at];
        // With a mix of 0.25 and a feedback of 0.3, an impulse of 1 returns at 0.25, then at
        // 0.075.
        line[at] = dry + delayed * echo.feedback;
        at = (at + 1) % line.size();
        return dry + delayed * echo.mix;
    });
}

// Finds where the last voice ends and adds room for effects. The held time must be worked out as
// in RenderTrack, or voices would be cut off or silence added.
size_t OneShotFrames(const Recipe& recipe) {
    double end = 0;
    for (const Track& track : recipe.tracks) {
        const Instrument& instrument = recipe.instruments.at(track.instrument);
        for (const Strike& strike : track.strikes) {
            const double from = Seconds(strike.step * track.step, recipe.tempo);
            const double held =
                track.instrument.empty() ? kOneShotHeld : Seconds(strike.steps * track.step, recipe.tempo) * track.gate;
            for (const Layer& layer : instrument.layers) {
                end = std::max(end, from + layer.start + VoiceSeconds(layer.envelope, held));
            }
        }
        if (track.echo.mix > 0) end += Seconds(track.echo.beats, recipe.tempo) * 4;
    }
    if (recipe.room.mix > 0) end += kRoomTail;
    // The recipe's length comes after the tails, so it limits them too; it can shorten a sound but
    // not stretch it.
    if (recipe.length > 0) end = std::min(end, recipe.length);
    return static_cast<size_t>(std::ceil(end * kRate));
}

/// One track's strikes, every time its pattern comes round.
std::vector<double> RenderTrack(const Recipe& recipe, const Track& track, size_t frames, uint32_t& salt) {
    std::vector<double> samples(frames);
    Writer out(samples, recipe.loop);
    const Instrument& instrument = recipe.instruments.at(track.instrument);
    // 16 beats at a step of 0.25 are 64 steps, so a pattern of 32 is played twice. ReadTrack has
    // made sure that this division leaves nothing over.
    const int rounds = recipe.loop ? static_cast<int>(std::lround(recipe.beats / track.step)) / track.length : 1;
    for (int round = 0; round < rounds; ++round) {
        for (const Strike& strike : track.strikes) {
            const double beat = (round * track.length + strike.step) * track.step;
            // Each position is worked out from the beat and not from the strike before, so
            // rounding doesn't add up over a long loop.
            const auto at = static_cast<size_t>(std::llround(Seconds(beat, recipe.tempo) * kRate));
            const double held =
                track.instrument.empty() ? kOneShotHeld : Seconds(strike.steps * track.step, recipe.tempo) * track.gate;
            // An unpitched strike still has to run its layers once, with a note of 0.
            const std::vector<double> notes = strike.notes.empty() ? std::vector<double>{0} : strike.notes;
            const double gain = track.gain * strike.velocity / std::sqrt(static_cast<double>(notes.size()));
            ++salt;
            for (double note : notes) {
                for (const Layer& layer : instrument.layers) RenderLayer(layer, note, held, gain, salt, at, out);
            }
        }
    }
    ApplyEcho(track.echo, recipe.tempo, recipe.loop, samples);
    return samples;
}

void AddPanned(const std::vector<double>& track, double pan, Audio& mix) {
    // Equal power: a centred track is 3 dB down in each ear.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * Dsp::kPi / 4;
    const double left = mix.Stereo() ? std::cos(angle) : 1;
    const double right = std::sin(angle);
    for (size_t i = 0; i < track.size(); ++i) {
        mix.left[i] += track[i] * left;
        if (mix.Stereo()) mix.right[i] += track[i] * right;
    }
}

void AddRoom(const Recipe& recipe, const std::vector<double>& sends, Audio& mix) {
    if (recipe.room.mix <= 0) return;
    for (int ear = 0; ear < (mix.Stereo() ? 2 : 1); ++ear) {
        Dsp::Reverb room(kRate, recipe.room.size, recipe.room.damp, ear);
        // Each ear needs a fresh copy, since Run overwrites its input with the wet signal.
        std::vector<double> wet = sends;
        Run(wet, recipe.loop, [&](double in) { return room.Process(in); });
        std::vector<double>& channel = ear == 0 ? mix.left : mix.right;
        for (size_t i = 0; i < wet.size(); ++i) channel[i] += wet[i] * recipe.room.mix;
    }
}

void ApplyFilter(Dsp::FilterType type, double hertz, bool loop, std::vector<double>& samples) {
    if (samples.empty()) return;
    Dsp::Biquad filter(type, kRate);
    filter.Tune(hertz, 0.707);
    Run(samples, loop, [&](double in) { return filter.Process(in); });
}

// Called once per channel, so the filters of one ear share no memory with the other's. The drive
// comes last and works on what the filters leave.
void Finish(const Recipe& recipe, std::vector<double>& channel) {
    if (recipe.lowCut > 0) ApplyFilter(Dsp::FilterType::highpass, recipe.lowCut, recipe.loop, channel);
    if (recipe.highCut > 0) ApplyFilter(Dsp::FilterType::lowpass, recipe.highCut, recipe.loop, channel);
    for (double& sample : channel) sample = Dsp::Saturate(sample, recipe.drive);
}

}  // namespace

Audio Render(const Recipe& recipe) {
    // A loop's length comes from its beats alone, whatever still rings: 16 beats at 120 BPM are 8
    // s, or 352800 frames.
    const size_t frames = recipe.loop ? static_cast<size_t>(std::llround(Seconds(recipe.beats, recipe.tempo) * kRate))
                                      : OneShotFrames(recipe);
    Audio mix;
    mix.left.assign(frames, 0);
    if (recipe.stereo) mix.right.assign(frames, 0);
    std::vector<double> sends(frames);
    uint32_t salt = 0;
    for (const Track& track : recipe.tracks) {
        const std::vector<double> samples = RenderTrack(recipe, track, frames, salt);
        AddPanned(samples, track.pan, mix);
        const double send = track.instrument.empty() ? 1 : track.reverb;
        // The send is taken after the echo but before the pan, so echoes reach the room and a
        // track's place doesn't change what it sends.
        for (size_t i = 0; i < frames; ++i) sends[i] += samples[i] * send;
    }
    AddRoom(recipe, sends, mix);
    // Must follow the room, so that the cuts and the drive apply to the reverb as well.
    Finish(recipe, mix.left);
    if (mix.Stereo()) Finish(recipe, mix.right);
    return mix;
}

}  // namespace SoundBake
