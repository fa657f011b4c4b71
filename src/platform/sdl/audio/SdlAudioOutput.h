// SdlAudioOutput: the SDL2_mixer sound output. Every player gets a mixer channel whose volume is the
// player's volume × its group's gain (master folded in) and whose panning follows its position.
// Without an audio device it logs one warning and stays silent; the players still keep time.
#pragma once

#include "platform/Signal.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace platform
{

class SdlAudioOutput : public AudioOutput
{
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the device (44.1 kHz stereo) and becomes the current output, stepped in the engine's draw
    // stage. False (after one logged warning) when no device opens: the output is current but silent.
    bool Open(AudioMixer& mixer = AudioMixer::Main());
    // Stops every voice, frees the loaded sounds and the device, and stops being the current output.
    void Close();
    bool IsOpen() const { return open; }

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void Changed(AudioSource& source) override;

    // Frees the channels of finished or deleted players and follows volume and position changes.
    void Update();

    // Channels now sounding, and a channel's volume 0..128 (-1 when closed or out of range).
    int ActiveVoices() const;
    int ChannelVolume(int channel) const;
    bool IsChannelPlaying(int channel) const;
    int ChannelCount() const { return static_cast<int>(voices.size()); }

private:
    struct Voice
    {
        Ref<AudioSource> source;
        int volume = -1;
        int left = -1;
        int right = -1;
    };

    Mix_Chunk* Chunk(const std::string& file);
    int FreeChannel();
    void Apply(int channel, AudioSource& source);
    void Warn(const std::string& message);

    AudioMixer* mixer = nullptr;
    bool open = false;
    bool subsystem = false;
    bool warned = false;
    std::vector<Voice> voices;
    std::map<std::string, Mix_Chunk*> chunks;
    ListenerId mixerListener = 0;
    ListenerId stageListener = 0;
};

} // namespace platform
