// AudioMixer: the three-channel mixer (master, music, effects) with named decibel volume parameters,
// the conversion of decibels to the output's 0..128 volume (master folded into music and effects),
// and the panning and distance attenuation of positional sounds.
#pragma once

#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/audio/AudioSource.h"

#include <array>
#include <string_view>

namespace platform
{

// Gain and pan (-1 left .. +1 right) of a voice after its position is taken into account.
struct SpatialMix
{
    float gain = 1.0f;
    float pan = 0.0f;
};

class AudioMixer
{
public:
    static constexpr float kSilentDecibels = -80.0f; // at or below: silence
    static constexpr float kMaxDecibels = 20.0f;
    static constexpr int kMaxVolume = 128; // the output's full volume
    static constexpr std::string_view kMasterVolume = "MasterVolume";
    static constexpr std::string_view kMusicVolume = "MusicVolume";
    static constexpr std::string_view kSfxVolume = "SFXVolume";

    // The game's mixer.
    static AudioMixer& Main();

    // Sets a named volume parameter in dB (clamped to [-80, 20]); false for an unknown name.
    bool SetFloat(std::string_view name, float decibels);
    // Reads a named volume parameter; false (and `decibels` untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& decibels) const;

    float Decibels(MixerGroup group) const;
    void SetDecibels(MixerGroup group, float decibels);
    // Name of a group's volume parameter ("MusicVolume"); empty for a value that is no group.
    static std::string_view ParameterName(MixerGroup group);

    // Linear gain of a group's output: the master alone, or the master times the music or effects gain.
    float GroupGain(MixerGroup group) const;
    // The same as an output volume 0..128.
    int GroupVolume(MixerGroup group) const;
    // Output volume 0..128 of one voice: its own volume (0..1) × its group's gain.
    int VoiceVolume(MixerGroup group, float voiceVolume) const;

    // Where positional sounds are heard from (world position).
    Vector3 listenerPosition;

    // Every parameter back to 0 dB and the listener to the origin.
    void Reset();
    // Raised after any volume parameter changes.
    Signal<>& changed() { return changedSignal; }

private:
    static int Index(MixerGroup group);
    std::array<float, 3> decibels{0.0f, 0.0f, 0.0f};
    Signal<> changedSignal;
};

// 10^(dB/20); 0 at or below -80 dB (and for NaN).
float DecibelsToGain(float decibels);
// A gain as an output volume: gain × 128 truncated, within [0, 128].
int GainToVolume(float gain);
// The two together.
int DecibelsToVolume(float decibels);

// Gain and pan of a source at `source` heard at `listener`: `spatialBlend` 0 is plain 2D (gain 1,
// centred); 1 is fully positional: gain minDistance / distance beyond minDistance (no further drop past
// maxDistance), pan from the sideways (x) offset. Values in between mix the two.
SpatialMix Spatialize(Vector3 source, Vector3 listener, float spatialBlend, float minDistance,
                      float maxDistance);

} // namespace platform
