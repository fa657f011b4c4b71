// AudioManager: plays every sound of the game — effects by name through pooled sound players, one
// looping music track — and mutes and unmutes the channels of the three-channel mixer.
#pragma once

#include "audio/ScriptableSounds.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UiSound.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game
{

enum class AudioMixerGroupEnum
{
    MASTER_GROUP = 0,
    MUSIC_GROUP = 1,
    SFX_GROUP = 2,
};

class AudioManager : public platform::Singleton<AudioManager>, public platform::IUiSoundPlayer
{
public:
    using Action = std::function<void()>;

    // Names of the effect clips playing now, once per playing instance.
    std::vector<std::string> nowPlayingList;
    // The sound table; the shipped one when none is set before Awake.
    std::shared_ptr<ScriptableSounds> audioClipsSO;
    platform::AudioMixer* mainMixer = nullptr; // the game's mixer when none is set
    platform::MixerGroup masterGroup = platform::MixerGroup::Master;
    platform::MixerGroup musicGroup = platform::MixerGroup::Music;
    platform::MixerGroup sfxGroup = platform::MixerGroup::Sfx;
    std::string masterGroupExposedVolumeName = "MasterVolume";
    std::string musicGroupExposedVolumeName = "MusicVolume";
    std::string sfxGroupExposedVolumeName = "SFXVolume";
    float volumeBeforeMuteMaster = 0.0f;
    float volumeBeforeMuteMusic = 0.0f;
    float volumeBeforeMuteSFX = 0.0f;
    platform::Ref<platform::AudioSource> backgroundMusicAudioSource;

    void Awake() override;
    // Plays the toolkit controls' sounds while enabled.
    void OnEnable() override;
    void OnDisable() override;
    void PlayUiSound(const std::shared_ptr<platform::AudioClip>& clip) override { PlaySFXAudio2D(clip); }
    void PlayUiSound(const std::string& soundName) override { PlaySFXAudio2D(soundName); }
    void Start() override;

    void PlaySFXAudio2D(const std::string& name, Action onClipStart = {}, Action onClipEnd = {});
    void PlaySFXAudio2D(std::shared_ptr<platform::AudioClip> clip, Action onClipStart = {},
                        Action onClipEnd = {});
    void PlaySFXAudio3D(const std::string& name, platform::Vector3 position, Action onClipStart = {},
                        Action onClipEnd = {});
    void PlaySFXAudio3D(std::shared_ptr<platform::AudioClip> clip, platform::Vector3 position,
                        Action onClipStart = {}, Action onClipEnd = {});
    void PlayBackgroundMusic(const std::string& name);
    void PlayBackgroundMusic(std::shared_ptr<platform::AudioClip> clip);

    // Sets a channel's volume parameter (dB).
    void SetVolumeMixerGroup(AudioMixerGroupEnum group, float volume);
    // Remembers the channel's volume and sets it to -80 dB.
    void MuteMixerGroup(AudioMixerGroupEnum group);
    // Sets the channel back to the volume remembered at the last mute (or at creation).
    void UnMuteMixerGroup(AudioMixerGroupEnum group);
    // The channel's current volume parameter (dB); 0 for an invalid channel.
    float GetVolumeMixerGroup(AudioMixerGroupEnum group) const;

    // Points a player's output at a channel (invalid values log an error and change nothing).
    void SetAudioSourceSettings(platform::AudioSource& source, AudioMixerGroupEnum group);

private:
    platform::AudioMixer& Mixer() const;
    const std::string* VolumeName(AudioMixerGroupEnum group) const;
    float* VolumeBeforeMute(AudioMixerGroupEnum group);
    platform::AudioSource* GetAudioSource();
    void PlayEffect(std::shared_ptr<platform::AudioClip> clip, bool positional, platform::Vector3 position,
                    Action onClipStart, Action onClipEnd);

    std::vector<platform::Ref<platform::AudioSource>> ownSources;
};

} // namespace game
