// The splash: the sound at the play point of the animation, then the main menu; a key, click or touch
// skips to the menu.
#include "screens/menu/MenuFixture.h"

#include "platform/input/Input.h"
#include "screens/menu/SplashAnimator.h"
#include "screens/menu/SplashScreen.h"

#include <algorithm>

using namespace menu_test;
using namespace platform;

namespace
{

// Answers the splash's question about the animation length with a plain number, so the timing
// tests need no real animation.
class FixedAnimator : public game::SplashAnimator
{
public:
    float length = 2.0f;
    float CurrentStateLength() const override { return length; }
};

class SplashScreenTest : public MenuFixture
{
protected:
    bool menuLoaded = false;

    void Build(float length, float playPoint)
    {
        // Registered before the splash is loaded, so the scene it moves on to is already known,
        // even if it does so in its first frames.
        SceneManager::RegisterScene("MainMenuScene",
                                    [this](Scene& s)
                                    {
                                        menuLoaded = true;
                                        s.CreateObject("Menu");
                                    });
        LoadScene("SplashScene",
                  [&](Scene& s)
                  {
                      AddAudio(s, {"SplashSceneSound"});
                      auto* o = s.CreateObject("Splash");
                      o->AddComponent<FixedAnimator>()->length = length;
                      o->AddComponent<game::SplashScreen>()->soundEffectPlayPoint = playPoint;
                  });
    }

    // Without an audio manager the answer is simply no, so this can be polled at any moment, also
    // across the scene change.
    bool SoundStarted() const
    {
        auto* audio = game::AudioManager::Instance();
        if (!audio)
            return false;
        const auto& list = audio->nowPlayingList;
        return std::find(list.begin(), list.end(), "SplashSceneSound") != list.end();
    }

    // Seconds of frames until the condition holds (capped at 10 s).
    float SecondsUntil(const std::function<bool()>& condition)
    {
        int frames = 0;
        // The condition is tested before the first step, so one that already holds gives 0. One
        // that never holds gives the capped time, which fails the caller's expectation instead of
        // hanging the run.
        while (!condition() && frames < 600)
        {
            Step(1);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }
};

TEST_F(SplashScreenTest, SoundAtThePlayPointThenTheMenuAtTheEnd)
{
    struct Case
    {
        float length;
        float playPoint;
    };
    // The sound is due at length times play point: 1.0 s, 0.75 s and 1.0 s. In the last case that
    // is also the end of the splash.
    const Case cases[] = {{2.0f, 0.5f}, {3.0f, 0.25f}, {1.0f, 1.0f}};
    for (const auto& c : cases)
    {
        // Google Test runs SetUp and TearDown once per test, so each case in the loop makes its
        // own pair of calls.
        SetUp();
        menuLoaded = false;
        Build(c.length, c.playPoint);
        float sound = SecondsUntil([&] { return SoundStarted(); });
        EXPECT_NEAR(sound, c.length * c.playPoint, 3 * kFrame) << c.length << " " << c.playPoint;
        // The second wait starts when the sound was heard, so both parts are added: for the first
        // case about 1.0 + 1.0 = 2.0 s.
        float menu = sound + SecondsUntil([&] { return menuLoaded; });
        EXPECT_NEAR(menu, c.length, 3 * kFrame) << c.length << " " << c.playPoint;
        Step(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "MainMenuScene");
        TearDown();
    }
}

TEST_F(SplashScreenTest, AKeyClickOrTouchSkipsToTheMenu)
{
    const std::vector<std::pair<const char*, std::function<void()>>> inputs = {
        {"key", [] { Input::QueueKey(KeyCode::Space, true); }},
        {"click",
         [] {
             Input::QueueMouseButton(0, true, {100, 100});
         }},
        {"touch",
         [] {
             Input::QueueTouch(1, TouchPhase::Began, {100, 100});
         }},
    };
    for (const auto& [name, press] : inputs)
    {
        SetUp();
        // Input state is static, so it is reset before and after each case to keep one case's
        // press out of the next.
        Input::Reset();
        menuLoaded = false;
        // The play point lies at 2.6 x 0.5 = 1.3 s, far beyond the five frames stepped before the
        // press.
        Build(2.6f, 0.5f);
        Step(5);
        EXPECT_FALSE(menuLoaded) << name;
        press();
        Input::BeginFrame(); // the window's input stage, which this fixture does not install
        EXPECT_LT(SecondsUntil([&] { return menuLoaded; }), 3 * kFrame) << name;
        // Skipped before its play point: the splash sound is not played over the menu.
        EXPECT_FALSE(SoundStarted()) << name;
        Input::Reset();
        TearDown();
    }
}

TEST_F(SplashScreenTest, ASplashThatIsNotSkippableKeepsItsTime)
{
    Build(1.0f, 0.5f);
    game::SplashScreen* splash = nullptr;
    SceneManager::ForEachRoot(
        [&](GameObject& root)
        {
            if (!splash)
                splash = root.GetComponentInChildren<game::SplashScreen>(true);
        });
    ASSERT_NE(splash, nullptr);
    // Switched off before the press is queued, so the key meets a splash that must ignore it.
    splash->skippable = false;
    Input::Reset();
    Input::QueueKey(KeyCode::Space, true);
    Input::BeginFrame();
    EXPECT_NEAR(SecondsUntil([&] { return menuLoaded; }), 1.0f, 3 * kFrame);
    Input::Reset();
}

TEST_F(SplashScreenTest, ANegativeLengthGoesOnAtOnce)
{
    // The play point is negative too, -5.0 x 0.5 = -2.5, so both times have already passed when
    // the first frame runs.
    Build(-5.0f, 0.5f);
    EXPECT_LT(SecondsUntil([&] { return menuLoaded; }), 4 * kFrame);
}

} // namespace
