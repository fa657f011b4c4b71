// The toaster: one toast at a time in unlock order, each sliding to minus half its height in 0.66 s,
// waiting 1 s and fading in 0.2 s with the unlock sound, toasts that outlive a scene change, and
// toasts that wait while a popup holds them.
#include "achievements/AchievementFixture.h"
#include "audio/AudioManager.h"
#include "audio/ScriptableSounds.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>

using namespace achievement_test;

namespace
{

class AchievementToasterTest : public AchievementFixture
{
protected:
    void SetUp() override
    {
        AchievementFixture::SetUp();
        platform::AudioMixer::Main().Reset();
    }

    void BuildThree()
    {
        game::AchievementTableData table{
            {Prop("P", AtLeast, 1)},
            {Ach("ach00", "First", {"P"}), Ach("ach01", "Second", {"P"}), Ach("ach02", "Third", {"P"})}};
        BuildFrom(&table,
                  [](platform::Scene& s)
                  {
                      auto* object = s.CreateObject("AudioManager");
                      auto sounds = std::make_shared<game::ScriptableSounds>();
                      auto clip = std::make_shared<platform::AudioClip>();
                      clip->name = "AchievementUnlocked";
                      clip->file = "AchievementUnlocked.wav";
                      clip->length = 100.0f;
                      sounds->SetClip("AchievementUnlocked", clip);
                      object->AddComponent<game::AudioManager>()->audioClipsSO = sounds;
                  });
    }

    static int SoundsStarted()
    {
        auto* audio = game::AudioManager::Instance();
        return audio ? static_cast<int>(std::count(audio->nowPlayingList.begin(), audio->nowPlayingList.end(),
                                                   "AchievementUnlocked"))
                     : 0;
    }

    std::vector<std::string> QueuedTitles() const
    {
        std::vector<std::string> titles;
        for (auto& ref : toaster->toastQueue)
            if (auto* t = ref.get())
                titles.push_back(t->achievementTitle->Template());
        return titles;
    }

    static float Y(game::AchievementWonToast* toast)
    {
        return toast->toastObject.get()->GetComponent<platform::RectTransform>()->anchoredPosition().y;
    }
    static float Alpha(game::AchievementWonToast* toast)
    {
        return toast->toastObject.get()->GetComponent<platform::CanvasGroup>()->alpha;
    }
};

TEST_F(AchievementToasterTest, ThreeUnlocksShowThreeToastsOneAfterTheOther)
{
    BuildThree();
    Step(1);
    manager->SetPropertyValue("P", 1);
    ASSERT_EQ(QueuedTitles(), (std::vector<std::string>{"First", "Second", "Third"}));
    game::AchievementWonToast* first = toaster->toastQueue[0].get();
    game::AchievementWonToast* second = toaster->toastQueue[1].get();
    EXPECT_TRUE(first->IsShowing());
    EXPECT_FALSE(second->IsShowing());
    EXPECT_EQ(SoundsStarted(), 1);
    float start = Y(second);
    EXPECT_EQ(start, 80.0f) << "waiting toasts stay where the template puts them";

    // The slide: 0.66 s to minus half the toast's height (160 high).
    Step(static_cast<int>(0.66f / kFrame) + 2);
    EXPECT_FLOAT_EQ(Y(first), -80.0f);
    EXPECT_EQ(Alpha(first), 1.0f);
    EXPECT_EQ(Y(second), start);
    // The wait of 1 s, then the fade of 0.2 s.
    Step(static_cast<int>(0.95f / kFrame));
    EXPECT_EQ(Alpha(first), 1.0f);
    Step(static_cast<int>(0.15f / kFrame));
    EXPECT_LT(Alpha(first), 1.0f);
    Step(static_cast<int>(0.2f / kFrame) + 2);
    EXPECT_EQ(QueuedTitles(), (std::vector<std::string>{"Second", "Third"}));
    EXPECT_TRUE(second->IsShowing());
    EXPECT_EQ(SoundsStarted(), 2);

    ASSERT_TRUE(StepUntil([&] { return toaster->toastQueue.empty(); }, 400));
    Step(2);
    EXPECT_EQ(SoundsStarted(), 3);
    EXPECT_TRUE(toaster->gameObject()->children().empty()) << "every toast removed itself";
}

TEST_F(AchievementToasterTest, ToastsGoOnAcrossASceneChange)
{
    BuildThree();
    Step(2); // the manager's object has moved to the persistent objects
    manager->SetPropertyValue("P", 1);
    Step(10);
    platform::SceneManager::RegisterScene("Other", [](platform::Scene& s) { s.CreateObject("Other"); });
    ASSERT_TRUE(platform::SceneManager::LoadSceneNow("Other"));
    Step(2);
    ASSERT_EQ(game::AchievementManager::Instance(), manager);
    EXPECT_EQ(toaster->toastQueue.size(), 3u);
    ASSERT_TRUE(StepUntil([&] { return toaster->toastQueue.empty(); }, 400));
    EXPECT_EQ(SoundsStarted(), 3);
}

// A popup the toasts must not cover holds them: the one sliding in goes back above the window, none
// starts while it shows, and they go on once it has gone (the first without its sound again).
TEST_F(AchievementToasterTest, APopupThatHoldsTheToastsTakesBackTheShowingOneUntilItHasGone)
{
    BuildThree();
    Step(1);
    manager->SetPropertyValue("P", 1);
    game::AchievementWonToast* first = toaster->toastQueue[0].get();
    const float start = Y(toaster->toastQueue[1].get());
    Step(20);
    ASSERT_TRUE(first->IsShowing());
    ASSERT_LT(Y(first), start);

    auto* popup = platform::SceneManager::ActiveScene()->CreateObject("Popup");
    toaster->HoldWhileShown(popup);
    Step(2);
    EXPECT_TRUE(toaster->IsHeld());
    EXPECT_FALSE(first->IsShowing());
    EXPECT_EQ(Y(first), start);
    Step(300);
    EXPECT_EQ(QueuedTitles(), (std::vector<std::string>{"First", "Second", "Third"}));
    EXPECT_EQ(Y(first), start) << "nothing moves while the popup shows";

    platform::Destroy(popup);
    Step(2);
    EXPECT_FALSE(toaster->IsHeld());
    EXPECT_TRUE(first->IsShowing());
    Step(static_cast<int>(0.66f / kFrame) + 2);
    EXPECT_FLOAT_EQ(Y(first), -80.0f);
    ASSERT_TRUE(StepUntil([&] { return toaster->toastQueue.empty(); }, 400));
    Step(2);
    EXPECT_EQ(SoundsStarted(), 3) << "one sound a toast";
}

} // namespace
