// GameSceneFixture: a headless game scene built by the game's one assembly with the fixture roster
// (AAA, BBB starting 10 days earlier, CCC starting 5 days later) and the fixture data folder: the real
// backend on the memory store, the player info system, the world case table, the decision and economy
// rules, the day clock, the game manager, the event manager and the game over manager. Records the
// façade's events in order.
#pragma once

#include "support/HeadlessFixture.h"

#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/GameSceneAssembly.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Task.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/rules/DecisionRules.h"
#include "state/rules/EconomicalRules.h"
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
    game::DecisionRules* decisions = nullptr;
    game::EconomicalRules* economy = nullptr;
    game::TimeController* clock = nullptr;
    game::GameManager* gameManager = nullptr;
    game::GameEventManager* eventManager = nullptr;
    game::GameOverManager* gameOver = nullptr;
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

    // The game's one assembly, as the window's game scene and the autoplay build it.
    void BuildGameScene(platform::Scene& s)
    {
        game::GameSceneLogicOptions options;
        options.roster = countryNames;
        game::GameSceneLogic logic = game::BuildGameSceneLogic(s, options);
        network = logic.backend;
        system = logic.playerInfo;
        table = logic.world;
        list = logic.worldList;
        decisions = logic.decisions;
        economy = logic.economy;
        clock = logic.clock;
        gameManager = logic.gameManager;
        eventManager = logic.events;
        gameOver = logic.gameOver;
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

    // Adm and money through the game manager's tool operations (the backend checks nothing).
    void Give(float adm, float money)
    {
        Do(system->AddAdm(adm));
        Do(system->AddMoney(money));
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
        for (const auto& item : decisions->items)
            if (item.model._id == id)
                return item.model;
        throw std::logic_error("no decision " + id);
    }

    std::filesystem::path savedDataRoot;
};

} // namespace testing_support
