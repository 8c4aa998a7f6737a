/*
 * Plays sounds through a Backend that owns the OpenAL device, its context and the pools of sources
 * and buffers. The output stays undecided until Decide picks one or the first AcquireSource opens
 * the system's. Voices then borrow a source from AcquireSource, get their clip's buffer from
 * BufferFor, and hand the source back to ReleaseSource. In the sound phase OnPhase works out the
 * listener's matrix once, updates the sources with it, and then deletes the buffers of clips that
 * have died.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Faults.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Time.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace {

// OpenAL Soft mixes 256 sources by default; the rest is left for whatever else shares the device.
constexpr int kMaxSources = 192;
constexpr int kStereo = 2;
// The whole mix is heard 6 dB down, so that a few full-scale sounds at once sum to no more than full scale.
constexpr float kMixGain = 0.5f;

}  // namespace

struct AudioDevice::Backend {
    struct Buffer {
        // Weak, so that the buffer doesn't keep its clip alive; once it has expired,
        // ReleaseUnusedBuffers deletes the buffer.
        std::weak_ptr<const AudioClip> clip;
        ALuint name = 0;
    };

    ~Backend() {
        // Without a context there are no sources or buffers to free. Otherwise the order counts:
        // sources let go of their buffers first, since OpenAL won't delete a buffer in use, and
        // the context must go before its device.
        if (!context) return;
        for (ALuint source : allSources) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        if (!allSources.empty()) alDeleteSources(static_cast<ALsizei>(allSources.size()), allSources.data());
        for (const auto& [serial, buffer] : buffers) alDeleteBuffers(1, &buffer.name);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    /// Plays through `opened` with `attributes` for its context. False, closing the device, on failure.
    bool Attach(Output kind, ALCdevice* opened, const ALCint* attributes) {
        ALCcontext* made = opened ? alcCreateContext(opened, attributes) : nullptr;
        if (!made || !alcMakeContextCurrent(made)) {
            if (made) alcDestroyContext(made);
            if (opened) alcCloseDevice(opened);
            return false;
        }
        // The fields are set only once every step has succeeded, so a context that isn't null
        // means an open device and a current context; the other methods test just that.
        output = kind;
        device = opened;
        context = made;
        alDistanceModel(AL_NONE);
        alListenerf(AL_GAIN, kMixGain);
        return true;
    }

    void OpenSystem() {
        // Beyond the mix's headroom, OpenAL's limiter keeps the busiest moment from clipping.
        const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
        if (Attach(Output::system, alcOpenDevice(nullptr), attributes)) {
            Log::Info("Sound plays on {}", alcGetString(device, ALC_DEVICE_SPECIFIER));
        } else {
            // Silence counts as decided, so later sounds don't try to open a device again.
            output = Output::silence;
            Log::Info("There is no audio device: the game plays in silence");
        }
    }

    void OpenLoopback(int rate) {
        // The loopback functions belong to an extension and are looked up at run time; the second
        // is kept for Render.
        const auto open =
            reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        if (!open || !render) throw std::runtime_error("OpenAL offers no loopback device");
        // No head-related filters and no limiter: the mix is the plain sum of the sources' gains.
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     rate,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     ALC_OUTPUT_LIMITER_SOFT,
                                     ALC_FALSE,
                                     0};
        if (!Attach(Output::loopback, open(nullptr), attributes)) {
            throw std::runtime_error("the loopback audio device could not be opened");
        }
        sampleRate = rate;
    }

    Output output = Output::undecided;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int sampleRate = 0;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    std::vector<ALuint> allSources;
    // The part of allSources that no voice holds at the moment.
    std::vector<ALuint> freeSources;
    // Keyed by the clip's serial.
    std::unordered_map<uint64_t, Buffer> buffers;
    bool warnedFull = false;
};

AudioDevice::AudioDevice() : backend_(std::make_unique<Backend>()) {}

AudioDevice::~AudioDevice() = default;

AudioDevice::Output AudioDevice::CurrentOutput() const {
    return backend_->output;
}

bool AudioDevice::IsOpen() const {
    return backend_->context != nullptr;
}

void AudioDevice::UseLoopback(int sampleRate) {
    Decide(Output::loopback, sampleRate);
}

void AudioDevice::UseSilence() {
    Decide(Output::silence, 0);
}

void AudioDevice::Decide(Output output, int sampleRate) {
    // AcquireSource counts even the voices that get no source, so this rule holds in silence too.
    // Source names already handed out would mean nothing to another backend.
    if (voicesStarted_ > 0) throw std::logic_error("the audio output is chosen before the first sound plays");
    // The old backend is destroyed here, before a loopback opens, because its destructor clears
    // the current context and would otherwise clear the new one. If OpenLoopback throws, the
    // output is left undecided.
    backend_ = std::make_unique<Backend>();
    if (output == Output::loopback) {
        backend_->OpenLoopback(sampleRate);
    } else {
        backend_->output = output;
    }
}

std::vector<float> AudioDevice::Render(int frames) {
    if (backend_->output != Output::loopback || frames <= 0) return {};
    // A frame is one left and one right sample, so 100 frames fill 200 floats.
    std::vector<float> mix(static_cast<size_t>(frames) * kStereo);
    backend_->render(backend_->device, mix.data(), frames);
    return mix;
}

int AudioDevice::SampleRate() const {
    return backend_->output == Output::loopback ? backend_->sampleRate : 0;
}

Matrix4 AudioDevice::WorldToListener() const {
    for (const Ref<AudioListener>& listener : listeners_) {
        if (!listener || !listener->IsLive()) continue;
        const Object& object = listener->Owner();
        // The scale is left at one so that a scaled listener doesn't stretch distances. For an
        // unrotated listener at (2, 0, 0), a point at (5, 0, 0) comes out at (3, 0, 0).
        return glm::inverse(PoseMatrix(object.Position(), object.Rotation(), Vector3(1)));
    }
    return Matrix4(1);
}

void AudioDevice::Add(AudioSource& source) {
    sources_.emplace_back(source);
}

void AudioDevice::Add(AudioListener& listener) {
    listeners_.emplace_back(listener);
}

void AudioDevice::Remove(AudioSource& source) {
    std::erase(sources_, Ref<AudioSource>(source));
}

void AudioDevice::Remove(AudioListener& listener) {
    std::erase(listeners_, Ref<AudioListener>(listener));
}

unsigned AudioDevice::AcquireSource() {
    ++voicesStarted_;
    Backend& backend = *backend_;
    if (backend.output == Output::undecided) backend.OpenSystem();
    if (!backend.context) return 0;
    // Sources are made one at a time, when none is free, and afterwards reused until the backend
    // goes.
    if (backend.freeSources.empty() && static_cast<int>(backend.allSources.size()) < kMaxSources) {
        ALuint source = 0;
        // Clears any earlier error, so that the check below sees only that of alGenSources.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            // Positions are then taken as relative to the listener, which fits the matrix that
            // OnPhase hands to the sources.
            alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
            backend.allSources.push_back(source);
            backend.freeSources.push_back(source);
        }
    }
    if (backend.freeSources.empty()) {
        // Warns once per backend, not for each voice that finds no source.
        if (!std::exchange(backend.warnedFull, true)) Log::Warning("Too many sounds at once: some are not heard");
        return 0;
    }
    const ALuint source = backend.freeSources.back();
    backend.freeSources.pop_back();
    return source;
}

void AudioDevice::ReleaseSource(unsigned source) {
    // Zero is what AcquireSource gives when nothing is heard, so it may be handed back like any
    // other.
    if (source == 0 || !backend_->context) return;
    alSourceStop(source);
    // Letting go of the buffer allows it to be deleted later, and the next voice starts with an
    // empty source.
    alSourcei(source, AL_BUFFER, 0);
    backend_->freeSources.push_back(source);
}

unsigned AudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!backend_->context || !clip || clip->Frames() == 0) return 0;
    // The first request creates an entry with name 0, which marks it as not yet filled; later ones
    // return the name at once.
    Backend::Buffer& buffer = backend_->buffers[clip->Serial()];
    if (buffer.name != 0) return buffer.name;
    alGenBuffers(1, &buffer.name);
    const ALenum format = clip->Channels() == kStereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Samples holds all channels already, so the channel count isn't multiplied in: a second of
    // stereo at 44100 is 88200 samples, or 176400 bytes.
    const auto bytes = static_cast<ALsizei>(clip->Samples().size() * sizeof(int16_t));
    alBufferData(buffer.name, format, clip->Samples().data(), bytes, clip->SampleRate());
    buffer.clip = clip;
    return buffer.name;
}

void AudioDevice::ReleaseUnusedBuffers() {
    std::erase_if(backend_->buffers, [](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        alDeleteBuffers(1, &entry.second.name);
        return true;
    });
}

void AudioDevice::OnPhase(FramePhase phase) {
    if (phase != FramePhase::sound) return;
    std::erase_if(listeners_, [](const Ref<AudioListener>& listener) { return !listener; });
    std::erase_if(sources_, [](const Ref<AudioSource>& source) { return !source; });
    const Matrix4 worldToListener = WorldToListener();
    // A copy, so that a source added or removed during the updates doesn't upset the loop. One
    // added waits for the next sound phase, and one that has died meanwhile is skipped by the
    // check.
    const auto sources = sources_;
    for (const Ref<AudioSource>& source : sources) {
        if (source) Faults::Contain(source.Get(), [&] { source->Update(worldToListener, Time::Delta()); });
    }
    if (backend_->context) ReleaseUnusedBuffers();
}
