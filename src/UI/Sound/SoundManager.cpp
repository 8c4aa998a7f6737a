/*
 * Plays every sound through one path: WithClip finds or loads the clip by name, then hands it to a
 * small function that sets up a source and plays it. That function may run at once or after a
 * load, so it checks again whether its target still exists. SourceOn makes the sources for
 * interface, level and pool sounds and registers them for the sound switch; the music source
 * stands apart and has its own switch. Point sounds move between a free list and a list in use,
 * and OnFrame brings the ended ones back.
 */
#include "UI/Sound/SoundManager.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"

namespace {

constexpr float kLevelMaxDistance = 200;
// The battle camera, and the listener on it, sits 40 units from what it looks at: a sound anywhere on screen is heard
// at nearly full volume, and one off screen fades by distance from there.
constexpr float kLevelMinDistance = 40;
constexpr const char* kMusicPrefix = "audio_bgm_";

struct SoundManagerSlot {
    Ref<SoundManager> service;
};

}  // namespace

SoundManager& SoundManager::Instance() {
    Ref<SoundManager>& service = Runtime::Service<SoundManagerSlot>().service;
    if (!service) service = Object::Create("SoundManager")->AddComponent<SoundManager>();
    return *service;
}

void SoundManager::OnCreate() {
    Owner().KeepAcrossScenes();
    // Made directly and not through SourceOn, so it isn't in list_objectSound and turning sounds
    // off leaves the music alone.
    music = Owner().AddComponent<AudioSource>();
    music->SetPlayOnEnable(false);
    music->SetSpatialBlend(0);
    music->SetLoop(true);
}

void SoundManager::OnFrame() {
    // Point sounds that have ended go back to the pool.
    std::erase_if(list_soundUse, [this](const Ref<Object>& object) {
        // An object destroyed while in use is dropped and doesn't return to the pool.
        if (!object) return true;
        const Ref<AudioSource> source = object->GetComponent<AudioSource>();
        if (source && source->IsPlaying()) return false;
        object->SetActive(false);
        list_sound.push_back(object);
        return true;
    });
}

void SoundManager::AudioClip_Add(const std::string& clipString, std::shared_ptr<const AudioClip> clip) {
    dic_audioClip.try_emplace(clipString, std::move(clip));
}

void SoundManager::WithClip(const std::string& clipString, ClipUse use) {
    if (clipString.empty()) return;
    if (const auto cached = dic_audioClip.find(clipString); cached != dic_audioClip.end()) {
        // A null entry records a failed load: the request ends silently, without another try.
        if (cached->second) use(cached->second);
        return;
    }
    Assets::Load<AudioClip>(clipString, {this, [this, clipString, use](std::shared_ptr<AudioClip> clip) {
                                             // Stored even when null, so a name that failed isn't
                                             // loaded again.
                                             AudioClip_Add(clipString, clip);
                                             if (clip) use(clip);
                                         }});
}

void SoundManager::PlayBGM(BGM type) {
    // The enumerator's name is part of the clip's name: level gives "audio_bgm_level". Renaming
    // one means renaming its clip.
    const std::string name = kMusicPrefix + std::string(EnumName(type));
    WithClip(name, [this](const std::shared_ptr<const AudioClip>& clip) {
        if (music->IsPlaying()) music->Stop();
        // The clip is set even while music is off, so that OpenOrCloseBGM has something to start
        // later.
        music->SetClip(clip);
        if (bgmIsOpen) music->Play();
    });
}

void SoundManager::SetBGMVolume(float v) {
    music->SetVolume(v);
}

void SoundManager::OpenOrCloseBGM(bool isOpen) {
    bgmIsOpen = isOpen;
    // Without a clip there is nothing to start yet; PlayBGM will do it when its clip arrives.
    if (isOpen && !music->IsPlaying() && music->Clip()) music->Play();
    if (!isOpen && music->IsPlaying()) music->Stop();
}

void SoundManager::OpenOrCloseSound(bool isOpen) {
    soundIsOpen = isOpen;
    // Sources destroyed with their objects go first, because the loop below uses each one
    // unchecked.
    std::erase_if(list_objectSound, [](const Ref<AudioSource>& source) { return !source; });
    for (const Ref<AudioSource>& source : list_objectSound) source->SetEnabled(isOpen);
}

AudioSource& SoundManager::SourceOn(Object& target, bool is3D) {
    // An existing source is returned as it is; is3D and the settings below count only when one is
    // made.
    if (const Ref<AudioSource> existing = target.GetComponent<AudioSource>()) return *existing;
    const Ref<AudioSource> source = target.AddComponent<AudioSource>();
    source->SetPlayOnEnable(false);
    source->SetSpatialBlend(is3D ? 1.0f : 0.0f);
    if (is3D) {
        source->SetMaxDistance(kLevelMaxDistance);
        source->SetMinDistance(kLevelMinDistance);
        source->SetRolloff(AudioRolloff::logarithmic);
    }
    // A source made while sounds are off starts disabled, and its place in the list lets the
    // switch enable it later.
    source->SetEnabled(soundIsOpen);
    list_objectSound.push_back(source);
    return *source;
}

void SoundManager::PlayUI(Ref<Object> target, const std::string& clipString, bool isLoop) {
    WithClip(clipString, [this, target, isLoop](const std::shared_ptr<const AudioClip>& clip) {
        if (!target) return;
        AudioSource& source = SourceOn(*target, false);
        source.SetLoop(isLoop);
        if (isLoop) {
            source.SetClip(clip);
            source.Play();
        } else {
            source.PlayOnce(clip);
        }
    });
}

void SoundManager::PlayLevel(Ref<Object> target, const std::string& clipString, float vol, float pit, bool isLoop) {
    WithClip(clipString, [this, target, vol, pit, isLoop](const std::shared_ptr<const AudioClip>& clip) {
        if (!target) return;
        AudioSource& source = SourceOn(*target, true);
        // A target has one source, so a new level sound takes over its volume, pitch, loop and
        // clip from the one before.
        source.SetVolume(vol);
        source.SetPitch(pit);
        source.SetLoop(isLoop);
        source.SetClip(clip);
        source.Play();
    });
}

Ref<AudioSource> SoundManager::NewPoolSource() {
    // A child of the service's own object, which is kept across scenes.
    const Ref<Object> object = Object::Create("AudioClip", &Owner());
    return &SourceOn(*object, true);
}

void SoundManager::PlayLevelInPool(Vector3 point, const std::string& clipString) {
    WithClip(clipString, [this, point](const std::shared_ptr<const AudioClip>& clip) {
        Ref<Object> object;
        // Destroyed objects are thrown away on the way to a living one: from gone, gone, X the
        // first two are dropped and X is used.
        while (!list_sound.empty() && !object) {
            object = list_sound.front();
            list_sound.erase(list_sound.begin());
        }
        Ref<AudioSource> source = object ? object->GetComponent<AudioSource>() : NewPoolSource();
        // A pooled object that has lost its source is replaced by a new one.
        if (!source) source = NewPoolSource();
        Object& owner = source->Owner();
        // OnFrame switched the object off when its last sound ended, so it is activated before
        // playing.
        owner.SetActive(true);
        owner.SetPosition(point);
        source->SetClip(clip);
        source->Play();
        // Only objects in this list are watched by OnFrame and returned to the pool.
        list_soundUse.emplace_back(&owner);
    });
}

void SoundManager::Stop(Ref<Object> target) {
    if (!target) return;
    if (const Ref<AudioSource> source = target->GetComponent<AudioSource>()) source->Stop();
}
