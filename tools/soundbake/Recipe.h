#pragma once

// What a sound recipe in content/sounds says, read into plain values. A recipe is JSON (comments allowed):
//
//   one-shot   {"layers": [LAYER...], "loudness": DB, "length": S, "fade": S, "reverb": {...}, "drive": D}
//   sequenced  {"tempo": BPM, "instruments": {"NAME": {"layers": [LAYER...]}}, "tracks": [TRACK...], ...}
//   music      a sequenced recipe with "loop": true and "beats": N, which joins its end to its start
//
// LAYER: {"wave", "freq" (Hz) or "ratio" (of the note's), "glide" (end/start), "glideTime", "width", "start",
//         "attack", "hold", "decay", "sustain", "release" (seconds; decay and release to -60 dB), "gain", "drive",
//         "voices", "detune" (cents), "vibrato": [cents, Hz], "filter": FILTER or [FILTER...], "seed"}
// FILTER: {"type": lowpass|highpass|bandpass, "freq" or "ratio", "glide", "glideTime", "q"}
// TRACK: {"instrument", "step" (beats), "gate", "gain", "pan", "reverb" (send), "echo": {"beats", "feedback", "mix"},
//         "pattern": "C4 - E4 . | G4+B4 ..." or an array of such strings}
//   Each token is one step: a note or chord (C4, Eb3+G3, with ":0.6" for a softer one), "-" holds the one before,
//   "." rests, x X o strike an unpitched instrument softly, fully or very softly; "|" only helps the eye.

#include "Dsp.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class ContentNode;

namespace SoundBake {

struct Sweep {
    double hertz = 0;       // at the start; of the note when `relative`
    bool relative = false;  // `hertz` is a ratio of the note's frequency
    double glide = 1;       // the end's frequency over the start's
    double glideTime = 0;   // seconds to reach the end, along an exponential
};

struct FilterSettings {
    Dsp::FilterType type = Dsp::FilterType::lowpass;
    Sweep corner;
    double q = 0.707;
};

struct Envelope {
    double attack = 0.002;
    double hold = 0;
    double decay = 0.5;  // seconds to fall by 60 dB towards the sustain level
    double sustain = 0;
    double release = 0.2;  // seconds to fall by 60 dB after the note ends
};

struct Layer {
    Dsp::Wave wave = Dsp::Wave::sine;
    Sweep pitch;
    double width = 0.5;
    double start = 0;
    Envelope envelope;
    double gain = 1;
    double drive = 0;
    int voices = 1;
    double detune = 0;  // cents between the outermost voices
    double vibratoCents = 0;
    double vibratoHertz = 0;
    std::vector<FilterSettings> filters;
    uint32_t seed = 1;
};

struct Instrument {
    std::vector<Layer> layers;
};

/// One struck step of a track.
struct Strike {
    int step = 0;
    int steps = 1;              // how many steps it lasts
    std::vector<double> notes;  // Hz; empty for an unpitched strike
    double velocity = 1;
};

struct Echo {
    double beats = 0;
    double feedback = 0;
    double mix = 0;
};

struct Track {
    std::string instrument;
    double step = 0.25;  // beats
    double gate = 0.9;   // of a note's steps that it is held
    double gain = 1;
    double pan = 0;     // -1 left to 1 right
    double reverb = 0;  // send to the room
    Echo echo;
    int length = 0;  // steps in the pattern
    std::vector<Strike> strikes;
};

struct RoomSettings {
    double mix = 0;
    double size = 0.5;
    double damp = 0.5;
};

struct Recipe {
    std::string name;
    bool loop = false;
    bool stereo = false;
    double tempo = 120;
    double beats = 0;       // a loop's length
    double length = 0;      // a one-shot's longest length in seconds; 0 for as long as it rings
    double loudness = -18;  // dBFS
    double ceiling = -1.5;  // dBFS, the highest peak
    double fade = 0.02;     // seconds of fade at a one-shot's end
    double drive = 0;
    double lowCut = 30;  // Hz
    double highCut = 0;  // Hz; 0 for none
    RoomSettings room;
    std::map<std::string, Instrument> instruments;
    std::vector<Track> tracks;
};

/// Reads a recipe; `name` is the clip's name. Throws a ContentError that says where the recipe is wrong.
Recipe ReadRecipe(const ContentNode& root, const std::string& name);

/// The steps of a pattern. Throws std::invalid_argument for a token it can't read.
void ReadPattern(const std::string& pattern, Track& track);

}  // namespace SoundBake
