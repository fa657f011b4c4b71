// The advertisement screens: the house advertisement's countdown and close button, the dummy panel
// templates and the test screen, driven through their buttons.
#include "ads/ui/AdScreens.h"
#include "ads/AdFixture.h"
#include "ads/DummyAdPanels.h"
#include "ads/ui/AdTestPanel.h"
#include "ads/ui/AdTestScreen.h"
#include "ads/ui/HouseAdPresenter.h"
#include "platform/Time.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace game;
using platform::LogLevel;
using Journal = std::vector<std::string>;

// Runs the screens against short, fixed load times, so that each wait in the tests can be worked
// out from them.
class AdScreensTest : public testing_support::AdFixture
{
protected:
    // The base set-up resets the network, so the load times have to be configured after it.
    void SetUp() override
    {
        AdFixture::SetUp();
        platform::AdNetworkSettings s;
        s.rewardedLoadSeconds = 0.5;
        s.interstitialLoadSeconds = 0.5;
        s.bannerLoadSeconds = 0.25;
        Network().Configure(s);
    }

    // A release-build manager whose network draws through the house presenter.
    AdManager* HouseManager(float countdown)
    {
        // The manager is built first, since InstallAdScreens works on it and puts the house
        // presenter in place of the fixture's. The wait of 0.6 s is longer than the 0.5 s load, so
        // a video is ready on return. If another presenter were in place, the cast would leave
        // house null.
        auto* manager = BuildManager();
        InstallAdScreens(*manager, countdown);
        house = dynamic_cast<HouseAdPresenter*>(Network().presenter());
        StepSeconds(0.6f);
        return manager;
    }

    // Accepts a null root and gives null when the name or the button is absent.
    static platform::Button* ButtonIn(platform::GameObject* root, std::string_view name)
    {
        auto* o = root ? root->FindDeep(name) : nullptr;
        return o ? o->GetComponent<platform::Button>() : nullptr;
    }

    // Not owned here; it stays null until HouseManager has run.
    HouseAdPresenter* house = nullptr;
};

TEST_F(AdScreensTest, HouseAdvertisementClosesOnlyAfterItsCountdownAndThenPays)
{
    auto* manager = HouseManager(3.0f);
    ASSERT_NE(house, nullptr);
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    ASSERT_TRUE(StepUntil([&] { return house->OpenAd() != nullptr; }, 5));
    HouseAdView* view = house->OpenAd();
    Step();
    EXPECT_EQ(platform::Time::timeScale(), 0.0f);
    ASSERT_TRUE(view->countdownText);
    EXPECT_EQ(view->countdownText->text(), "Close in 3");
    EXPECT_FALSE(view->closeButton->gameObject()->activeSelf());
    view->Close(); // too early: nothing happens
    StepSeconds(1.5f);
    EXPECT_EQ(view->countdownText->text(), "Close in 2");
    EXPECT_NE(house->OpenAd(), nullptr);

    StepSeconds(1.6f); // the countdown runs in real time while the game stands still
    ASSERT_TRUE(view->closeButton->gameObject()->activeInHierarchy());
    EXPECT_FALSE(view->countdownText->gameObject()->activeSelf());
    view->closeButton->Press();
    // The reward reaches the caller some frames after the press, so a few frames pass before the
    // journal is read.
    Step(4);
    EXPECT_EQ(house->OpenAd(), nullptr);
    EXPECT_EQ(journal, Journal{"OnRewarded"});
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

// Destroying the view skips the close button altogether. The request must still end, with the fail
// callback, and time must run again; otherwise the game would stay frozen at time scale 0.
TEST_F(AdScreensTest, HouseAdvertisementTakenDownEarlyCountsAsClosedUnwatched)
{
    auto* manager = HouseManager(3.0f);
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    ASSERT_TRUE(StepUntil([&] { return house->OpenAd() != nullptr; }, 5));
    platform::DestroyImmediate(house->OpenAd()->gameObject());
    Step(4);
    EXPECT_EQ(journal, Journal{"OnFail"});
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(AdScreensTest, HouseBannerAppearsAtTheBottomAndGoes)
{
    auto* manager = HouseManager(1.0f);
    manager->ShowBanner(Mark("OnFail"));
    // The banner takes 0.25 s to load, so 0.3 s is enough for it to appear.
    StepSeconds(0.3f);
    ASSERT_NE(house->Banner(), nullptr);
    manager->CloseBanner();
    Step();
    EXPECT_EQ(house->Banner(), nullptr);
    EXPECT_TRUE(journal.empty());
}

// Uses the panels that InstallAdScreens supplies, rather than hand-made ones, and finds their
// buttons by object name. Renaming a button object in a template therefore breaks this test.
TEST_F(AdScreensTest, DummyPanelTemplatesAnswerThroughTheirButtons)
{
    platform::Application::SetDevelopmentBuild(true);
    auto* manager = BuildManager(false);
    InstallAdScreens(*manager);
    auto* canvas = platform::SceneManager::FindWithTag("MainCanvas");

    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    auto* rewarded = canvas->GetComponentInChildren<DummyRewardedPanel>();
    ASSERT_NE(rewarded, nullptr);
    ASSERT_TRUE(rewarded->IsComplete());
    ButtonIn(rewarded->gameObject(), "rewardedButton")->Press();
    Step();
    EXPECT_EQ(canvas->GetComponentInChildren<DummyRewardedPanel>(), nullptr);

    manager->ShowIntersitialVideo(Mark("OnFail"), Mark("OnClosed"));
    auto* intersitial = canvas->GetComponentInChildren<DummyIntersitialPanel>();
    ASSERT_NE(intersitial, nullptr);
    ButtonIn(intersitial->gameObject(), "exitButton")->Press();
    Step();

    manager->ShowBanner(Mark("banner closed"));
    auto* banner = canvas->GetComponentInChildren<DummyBannerPanel>();
    ASSERT_NE(banner, nullptr);
    ButtonIn(banner->gameObject(), "exitButton")->Press();
    Step();
    // One journal over all three requests checks the order as well as the outcome: reward for the
    // first, closed for the second, fail for the banner.
    EXPECT_EQ(journal, (Journal{"OnRewarded", "OnClosed", "banner closed"}));
    EXPECT_EQ(canvas->GetComponentInChildren<DummyAdPanel>(), nullptr);
}

// Drives the same screen in both kinds of build and expects the same result text, though the
// advertisement comes from a dummy panel in one and from the house presenter in the other.
TEST_F(AdScreensTest, TestScreenRequestsEachKindAndShowsTheOutcome)
{
    struct Case
    {
        bool development;
        const char* expected;
    };
    for (Case c : {Case{true, "Ad Rewarded"}, Case{false, "Ad Rewarded"}})
    {
        SCOPED_TRACE(c.development ? "development" : "release");
        SetUp();
        // Has to follow SetUp, which switches the flag off, and come before the scene is built and
        // started.
        platform::Application::SetDevelopmentBuild(c.development);
        AdTestPanel* panel = nullptr;
        LoadScene("adtest", [&](platform::Scene& s) { panel = BuildAdTestScreen(s); });
        Step();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(AdManager::Instance(), nullptr);
        EXPECT_FALSE(panel->text->text().empty()) << "the device identifier";
        // Longer than the 0.5 s load, so that the release row has a video to show when the button
        // is pressed.
        StepSeconds(0.6f);
        panel->rewardButton->Press();
        Step(2);
        if (c.development)
        {
            auto* dummy = platform::SceneManager::FindWithTag("MainCanvas")
                              ->GetComponentInChildren<DummyRewardedPanel>();
            ASSERT_NE(dummy, nullptr);
            dummy->rewardedButton->Press();
        }
        else
        {
            auto* house = dynamic_cast<HouseAdPresenter*>(Network().presenter());
            ASSERT_NE(house, nullptr);
            ASSERT_NE(house->OpenAd(), nullptr);
            // Lets the countdown run out in real time; until then the close button is hidden and
            // closing does nothing.
            StepSeconds(5.1f);
            house->OpenAd()->closeButton->Press();
        }
        Step(4);
        EXPECT_EQ(panel->resultText->text(), c.expected);
        EXPECT_TRUE(log->Contains(LogLevel::Info, c.expected));
        TearDown();
    }
}

} // namespace
