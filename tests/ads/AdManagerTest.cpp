// The ad manager's own rules: the failed-loading handling over several modules and the dummy
// panels of a development build.
#include "ads/AdFixture.h"
#include "ads/AdModuleBase.h"
#include "ads/DummyAdPanels.h"

#include <string>
#include <vector>

namespace
{
using namespace game;
using platform::LogLevel;
using Journal = std::vector<std::string>;

// A module that answers preparation requests with a scripted result.
class FakeAdModule : public AdModuleBase, public IAdModule
{
public:
    // Counts the preparation requests this module got, so a test can tell which of several modules
    // the manager turned to.
    int prepared = 0;
    bool prepareResult = true;

    void Initilize() override {}
    void ShowRewardedVideo(AdRewardedCallback, AdFailCallback) override {}
    // Never ready, so a rewarded request to the manager takes the preparing path instead of a
    // direct show.
    bool IsRewardedVideoReady() override { return false; }
    // Answers inside the call, before it returns. The reason stays None for a false result too, so
    // the flag alone carries the outcome.
    void PrepareRewardedVideo(AdLoadedCallback onVideoLoaded) override
    {
        ++prepared;
        onVideoLoaded(prepareResult, AdVideoLoadingFailedReasons::None);
    }
    void ShowIntersitialVideo(AdAction, AdAction) override {}
    bool IsIntersitialReady() override { return false; }
    void PrepareIntersitialVideo(AdLoadedCallback) override {}
    void ShowBanner(AdFailCallback) override {}
    void PrepareBanner(AdLoadedCallback) override {}
    void CloseBanner() override {}
    bool IsEnabled() override { return Enabled; }
};

class AdManagerTest : public testing_support::AdFixture
{
protected:
    // Builds the scene itself instead of using BuildManager, because the fakes must hang below the
    // manager's object before it starts. Fakes are appended in hierarchy order, so fakes[i] is the
    // module at index i. The list is not emptied here; a test that calls this twice has to clear
    // it first.
    AdManager* ManagerWithFakes(int count)
    {
        LoadScene("AdScene", [](platform::Scene& s) { s.CreateObject("MainCanvas")->tag = "MainCanvas"; });
        auto* object = platform::SceneManager::CreateObject("AdManager");
        auto* manager = object->AddComponent<AdManager>();
        for (int i = 0; i < count; ++i)
            fakes.push_back(object->AddChild("Fake" + std::to_string(i))->AddComponent<FakeAdModule>());
        // Start collects the modules, so the children have to exist before this frame.
        Step();
        return manager;
    }

    // A development-build manager with the three dummy panels configured.
    AdManager* DevelopmentManager()
    {
        // Set before the manager is built so that its start already runs as a development build.
        // TearDown puts the earlier flag back.
        platform::Application::SetDevelopmentBuild(true);
        auto* manager = BuildManager(false);
        // A panel is configured as a function that fills the object it is given, much as a prefab
        // would. Both buttons are assigned because a rewarded panel that lacks one is turned down.
        manager->rewardedDummyPanel = [](platform::GameObject& o)
        {
            auto* panel = o.AddComponent<DummyRewardedPanel>();
            panel->exitButton = o.AddChild("exitButton")->AddComponent<platform::Button>();
            panel->rewardedButton = o.AddChild("rewardedButton")->AddComponent<platform::Button>();
        };
        manager->intersitialDummyPanel = [](platform::GameObject& o)
        {
            o.AddComponent<DummyIntersitialPanel>()->exitButton =
                o.AddChild("exitButton")->AddComponent<platform::Button>();
        };
        manager->bannerDummyPanel = [](platform::GameObject& o)
        {
            o.AddComponent<DummyBannerPanel>()->exitButton =
                o.AddChild("exitButton")->AddComponent<platform::Button>();
        };
        return manager;
    }

    // Finds the canvas by its tag and searches below it. Null means that there is no canvas or no
    // such panel, so a check for a closed panel says something only after an earlier check found
    // it open.
    template <typename T> T* OpenPanel() const
    {
        auto* canvas = platform::SceneManager::FindWithTag("MainCanvas");
        return canvas ? canvas->GetComponentInChildren<T>() : nullptr;
    }

    // Plain pointers to components that belong to their scene objects; they dangle once the
    // manager's object is destroyed.
    std::vector<FakeAdModule*> fakes;
};

// With two modules the index goes 0, 1 and back to 0, and OnNoAdFound is raised on both moves.
TEST_F(AdManagerTest, NoAdsToShowMovesToTheNextModuleAndWrapsAround)
{
    auto* manager = ManagerWithFakes(2);
    ASSERT_EQ(manager->ActiveModules.size(), 2u);
    int noAd = 0;
    manager->OnNoAdFound.Add([&] { ++noAd; });
    // The result is handed in directly, as a module's answer would be. The manager stores it and
    // acts in its next update, hence the Step before the index is checked again.
    manager->OnRewardedPrepared(false, AdVideoLoadingFailedReasons::NoAdsToShow);
    EXPECT_EQ(manager->activeModule, 0) << "handled at the next frame update";
    Step();
    EXPECT_EQ(manager->activeModule, 1);
    EXPECT_EQ(noAd, 1);
    EXPECT_TRUE(
        log->Contains(LogLevel::Warning, "Active Module returned no ads to show switching other module"));
    manager->OnRewardedPrepared(false, AdVideoLoadingFailedReasons::NoAdsToShow);
    Step();
    EXPECT_EQ(manager->activeModule, 0);
    EXPECT_EQ(noAd, 2);
}

// The first two reasons make the manager ask the active module to prepare again and pass the
// answer on through OnVideoLoaded. The other two prepare nothing and log an error. For example,
// FailedWhileDownloading with a scripted false gives one preparation and a single "false".
TEST_F(AdManagerTest, FailedLoadingHandlingByReason)
{
    struct Case
    {
        AdVideoLoadingFailedReasons reason;
        bool prepareResult;
        int prepares;      // of the active module
        Journal loaded;    // OnVideoLoaded values
        const char* error; // expected error line, or empty
    };
    const Case cases[] = {
        {AdVideoLoadingFailedReasons::ConnectionProblem, true, 1, {"true"}, ""},
        {AdVideoLoadingFailedReasons::FailedWhileDownloading, false, 1, {"false"}, ""},
        {AdVideoLoadingFailedReasons::HostProblem, true, 0, {}, "FailedLoadingIssue: HostProblem"},
        {AdVideoLoadingFailedReasons::None, true, 0, {}, "FailedLoadingIssue: None"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(ToString(c.reason)));
        // The pointers of the previous round went with its manager, and without this fakes[1]
        // would still mean the old module.
        fakes.clear();
        auto* manager = ManagerWithFakes(2);
        // Index 1 is used so that handling which wrongly fell back to the first module would show
        // up in fakes[0]->prepared.
        manager->ChangeActiveModule(1);
        fakes[1]->prepareResult = c.prepareResult;
        Journal loaded;
        manager->OnVideoLoaded.Add([&](bool v) { loaded.push_back(v ? "true" : "false"); });
        // Drops the lines written while starting, so the error checks below see this failure
        // alone.
        log->Clear();
        manager->OnRewardedPrepared(false, c.reason);
        Step();
        EXPECT_EQ(fakes[0]->prepared, 0);
        EXPECT_EQ(fakes[1]->prepared, c.prepares);
        EXPECT_EQ(loaded, c.loaded);
        EXPECT_EQ(manager->activeModule, 1);
        if (*c.error)
            EXPECT_TRUE(log->Contains(LogLevel::Error, c.error));
        else
            EXPECT_EQ(log->Count(LogLevel::Error), 0);
        // The manager's object outlives a scene change, so loading the next scene would not remove
        // it. Its signal also holds a reference to the local list, which ends with this round.
        platform::DestroyImmediate(manager->gameObject());
    }
}

// Scripts the refusal: the module is not ready, is asked to prepare and answers false. The fake's
// own show does nothing, so the OnFail seen here can come from the manager alone.
TEST_F(AdManagerTest, ModuleThatPreparesAVideoIsAskedToShowIt)
{
    auto* manager = ManagerWithFakes(1);
    fakes[0]->prepareResult = false;
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    EXPECT_EQ(fakes[0]->prepared, 1);
    // The module has already answered by now, yet the caller is told in the next update and not
    // from within its own request.
    EXPECT_TRUE(journal.empty());
    Step();
    EXPECT_EQ(journal, Journal{"OnFail"});
    EXPECT_TRUE(log->Contains(LogLevel::Info, "Video failed loaded"));
}

// The flag is read on each query and not remembered from the start, so clearing it turns the same
// manager's answers to false, there being no module to ask.
TEST_F(AdManagerTest, DevelopmentBuildIsAlwaysReadyWithoutAnyModule)
{
    auto* manager = DevelopmentManager();
    EXPECT_TRUE(manager->ActiveModules.empty());
    EXPECT_TRUE(manager->IsRewardedReady());
    EXPECT_TRUE(manager->IsIntersitialReady());
    platform::Application::SetDevelopmentBuild(false);
    EXPECT_FALSE(manager->IsRewardedReady());
    EXPECT_FALSE(manager->IsIntersitialReady());
}

// Either button settles the request during the press itself, while the panel leaves the canvas by
// the following frame.
TEST_F(AdManagerTest, DevelopmentRewardedPanelPaysOrFailsAndCloses)
{
    struct Case
    {
        const char* name;
        bool pressRewarded;
        Journal expected;
    };
    for (Case c : {Case{"rewarded button", true, {"OnRewarded"}}, Case{"exit button", false, {"OnFail"}}})
    {
        SCOPED_TRACE(c.name);
        auto* manager = DevelopmentManager();
        // Both manager signals feed one counter, so a zero at the end rules out a reward as well
        // as a failure.
        int managerSignals = 0;
        manager->OnVideoRewarded.Add([&](const RewardVideoReward&) { ++managerSignals; });
        manager->OnVideoRewardFail.Add([&](AdFailedReasons) { ++managerSignals; });
        journal.clear();
        manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
        auto* panel = OpenPanel<DummyRewardedPanel>();
        ASSERT_NE(panel, nullptr) << "the panel opens under MainCanvas";
        EXPECT_TRUE(journal.empty());
        if (c.pressRewarded)
            panel->rewardedButton->Press();
        else
            panel->exitButton->Press();
        EXPECT_EQ(journal, c.expected);
        Step();
        EXPECT_EQ(OpenPanel<DummyRewardedPanel>(), nullptr);
        EXPECT_EQ(managerSignals, 0) << "the dummy path raises no signal of the manager";
        EXPECT_EQ(Network().RewardedShows(), 0);
    }
}

// The manager's closed signal is raised during the request, while the panel is still open; the
// caller's OnClosed waits for the exit button. Code that listens to the signal can't take it as
// proof that the panel is gone.
TEST_F(AdManagerTest, DevelopmentIntersitialReportsClosedAtOnceAndTheCallerOnExit)
{
    auto* manager = DevelopmentManager();
    manager->OnIntersitialVideoClosed.Add(Mark("OnIntersitialVideoClosed"));
    manager->ShowIntersitialVideo(Mark("OnFail"), Mark("OnClosed"));
    EXPECT_EQ(journal, Journal{"OnIntersitialVideoClosed"});
    auto* panel = OpenPanel<DummyIntersitialPanel>();
    ASSERT_NE(panel, nullptr);
    panel->exitButton->Press();
    EXPECT_EQ(journal, (Journal{"OnIntersitialVideoClosed", "OnClosed"}));
    Step();
    EXPECT_EQ(OpenPanel<DummyIntersitialPanel>(), nullptr);
}

// The exit button counts as a failure for the caller, whereas CloseBanner removes the panel
// without calling back. The second request uses its own mark, so a wrong call would appear in the
// journal.
TEST_F(AdManagerTest, DevelopmentBannerFailsWhenClosedAndCloseBannerRemovesIt)
{
    auto* manager = DevelopmentManager();
    manager->ShowBanner(Mark("OnFail"));
    auto* panel = OpenPanel<DummyBannerPanel>();
    ASSERT_NE(panel, nullptr);
    panel->exitButton->Press();
    EXPECT_EQ(journal, Journal{"OnFail"});
    Step();
    EXPECT_EQ(OpenPanel<DummyBannerPanel>(), nullptr);

    manager->ShowBanner(Mark("OnFail again"));
    ASSERT_NE(manager->DummyBanner(), nullptr);
    manager->CloseBanner();
    Step();
    EXPECT_EQ(OpenPanel<DummyBannerPanel>(), nullptr);
    EXPECT_EQ(journal, Journal{"OnFail"}) << "closing on request is no failure";
}

TEST_F(AdManagerTest, DevelopmentBuildWithoutPanelsFailsTheRequestAtOnce)
{
    platform::Application::SetDevelopmentBuild(true);
    auto* manager = BuildManager(false);
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    manager->ShowIntersitialVideo(Mark("OnFail"), Mark("OnClosed"));
    manager->ShowBanner(Mark("OnFail"));
    // No Step comes before this check: all three requests fail within the call. The interstitial
    // reports OnFail and not OnClosed.
    EXPECT_EQ(journal, (Journal{"OnFail", "OnFail", "OnFail"}));
    EXPECT_EQ(log->Count(LogLevel::Error), 6);

    // A panel without its rewarded button could never pay: the same.
    journal.clear();
    manager->rewardedDummyPanel = [](platform::GameObject& o)
    {
        o.AddComponent<DummyRewardedPanel>()->exitButton =
            o.AddChild("exitButton")->AddComponent<platform::Button>();
    };
    manager->ShowRewardedVideo(Mark("OnRewarded"), Mark("OnFail"));
    EXPECT_EQ(journal, Journal{"OnFail"});
    // A frame passes first, so that a rejected panel which was already created has time to
    // disappear from the canvas.
    Step();
    EXPECT_EQ(OpenPanel<DummyRewardedPanel>(), nullptr);
}

} // namespace
