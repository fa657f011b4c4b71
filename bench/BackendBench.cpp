// Local backend cost on the shipped world roster: one day step forward and one back, through the
// real FakeNetwork in a headless game scene, on a game at day 10 against one at day 730.
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/world/WorldStatPanelController.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace game;

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string> ShippedRoster()
{
    auto text = platform::Resources::LoadText("Data/CountryRoster");
    if (!text)
        return {};
    auto json = nlohmann::json::parse(*text, nullptr, false);
    std::vector<std::string> names;
    if (json.is_object() && json.contains("countryNames"))
        for (const auto& n : json["countryNames"])
            if (n.is_string())
                names.push_back(n.get<std::string>());
    return names;
}

template <typename T> bool Finish(const platform::Task<T>& task)
{
    for (int i = 0; i < 100 && task.IsPending(); ++i)
        platform::Engine::Frame(kFrame);
    return task.IsCompleted();
}

// A game scene on the shipped roster with a game of `days` days; null when it cannot be set up.
FakeNetwork* GameAtDay(int days, size_t& countryCount)
{
    platform::Engine::Reset();
    platform::Random::Seed(1);
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    auto names = ShippedRoster();
    FakeNetwork* network = nullptr;
    WorldStatPanelController* table = nullptr;
    EconomicalPanelController* economy = nullptr;
    PlayerInfoSystem* system = nullptr;
    platform::SceneManager::RegisterScene(
        "GameScene",
        [&](platform::Scene& s)
        {
            auto* backend = s.CreateObject("Backend");
            backend->AddComponent<PreferenceSaveLoadUtils>();
            network = backend->AddComponent<FakeNetwork>();
            system = backend->AddComponent<PlayerInfoSystem>();
            table = s.CreateObject("World")->AddComponent<WorldStatPanelController>();
            table->countryNames = names;
            s.CreateObject("Decisions")->AddComponent<DecisionPanelController>();
            economy = s.CreateObject("Economy")->AddComponent<EconomicalPanelController>();
        });
    platform::SceneManager::LoadSceneNow("GameScene");
    for (int i = 0; i < 6000 && (table->countries.size() < names.size() || !economy->countrySettings); ++i)
        platform::Engine::Frame(kFrame);
    if (names.empty() || table->countries.size() < names.size() || !economy->countrySettings)
        return nullptr;
    if (!Finish(system->CreateNewPlayerInfo(table->countries.front()._id)))
        return nullptr;
    for (int d = 0; d < days; ++d)
        if (!Finish(network->GoNextDay(DecisionEffect{}, 0.0f)))
            return nullptr;
    countryCount = table->countries.size();
    return network;
}

void BM_BackendDayForwardAndBack(benchmark::State& state)
{
    size_t countries = 0;
    FakeNetwork* network = GameAtDay(static_cast<int>(state.range(0)), countries);
    if (!network)
    {
        state.SkipWithError("the shipped roster could not be loaded");
        return;
    }
    for (auto _ : state)
    {
        auto forward = network->GoNextDay(DecisionEffect{}, 0.0f);
        platform::Engine::Frame(kFrame);
        auto back = network->GoPreviousDay(1);
        platform::Engine::Frame(kFrame);
        if (!forward.IsCompleted() || !back.IsCompleted())
        {
            state.SkipWithError("a step did not complete in one frame");
            break;
        }
    }
    state.counters["countries"] = static_cast<double>(countries);
    platform::Engine::Reset();
}
BENCHMARK(BM_BackendDayForwardAndBack)->Arg(10)->Arg(365)->Arg(730)->Unit(benchmark::kMicrosecond);

} // namespace
