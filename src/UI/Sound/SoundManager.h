#pragma once

// The game's one sound service: music on one looping 2D source, interface sounds in 2D on the object that asks,
// level sounds in 3D on a fighter or, from a reusable pool, at a point. Clips are cached by name after their first
// load. Main thread only.

#include "Engine/Core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;

class SoundManager : public Component {
public:
    enum class BGM { selection, level, Count };

    /// The service; a new one on a new object when there is none, or the last one was destroyed.
    static SoundManager& Instance();

    void PlayBGM(BGM type);
    void SetBGMVolume(float v);
    void OpenOrCloseBGM(bool isOpen);
    void OpenOrCloseSound(bool isOpen);
    bool BgmIsOpen() const { return bgmIsOpen; }
    bool SoundIsOpen() const { return soundIsOpen; }

    void PlayUI(Ref<Object> target, const std::string& clipString, bool isLoop);
    void PlayLevel(Ref<Object> target, const std::string& clipString, float vol, float pit, bool isLoop);
    void PlayLevelInPool(Vector3 point, const std::string& clipString);
    void Stop(Ref<Object> target);
    /// Keeps the first clip given for a name; a null clip marks a name that can't be loaded.
    void AudioClip_Add(const std::string& clipString, std::shared_ptr<const AudioClip> clip);

    /// The music source.
    Ref<AudioSource> Music() const { return music; }
    /// How many point sounds play, and how many pool objects wait.
    int PoolInUse() const { return static_cast<int>(list_soundUse.size()); }
    int PoolFree() const { return static_cast<int>(list_sound.size()); }

private:
    using ClipUse = std::function<void(const std::shared_ptr<const AudioClip>&)>;

    void OnCreate() override;
    void OnFrame() override;
    /// Calls `use` with the named clip now when it is cached, else once it has loaded; not at all for no name.
    void WithClip(const std::string& clipString, ClipUse use);
    /// The target's source, made with this service's settings when it has none.
    AudioSource& SourceOn(Object& target, bool is3D);
    Ref<AudioSource> NewPoolSource();

    std::vector<Ref<AudioSource>> list_objectSound;
    std::map<std::string, std::shared_ptr<const AudioClip>> dic_audioClip;
    std::vector<Ref<Object>> list_sound;
    std::vector<Ref<Object>> list_soundUse;
    bool bgmIsOpen = true;
    bool soundIsOpen = true;
    Ref<AudioSource> music;
};
