/*
 * Plays effects and music and controls mixer volumes for the rest of the game. An effect request
 * by name is resolved through the sound table, then PlayEffect borrows a player, routes it to the
 * effects channel and sets a timer that does the bookkeeping when the clip's length has passed.
 * Music keeps one player of its own and replaces the track on it. The volume methods share two
 * lookups, VolumeName and VolumeBeforeMute, which return null for a value outside the enum. Awake
 * must run before names can be resolved, unless a table was set by hand.
 */
#include "audio/AudioManager.h"

#include "platform/Dispatcher.h"

#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/core/PoolingSystem.h"
#include <algorithm>

namespace game
{
using namespace platform;

namespace
{
// In decibels; -80 dB is an amplitude factor of 10^(-80/20) = 0.0001, practically silent.
constexpr float kMutedDecibels = -80.0f;

// Used for error messages, so a value outside the enum must print too: a cast 7 gives "7".
std::string GroupName(AudioMixerGroupEnum group)
{
    switch (group)
    {
    case AudioMixerGroupEnum::MASTER_GROUP:
        return "MASTER_GROUP";
    case AudioMixerGroupEnum::MUSIC_GROUP:
        return "MUSIC_GROUP";
    case AudioMixerGroupEnum::SFX_GROUP:
        return "SFX_GROUP";
    }
    return std::to_string(static_cast<int>(group));
}
} // namespace

void AudioManager::Start()
{
    // Made persistent at start rather than at creation: moving a root while its scene wakes up would
    // leave the next root of that scene asleep.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

// Reads the mixer's starting volumes, so that an unmute with no mute before it writes those back
// rather than the 0 dB field defaults.
void AudioManager::Awake()
{
    if (!audioClipsSO)
        audioClipsSO = ScriptableSounds::LoadDefault();
    volumeBeforeMuteMaster = GetVolumeMixerGroup(AudioMixerGroupEnum::MASTER_GROUP);
    volumeBeforeMuteMusic = GetVolumeMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
    volumeBeforeMuteSFX = GetVolumeMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
}

void AudioManager::OnEnable()
{
    platform::UiSound::SetPlayer(this);
}

void AudioManager::OnDisable()
{
    // Clears the slot only if it still points here; another player may have registered since, and
    // it must not be disconnected.
    if (platform::UiSound::Player() == this)
        platform::UiSound::SetPlayer(nullptr);
}

AudioMixer& AudioManager::Mixer() const
{
    return mainMixer ? *mainMixer : AudioMixer::Main();
}

// The pointer refers to a field of this object, so it is valid only as long as the manager is.
const std::string* AudioManager::VolumeName(AudioMixerGroupEnum group) const
{
    switch (group)
    {
    case AudioMixerGroupEnum::MASTER_GROUP:
        return &masterGroupExposedVolumeName;
    case AudioMixerGroupEnum::MUSIC_GROUP:
        return &musicGroupExposedVolumeName;
    case AudioMixerGroupEnum::SFX_GROUP:
        return &sfxGroupExposedVolumeName;
    }
    return nullptr;
}

// Gives writable access to the remembered volume, so muting and unmuting share one channel lookup.
float* AudioManager::VolumeBeforeMute(AudioMixerGroupEnum group)
{
    switch (group)
    {
    case AudioMixerGroupEnum::MASTER_GROUP:
        return &volumeBeforeMuteMaster;
    case AudioMixerGroupEnum::MUSIC_GROUP:
        return &volumeBeforeMuteMusic;
    case AudioMixerGroupEnum::SFX_GROUP:
        return &volumeBeforeMuteSFX;
    }
    return nullptr;
}

float AudioManager::GetVolumeMixerGroup(AudioMixerGroupEnum group) const
{
    // Stays 0 when the channel is invalid, because the mixer is then not asked.
    float db = 0.0f;
    if (const std::string* name = VolumeName(group))
        Mixer().GetFloat(*name, db);
    return db;
}

void AudioManager::SetVolumeMixerGroup(AudioMixerGroupEnum group, float volume)
{
    // An invalid channel is logged and the mixer is left untouched; the mute methods rely on this
    // for their own error report.
    const std::string* name = VolumeName(group);
    if (!name)
    {
        Log::Error("Wrong type of AudioMixerGroupEnum is selected for setting mixer group " +
                   GroupName(group) + " volume. Please fix it.");
        return;
    }
    Mixer().SetFloat(*name, volume);
}

void AudioManager::MuteMixerGroup(AudioMixerGroupEnum group)
{
    float* before = VolumeBeforeMute(group);
    if (!before)
    {
        SetVolumeMixerGroup(group, kMutedDecibels); // logs the error
        return;
    }
    *before = GetVolumeMixerGroup(group);
    SetVolumeMixerGroup(group, kMutedDecibels);
}

void AudioManager::UnMuteMixerGroup(AudioMixerGroupEnum group)
{
    float* before = VolumeBeforeMute(group);
    // The 0 is never applied: before is null only for an invalid channel, which
    // SetVolumeMixerGroup logs and rejects.
    SetVolumeMixerGroup(group, before ? *before : 0.0f);
}

void AudioManager::SetAudioSourceSettings(AudioSource& source, AudioMixerGroupEnum group)
{
    // The outputs are read from public fields, so a channel can be pointed at another mixer group
    // without changing this code.
    switch (group)
    {
    case AudioMixerGroupEnum::MASTER_GROUP:
        source.outputGroup = masterGroup;
        return;
    case AudioMixerGroupEnum::MUSIC_GROUP:
        source.outputGroup = musicGroup;
        return;
    case AudioMixerGroupEnum::SFX_GROUP:
        source.outputGroup = sfxGroup;
        return;
    }
    Log::Error("Wrong type of AudioMixerGroupEnum is selected for setting AudioSourceSettings on " +
               GroupName(group) + ". Please fix it.");
}

// Tries the shared pool, then an idle player of its own, and creates a new one only when all of
// those are busy. The own list therefore grows with the number of sounds overlapping, not with the
// number played.
AudioSource* AudioManager::GetAudioSource()
{
    if (auto* pool = platform::PoolingSystem::Instance())
        if (auto* source = pool->GetAudioSource())
            return source;
    // Without the shared pool: players of our own, reused once they stop.
    for (auto& ref : ownSources)
        if (auto* s = ref.get(); s && !s->isPlaying())
            return s;
    // Each new player sits on its own child object, so a positional sound can move it without
    // moving the manager.
    auto* object = gameObject()->AddChild("AudioManagerSource");
    auto* source = object->AddComponent<AudioSource>();
    ownSources.emplace_back(source);
    return source;
}

void AudioManager::PlayEffect(std::shared_ptr<AudioClip> clip, bool positional, Vector3 position,
                              Action onClipStart, Action onClipEnd)
{
    // A null clip is ignored entirely: neither callback runs.
    if (!clip)
        return;
    AudioSource* source = GetAudioSource();
    // Players are reused, so every setting an effect depends on is written again; otherwise a flat
    // sound could inherit the position blend or looping of the previous one.
    source->clip = clip;
    source->spatialize = positional;
    source->spatialBlend = positional ? 1.0f : 0.0f;
    if (positional && source->gameObject())
        source->gameObject()->SetPosition(position);
    source->loop = false;
    SetAudioSourceSettings(*source, AudioMixerGroupEnum::SFX_GROUP);
    // The start callback runs before the name is listed and before the sound starts.
    if (onClipStart)
        onClipStart();
    nowPlayingList.push_back(clip->name);
    source->Play();
    // The clip length is in seconds and the timer wants milliseconds: 1.25 s becomes 1250. The end
    // is taken from this length, not from the player, so a sound stopped early stays listed until
    // then.
    auto ms = static_cast<double>(FloatToInt32(clip->length * 1000.0f));
    // The manager can be destroyed before the timer fires, so the callback holds a Ref and checks
    // it. The name is captured by value for the same reason.
    Ref<AudioManager> self(this);
    Dispatcher::AddTimer(ms,
                         [self, name = clip->name, onClipEnd]
                         {
                             if (AudioManager* m = self.get())
                             {
                                 auto& list = m->nowPlayingList;
                                 // Removes a single entry, because the list has one per playing
                                 // instance: with "ButtonClick" playing twice, the first to end
                                 // leaves the other listed.
                                 if (auto it = std::find(list.begin(), list.end(), name); it != list.end())
                                     list.erase(it);
                             }
                             // Runs even when the manager is gone, so callers waiting for the end
                             // are still told.
                             if (onClipEnd)
                                 onClipEnd();
                         });
}

// A name the table doesn't know, or a missing table, plays nothing, and neither callback is
// called.
void AudioManager::PlaySFXAudio2D(const std::string& name, Action onClipStart, Action onClipEnd)
{
    auto clip = audioClipsSO ? audioClipsSO->GetAudioClip(name) : nullptr;
    if (clip)
        PlaySFXAudio2D(std::move(clip), std::move(onClipStart), std::move(onClipEnd));
}

void AudioManager::PlaySFXAudio2D(std::shared_ptr<AudioClip> clip, Action onClipStart, Action onClipEnd)
{
    // The position is a placeholder; PlayEffect reads it only for positional sounds.
    PlayEffect(std::move(clip), false, {}, std::move(onClipStart), std::move(onClipEnd));
}

void AudioManager::PlaySFXAudio3D(const std::string& name, Vector3 position, Action onClipStart,
                                  Action onClipEnd)
{
    // Same silent result for an unknown name as in the 2D version.
    auto clip = audioClipsSO ? audioClipsSO->GetAudioClip(name) : nullptr;
    if (clip)
        PlaySFXAudio3D(std::move(clip), position, std::move(onClipStart), std::move(onClipEnd));
}

void AudioManager::PlaySFXAudio3D(std::shared_ptr<AudioClip> clip, Vector3 position, Action onClipStart,
                                  Action onClipEnd)
{
    PlayEffect(std::move(clip), true, position, std::move(onClipStart), std::move(onClipEnd));
}

// An unknown name leaves the current track playing.
void AudioManager::PlayBackgroundMusic(const std::string& name)
{
    auto clip = audioClipsSO ? audioClipsSO->GetAudioClip(name) : nullptr;
    if (clip)
        PlayBackgroundMusic(std::move(clip));
}

void AudioManager::PlayBackgroundMusic(std::shared_ptr<AudioClip> clip)
{
    if (!clip)
        return;
    // The player is kept after the first track, so a new track takes over the same one and two
    // never play together. A new player is fetched only if the old one has been destroyed.
    if (!backgroundMusicAudioSource)
        backgroundMusicAudioSource = GetAudioSource();
    AudioSource* player = backgroundMusicAudioSource.get();
    MusicPlayer::ConfigureForMusic(*player, std::move(clip));
    // Comes after ConfigureForMusic so that this manager's music channel has the last word on the
    // output.
    SetAudioSourceSettings(*player, AudioMixerGroupEnum::MUSIC_GROUP);
    // Stopping first ensures the player is no longer running the previous track when Play is
    // called.
    player->Stop();
    player->Play();
}

} // namespace game
