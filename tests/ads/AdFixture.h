// AdFixture: a fresh engine, a fresh local ad network and a release or development build flag;
// builds the persistent ad manager with the mediation module and records what happens in order.
#pragma once

#include "ads/AdManager.h"
#include "ads/AdManagerSetup.h"
#include "ads/MediationAdModule.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "support/HeadlessFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace testing_support
{

class AdFixture : public HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        platform::AdNetwork::Reset();
        wasDevelopment = platform::Application::isDevelopmentBuild();
        platform::Application::SetDevelopmentBuild(false);
        presenter = std::make_shared<platform::HeadlessAdPresenter>(1.0, true);
        platform::AdNetwork::Agent().SetPresenter(presenter);
        log = std::make_unique<platform::LogCapture>();
    }

    void TearDown() override
    {
        log.reset();
        HeadlessFixture::TearDown();
        platform::AdNetwork::Reset();
        platform::Application::SetDevelopmentBuild(wasDevelopment);
    }

    platform::AdNetwork& Network() { return platform::AdNetwork::Agent(); }

    // A scene with a "MainCanvas" and the ad manager (one mediation module) started.
    game::AdManager* BuildManager(bool withModule = true,
                                  std::string appKey = game::AdModuleData::kDefaultAppID)
    {
        LoadScene("AdScene", [](platform::Scene& s) { s.CreateObject("MainCanvas")->tag = "MainCanvas"; });
        game::AdManager* manager = nullptr;
        if (withModule)
        {
            auto data = std::make_shared<game::AdModuleData>();
            data->AndroidAppID = std::move(appKey);
            manager = game::CreateAdManagerObject(data);
            module = manager->gameObject()->GetComponentInChildren<game::MediationAdModule>();
        }
        else
            manager = platform::SceneManager::CreateObject("AdManager")->AddComponent<game::AdManager>();
        Step(); // Start: modules initialise
        return manager;
    }

    // Steps real time (frames of kFrame) whatever the time scale.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Appends a mark to the journal of events.
    std::function<void()> Mark(std::string text)
    {
        return [this, text] { journal.push_back(text); };
    }

    std::vector<std::string> journal;
    std::shared_ptr<platform::HeadlessAdPresenter> presenter;
    std::unique_ptr<platform::LogCapture> log;
    game::MediationAdModule* module = nullptr;
    bool wasDevelopment = false;
};

} // namespace testing_support
