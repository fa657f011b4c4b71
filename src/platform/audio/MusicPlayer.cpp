/*
 * Drives an AudioSource on the same object as a looping music track. Both Play overloads end in
 * the same steps: find or add the source, set it up for music, start it.
 */
#include "platform/audio/MusicPlayer.h"

#include "platform/GameObject.h"
#include "platform/audio/AudioClips.h"

namespace platform
{

void MusicPlayer::Awake()
{
    EnsureSource();
}

AudioSource* MusicPlayer::EnsureSource()
{
    // A destroyed source is not reused; the lookup below then replaces it.
    if (auto* s = source.get(); s && !s->IsDestroyed())
        return s;
    auto* o = gameObject();
    if (!o)
        return nullptr;
    // An AudioSource already on the object is taken over, and playing music overwrites its clip,
    // loop and group.
    auto* s = o->GetComponent<AudioSource>();
    if (!s)
        s = o->AddComponent<AudioSource>();
    source = s;
    return s;
}

void MusicPlayer::ConfigureForMusic(AudioSource& player, std::shared_ptr<AudioClip> clip)
{
    player.clip = std::move(clip);
    player.spatialize = false;
    player.spatialBlend = 0.0f;
    player.loop = true;
    player.outputGroup = MixerGroup::Music;
}

void MusicPlayer::Play(std::shared_ptr<AudioClip> clip)
{
    if (!clip)
        return;
    auto* s = EnsureSource();
    if (!s)
        return;
    // Copied before the next line moves `clip` away.
    current = clip;
    ConfigureForMusic(*s, std::move(clip));
    s->Play(); // Play stops a playing track first, so it starts from the beginning
}

void MusicPlayer::Play(std::string_view assetName)
{
    // A name that fails to load gives null, which Play ignores, so the running track goes on.
    Play(AudioClips::Load(assetName));
}

void MusicPlayer::Stop()
{
    if (auto* s = source.get())
        s->Stop();
}

bool MusicPlayer::isPlaying() const
{
    auto* s = source.get();
    return s && s->isPlaying();
}

} // namespace platform
