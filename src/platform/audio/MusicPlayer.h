// MusicPlayer: one looping background track on the music channel, played through a sound player on
// the same object (added when missing). Playing a track starts it from the beginning.
#pragma once

#include "platform/Component.h"
#include "platform/audio/AudioSource.h"

#include <memory>
#include <string_view>

namespace platform
{

class MusicPlayer : public Component
{
public:
    void Awake() override;

    // Starts `clip` from the beginning, looping, 2D, on the music channel (nothing without a clip).
    void Play(std::shared_ptr<AudioClip> clip);
    // The same with a clip by asset name (AudioClips::Load).
    void Play(std::string_view assetName);
    void Stop();
    bool isPlaying() const;
    // The track last started (kept after Stop).
    const std::shared_ptr<AudioClip>& CurrentClip() const { return current; }
    AudioSource* Source() const { return source.get(); }

    // Sets a sound player up as a music player: the clip, looping, no positional sound, music channel.
    static void ConfigureForMusic(AudioSource& player, std::shared_ptr<AudioClip> clip);

private:
    AudioSource* EnsureSource();
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> current;
};

} // namespace platform
