// AudioSource: a sound player component (one clip, 2D or positional, optional loop, a mixer
// group). Output goes through the current AudioOutput; with none it stays silent but still
// keeps time, so "is playing" means the same with and without a sound device.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <memory>
#include <string>

namespace platform
{

// A loaded sound: its name, file and length in seconds (0 when unknown).
struct AudioClip
{
    std::string name;
    std::string file;
    float length = 0.0f;
};

// The mixer channel a player outputs to (values as stored: 0, 1, 2).
enum class MixerGroup
{
    Master = 0,
    Music = 1,
    Sfx = 2,
};

class AudioSource;

// Where sound players send their sound (the SDL mixer in the game, nothing in tests).
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    // Called when volume, group or position of a playing source changes.
    virtual void Changed(AudioSource& /*source*/) {}

    static AudioOutput* Current();
    static void SetCurrent(AudioOutput* output);
};

class AudioSource : public Component
{
public:
    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    // 0 = 2D, 1 = fully positional (panned and attenuated by its object's world position).
    float spatialBlend = 0.0f;
    // Positional processing asked for (kept for the callers that set it; the blend decides).
    bool spatialize = false;
    // Distance up to which a positional sound is heard at full volume, and beyond which it drops no more.
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    MixerGroup outputGroup = MixerGroup::Sfx;

    void Awake() override;
    void OnDisable() override;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void Stop();
    // Playing: started, not stopped, and (looping or) its clip's length has not run out in real time.
    bool isPlaying() const;
    // Real seconds since the last Play.
    float PlayingTime() const;
    // World position of its object (the origin without one).
    Vector3 Position() const;

    // Handle of the output's voice (used by the output only).
    int outputChannel = -1;

private:
    bool playing = false;
    double startedAt = 0.0;
};

} // namespace platform
