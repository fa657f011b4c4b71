// The SDL2_mixer output: opens on the dummy driver, plays, follows the mixer, stops; without a
// device it warns once and stays silent.
#include "support/HeadlessFixture.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/sdl/audio/SdlAudioOutput.h"

#include <cstdlib>
#include <optional>
#include <string>

using namespace platform;

namespace
{
// Sets SDL's audio driver for one test and puts the earlier value back.
class ScopedAudioDriver
{
public:
    // SDL reads this variable when audio is opened, so the object must exist before Open is
    // called. The old value is copied at once, because setenv may invalidate the pointer from
    // getenv.
    explicit ScopedAudioDriver(const char* driver)
    {
        if (const char* old = std::getenv("SDL_AUDIODRIVER"))
            saved = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver()
    {
        // A variable that was not set before is removed again, which differs from setting it to an
        // empty text.
        if (saved)
            setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved;
};

class AudioSdlOutputTest : public testing_support::HeadlessFixture
{
protected:
    void TearDown() override
    {
        // The main mixer is shared by the process, so levels left here would change the volumes
        // the next test expects.
        AudioMixer::Main().Reset();
        HeadlessFixture::TearDown();
    }

    // Returns a source that is not yet playing, so the caller can set group and volume first. The
    // scene's object owns it.
    AudioSource* MakeSource(const char* name, const char* clip, bool loop)
    {
        auto* s = SceneManager::ActiveScene()->CreateObject(name)->AddComponent<AudioSource>();
        s->clip = AudioClips::Load(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioSdlOutputTest, OpensOnTheDummyDriverAndFollowsTheMixer)
{
    // Declared before the output and so destroyed after it: the driver setting lasts as long as
    // the output does.
    ScopedAudioDriver driver("dummy");
    LoadScene("S");
    SdlAudioOutput out;
    ASSERT_TRUE(out.Open());
    EXPECT_EQ(AudioOutput::Current(), &out);

    auto* music = MakeSource("music", "Background", true);
    music->outputGroup = MixerGroup::Music;
    // The click loops so that this short sound is still playing when its channel is examined.
    auto* click = MakeSource("click", "ButtonClick", true);
    click->volume = 0.5f;
    music->Play();
    click->Play();
    ASSERT_GE(music->outputChannel, 0);
    ASSERT_GE(click->outputChannel, 0);
    EXPECT_NE(music->outputChannel, click->outputChannel);
    EXPECT_TRUE(out.IsChannelPlaying(music->outputChannel));
    EXPECT_EQ(out.ActiveVoices(), 2);
    EXPECT_EQ(out.ChannelVolume(music->outputChannel), 128);
    EXPECT_EQ(out.ChannelVolume(click->outputChannel), 64);

    // Mixer changes reach the playing voices at once; the master is folded in.
    AudioMixer::Main().SetFloat("MasterVolume", -6.0f);
    EXPECT_EQ(out.ChannelVolume(music->outputChannel), 64);
    // The master's 0.501 times the voice's 0.5 times 128 is 32.1, truncated to 32.
    EXPECT_EQ(out.ChannelVolume(click->outputChannel), 32);
    AudioMixer::Main().SetFloat("MusicVolume", -80.0f);
    EXPECT_EQ(out.ChannelVolume(music->outputChannel), 0);
    EXPECT_EQ(out.ChannelVolume(click->outputChannel), 32);

    // A positional voice far to the side is quieter.
    AudioMixer::Main().Reset();
    click->volume = 1.0f;
    click->spatialBlend = 1.0f;
    click->gameObject()->localPosition = {10, 0, 0};
    // A moved source is heard at its new place after a frame, while the mixer changes above needed
    // none.
    Step(1);
    // At distance 10 the gain is 0.1, and 0.1 × 128 = 12.8 truncates to 12.
    EXPECT_EQ(out.ChannelVolume(click->outputChannel), 12);

    // Kept aside because Stop sets the source's own channel to -1.
    int channel = click->outputChannel;
    click->Stop();
    EXPECT_EQ(click->outputChannel, -1);
    EXPECT_FALSE(out.IsChannelPlaying(channel));
    EXPECT_EQ(out.ActiveVoices(), 1);

    // A player deleted while sounding frees its channel.
    channel = music->outputChannel;
    // The source goes with its object and must not be used after this; its channel number was read
    // beforehand.
    Destroy(music->gameObject());
    Step(2);
    EXPECT_FALSE(out.IsChannelPlaying(channel));
    EXPECT_EQ(out.ActiveVoices(), 0);

    // More players than channels: the output grows.
    std::vector<AudioSource*> many;
    // No voice is active here, so three more than the present channels is enough to force growth.
    const int wanted = out.ChannelCount() + 3;
    for (int i = 0; i < wanted; ++i)
    {
        many.push_back(MakeSource("many", "PopupOpen", true));
        many.back()->Play();
        ASSERT_GE(many.back()->outputChannel, 0) << i;
    }
    EXPECT_EQ(out.ActiveVoices(), wanted);
    EXPECT_GE(out.ChannelCount(), wanted);
    // Closed while the voices are still playing; closing also withdraws it as the current output.
    out.Close();
    EXPECT_EQ(AudioOutput::Current(), nullptr);
    EXPECT_FALSE(out.IsOpen());
}

TEST_F(AudioSdlOutputTest, WithoutADeviceItWarnsOnceAndStaysSilent)
{
    ScopedAudioDriver driver("no-such-driver");
    LoadScene("S");
    LogCapture log;
    SdlAudioOutput out;
    EXPECT_FALSE(out.Open());
    // A second failed attempt, to show that the warning is not repeated.
    EXPECT_FALSE(out.Open());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(AudioOutput::Current(), &out) << "still the output, a silent one";

    auto* click = MakeSource("click", "ButtonClick", false);
    click->Play();
    EXPECT_EQ(click->outputChannel, -1);
    EXPECT_TRUE(click->isPlaying()) << "the player keeps time without a device";
    // The clip's length in frames at sixty a second, plus two to pass its end.
    Step(static_cast<int>(click->clip->length * 60.0f) + 2);
    EXPECT_FALSE(click->isPlaying());
    click->Stop();
    // Stopping and updating must also work when there is no device behind the output.
    out.Update();
    EXPECT_EQ(out.ActiveVoices(), 0);
    out.Close();
    EXPECT_EQ(AudioOutput::Current(), nullptr);
}

} // namespace
