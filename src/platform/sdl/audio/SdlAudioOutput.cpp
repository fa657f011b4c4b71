/*
 * Plays audio sources on SDL_mixer channels, with voices[i] describing channel i. Play stops the
 * source's earlier sound, loads or reuses the chunk, claims a channel, sets its levels and starts
 * it. Update, run on mixer changes and in the draw stage, releases ended voices and reapplies
 * levels to the others. A source remembers its channel number, but Stop and Changed trust it only
 * if the voice still points back to that source.
 */
#include "platform/sdl/audio/SdlAudioOutput.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Numeric.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace platform
{
namespace
{
constexpr int kFrequency = 44100;
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;
} // namespace

SdlAudioOutput::~SdlAudioOutput()
{
    Close();
}

void SdlAudioOutput::Warn(const std::string& message)
{
    // One warning per object, even if Open is tried again.
    if (warned)
        return;
    warned = true;
    Log::Warning("{}; the game goes on without sound", message);
}

bool SdlAudioOutput::Open(AudioMixer& m)
{
    if (open)
        return true;
    mixer = &m;
    // Registered before the device is tried, so a failed Open still leaves this output current;
    // Play then returns at once because open is false.
    AudioOutput::SetCurrent(this);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Warn(std::string("No audio device: ") + SDL_GetError());
        return false;
    }
    subsystem = true;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0)
    {
        Warn(std::string("The audio device did not open: ") + Mix_GetError());
        // Released here with the flag cleared, so Close does not release the subsystem a second
        // time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    open = true;
    voices.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), Voice{});
    mixerListener = mixer->changed().Add([this] { Update(); });
    stageListener = Engine::drawStage().Add([this] { Update(); });
    return true;
}

void SdlAudioOutput::Close()
{
    if (open)
    {
        // Channels are halted before their chunks are freed, and chunks are freed while the device
        // is still open.
        Mix_HaltChannel(-1);
        // Surviving sources forget their channel, so a later Open cannot meet stale numbers.
        for (auto& v : voices)
            if (auto* s = v.source.get())
                s->outputChannel = -1;
        voices.clear();
        for (auto& [file, chunk] : chunks)
            Mix_FreeChunk(chunk);
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        mixer->changed().Remove(mixerListener);
        Engine::drawStage().Remove(stageListener);
        open = false;
    }
    if (subsystem)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
    }
    // Another output may have taken over since, and it must stay current.
    if (AudioOutput::Current() == this)
        AudioOutput::SetCurrent(nullptr);
}

Mix_Chunk* SdlAudioOutput::Chunk(const std::string& file)
{
    if (auto it = chunks.find(file); it != chunks.end())
        return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk)
        Log::Error("Sound {} could not be decoded: {}", file, Mix_GetError());
    chunks.emplace(file, chunk); // a failure is remembered and reported once
    return chunk;
}

int SdlAudioOutput::FreeChannel()
{
    // Both tests are needed: a deleted source leaves its voice empty while the channel may still
    // sound until Update halts it.
    for (size_t i = 0; i < voices.size(); ++i)
        if (!voices[i].source.get() && !Mix_Playing(static_cast<int>(i)))
            return static_cast<int>(i);
    // Every channel busy: twice as many.
    size_t before = voices.size();
    // With 32 busy channels this asks for 64 and returns 32, the first new index. If the count
    // does not grow the result is -1, and Play gives up with a warning.
    int now = Mix_AllocateChannels(static_cast<int>(std::max<size_t>(before * 2, kChannels)));
    voices.resize(static_cast<size_t>(now));
    return now > static_cast<int>(before) ? static_cast<int>(before) : -1;
}

void SdlAudioOutput::Apply(int channel, AudioSource& source)
{
    auto& v = voices[static_cast<size_t>(channel)];
    SpatialMix spatial = Spatialize(source.Position(), mixer->listenerPosition, source.spatialBlend,
                                    source.minDistance, source.maxDistance);
    int volume = mixer->VoiceVolume(source.outputGroup, source.volume * spatial.gain);
    // The last values sent are kept in the voice to skip needless mixer calls; a fresh Voice holds
    // -1, which forces the first send.
    if (volume != v.volume)
    {
        Mix_Volume(channel, volume);
        v.volume = volume;
    }
    // Full level on the near side, the far side fading with the pan.
    int left = FloatToInt32(255.0f * std::min(1.0f, 1.0f - spatial.pan));
    // Pan 0 gives 255 on both sides; pan 1 gives left 0 and right 255; pan -1 the reverse.
    int right = FloatToInt32(255.0f * std::min(1.0f, 1.0f + spatial.pan));
    if (left != v.left || right != v.right)
    {
        Mix_SetPanning(channel, static_cast<Uint8>(std::clamp(left, 0, 255)),
                       static_cast<Uint8>(std::clamp(right, 0, 255)));
        v.left = left;
        v.right = right;
    }
}

void SdlAudioOutput::Play(AudioSource& source)
{
    if (!open || !source.clip || source.clip->file.empty())
        return;
    // Keeps a source on one channel at most, and frees its old channel before a new one is sought.
    Stop(source);
    Mix_Chunk* chunk = Chunk(source.clip->file);
    if (!chunk)
        return;
    int channel = FreeChannel();
    if (channel < 0)
    {
        Log::Warning("No free sound channel for {}", source.clip->name);
        return;
    }
    voices[static_cast<size_t>(channel)] = Voice{Ref<AudioSource>(&source)};
    // Levels are set before playback so that the sound does not start with those of the channel's
    // previous user.
    Apply(channel, source);
    // -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0) < 0)
    {
        Log::Warning("Sound {} did not play: {}", source.clip->name, Mix_GetError());
        voices[static_cast<size_t>(channel)] = Voice{};
        return;
    }
    source.outputChannel = channel;
}

void SdlAudioOutput::Stop(AudioSource& source)
{
    int channel = source.outputChannel;
    // Cleared even when the output is closed or the number turns out to be stale.
    source.outputChannel = -1;
    if (!open || channel < 0 || channel >= static_cast<int>(voices.size()))
        return;
    auto& v = voices[static_cast<size_t>(channel)];
    // The channel may have passed to another source, whose sound must go on.
    if (v.source.get() != &source)
        return;
    Mix_HaltChannel(channel);
    v = Voice{};
}

void SdlAudioOutput::Changed(AudioSource& source)
{
    int channel = source.outputChannel;
    if (open && channel >= 0 && channel < static_cast<int>(voices.size()) &&
        voices[static_cast<size_t>(channel)].source.get() == &source)
        Apply(channel, source);
}

void SdlAudioOutput::Update()
{
    if (!open)
        return;
    for (size_t i = 0; i < voices.size(); ++i)
    {
        auto& v = voices[i];
        int channel = static_cast<int>(i);
        AudioSource* s = v.source.get();
        if (!s)
        {
            // A volume of 0 or more means Apply has used this channel; an untouched slot holds -1
            // and is skipped.
            if (v.volume >= 0)
            {
                // Its player was deleted while sounding.
                Mix_HaltChannel(channel);
                v = Voice{};
            }
            continue;
        }
        if (!Mix_Playing(channel))
        {
            // The source may already be on another channel, whose number must survive.
            if (s->outputChannel == channel)
                s->outputChannel = -1;
            v = Voice{};
            continue;
        }
        Apply(channel, *s);
    }
}

int SdlAudioOutput::ActiveVoices() const
{
    if (!open)
        return 0;
    int n = 0;
    for (size_t i = 0; i < voices.size(); ++i)
        n += voices[i].source.get() && Mix_Playing(static_cast<int>(i)) ? 1 : 0;
    return n;
}

int SdlAudioOutput::ChannelVolume(int channel) const
{
    if (!open || channel < 0 || channel >= static_cast<int>(voices.size()))
        return -1;
    // Passing -1 makes SDL_mixer report the volume without changing it.
    return Mix_Volume(channel, -1);
}

bool SdlAudioOutput::IsChannelPlaying(int channel) const
{
    return open && channel >= 0 && channel < static_cast<int>(voices.size()) && Mix_Playing(channel) != 0;
}

} // namespace platform
