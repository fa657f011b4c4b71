/*
 * Holds one decibel value per group and turns them into linear gains and integer output volumes.
 * Named access maps a name to its group and then uses the same path as SetDecibels and Decibels.
 * Volume queries run from Decibels through DecibelsToGain and GroupGain to GainToVolume, and
 * limiting to the output range comes last. Spatialize stands apart: it reads no mixer state, so
 * its caller passes the listener position in.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/Numeric.h"

#include <algorithm>
#include <cmath>

namespace platform
{

AudioMixer& AudioMixer::Main()
{
    static AudioMixer mixer;
    return mixer;
}

int AudioMixer::Index(MixerGroup group)
{
    switch (group)
    {
    case MixerGroup::Master:
        return 0;
    case MixerGroup::Music:
        return 1;
    case MixerGroup::Sfx:
        return 2;
    }
    // Reached by a value cast from a number outside the enum. Decibels and GroupGain then report
    // silence, and SetDecibels ignores the call.
    return -1;
}

std::string_view AudioMixer::ParameterName(MixerGroup group)
{
    switch (group)
    {
    case MixerGroup::Master:
        return kMasterVolume;
    case MixerGroup::Music:
        return kMusicVolume;
    case MixerGroup::Sfx:
        return kSfxVolume;
    }
    return {};
}

bool AudioMixer::SetFloat(std::string_view name, float value)
{
    for (auto g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx})
        if (name == ParameterName(g))
        {
            SetDecibels(g, value);
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const
{
    for (auto g : {MixerGroup::Master, MixerGroup::Music, MixerGroup::Sfx})
        if (name == ParameterName(g))
        {
            value = Decibels(g);
            return true;
        }
    return false;
}

float AudioMixer::Decibels(MixerGroup group) const
{
    int i = Index(group);
    return i < 0 ? kSilentDecibels : decibels[static_cast<size_t>(i)];
}

void AudioMixer::SetDecibels(MixerGroup group, float value)
{
    int i = Index(group);
    if (i < 0)
        return;
    // Only NaN differs from itself. std::clamp would let it through, so it becomes silence first.
    if (value != value)
        value = kSilentDecibels;
    decibels[static_cast<size_t>(i)] = std::clamp(value, kSilentDecibels, kMaxDecibels);
    // Raised after the store, so handlers read the new value, and also when the value is
    // unchanged.
    changedSignal.Raise();
}

float AudioMixer::GroupGain(MixerGroup group) const
{
    float master = DecibelsToGain(Decibels(MixerGroup::Master));
    // Returning here keeps the master from being multiplied by itself.
    if (group == MixerGroup::Master)
        return master;
    if (Index(group) < 0)
        return 0.0f;
    // With master and music both at -6 dB this is about 0.501 × 0.501 = 0.251, an output volume of
    // 32.
    return master * DecibelsToGain(Decibels(group));
}

int AudioMixer::GroupVolume(MixerGroup group) const
{
    return GainToVolume(GroupGain(group));
}

int AudioMixer::VoiceVolume(MixerGroup group, float voiceVolume) const
{
    float v = std::clamp(voiceVolume == voiceVolume ? voiceVolume : 0.0f, 0.0f, 1.0f);
    // The group gain may exceed 1 and is not limited before the product, so a boost can lift a
    // quiet voice: +20 dB (gain 10) with voice volume 0.05 gives 64.
    return GainToVolume(GroupGain(group) * v);
}

void AudioMixer::Reset()
{
    decibels = {0.0f, 0.0f, 0.0f};
    listenerPosition = {};
    changedSignal.Raise();
}

float DecibelsToGain(float value)
{
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(value > AudioMixer::kSilentDecibels))
        return 0.0f;
    return std::pow(10.0f, value / 20.0f);
}

int GainToVolume(float gain)
{
    float scaled = gain * static_cast<float>(AudioMixer::kMaxVolume);
    return std::clamp(FloatToInt32(scaled), 0, AudioMixer::kMaxVolume);
}

int DecibelsToVolume(float value)
{
    return GainToVolume(DecibelsToGain(value));
}

SpatialMix Spatialize(Vector3 source, Vector3 listener, float spatialBlend, float minDistance,
                      float maxDistance)
{
    float blend = std::clamp(spatialBlend == spatialBlend ? spatialBlend : 0.0f, 0.0f, 1.0f);
    if (blend <= 0.0f)
        return {};
    float minD = minDistance > 0.0f ? minDistance : 1.0f;
    // Keeps the upper bound at or above the lower one, which std::clamp requires below.
    float maxD = std::max(maxDistance, minD);
    Vector3 d = source - listener;
    float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    float heard = std::clamp(distance, minD, maxD);
    // `heard` is at least minD, so this never exceeds 1. With minD 2 and distance 8 it is 0.25,
    // and a blend of 0.5 makes the final gain 0.625.
    float gain3d = minD / heard;
    // Dividing by at least minD eases the pan towards the centre for near sources: 1 unit to the
    // right with minD 2 pans 0.5, not 1.
    float pan3d = distance > 0.0f ? std::clamp(d.x / std::max(distance, minD), -1.0f, 1.0f) : 0.0f;
    SpatialMix mix;
    mix.gain = 1.0f + (gain3d - 1.0f) * blend;
    mix.pan = pan3d * blend;
    return mix;
}

} // namespace platform
