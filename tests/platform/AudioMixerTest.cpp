// Audio: decibels to output volume, the master folded into music and effects, named parameters,
// positional mixing, clip headers and loading by name, the music player.
#include "support/HeadlessFixture.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MusicPlayer.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

using namespace platform;

namespace
{
// Covers the sound arithmetic, the reading of clip headers and the loading and playing of clips.
// Decibels become a gain, gains of master and group multiply, and the product becomes a whole
// volume from 0 to 128; positional sounds add a gain and a pan from distance. Wav and Ogg assemble
// small files in memory from the byte helpers, for ReadInfo to parse and for the load test to
// write to disk. The loading tests share a process-wide clip cache and asset root, which their
// fixture clears and restores.
TEST(AudioMixerTest, DecibelsMapToOutputVolume)
{
    struct Case
    {
        float decibels;
        int volume;
    };
    // 10^(dB/20) × 128, truncated; silence at -80 dB and below; full volume is the ceiling.
    const Case cases[] = {
        {0.0f, 128}, {-6.0f, 64}, {-10.0f, 40}, {-20.0f, 12}, {-40.0f, 1},   {-45.0f, 0},
        {-80.0f, 0}, {-90.0f, 0}, {6.0f, 128},  {20.0f, 128}, {-0.05f, 127},
    };
    // For -6 dB the gain is 0.501 and 0.501 × 128 = 64.2 gives 64; -45 dB gives 0.72 and so 0;
    // -0.05 dB gives 127.3 and so 127.
    for (const auto& c : cases)
        EXPECT_EQ(DecibelsToVolume(c.decibels), c.volume) << c.decibels << " dB";
    // NaN fails every ordered comparison, so range checks alone can let it through to the integer
    // conversion. The result has to be silence.
    EXPECT_EQ(DecibelsToVolume(std::numeric_limits<float>::quiet_NaN()), 0);
    // The formula alone would give 0.0001 here; the floor is cut to an exact zero.
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_FLOAT_EQ(DecibelsToGain(-20.0f), 0.1f);
    EXPECT_EQ(GainToVolume(1.0f), 128);
    EXPECT_EQ(GainToVolume(-1.0f), 0);
    EXPECT_EQ(GainToVolume(4.0f), 128);
}

TEST(AudioMixerTest, MasterIsFoldedIntoMusicAndEffects)
{
    struct Case
    {
        float master, music, sfx;
        int masterOut, musicOut, sfxOut;
    };
    // In the last row the master's gain is 0.1 and the music's is 10, so the music returns to 128,
    // while the effects get 0.1 × 0.1 × 128 = 1.28, or 1. Limiting the music's gain to 1 before
    // multiplying would give 12 instead.
    const Case cases[] = {
        {0, 0, 0, 128, 128, 128},   {-6, 0, 0, 64, 64, 64}, // the master lowers both channels
        {-6, -6, 0, 64, 32, 64},                            // gains multiply: 0.501 × 0.501 × 128 = 32.1
        {0, -80, 0, 128, 0, 128},                           // a muted music channel leaves the effects alone
        {-80, 0, 0, 0, 0, 0},                               // a muted master silences everything
        {-20, 20, -20, 12, 128, 1}, // +20 dB on music makes up for -20 dB on the master
    };
    // One mixer serves all rows; this works because each row sets all three groups.
    AudioMixer mixer;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.master << "/" << c.music << "/" << c.sfx);
        mixer.SetDecibels(MixerGroup::Master, c.master);
        mixer.SetDecibels(MixerGroup::Music, c.music);
        mixer.SetDecibels(MixerGroup::Sfx, c.sfx);
        EXPECT_EQ(mixer.GroupVolume(MixerGroup::Master), c.masterOut);
        EXPECT_EQ(mixer.GroupVolume(MixerGroup::Music), c.musicOut);
        EXPECT_EQ(mixer.GroupVolume(MixerGroup::Sfx), c.sfxOut);
    }
    mixer.Reset();
    // After Reset the groups are back at 0 dB, so only the voice's own volume counts: 0.5 × 128 =
    // 64.
    EXPECT_EQ(mixer.VoiceVolume(MixerGroup::Sfx, 0.5f), 64);
    EXPECT_EQ(mixer.VoiceVolume(MixerGroup::Sfx, 2.0f), 128) << "a voice's own volume is at most 1";
    EXPECT_EQ(mixer.VoiceVolume(MixerGroup::Sfx, -1.0f), 0);
    // A value outside the enum reads as silent.
    EXPECT_EQ(mixer.GroupVolume(static_cast<MixerGroup>(7)), 0);
}

TEST(AudioMixerTest, NamedParametersReadAndWriteTheGroups)
{
    AudioMixer mixer;
    int changes = 0;
    mixer.changed().Add([&] { ++changes; });
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -3.0f));
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -200.0f));
    EXPECT_FALSE(mixer.SetFloat("VoiceVolume", 0.0f));
    EXPECT_FALSE(mixer.SetFloat("sfxvolume", 0.0f)) << "names are exact";
    // The three accepted writes raise the event; the two refused names do not.
    EXPECT_EQ(changes, 3);
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("MasterVolume", v));
    EXPECT_EQ(v, -3.0f);
    EXPECT_TRUE(mixer.GetFloat("SFXVolume", v));
    EXPECT_EQ(v, -80.0f) << "clamped to the silent floor";
    // A recognisable value, to show that a failed read leaves the caller's variable untouched.
    v = 5.0f;
    EXPECT_FALSE(mixer.GetFloat("Nothing", v));
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(mixer.Decibels(MixerGroup::Music), -80.0f);
    EXPECT_EQ(AudioMixer::ParameterName(MixerGroup::Sfx), "SFXVolume");
    mixer.SetFloat("MasterVolume", 50.0f);
    // The upper limit is +20 dB, so 50 is cut down on writing.
    EXPECT_EQ(mixer.Decibels(MixerGroup::Master), 20.0f);
}

TEST(AudioMixerTest, PositionalSoundsPanAndFadeWithDistance)
{
    struct Case
    {
        Vector3 source;
        float blend;
        float gain, pan;
    };
    // Beyond the minimum distance of 1 the gain is 1 / distance and the pan is x / distance: (-4,
    // 0, 3) is 5 away, giving 0.2 and -0.8. Blend mixes this with the flat result, so 0.5 turns
    // 0.1 into 0.55. Inside the minimum the pan divides by 1, which is why x = 0.5 pans by 0.5 and
    // not fully.
    const Case cases[] = {
        {{100, 0, 0}, 0.0f, 1.0f, 0.0f},   // 2D: position ignored
        {{0, 0, 0}, 1.0f, 1.0f, 0.0f},     // at the listener
        {{0.5f, 0, 0}, 1.0f, 1.0f, 0.5f},  // inside the minimum distance: full volume
        {{10, 0, 0}, 1.0f, 0.1f, 1.0f},    // right
        {{-4, 0, 3}, 1.0f, 0.2f, -0.8f},   // left and ahead, 5 away
        {{10, 0, 0}, 0.5f, 0.55f, 0.5f},   // half positional
        {{0, 1000, 0}, 1.0f, 0.02f, 0.0f}, // past the maximum distance: no further drop
    };
    for (const auto& c : cases)
    {
        // The last two arguments are the minimum and maximum distance; the maximum of 50 limits
        // the fall to 1 / 50 = 0.02.
        SpatialMix m = Spatialize(c.source, {0, 0, 0}, c.blend, 1.0f, 50.0f);
        EXPECT_NEAR(m.gain, c.gain, 1e-6f) << c.source.x << "," << c.source.y << "," << c.source.z;
        EXPECT_NEAR(m.pan, c.pan, 1e-6f) << c.source.x << "," << c.source.y << "," << c.source.z;
    }
    SpatialMix moved = Spatialize({12, 0, 0}, {2, 0, 0}, 1.0f, 1.0f, 50.0f);
    EXPECT_NEAR(moved.gain, 0.1f, 1e-6f) << "distance from the listener, not the origin";
}

// Writes the lowest byte first whatever the host's byte order: 8000, or 0x1F40, becomes 40 1F 00
// 00.
std::string Le32(uint32_t v)
{
    std::string s(4, '\0');
    for (int i = 0; i < 4; ++i)
        s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string Le16(uint16_t v)
{
    // The low bytes come first, so the first two are the 16-bit value.
    return Le32(v).substr(0, 2);
}

// Builds a 16-bit PCM file. The bytes present and the bytes declared are separate arguments, so a
// test can make a file that ends too early.
std::string Wav(uint32_t rate, uint16_t channels, uint32_t dataBytes, uint32_t declaredBytes)
{
    uint32_t byteRate = rate * channels * 2;
    std::string fmt = Le16(1) + Le16(channels) + Le32(rate) + Le32(byteRate) +
                      Le16(static_cast<uint16_t>(channels * 2)) + Le16(16);
    // The unknown LIST chunk has an odd size of 3 and a padding byte after it. A reader has to
    // skip both to find "data".
    std::string body = "WAVE" + std::string("fmt ") + Le32(16) + fmt + "LIST" + Le32(3) + "abc" +
                       std::string(1, '\0') + "data" + Le32(declaredBytes) + std::string(dataBytes, '\0');
    return "RIFF" + Le32(static_cast<uint32_t>(body.size())) + body;
}

// Builds a page with a single segment; sequence number and checksum stay zero, so it suits readers
// that do not verify them.
std::string OggPage(uint64_t granule, uint32_t serial, const std::string& payload)
{
    std::string p = "OggS";
    p += '\0';
    p += '\0';
    p += Le32(static_cast<uint32_t>(granule)) + Le32(static_cast<uint32_t>(granule >> 32));
    p += Le32(serial) + Le32(0) + Le32(0);
    p += static_cast<char>(1);
    // The segment length is one byte and 255 would mean that the packet continues, so the payload
    // must be shorter than 255 bytes.
    p += static_cast<char>(payload.size());
    return p + payload;
}

std::string Ogg(uint32_t rate, uint8_t channels, uint64_t samples)
{
    std::string id = std::string(1, '\x01') + "vorbis" + Le32(0) +
                     std::string(1, static_cast<char>(channels)) + Le32(rate) + Le32(0) + Le32(128000) +
                     Le32(0) + std::string(1, '\xB8') + std::string(1, '\x01');
    // The stream's length is the position on its last page. The earlier page at 1000 and the page
    // with serial 9 are there to be passed over.
    return OggPage(0, 7, id) + OggPage(1000, 7, std::string(20, 'x')) + OggPage(samples, 9, "other stream") +
           OggPage(samples, 7, std::string(10, 'y'));
}

TEST(AudioClipTest, HeadersGiveTheLength)
{
    auto wav = AudioClips::ReadInfo(Wav(8000, 2, 32000, 32000));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->sampleRate, 8000);
    EXPECT_EQ(wav->channels, 2);
    // 32000 bytes / (8000 samples × 2 channels × 2 bytes) = 1 s.
    EXPECT_FLOAT_EQ(wav->length, 1.0f);
    auto cut = AudioClips::ReadInfo(Wav(8000, 1, 4000, 16000));
    ASSERT_TRUE(cut) << "a file cut short counts what is there";
    // 4000 bytes present at 16000 bytes a second make 0.25 s; the declared size would have given 1
    // s.
    EXPECT_FLOAT_EQ(cut->length, 0.25f);

    auto ogg = AudioClips::ReadInfo(Ogg(22050, 1, 44100));
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->sampleRate, 22050);
    EXPECT_EQ(ogg->channels, 1);
    EXPECT_FLOAT_EQ(ogg->length, 2.0f) << "the last page of the stream's own serial";

    // Among these are a zero sample rate, which would leave the length without a divisor, and
    // right signatures with nothing usable behind them.
    for (std::string bad :
         {std::string(), std::string("RIFF"), Wav(0, 1, 10, 10), std::string("OggS") + std::string(40, '\0'),
          std::string("not a sound file at all, just text")})
        EXPECT_FALSE(AudioClips::ReadInfo(bad)) << bad.size();
}

class AudioClipLoadTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // An empty cache makes the loads below independent of what earlier tests loaded.
        AudioClips::Clear();
        savedRoot = Resources::AssetRoot();
    }
    void TearDown() override
    {
        Resources::SetAssetRoot(savedRoot);
        // Clearing after the root is restored keeps clips from a temporary folder out of later
        // tests.
        AudioClips::Clear();
        HeadlessFixture::TearDown();
    }
    std::filesystem::path savedRoot;
};

TEST_F(AudioClipLoadTest, ClipsLoadByAssetNameOnceAndEveryShippedSoundReads)
{
    auto click = AudioClips::Load("ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->name, "ButtonClick");
    EXPECT_GT(click->length, 0.0f);
    // Compares the pointers, so an equal but separate clip would fail.
    EXPECT_EQ(AudioClips::Load("ButtonClick"), click) << "shared, not loaded again";
    EXPECT_EQ(AudioClips::Load("sounds/ButtonClick.wav")->length, click->length);

    for (const char* name :
         {"ButtonClick", "PopupOpen", "PopupClose", "OpenDecision", "CloseDecision", "NextDay", "PreviousDay",
          "AlarmShow", "AlarmHide", "UpdatePositive", "UpdateNegative", "UpdateTroll", "GameWinSound",
          "GameOverSound", "AchievementUnlocked", "SplashSceneSound", "Background", "MainMenuMusic"})
    {
        auto clip = AudioClips::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length, 0.05f) << name;
    }

    LogCapture log;
    EXPECT_EQ(AudioClips::Load("NoSuchSound"), nullptr);
    EXPECT_EQ(AudioClips::Load("NoSuchSound"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a missing sound is reported once";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchSound"));
    EXPECT_EQ(AudioClips::Load(""), nullptr);

    // A file that is no sound.
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    // The signatures are right but no chunk follows, so the failure has to come from the parsing.
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "sounds" / "Broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(dir / "sounds" / "Tone.ogg", std::ios::binary) << Ogg(44100, 2, 22050);
    Resources::SetAssetRoot(dir);
    log.Clear();
    EXPECT_EQ(AudioClips::Load("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.wav"));
    // Found by its bare name although it is an .ogg file; 22050 samples at 44100 Hz last 0.5 s.
    auto tone = AudioClips::Load("Tone");
    ASSERT_TRUE(tone);
    EXPECT_FLOAT_EQ(tone->length, 0.5f);
    std::filesystem::remove_all(dir);
}

TEST_F(AudioClipLoadTest, MusicPlayerLoopsOneTrackOnTheMusicChannel)
{
    LoadScene("S", [](Scene& s) { s.CreateObject("music")->AddComponent<MusicPlayer>(); });
    auto* player = SceneManager::FindFirst<MusicPlayer>();
    // The scene adds only a MusicPlayer, so the player has to provide its own AudioSource.
    ASSERT_NE(player->Source(), nullptr);
    EXPECT_FALSE(player->isPlaying());
    player->Play("Background");
    ASSERT_TRUE(player->CurrentClip());
    auto* source = player->Source();
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputGroup, MixerGroup::Music);
    EXPECT_EQ(source->spatialBlend, 0.0f);
    const float length = player->CurrentClip()->length;
    // Eight extra steps of 0.25 s carry the clock at least 1.75 s past the end, even after the
    // division is truncated.
    Step(static_cast<int>(length / 0.25f) + 8, 0.25f);
    EXPECT_TRUE(player->isPlaying()) << "still playing after the track's length: it loops";
    // The playing time keeps counting across loops instead of returning to zero.
    EXPECT_GT(source->PlayingTime(), length);

    player->Play("MainMenuMusic");
    EXPECT_EQ(player->CurrentClip()->name, "MainMenuMusic");
    EXPECT_EQ(source->PlayingTime(), 0.0f) << "a new track starts from the beginning";
    // A typed null pointer selects the overload that takes a clip, not the one that takes a name.
    player->Play(std::shared_ptr<AudioClip>());
    EXPECT_EQ(player->CurrentClip()->name, "MainMenuMusic") << "no clip changes nothing";
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

} // namespace
