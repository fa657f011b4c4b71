// Audio manager: effects through pooled players listed while they play, music by scene, mute and
// unmute of the mixer channels, the sound table lookup.
#include "ui/ToolkitFixture.h"

#include "audio/BackgroundMusicChanger.h"
#include "platform/Log.h"

using namespace platform;
using game::AudioMixerGroupEnum;

namespace
{

// Runs the audio manager on short clips of a known length, so a test can step past the end of a
// sound in a few frames and look at what is still listed.
class AudioManagerTest : public toolkit_test::ToolkitFixture
{
protected:
    void SetUp() override
    {
        // Set before the base SetUp so that the length is in place while the fixture is built. The
        // step counts below are worked out from it.
        clipLength = 0.25f;
        ToolkitFixture::SetUp();
    }
};

TEST_F(AudioManagerTest, OverlappingEffectsAreListedOnceEachUntilTheirClipsEnd)
{
    std::vector<std::string> order;
    audio->PlaySFXAudio2D(
        "ButtonClick", [&] { order.push_back("start"); }, [&] { order.push_back("end"); });
    Step(6); // 0.1 s
    // The second sound starts 0.1 s after the first, so it overlaps it and ends 0.1 s later. It
    // passes no callbacks, so order holds just the first sound's two entries.
    audio->PlaySFXAudio2D("ButtonClick");
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ButtonClick", "ButtonClick"}));
    // 16 frames of 1/60 s have passed since the first start, more than the 0.25 s clip; the second
    // sound has played 10 frames, about 0.17 s, and is still listed.
    Step(10); // 0.27 s: the first ended
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ButtonClick"}));
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    Step(10);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(AudioManagerTest, EffectPlayersAreReusedAndOutputToTheEffectsChannel)
{
    // The positioned sound comes first, so that the later check of spatialBlend shows the player
    // being set back to 2D when it is used again.
    audio->PlaySFXAudio3D("PopupOpen", {5, 0, 0});
    auto players = SceneManager::Find("AudioManager")->children().size();
    // 30 frames are 0.5 s, twice the clip length, so the player is free again before the next
    // effect.
    Step(30);
    audio->PlaySFXAudio2D("PopupOpen");
    // An unchanged number of children means that no second player was created.
    EXPECT_EQ(SceneManager::Find("AudioManager")->children().size(), players);
    auto* player = SceneManager::Find("AudioManager")->Child(0)->GetComponent<AudioSource>();
    EXPECT_EQ(player->outputGroup, MixerGroup::Sfx);
    EXPECT_EQ(player->spatialBlend, 0.0f);
    EXPECT_FALSE(player->loop);
}

// Both paths are tried with a name the table lacks: the lookup is logged, no sound is listed and
// no music player is kept.
TEST_F(AudioManagerTest, UnknownNamesPlayNothingAndSayWhy)
{
    LogCapture log;
    audio->PlaySFXAudio2D("NoSuchSound");
    audio->PlayBackgroundMusic("NoSuchSound");
    EXPECT_TRUE(Sounds().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Fetching the clip from the sound table failed"));
    EXPECT_FALSE(audio->backgroundMusicAudioSource);
}

// Muting stores the current volume and then sets -80. The first round stores -10 and gets it back.
// In the second round the repeated mute stores -80 over the -10, so one unmute restores -80.
TEST_F(AudioManagerTest, MutingTwiceStoresSilenceAsTheVolumeToRestore)
{
    audio->SetVolumeMixerGroup(AudioMixerGroupEnum::SFX_GROUP, -10.0f);
    audio->MuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    EXPECT_EQ(audio->GetVolumeMixerGroup(AudioMixerGroupEnum::SFX_GROUP), -80.0f);
    audio->UnMuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    EXPECT_EQ(audio->GetVolumeMixerGroup(AudioMixerGroupEnum::SFX_GROUP), -10.0f);
    audio->MuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    audio->MuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    audio->UnMuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    EXPECT_EQ(audio->GetVolumeMixerGroup(AudioMixerGroupEnum::SFX_GROUP), -80.0f);
    EXPECT_EQ(AudioMixer::Main().GroupVolume(MixerGroup::Sfx), 0);
}

TEST_F(AudioManagerTest, InvalidChannelsAreReportedAndChangeNothing)
{
    LogCapture log;
    // The number has to come back in both error messages, which is why they contain 7.
    auto bad = static_cast<AudioMixerGroupEnum>(7);
    audio->SetVolumeMixerGroup(bad, -3.0f);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "Wrong type of AudioMixerGroupEnum is selected for setting mixer group 7 volume. Please fix it."));
    AudioSource* player = SceneManager::Find("Canvas")->AddComponent<AudioSource>();
    // The player gets a known group first, so that a change made by the rejected call would show.
    player->outputGroup = MixerGroup::Music;
    audio->SetAudioSourceSettings(*player, bad);
    EXPECT_EQ(player->outputGroup, MixerGroup::Music);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Wrong type of AudioMixerGroupEnum is selected for setting "
                                              "AudioSourceSettings on 7. Please fix it."));
}

TEST_F(AudioManagerTest, MusicFollowsTheSceneAndOtherScenesKeepIt)
{
    SceneManager::CreateObject("Music")->AddComponent<game::BackgroundMusicChanger>();
    // The changer has to outlive the scene loads below, as it is what picks the music for each new
    // scene.
    SceneManager::DontDestroyOnLoad(SceneManager::Find("Music"));
    for (const char* name : {"GameScene", "MainMenuScene", "Other"})
        SceneManager::RegisterScene(name, [](Scene&) {});
    SceneManager::LoadSceneNow("GameScene");
    ASSERT_TRUE(audio->backgroundMusicAudioSource);
    // Kept to show after the next load that the clip was changed on the same player and no new one
    // was made.
    AudioSource* music = audio->backgroundMusicAudioSource.get();
    EXPECT_EQ(music->clip->name, "Background");
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->outputGroup, MixerGroup::Music);
    SceneManager::LoadSceneNow("MainMenuScene");
    EXPECT_EQ(audio->backgroundMusicAudioSource.get(), music); // the same player
    EXPECT_EQ(music->clip->name, "MainMenuMusic");
    // This scene has no music of its own, so the previous clip stays and goes on playing.
    SceneManager::LoadSceneNow("Other");
    EXPECT_EQ(music->clip->name, "MainMenuMusic");
    EXPECT_TRUE(music->isPlaying());
}

TEST(ScriptableSoundsTable, TheShippedTableNamesEverySoundOfTheGame)
{
    auto table = game::ScriptableSounds::LoadDefault();
    for (const char* name :
         {"ButtonClick", "PopupOpen", "PopupClose", "OpenDecision", "CloseDecision", "NextDay", "PreviousDay",
          "AlarmShow", "AlarmHide", "UpdatePositive", "UpdateNegative", "UpdateTroll", "GameWinSound",
          "GameOverSound", "AchievementUnlocked", "SplashSceneSound", "Background", "MainMenuMusic"})
    {
        auto clip = table->GetAudioClip(name);
        // Fatal, because the clip is dereferenced on the next line.
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length, 0.0f) << name;
    }
    // A value of the wrong kind under AudioClips gives no table at all, not an empty one.
    EXPECT_EQ(game::ScriptableSounds::FromJson("{\"AudioClips\": 3}", "test"), nullptr);
}

} // namespace
