/*
 * Tracks playback by a flag and a real-time start stamp, and passes each start and stop to the
 * current AudioOutput if one is set, so timing does not depend on the output.
 */
#include "platform/audio/AudioSource.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

namespace platform
{
namespace
{
AudioOutput*& CurrentOutput()
{
    static AudioOutput* output = nullptr;
    return output;
}
} // namespace

AudioOutput* AudioOutput::Current()
{
    return CurrentOutput();
}
void AudioOutput::SetCurrent(AudioOutput* output)
{
    // The pointer is not owned: clear or replace it before the output is destroyed.
    CurrentOutput() = output;
}

void AudioSource::Awake()
{
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::Play()
{
    if (!clip)
        return;
    if (playing)
        Stop();
    playing = true;
    startedAt = Time::realtimeSinceStartup();
    if (auto* out = AudioOutput::Current())
        out->Play(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale)
{
    clip = std::move(oneShot);
    volume = volumeScale;
    loop = false;
    Play();
}

void AudioSource::Stop()
{
    if (!playing)
        return;
    playing = false;
    if (auto* out = AudioOutput::Current())
        out->Stop(*this);
}

float AudioSource::PlayingTime() const
{
    return playing ? static_cast<float>(Time::realtimeSinceStartup() - startedAt) : 0.0f;
}

Vector3 AudioSource::Position() const
{
    auto* o = gameObject();
    return o ? o->position() : Vector3{};
}

bool AudioSource::isPlaying() const
{
    if (!playing || !clip)
        return false;
    if (loop)
        return true;
    // A 2-second clip started at 10.0 is playing at 11.5 but not at 12.0. The flag itself stays
    // set until Stop, which therefore still reaches the output after the clip has run out.
    return PlayingTime() < clip->length;
}

} // namespace platform
