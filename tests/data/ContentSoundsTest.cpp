// The shipped sound table and clips: every named sound has a readable WAV clip, effects are
// short and not too loud, and the two music loops join end to start without a click.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

const fs::path kData = OUTBREAK_SOURCE_DATA_DIR;
const fs::path kAssets = OUTBREAK_SOURCE_ASSET_DIR;

// Filled in by ReadWav, and only complete when that returns true; after a failure the format
// fields may already be set while samples is empty.
struct Wav
{
    int rate = 0;
    int channels = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Builds the number from the highest byte down, whatever the byte order of the machine: bytes 10
// 01 00 00 in hex give 272. The cast to uint8_t keeps a negative char from spreading its sign
// bits. The caller must make sure four bytes exist at this position.
uint32_t Le32(const std::vector<char>& b, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint16_t Le16(const std::vector<char>& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Reads a PCM WAV file (RIFF chunks, "fmt " then "data"); false when it is not one.
bool ReadWav(const fs::path& file, Wav& wav)
{
    // Opening at the end makes tellg return the file size; the position must go back to 0 before
    // reading.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    std::vector<char> b(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(b.data(), static_cast<std::streamsize>(b.size()));
    // The length is tested first so that the comparisons stay inside the buffer.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return false;
    size_t at = 12;
    bool haveFormat = false;
    while (at + 8 <= b.size())
    {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        // Refuses a chunk that claims more bytes than the file has, which keeps the reads of its
        // body below in range.
        if (body + size > b.size())
            return false;
        // Sixteen bytes cover the last field read here, the two bytes at offset 14.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16)
        {
            // Format tag 1 is plain PCM; any other encoding is refused.
            if (Le16(b, body) != 1)
                return false;
            wav.channels = Le16(b, body + 2);
            wav.rate = static_cast<int>(Le32(b, body + 4));
            wav.bits = Le16(b, body + 14);
            haveFormat = true;
        }
        else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat && wav.bits == 16)
        {
            // Each sample takes two bytes, so an odd last byte is dropped.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Le16(b, body + 2 * i));
            return true;
        }
        // RIFF pads chunks to an even length, and the padding is not counted in the size. A chunk
        // at 12 with size 5 is followed by one at 12 + 8 + 5 + 1 = 26.
        at = body + size + (size & 1u);
    }
    return false;
}

// A missing or malformed file gives a discarded value and no exception, so callers must test
// is_object before using it.
nlohmann::json LoadSoundTable()
{
    std::ifstream in(kData / "Data" / "ScriptableSounds.json");
    return nlohmann::json::parse(in, nullptr, false);
}

// The sounds the screens and services play by name.
const char* const kNamedSounds[] = {
    "ButtonClick",
    "PopupOpen",
    "PopupClose",
    "OpenDecision",
    "CloseDecision",
    "NextDay",
    "PreviousDay",
    "AlarmShow",
    "AlarmHide",
    "UpdatePositive",
    "UpdateNegative",
    "UpdateTroll",
    "UpdatePositiveRefusal",
    "UpdatePositiveApproval",
    "UpdateNegativeApproval",
    "UpdateNegativeRefusal",
    "GameWinSound",
    "GameOverSound",
    "AchievementUnlocked",
    "SplashSceneSound",
    "Background",
    "MainMenuMusic",
};

// Chooses which length limits apply and whether a clip must begin and end in silence.
bool IsMusic(const std::string& name)
{
    return name == "Background" || name == "MainMenuMusic";
}

TEST(ContentSounds, EveryNamedSoundHasAClip)
{
    const nlohmann::json table = LoadSoundTable();
    ASSERT_TRUE(table.is_object()) << "ScriptableSounds.json does not parse";
    ASSERT_TRUE(table.contains("AudioClips") && table["AudioClips"].is_object());
    for (const char* name : kNamedSounds)
    {
        SCOPED_TRACE(name);
        // These two checks are fatal and come in this order, because the path can be read only
        // from an entry that exists and is a string.
        ASSERT_TRUE(table["AudioClips"].contains(name));
        ASSERT_TRUE(table["AudioClips"][name].is_string());
        const fs::path clip = kAssets / table["AudioClips"][name].get<std::string>();
        Wav wav;
        ASSERT_TRUE(ReadWav(clip, wav)) << clip;
        EXPECT_EQ(wav.channels, 1);
        EXPECT_GE(wav.rate, 22050);
        EXPECT_FALSE(wav.samples.empty());
    }
}

TEST(ContentSounds, ClipsAreShortAndNeverClip)
{
    const nlohmann::json table = LoadSoundTable();
    ASSERT_TRUE(table.is_object());
    // Walks the whole table, so clips that are not in kNamedSounds are held to the same limits.
    for (const auto& [name, path] : table["AudioClips"].items())
    {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ReadWav(kAssets / path.get<std::string>(), wav));
        // This is a duration only for mono clips, where one sample is one moment in time: 44100
        // samples at a rate of 22050 last 2 seconds.
        const double seconds = static_cast<double>(wav.samples.size()) / wav.rate;
        int peak = 0;
        // Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
        for (int16_t s : wav.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Below -1 dBFS: headroom for several sounds at once.
        EXPECT_LT(peak, 29000);
        EXPECT_GT(peak, 3000) << "inaudibly quiet";
        if (IsMusic(name))
        {
            EXPECT_GE(seconds, 15.0);
            EXPECT_LE(seconds, 60.0);
        }
        else
        {
            EXPECT_LE(seconds, 3.5);
            // Effects start and end in silence: no click when they start or stop.
            EXPECT_LT(std::abs(static_cast<int>(wav.samples.front())), 64);
            // The limit of 64 is about 0.2 percent of full scale.
            EXPECT_LT(std::abs(static_cast<int>(wav.samples.back())), 64);
        }
    }
}

TEST(ContentSounds, MusicLoopsJoinWithoutAClick)
{
    for (const char* name : {"Background", "MainMenuMusic"})
    {
        SCOPED_TRACE(name);
        Wav wav;
        ASSERT_TRUE(ReadWav(kAssets / "sounds" / (std::string(name) + ".wav"), wav));
        // Fatal, because the code below needs a first and a last sample and enough steps for a
        // percentile to mean something.
        ASSERT_GT(wav.samples.size(), 1000u);
        // The step from the last sample back to the first is no bigger than the music's own
        // steps: compare with the 99th percentile of the sample-to-sample differences.
        std::vector<int> steps;
        steps.reserve(wav.samples.size());
        for (size_t i = 1; i < wav.samples.size(); ++i)
            steps.push_back(std::abs(wav.samples[i] - wav.samples[i - 1]));
        // Puts the value that full sorting would place at this index there, without sorting the
        // rest. With 1000 steps the index is 990. The next line must use the same index, as no
        // other position is guaranteed to be in order.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100),
                         steps.end());
        const int p99 = steps[steps.size() * 99 / 100];
        // The jump heard when the loop restarts. With a p99 of 400, a jump of 350 passes and one
        // of 900 fails.
        const int wrap = std::abs(wav.samples.front() - wav.samples.back());
        EXPECT_LE(wrap, p99);
    }
}

} // namespace
