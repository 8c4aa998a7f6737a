#pragma once

// The sound output, on OpenAL Soft. It opens the system's default output when the first sound needs it, which takes
// some tens of milliseconds; a machine without one plays on in silence, where every source still keeps its clock, so
// that what the game sees of its sounds is the same with and without a device. A test listens to the real mix
// through a loopback device instead.
//
// The mix is heard at half its sum, which leaves room for a few full-scale sounds at once; the system output adds
// OpenAL's limiter for more. A loopback device has no limiter, so that a test hears the plain sum.
//
// Gains and directions are worked out by the sources rather than by OpenAL's distance models, which know no blend
// between 2D and 3D: each frame, in the sound phase, every live source is placed relative to the listener.

#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Runtime.h"

#include <memory>
#include <vector>

class AudioClip;
class AudioListener;
class AudioSource;

class AudioDevice : public FrameSystem {
public:
    static constexpr int kLoopbackRate = 44100;

    /// The runtime's device.
    static AudioDevice& Instance() { return Runtime::Service<AudioDevice>(); }

    AudioDevice();
    ~AudioDevice() override;

    enum class Output { undecided, silence, system, loopback };
    Output CurrentOutput() const;
    /// Whether sounds are heard: false in silence, and before the output is decided.
    bool IsOpen() const;
    /// Chooses a loopback device, whose mix Render gives, as a test does before the first sound plays. Throws if a
    /// sound has played already or the library has no loopback.
    void UseLoopback(int sampleRate = kLoopbackRate);
    /// Plays nothing from now on. The same rule as for UseLoopback applies.
    void UseSilence();
    /// The next `frames` of a loopback device's mix, interleaved left and right; empty for any other output.
    std::vector<float> Render(int frames);
    /// Of the loopback device; 0 for any other.
    int SampleRate() const;

    /// The pose from which 3D sound is heard: the first live listener's object, else the origin.
    Matrix4 WorldToListener() const;

    // For the audio components.

    void Add(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioSource& source);
    void Remove(AudioListener& listener);
    /// An OpenAL source for a voice, opening the output on first use; 0 when nothing is heard, also when every source
    /// is taken.
    unsigned AcquireSource();
    void ReleaseSource(unsigned source);
    /// The OpenAL buffer of a clip, made on first use; 0 for an empty clip or without output.
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);

private:
    struct Backend;

    void OnPhase(FramePhase phase) override;
    void Decide(Output output, int sampleRate);
    void ReleaseUnusedBuffers();

    std::unique_ptr<Backend> backend_;
    std::vector<Ref<AudioSource>> sources_;
    std::vector<Ref<AudioListener>> listeners_;
    int voicesStarted_ = 0;
};
