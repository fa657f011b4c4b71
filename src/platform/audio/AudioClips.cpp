/*
 * Turns asset names into shared clips and measures their length from the file header without
 * decoding any audio. Load looks in a process-wide map first; on a miss it goes through Resolve to
 * find a file and LoadFile to read it, where ReadInfo tries the WAV parser and then the Ogg one.
 * Failures go into the same map as null entries, so a name that failed once stays failed until
 * Clear, even if the file appears later.
 */
#include "platform/audio/AudioClips.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

namespace platform
{
namespace
{
// The map is built on first use. Its std::less<> comparator lets Load search with a string_view
// without first building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

// Little-endian read, independent of the host's byte order. The casts through unsigned char stop
// bytes of 0x80 and above from being sign-extended over the higher bits. Nothing is bounds-checked
// here, so the caller must ensure at + 4 <= b.size(). Bytes 44 AC 00 00 give 0xAC44, which is
// 44100.
uint32_t U32(std::string_view b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

uint16_t U16(std::string_view b, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                         << 8);
}

uint64_t U64(std::string_view b, size_t at)
{
    return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32;
}

// Walks the RIFF chunks after the 12-byte header until it meets "data", remembering the format on
// the way and skipping other chunks.
std::optional<AudioFileInfo> ReadWav(std::string_view b)
{
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE")
        return std::nullopt;
    AudioFileInfo info;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size())
    {
        std::string_view id = b.substr(at, 4);
        uint64_t size = U32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ")
        {
            // The fixed part of a format chunk is 16 bytes; checking it here covers the reads at
            // offsets 2, 4 and 8 below.
            if (size < 16 || body + 16 > b.size())
                return std::nullopt;
            info.channels = U16(b, body + 2);
            info.sampleRate = static_cast<int>(U32(b, body + 4));
            byteRate = U32(b, body + 8);
            haveFormat = true;
        }
        else if (id == "data")
        {
            // The length is a division by the byte rate, so the format chunk has to come before
            // the data chunk.
            if (!haveFormat || byteRate == 0 || info.sampleRate <= 0 || info.channels <= 0)
                return std::nullopt;
            // A data chunk cut short by the end of the file counts what is there.
            uint64_t available = std::min<uint64_t>(size, b.size() - body);
            // For example, 352800 bytes at 176400 bytes per second are 2 seconds.
            info.length = static_cast<float>(static_cast<double>(available) / static_cast<double>(byteRate));
            return info;
        }
        // RIFF chunks are padded to an even size, so a size of 5 advances by 6. The size is held
        // in 64 bits so that the added byte cannot wrap, and the step is capped at the buffer
        // size, which is already enough to end the loop.
        at = body + static_cast<size_t>(std::min<uint64_t>(size + (size & 1), b.size()));
    }
    return std::nullopt;
}

std::optional<AudioFileInfo> ReadOgg(std::string_view b)
{
    // First page: the Vorbis identification header (packet type 1, "vorbis", version, channels, rate).
    if (b.size() < 28 || b.substr(0, 4) != "OggS")
        return std::nullopt;
    // Byte 26 counts the entries of the segment table that follows the 27-byte page header. With
    // one entry the packet starts at 28, its channel count is at 39 and its rate at 40.
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t payload = 27 + segments;
    if (payload + 16 > b.size() || b[payload] != 1 || b.substr(payload + 1, 6) != "vorbis")
        return std::nullopt;
    AudioFileInfo info;
    info.channels = static_cast<unsigned char>(b[payload + 11]);
    info.sampleRate = static_cast<int>(U32(b, payload + 12));
    uint32_t serial = U32(b, 14);
    if (info.channels <= 0 || info.sampleRate <= 0)
        return std::nullopt;
    // Last page of the stream: its granule position is the number of samples.
    for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at)
    {
        // The serial number must match the first page, which passes over pages of other streams in
        // the same file.
        if (b.substr(at, 4) == "OggS" && U32(b, at + 14) == serial)
        {
            uint64_t granule = U64(b, at + 6);
            // A position with all bits set means that no packet ends on this page, so the search
            // goes on towards earlier pages.
            if (granule != ~uint64_t{0})
            {
                info.length = static_cast<float>(static_cast<double>(granule) / info.sampleRate);
                return info;
            }
        }
        if (at == 0)
            break;
    }
    // No page gave a position: the format is still returned, with length 0 for unknown.
    return info;
}
} // namespace

std::optional<AudioFileInfo> AudioClips::ReadInfo(std::string_view bytes)
{
    if (auto wav = ReadWav(bytes))
        return wav;
    return ReadOgg(bytes);
}

std::optional<std::filesystem::path> AudioClips::Resolve(std::string_view assetName)
{
    if (assetName.empty())
        return std::nullopt;
    const auto& root = Resources::AssetRoot();
    std::filesystem::path name{std::string(assetName)};
    std::vector<std::filesystem::path> candidates;
    // A name with an extension is tried as written first, but the suffixed forms below are still
    // added, so a dot inside a plain name does no harm.
    if (name.has_extension())
    {
        candidates.push_back(root / "sounds" / name);
        candidates.push_back(root / name);
    }
    // "ButtonClick" gives sounds/ButtonClick.wav, ButtonClick.wav, sounds/ButtonClick.ogg,
    // ButtonClick.ogg in that order, and the first regular file wins.
    for (const char* ext : {".wav", ".ogg"})
    {
        candidates.push_back(root / "sounds" / (std::string(assetName) + ext));
        candidates.push_back(root / (std::string(assetName) + ext));
    }
    // With an error code, a path that cannot be queried counts as no match instead of throwing.
    std::error_code ec;
    for (auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec))
            return c;
    return std::nullopt;
}

std::shared_ptr<AudioClip> AudioClips::LoadFile(const std::filesystem::path& file, std::string name)
{
    auto bytes = Resources::ReadFile(file);
    if (!bytes)
        return nullptr;
    auto info = ReadInfo(*bytes);
    if (!info)
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->file = file.string();
    clip->length = info->length;
    return clip;
}

std::shared_ptr<AudioClip> AudioClips::Load(std::string_view assetName)
{
    auto& cache = Cache();
    // A hit may be null: that is an earlier failure, returned without logging again.
    if (auto it = cache.find(assetName); it != cache.end())
        return it->second;
    auto file = Resolve(assetName);
    if (!file)
    {
        Log::Error("Sound \"{}\" not found under {}", assetName,
                   (Resources::AssetRoot() / "sounds").string());
        cache.emplace(std::string(assetName), nullptr); // reported once
        return nullptr;
    }
    // The clip is named by the stem ("ui/Click.wav" becomes "Click"), while the cache key is the
    // full name as asked for. "Click" and "Click.wav" therefore get separate entries and separate
    // clips.
    auto clip = LoadFile(*file, std::filesystem::path(std::string(assetName)).stem().string());
    if (!clip)
    {
        Log::Error("Sound file {} is not a readable WAV or Ogg Vorbis file", file->string());
        cache.emplace(std::string(assetName), nullptr);
        return nullptr;
    }
    cache.emplace(std::string(assetName), clip);
    return clip;
}

void AudioClips::Clear()
{
    // Clips still held elsewhere stay alive through their shared pointers; a later Load builds a
    // new object.
    Cache().clear();
}

} // namespace platform
