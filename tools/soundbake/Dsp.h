#pragma once

// The building blocks of the synthesiser: oscillators, noise, filters and a reverb. All of them work on doubles, one
// sample at a time, with no state shared between instances, so that the same recipe always gives the same samples.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Dsp {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

enum class Wave { sine, triangle, square, saw, noise, pink, brown, crackle };

/// Throws std::invalid_argument for an unknown name.
Wave WaveNamed(std::string_view name);

/// A repeatable white noise from -1 to 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed == 0 ? 1 : seed) {}
    double Next();

private:
    uint32_t state_;
};

/// One voice's source: a band-limited oscillator or a coloured noise. Phase runs from 0 to 1.
class Oscillator {
public:
    Oscillator(Wave wave, uint32_t seed, double phase = 0) : wave_(wave), noise_(seed), phase_(phase) {}
    /// The next sample at `hertz` for a rate of `rate`; `width` is a square wave's duty cycle.
    double Next(double hertz, double rate, double width = 0.5);

private:
    double Pink();
    double Brown();
    double Crackle(double hertz, double rate);

    Wave wave_;
    Noise noise_;
    double phase_;
    std::array<double, 7> pink_{};
    double brown_ = 0;
};

enum class FilterType { lowpass, highpass, bandpass };

/// Throws std::invalid_argument for an unknown name.
FilterType FilterNamed(std::string_view name);

/// A second-order filter whose corner may move while it runs.
class Biquad {
public:
    Biquad(FilterType type, double rate) : type_(type), rate_(rate) {}
    /// Takes effect from the next sample; cheap enough to call every few samples.
    void Tune(double hertz, double q);
    double Process(double in);

private:
    FilterType type_;
    double rate_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

/// A room: parallel damped combs into allpasses, with slightly different delays for each ear.
class Reverb {
public:
    /// `size` 0 to 1 sets how long the tail rings; `damp` 0 to 1 how quickly its highs fade. `ear` 0 or 1.
    Reverb(double rate, double size, double damp, int ear);
    double Process(double in);

private:
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double low = 0;
    };
    struct Allpass {
        std::vector<double> line;
        size_t at = 0;
    };

    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    double feedback_;
    double damp_;
};

/// Soft saturation that leaves quiet samples alone: `drive` 0 is none.
double Saturate(double sample, double drive);

/// The frequency of a note such as "A4", "C#3" or "Eb5"; throws std::invalid_argument for anything else.
double NoteHertz(std::string_view note);

}  // namespace Dsp
