// AudioClips: sound clips by asset name ("ButtonClick" is <assets>/sounds/ButtonClick.wav or .ogg),
// with their length read from the file header (WAV or Ogg Vorbis) without decoding.
#pragma once

#include "platform/audio/AudioSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// What a sound file's header says.
struct AudioFileInfo
{
    int sampleRate = 0;
    int channels = 0;
    float length = 0.0f; // seconds
};

class AudioClips
{
public:
    // The clip of an asset name, loaded once and shared; none (and one logged error) when no
    // readable WAV or Ogg file has that name.
    static std::shared_ptr<AudioClip> Load(std::string_view assetName);
    // A clip from a file (not cached); none when it cannot be read or is no WAV or Ogg Vorbis file.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name);
    // The file of an asset name, if there is one.
    static std::optional<std::filesystem::path> Resolve(std::string_view assetName);
    // Reads the header of WAV or Ogg Vorbis bytes; none when it is neither or is damaged.
    static std::optional<AudioFileInfo> ReadInfo(std::string_view bytes);
    // Forgets the loaded clips (tests, asset folder change).
    static void Clear();
};

} // namespace platform
