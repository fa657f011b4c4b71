/*
 * Routes each advertisement request either to a local dummy panel, in a development build, or to
 * the ad module at index activeModule. Start fills the list of usable modules, and requests made
 * before it find none. A video that is not ready is first prepared and then shown from the
 * preparation's answer. Module answers mostly pass through Dispatcher before they reach the
 * caller's actions and the manager's signals. Exceptions from modules are caught and logged here,
 * so they don't reach the screens.
 */
#include "ads/AdManager.h"

#include "ads/DummyAdPanels.h"
#include "platform/Application.h"
#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/core/DontDestroyOnLoadManager.h"

#include <exception>
#include <stdexcept>

namespace game
{
namespace
{
using platform::Dispatcher;
using platform::Log;

bool DevelopmentBuild()
{
    return platform::Application::isDevelopmentBuild();
}
} // namespace

void AdManager::Start()
{
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
    AdModules.clear();
    gameObject()->GetComponentsInChildren<IAdModule>(AdModules, false);
    for (IAdModule* module : AdModules)
    {
        // Each module has its own try block, so one that throws is logged and left out while the
        // rest still get their turn.
        try
        {
            if (!module->IsEnabled())
                continue;
            module->Initilize();
            auto* component = dynamic_cast<platform::Component*>(module);
            // Reached only when Initilize has returned normally. Both lists grow together, because
            // ActiveModule uses one index for the two.
            ActiveModules.push_back(module);
            activeModuleLives.push_back(component ? component->LifeToken() : std::weak_ptr<void>());
        }
        catch (const std::exception& e)
        {
            Log::Error("InitilizeModules error: {}", e.what());
        }
    }
}

// Checks the index on every use, since ChangeActiveModule stores any number, negative ones
// included. The life token tells whether the module still exists before its raw pointer is handed
// out; an empty token counts as expired too.
IAdModule* AdManager::ActiveModule() const
{
    if (activeModule < 0 || static_cast<size_t>(activeModule) >= ActiveModules.size())
        return nullptr;
    if (activeModuleLives[static_cast<size_t>(activeModule)].expired())
        return nullptr;
    return ActiveModules[static_cast<size_t>(activeModule)];
}

// Turns a missing module into an exception, which the public methods catch and log together with
// the modules' own errors.
IAdModule& AdManager::RequireActiveModule() const
{
    if (auto* module = ActiveModule())
        return *module;
    throw std::out_of_range(
        fmt::format("no ad module at index {} of {} active modules", activeModule, ActiveModules.size()));
}

void AdManager::LogActiveModule() const
{
    Log::Info("Active module: {}", activeModule);
    Log::Info("ActiveModules Length: {}", ActiveModules.size());
}

// A development build is always ready, as the dummy panel needs no loading. Otherwise a missing
// module or an exception counts as not ready.
bool AdManager::IsRewardedReady()
{
    if (DevelopmentBuild())
        return true;
    try
    {
        auto* module = ActiveModule();
        return module && module->IsRewardedVideoReady();
    }
    catch (const std::exception& e)
    {
        Log::Error("Error IsRewardedReady: {}", e.what());
        return false;
    }
}

bool AdManager::IsIntersitialReady()
{
    if (DevelopmentBuild())
        return true;
    try
    {
        auto* module = ActiveModule();
        return module && module->IsIntersitialReady();
    }
    catch (const std::exception& e)
    {
        Log::Error("Error IsIntersitialReady: {}", e.what());
        return false;
    }
}

// Returns nullptr when no template is set, which the callers treat like an incomplete panel. A
// missing canvas is only a warning, and the panel is still made.
platform::GameObject* AdManager::CreateDummyPanel(const platform::ObjectTemplate& panelTemplate,
                                                  std::string_view name)
{
    if (!panelTemplate)
    {
        Log::Error("AdManager: no {} is configured", name);
        return nullptr;
    }
    platform::GameObject* canvas = platform::SceneManager::FindWithTag("MainCanvas");
    if (!canvas)
        Log::Warning("AdManager: no object tagged MainCanvas; the {} goes to the scene root", name);
    return platform::SceneManager::Instantiate(panelTemplate, canvas, std::string(name));
}

// Wraps the caller's action for a module. The module's call merely queues the work; the signal is
// raised and the action run later, from the dispatcher. The reward is captured by value because
// the reference may no longer be valid by then. If the manager has gone meanwhile, the signal is
// skipped but the action still runs.
AdRewardedCallback AdManager::RewardHandler(AdAction OnRewarded)
{
    platform::Ref<AdManager> self(this);
    return [self, OnRewarded](platform::Component*, const RewardVideoReward& reward)
    {
        Dispatcher::Enqueue(
            [self, OnRewarded, reward]
            {
                Log::Info("Video rewarded");
                if (auto* manager = self.get())
                    manager->OnVideoRewarded.Raise(reward);
                if (OnRewarded)
                    OnRewarded();
            });
    };
}

// Queued like RewardHandler, but here the caller's action runs before the signal.
AdFailCallback AdManager::RewardFailHandler(AdAction OnFail)
{
    platform::Ref<AdManager> self(this);
    return [self, OnFail](AdFailedReasons reason)
    {
        Dispatcher::Enqueue(
            [self, OnFail, reason]
            {
                Log::Info("Video failed to reward");
                if (OnFail)
                    OnFail();
                if (auto* manager = self.get())
                    manager->OnVideoRewardFail.Raise(reason);
            });
    };
}

// With a development build the answer comes from the dummy panel's buttons. Otherwise a ready
// video is shown at once, and one that isn't ready is prepared first and shown when the
// preparation succeeds. With no usable module the request ends in the log and neither action is
// called.
void AdManager::ShowRewardedVideo(AdAction OnRewarded, AdAction OnFail)
{
    if (DevelopmentBuild())
    {
        auto* object = CreateDummyPanel(rewardedDummyPanel, "rewardedDummyPanel");
        auto* panel = object ? object->GetComponentInChildren<DummyRewardedPanel>(true) : nullptr;
        if (!panel || !panel->IsComplete())
        {
            // Without a panel nothing could ever answer the request: report the failure at once.
            if (object)
                platform::Destroy(object);
            Log::Error("AdManager: the rewarded dummy panel could not be shown");
            if (OnFail)
                OnFail();
            return;
        }
        if (OnFail)
            panel->OnExit(OnFail);
        if (OnRewarded)
            panel->OnRewarded(OnRewarded);
        return;
    }
    try
    {
        LogActiveModule();
        IAdModule& module = RequireActiveModule();
        if (module.IsRewardedVideoReady())
        {
            module.ShowRewardedVideo(RewardHandler(OnRewarded), RewardFailHandler(OnFail));
            return;
        }
        Log::Info("Video preparing");
        auto* component = dynamic_cast<platform::Component*>(&module);
        // The preparation may answer long after this call, when the module could already be
        // destroyed. The token is taken now so that modulePtr can be checked before it is used.
        std::weak_ptr<void> life = component ? component->LifeToken() : std::weak_ptr<void>();
        auto onShown = RewardHandler(OnRewarded);
        auto onFailed = RewardFailHandler(OnFail);
        IAdModule* modulePtr = &module;
        module.PrepareRewardedVideo(
            [=](bool result, AdVideoLoadingFailedReasons)
            {
                Dispatcher::Enqueue(
                    [=]
                    {
                        // This body runs later from the dispatcher, outside the try block around
                        // the request, so it needs its own.
                        try
                        {
                            if (!result)
                            {
                                Log::Info("Video failed loaded");
                                if (OnFail)
                                    OnFail();
                                return;
                            }
                            Log::Info("Video loaded");
                            if (life.expired())
                                throw std::runtime_error("the ad module that prepared the video is gone");
                            modulePtr->ShowRewardedVideo(onShown, onFailed);
                        }
                        catch (const std::exception& e)
                        {
                            Log::Error("Error showRewardVideo: {}", e.what());
                        }
                    });
            });
    }
    catch (const std::exception& e)
    {
        Log::Error("Error showRewardVideo: {}", e.what());
    }
}

// Queues the caller's action and then the signal; the action runs even if the manager has gone by
// then.
AdAction AdManager::IntersitialFailHandler(AdAction OnFail)
{
    platform::Ref<AdManager> self(this);
    return [self, OnFail]
    {
        Dispatcher::Enqueue(
            [self, OnFail]
            {
                Log::Info("Video failed to intersitial");
                if (OnFail)
                    OnFail();
                if (auto* manager = self.get())
                    manager->OnIntersitialVideoFailed.Raise();
            });
    };
}

// Does not queue: the action and the signal run inside the module's own call, at the moment it
// reports the close.
AdAction AdManager::IntersitialClosedHandler(AdAction OnClosed)
{
    platform::Ref<AdManager> self(this);
    return [self, OnClosed]
    {
        if (OnClosed)
            OnClosed();
        if (auto* manager = self.get())
            manager->OnIntersitialVideoClosed.Raise();
    };
}

// Follows the same path as ShowRewardedVideo: dummy panel, ready video, or preparation followed by
// showing.
void AdManager::ShowIntersitialVideo(AdAction OnFail, AdAction OnClosed)
{
    if (DevelopmentBuild())
    {
        auto* object = CreateDummyPanel(intersitialDummyPanel, "intersitialDummyPanel");
        auto* panel = object ? object->GetComponentInChildren<DummyIntersitialPanel>(true) : nullptr;
        if (!panel || !panel->IsComplete())
        {
            if (object)
                platform::Destroy(object);
            Log::Error("AdManager: the intersitial dummy panel could not be shown");
            if (OnFail)
                OnFail();
            return;
        }
        if (OnClosed)
            panel->OnClosed(OnClosed);
        OnIntersitialVideoClosed.Raise();
        return;
    }
    try
    {
        LogActiveModule();
        IAdModule& module = RequireActiveModule();
        if (module.IsIntersitialReady())
        {
            module.ShowIntersitialVideo(IntersitialFailHandler(OnFail), IntersitialClosedHandler(OnClosed));
            return;
        }
        Log::Info("Video preparing");
        auto* component = dynamic_cast<platform::Component*>(&module);
        std::weak_ptr<void> life = component ? component->LifeToken() : std::weak_ptr<void>();
        auto onFailed = IntersitialFailHandler(OnFail);
        auto onClosed = IntersitialClosedHandler(OnClosed);
        platform::Ref<AdManager> self(this);
        IAdModule* modulePtr = &module;
        module.PrepareIntersitialVideo(
            [=](bool result, AdVideoLoadingFailedReasons)
            {
                Dispatcher::Enqueue(
                    [=]
                    {
                        try
                        {
                            if (!result)
                            {
                                Log::Info("Video failed loaded");
                                // Already running from the dispatcher, so the action and the
                                // signal are served directly; onFailed would queue them once more.
                                if (OnFail)
                                    OnFail();
                                if (auto* manager = self.get())
                                    manager->OnIntersitialVideoFailed.Raise();
                                return;
                            }
                            Log::Info("Video loaded");
                            // Checked just before the use of modulePtr; the exception is caught
                            // below and ends the request with a log entry.
                            if (life.expired())
                                throw std::runtime_error("the ad module that prepared the video is gone");
                            modulePtr->ShowIntersitialVideo(onFailed, onClosed);
                        }
                        catch (const std::exception& e)
                        {
                            Log::Error("Error IntersitialVideo: {}", e.what());
                        }
                    });
            });
    }
    catch (const std::exception& e)
    {
        Log::Error("Error IntersitialVideo: {}", e.what());
    }
}

void AdManager::ShowBanner(AdAction OnFail)
{
    if (DevelopmentBuild())
    {
        // Keeps at most one dummy banner open: the previous one goes before the new one is made.
        if (auto* old = dummyBanner.get())
            platform::Destroy(old);
        dummyBanner = {};
        auto* object = CreateDummyPanel(bannerDummyPanel, "bannerDummyPanel");
        auto* panel = object ? object->GetComponentInChildren<DummyBannerPanel>(true) : nullptr;
        if (!panel || !panel->IsComplete())
        {
            if (object)
                platform::Destroy(object);
            Log::Error("AdManager: the banner dummy panel could not be shown");
            if (OnFail)
                OnFail();
            return;
        }
        // Remembered only once the panel has proved complete, so CloseBanner and DummyBanner never
        // refer to a rejected one.
        dummyBanner = object;
        // Closing the dummy banner counts as its failure.
        if (OnFail)
            panel->OnExit(OnFail);
        return;
    }
    try
    {
        LogActiveModule();
        RequireActiveModule().ShowBanner(
            [OnFail](AdFailedReasons)
            {
                Dispatcher::Enqueue(
                    [OnFail]
                    {
                        Log::Info("Banner failed to reward");
                        if (OnFail)
                            OnFail();
                    });
            });
    }
    catch (const std::exception& e)
    {
        Log::Error("Error showRewardVideo: {}", e.what());
    }
}

// Closing with no dummy banner open does nothing in a development build; otherwise a missing
// module is logged as an error.
void AdManager::CloseBanner()
{
    if (DevelopmentBuild())
    {
        if (auto* banner = dummyBanner.get())
            platform::Destroy(banner);
        dummyBanner = {};
        return;
    }
    try
    {
        RequireActiveModule().CloseBanner();
    }
    catch (const std::exception& e)
    {
        Log::Error("Error CloseBanner: {}", e.what());
    }
}

// Passes a failed preparation on to FailedLoadingIssue through the dispatcher, and drops it if the
// manager has gone by then.
void AdManager::OnRewardedPrepared(bool result, AdVideoLoadingFailedReasons reason)
{
    // A successful preparation needs no handling.
    if (result)
        return;
    try
    {
        platform::Ref<AdManager> self(this);
        Dispatcher::Enqueue(
            [self, reason]
            {
                if (auto* manager = self.get())
                    manager->FailedLoadingIssue(reason);
            });
    }
    catch (const std::exception& e)
    {
        Log::Error("Error prepare video: {}", e.what());
    }
}

// Chooses the reaction by reason: connection and download problems get another preparation from
// the same module, a lack of ads moves on to the next module, and the others are only logged.
void AdManager::FailedLoadingIssue(AdVideoLoadingFailedReasons reason)
{
    switch (reason)
    {
    case AdVideoLoadingFailedReasons::ConnectionProblem:
    case AdVideoLoadingFailedReasons::FailedWhileDownloading:
        try
        {
            platform::Ref<AdManager> self(this);
            RequireActiveModule().PrepareRewardedVideo(
                [self](bool loaded, AdVideoLoadingFailedReasons)
                {
                    // The outcome of this attempt goes out through OnVideoLoaded; the callback
                    // itself starts no further one.
                    if (auto* manager = self.get())
                        manager->OnVideoLoaded.Raise(loaded);
                });
        }
        catch (const std::exception& e)
        {
            Log::Error("Error prepare video: {}", e.what());
        }
        break;
    case AdVideoLoadingFailedReasons::NoAdsToShow:
        Log::Warning("Active Module returned no ads to show switching other module");
        // Steps round the list: with two modules, index 0 becomes 1, and index 1 becomes 2 and
        // wraps to 0. A single module stays selected. A negative index turns into a huge number in
        // the cast and also ends at 0. With an empty list the result is 0, which ActiveModule
        // rejects.
        ++activeModule;
        if (static_cast<size_t>(activeModule) >= ActiveModules.size())
            activeModule = 0;
        OnNoAdFound.Raise();
        break;
    case AdVideoLoadingFailedReasons::None:
    case AdVideoLoadingFailedReasons::HostProblem:
        Log::Error("FailedLoadingIssue: {}", ToString(reason));
        break;
    }
}

} // namespace game
