/*
 * Turns the JSON tree of a recipe into the plain structs that rendering works from, and rejects
 * settings that rendering couldn't use. ReadRecipe takes the global settings first, then the
 * instruments, then the tracks; the track reader needs that order, because it looks up its
 * instrument and checks its pattern against the loop's beats. One seed counter is handed through
 * the instruments to their layers. Missing optional members take defaults, and errors are raised
 * on the node they concern. ReadPattern works on text alone, so its std::invalid_argument gets its
 * place in the file from At.
 */
#include "Recipe.h"

#include "Engine/Core/ContentNode.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace SoundBake {

namespace {

constexpr const char* kOnlyInstrument = "";

// The default is used only when the key is missing; a member that is there is read as it stands,
// even if it is 0.
double Number(const ContentNode& node, std::string_view key, double otherwise) {
    const std::optional<ContentNode> member = node.Find(key);
    return member ? member->AsDouble() : otherwise;
}

/// Runs `read`, turning what it can't accept into an error that says where in the file it stands.
template <class Read>
void At(const ContentNode& node, Read read) {
    try {
        read();
    } catch (const std::invalid_argument& error) {
        node.Fail(error.what());
    }
}

// Serves both a layer's pitch and a filter's corner. A ratio wins over a frequency when both are
// given, and the caller's hertz applies when neither is. Without a glide time the sweep stays at
// its start.
Sweep ReadSweep(const ContentNode& node, double hertz) {
    Sweep sweep;
    sweep.hertz = hertz;
    if (const auto ratio = node.Find("ratio")) {
        sweep.hertz = ratio->AsDouble();
        sweep.relative = true;
    } else if (const auto freq = node.Find("freq")) {
        sweep.hertz = freq->AsDouble();
    }
    sweep.glide = Number(node, "glide", 1);
    sweep.glideTime = Number(node, "glideTime", 0);
    // SweepAt raises the glide to a power and multiplies the start by it, so both must be above 0:
    // 0.5 ends an octave down, 2 an octave up.
    if (sweep.hertz <= 0 || sweep.glide <= 0) node.Fail("a frequency and its glide are above 0");
    return sweep;
}

FilterSettings ReadFilter(const ContentNode& node) {
    FilterSettings filter;
    At(node, [&] { filter.type = Dsp::FilterNamed(node.Member("type").AsString()); });
    filter.corner = ReadSweep(node, 1000);
    filter.q = Number(node, "q", filter.q);
    return filter;
}

Envelope ReadEnvelope(const ContentNode& node) {
    Envelope envelope;
    envelope.attack = Number(node, "attack", envelope.attack);
    envelope.hold = Number(node, "hold", envelope.hold);
    envelope.decay = Number(node, "decay", envelope.decay);
    envelope.sustain = Number(node, "sustain", envelope.sustain);
    envelope.release = Number(node, "release", envelope.release);
    // Decay and release are divisors when the envelope is drawn, so 0 is refused for them, while
    // an attack or hold of 0 merely skips that stage.
    if (envelope.attack < 0 || envelope.hold < 0 || envelope.decay <= 0 || envelope.release <= 0 ||
        envelope.sustain < 0 || envelope.sustain > 1) {
        node.Fail("an envelope's times are positive and its sustain from 0 to 1");
    }
    return envelope;
}

// Pitch and envelope come from the layer's own node, so its "glide" moves the pitch; each filter
// has a node, and a glide, of its own.
Layer ReadLayer(const ContentNode& node, uint32_t seed) {
    Layer layer;
    At(node, [&] { layer.wave = Dsp::WaveNamed(node.Member("wave").AsString()); });
    layer.pitch = ReadSweep(node, 440);
    layer.width = Number(node, "width", layer.width);
    layer.start = Number(node, "start", layer.start);
    layer.envelope = ReadEnvelope(node);
    layer.gain = Number(node, "gain", layer.gain);
    layer.drive = Number(node, "drive", layer.drive);
    layer.voices = static_cast<int>(Number(node, "voices", 1));
    layer.detune = Number(node, "detune", 0);
    if (const auto vibrato = node.Find("vibrato")) {
        if (vibrato->Size() != 2) vibrato->Fail("a vibrato is [cents, Hz]");
        layer.vibratoCents = vibrato->Item(0).AsDouble();
        layer.vibratoHertz = vibrato->Item(1).AsDouble();
    }
    if (const auto filter = node.Find("filter")) {
        // The order of the array matters: the filters run in series, each fed by the one before.
        if (filter->IsArray()) {
            for (const ContentNode& one : filter->Items()) layer.filters.push_back(ReadFilter(one));
        } else {
            layer.filters.push_back(ReadFilter(*filter));
        }
    }
    layer.seed = static_cast<uint32_t>(Number(node, "seed", seed));
    if (layer.voices < 1) node.Fail("a layer has one voice or more");
    return layer;
}

// The counter runs on across instruments, so default seeds are 1, 2, 3 and so on through the whole
// recipe. A layer with its own "seed" still uses up a number; inserting a layer shifts the default
// seeds of those read after it.
Instrument ReadInstrument(const ContentNode& node, uint32_t& seed) {
    Instrument instrument;
    for (const ContentNode& layer : node.Member("layers").Items())
        instrument.layers.push_back(ReadLayer(layer, ++seed));
    if (instrument.layers.empty()) node.Fail("an instrument has a layer or more");
    return instrument;
}

std::string PatternText(const ContentNode& node) {
    if (node.IsString()) return node.AsString();
    std::string text;
    // The space keeps the last token of one line apart from the first of the next.
    for (const ContentNode& line : node.Items()) text += line.AsString() + " ";
    return text;
}

Track ReadTrack(const ContentNode& node, const Recipe& recipe) {
    Track track;
    track.instrument = node.Member("instrument").AsString();
    // Rendering looks the instrument up with at(), which would throw without saying where in the
    // recipe the name stands.
    if (!recipe.instruments.contains(track.instrument))
        node.Fail("there is no instrument \"" + track.instrument + "\"");
    track.step = Number(node, "step", track.step);
    track.gate = Number(node, "gate", track.gate);
    track.gain = Number(node, "gain", track.gain);
    track.pan = Number(node, "pan", track.pan);
    track.reverb = Number(node, "reverb", track.reverb);
    if (const auto echo = node.Find("echo")) {
        track.echo = {Number(*echo, "beats", 0.75), Number(*echo, "feedback", 0.3), Number(*echo, "mix", 0.25)};
    }
    const ContentNode pattern = node.Member("pattern");
    At(pattern, [&] { ReadPattern(PatternText(pattern), track); });
    // This comes before the loop check, which divides by the step and takes a remainder by the
    // length.
    if (track.step <= 0 || track.length == 0) node.Fail("a track has a step above 0 and a pattern");
    if (recipe.loop) {
        // With 16 beats and a step of 0.25 there are 64 steps: a pattern of 32 fits twice, one of
        // 24 leaves 16 over. The tolerance is for steps that binary fractions can't hold exactly,
        // as 1.2 / 0.1 comes out just below 12.
        const double steps = recipe.beats / track.step;
        const bool fits =
            std::abs(steps - std::round(steps)) < 1e-9 && static_cast<long>(std::round(steps)) % track.length == 0;
        if (!fits) node.Fail("a looping track's pattern fills the loop a whole number of times");
    }
    return track;
}

}  // namespace

// Adds to the track's length and strikes, so the track should come in without any. "C4 - E4 ."
// gives a length of 4 and two strikes: step 0 lasting 2 steps, and step 2 lasting 1.
void ReadPattern(const std::string& pattern, Track& track) {
    std::istringstream tokens(pattern);
    std::string token;
    while (tokens >> token) {
        if (token == "|") continue;
        // Rests and holds count as steps too; a bar line has been skipped before this.
        const int step = track.length++;
        if (token == ".") continue;
        if (token == "-") {
            // A hold must follow directly on the end of the last strike. In "C4 . -" the strike
            // ends at step 1 and the hold stands at step 2, so it is refused, as is a hold that
            // opens the pattern.
            if (track.strikes.empty() || track.strikes.back().step + track.strikes.back().steps != step) {
                throw std::invalid_argument("\"-\" holds nothing at step " + std::to_string(step));
            }
            ++track.strikes.back().steps;
            continue;
        }
        Strike strike{step, 1, {}, 1};
        const size_t colon = token.find(':');
        if (colon != std::string::npos) {
            strike.velocity = std::stod(token.substr(colon + 1));
            token.resize(colon);
        }
        if (token == "X" || token == "x" || token == "o") {
            // The letter scales the velocity given after the colon: "x:0.5" strikes at 0.35. The
            // notes stay empty, which marks the strike as unpitched.
            strike.velocity *= token == "X" ? 1.0 : token == "x" ? 0.7 : 0.4;
        } else {
            std::istringstream chord(token);
            for (std::string note; std::getline(chord, note, '+');) strike.notes.push_back(Dsp::NoteHertz(note));
        }
        track.strikes.push_back(std::move(strike));
    }
}

Recipe ReadRecipe(const ContentNode& root, const std::string& name) {
    Recipe recipe;
    recipe.name = name;
    recipe.loop = root.Find("loop") && root.Member("loop").AsBool();
    recipe.stereo = recipe.loop || (root.Find("stereo") && root.Member("stereo").AsBool());
    recipe.tempo = Number(root, "tempo", recipe.tempo);
    recipe.beats = Number(root, "beats", 0);
    recipe.length = Number(root, "length", 0);
    recipe.loudness = Number(root, "loudness", recipe.loudness);
    recipe.ceiling = Number(root, "ceiling", recipe.ceiling);
    recipe.fade = Number(root, "fade", recipe.fade);
    recipe.drive = Number(root, "drive", 0);
    recipe.lowCut = Number(root, "lowCut", recipe.lowCut);
    recipe.highCut = Number(root, "highCut", 0);
    // Without this member the room's mix stays 0 and no reverb is run; an empty object turns it on
    // with the defaults given here.
    if (const auto room = root.Find("reverb")) {
        recipe.room = {Number(*room, "mix", 0.2), Number(*room, "size", 0.5), Number(*room, "damp", 0.5)};
    }
    if (recipe.tempo <= 0) root.Fail("the tempo is above 0");
    if (recipe.loop && recipe.beats <= 0) root.Fail("a loop gives its length in \"beats\"");
    if (recipe.ceiling >= 0) root.Fail("the ceiling lies below 0 dBFS");

    uint32_t seed = 0;
    // Top-level layers become one instrument, struck once at step 0 without a note. Any
    // "instruments" or "tracks" beside them are not read, and the layers need frequencies rather
    // than ratios, since there is no note to relate to.
    if (const auto layers = root.Find("layers")) {
        recipe.instruments[kOnlyInstrument] = ReadInstrument(root, seed);
        Track once;
        once.instrument = kOnlyInstrument;
        once.length = 1;
        once.strikes.push_back(Strike{});
        recipe.tracks.push_back(std::move(once));
        return recipe;
    }
    for (const auto& [instrument, node] : root.Member("instruments").Members()) {
        recipe.instruments[std::string(instrument)] = ReadInstrument(node, seed);
    }
    // The instruments must all be in the recipe by now, as ReadTrack checks names against them.
    for (const ContentNode& track : root.Member("tracks").Items()) recipe.tracks.push_back(ReadTrack(track, recipe));
    if (recipe.tracks.empty()) root.Fail("a recipe has layers or tracks");
    return recipe;
}

}  // namespace SoundBake
