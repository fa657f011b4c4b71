// GameSceneFixture: a headless game scene with the fixture roster (AAA, BBB starting 10 days
// earlier, CCC starting 5 days later), the real backend on the memory store, the player info
// system, the world case table and the two panel controllers. Records the façade's events in order.
#pragma once

#include "support/HeadlessFixture.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Task.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/world/WorldStatPanelController.h"
#include "state/world/WorldStatViews.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support
{

class GameSceneFixture : public HeadlessFixture
{
protected:
    game::FakeNetwork* network = nullptr;
    game::PlayerInfoSystem* system = nullptr;
    game::WorldStatPanelController* table = nullptr;
    game::WorldStatListModel* list = nullptr;
    game::DecisionPanelController* decisions = nullptr;
    game::EconomicalPanelController* economy = nullptr;
    // The façade's events in the order they were raised ("loaded:1", "date:05-01-2020", ...).
    std::vector<std::string> events;
    std::vector<std::string> countryNames{"AAA", "BBB", "CCC"};

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        savedDataRoot = platform::Resources::DataRoot();
        platform::Resources::SetDataRoot(std::filesystem::path(OUTBREAK_TEST_DIR) / "state/play/data");
        platform::SceneManager::RegisterScene("GameScene", [this](platform::Scene& s) { BuildGameScene(s); });
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        platform::Resources::SetDataRoot(savedDataRoot);
    }

    // The backend object first, as in the game's scene data; the others find it at their start.
    void BuildGameScene(platform::Scene& s)
    {
        auto* backend = s.CreateObject("Backend");
        backend->AddComponent<game::PreferenceSaveLoadUtils>();
        network = backend->AddComponent<game::FakeNetwork>();
        system = backend->AddComponent<game::PlayerInfoSystem>();
        auto* world = s.CreateObject("WorldStatPanel");
        list = world->AddComponent<game::WorldStatListModel>();
        table = world->AddComponent<game::WorldStatPanelController>();
        table->countryNames = countryNames;
        decisions = s.CreateObject("DecisionPanel")->AddComponent<game::DecisionPanelController>();
        economy = s.CreateObject("EconomicalPanel")->AddComponent<game::EconomicalPanelController>();
    }

    // Loads (or reloads) the game scene and waits until the roster, the settings and the first
    // GoToday result are in.
    void LoadGameScene()
    {
        events.clear();
        platform::SceneManager::LoadSceneNow("GameScene");
        Listen();
        ASSERT_TRUE(StepUntil(
            [&] {
                return table->countries.size() == countryNames.size() && economy->countrySettings &&
                       !events.empty();
            },
            600));
    }

    void Listen()
    {
        system->OnPlayerInfoLoaded.Add([this](bool loaded)
                                       { events.push_back(fmt::format("loaded:{}", loaded ? 1 : 0)); });
        system->OnDateChanged.Add([this](const game::KDateTime& d)
                                  { events.push_back("date:" + d.ToString()); });
        system->OnCreateNewPlayer.Add([this] { events.push_back("created"); });
        system->OnVaccineResearch.Add([this] { events.push_back("research"); });
        system->OnHealthCareCapacityUpgrade.Add([this] { events.push_back("capacity"); });
        system->OnRecoveryLevelUpgrade.Add([this] { events.push_back("recovery"); });
        system->OnGoPreviousDay.Add([this](int32_t n) { events.push_back(fmt::format("previous:{}", n)); });
        system->OnDecisionStateChange.Add(
            [this](const game::DecisionStateInfo& s, const std::string& title) {
                events.push_back(
                    fmt::format("decision:{}:{}:{}", title, s.isOn ? 1 : 0, s.isOnBefore ? 1 : 0));
            });
        system->OnGameEventRecordAdded.Add([this](const game::GE_Record& r)
                                           { events.push_back("event:" + r.geId); });
        system->OnExchange.Add([this](game::ExchangeType t)
                               { events.push_back(fmt::format("exchange:{}", static_cast<int>(t))); });
    }

    // Steps frames until the task is done; false when it is still pending after 100 frames.
    template <typename T> bool Await(const platform::Task<T>& task)
    {
        return StepUntil([&] { return task.IsDone(); }, 100);
    }

    // Runs an operation of the façade to its end and expects it to succeed.
    void Do(const platform::Task<>& task)
    {
        ASSERT_TRUE(Await(task));
        ASSERT_TRUE(task.IsCompleted()) << task.Error();
    }

    // A new game of the country with the stored difficulty.
    void NewGame(const std::string& countryId = "AAA", int32_t difficulty = 0)
    {
        Prefs().SetInt("difficulty", difficulty);
        Do(system->CreateNewPlayerInfo(countryId));
        events.clear();
    }

    void StepDays(int days)
    {
        for (int i = 0; i < days; ++i)
            Do(system->GoNextDay());
    }

    const game::PlayerInfo& Record() const { return *system->CurrentPlayerInfo(); }

    const game::CountryHistory& History(const std::string& id) const
    {
        for (const auto& h : Record().countryHistories)
            if (h._id == id)
                return h;
        throw std::logic_error("no history " + id);
    }

    const game::AdmDecision& Decision(const std::string& id) const
    {
        for (const auto& item : decisions->controllerList)
            if (item.model._id == id)
                return item.model;
        throw std::logic_error("no decision " + id);
    }

    std::filesystem::path savedDataRoot;
};

} // namespace testing_support
