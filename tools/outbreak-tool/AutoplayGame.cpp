#include "AutoplayGame.h"

#include "AutoplayPlayer.h"

#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameEventRules.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/GameSceneAssembly.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/backend/FakeNetwork.h"
#include "state/insight/DayBreakdown.h"
#include "state/rules/DecisionRules.h"
#include "state/rules/EconomicalRules.h"
#include "state/world/WorldStatPanelController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace tool
{

namespace
{

using namespace game;

// Fixed frames of a quarter second at the clock's highest speed: 12 frames a day.
constexpr float kFrameTime = 0.25f;
constexpr float kHighestSpeed = 4.0f;
// The player's actions in one day, so that a strategy that keeps wanting cannot stall the day.
constexpr int kActionsPerDay = 6;
// Frames waited for the scene to load its roster and settings.
constexpr int kLoadFrames = 4000;

int32_t PickBelow(int32_t n)
{
    return platform::Random::Below(n);
}

// What the player remembers of the days before, and what it did today.
struct PlayerMemory
{
    int actionsToday = 0;
    std::array<int, 6> doneToday{};
    float previousIncrement = 0.0f;
    float lastIncrement = 0.0f;
    float previousTotal = 0.0f;
    float lastTotal = 0.0f;
};

// The figures the screens show, read through the player info system and the rules, with the rules'
// "can do" answers where the screens enable a button.
GameView ReadView(PlayerInfoSystem& info, DecisionRules& decisions, EconomicalRules& economy,
                  const PlayerMemory& memory)
{
    GameView view;
    AdmInfo adm = info.LastAdmInfo();
    EconomicalInfo eco = info.LastEconomicalInfo();
    CountryCaseInfo cases = info.SelectedCountryLastCaseInfo();
    DecisionEffect effect = info.CalculateOveralEfect();
    view.day = cases.day;
    view.adm = adm.admValue;
    view.money = eco.totalMoney;
    view.dailyBalance = CountryExtensions::GetBalance(eco, effect);
    view.income = eco.income;
    view.expence = eco.expence;
    if (auto* world = WorldStatPanelController::Instance();
        world && world->pandemiSettings.activeCountrySettings)
        view.spreadDay = world->pandemiSettings.activeCountrySettings->spreadDay;
    view.totalCases = cases.totalCaseCount;
    view.previousTotalCases = memory.previousTotal;
    view.research = eco.vaccineResearch;
    float capacity = eco.totalHealthCareCapacity * (effect.healthCapacityEffect + 1.0f);
    view.criticalRatio = capacity > 0.0f ? cases.criticalCaseCount / capacity : 0.0f;
    view.totalCaseIncrement = cases.totalCaseIncrement;
    view.previousCaseIncrement = memory.previousIncrement;
    view.doneToday = memory.doneToday;
    if (economy.countrySettings)
    {
        const CountrySettings& s = *economy.countrySettings;
        view.researchCost = s.vaccineResearchCostPerLevel;
        view.capacityCost = s.healthCareCapacityUpgradeCost;
        view.recoveryCost = s.recoveryUpgradeCostPerLevel;
        view.admToMoneyAdm = s.admToMoneyExchange.firstValue;
        view.moneyToAdmMoney = s.moneyToAdmExchange.firstValue;
        auto states = economy.CurrentButtonStates();
        view.canResearch = states.vaccineResearch;
        view.canUpgradeCapacity = states.healthCareCapacityUpgrade;
        view.canUpgradeRecovery = states.recoveryLevelUpgrade;
        view.canExchangeAdmToMoney = states.admToMoney;
        view.canExchangeMoneyToAdm = states.moneyToAdm;
    }
    for (size_t i = 0; i < decisions.items.size(); ++i)
    {
        const DecisionItem& item = decisions.items[i];
        DecisionView d;
        d.isOn = item.isOn;
        d.isOnBefore = item.isOnBefore;
        d.locked = decisions.IsDisabled(i);
        d.usedUp = item.model.onlyActiveOnce && item.isOnBefore && !item.isOn;
        d.admCostDue = item.AdmCostDue();
        d.moneyCostDue = item.MoneyCostDue();
        d.pmEffect = item.model.pmEffect;
        d.economicalEffect = item.model.economicalEffect;
        d.healthCapacityEffect = item.model.healthCapacityEffect;
        view.decisions.push_back(d);
    }
    return view;
}

void AddOnce(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

// The float's shortest text read back as a double, so that the JSON shows 0.3 and not 0.30000001.
// Every day's breakdown of the four figures against the record; the failures are described on stderr.
void CheckBreakdowns(PlayerInfoSystem& info, const WorldStatPanelController& world,
                     const DecisionRules& decisions, AutoplayResult& result)
{
    const PlayerInfo* record = info.CurrentPlayerInfo();
    const Country* country = info.SelectedCountry();
    result.breakdownDays = 0;
    if (!record || !country)
        return;
    const Insight::BreakdownSources sources{*record, *country, world.pandemiSettings, decisions.decisions,
                                            info.Ledger()};
    const auto days = static_cast<int32_t>(record->economicalInfoHistory.size());
    for (int32_t day = 1; day < days; ++day)
    {
        ++*result.breakdownDays;
        for (auto figure : {Insight::BreakdownFigure::TotalCases, Insight::BreakdownFigure::CriticalCases,
                            Insight::BreakdownFigure::Money, Insight::BreakdownFigure::Adm})
        {
            auto b = Insight::BreakDown(sources, figure, day);
            std::string problem = b ? Insight::CheckIdentities(*b) : std::string("no breakdown");
            if (problem.empty())
                continue;
            if (++result.breakdownFailures <= 10)
                std::fprintf(stderr, "breakdown of day %d, figure %d: %s\n", day, static_cast<int>(figure),
                             problem.c_str());
        }
    }
}

double Shortest(float value)
{
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

} // namespace

std::optional<AutoplayResult> PlayAutoplayGame(const AutoplayOptions& options, std::string& error)
{
    platform::Engine::Reset();
    platform::Random::Seed(options.seed);
    if (options.saveTo.empty())
        platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    else
    {
        // The game writes its keys into the file as it would in the window; the backend stores the
        // record when the scene ends.
        auto store = std::make_unique<platform::SqlitePreferenceStore>(options.saveTo);
        if (!store->IsOpen())
        {
            error = "the preference store " + options.saveTo + " could not be opened";
            return std::nullopt;
        }
        platform::PreferenceStore::SetCurrent(std::move(store));
    }
    platform::PreferenceStore::Current().SetInt("difficulty", options.difficulty);

    AutoplayResult result;
    result.country = options.country;
    result.difficulty = DifficultyName(options.difficulty);
    result.strategy = StrategyName(options.strategy);
    result.seed = options.seed;

    const std::vector<std::string> roster = RosterCountries();
    if (std::find(roster.begin(), roster.end(), options.country) == roster.end())
    {
        error = "no country '" + options.country + "' in the roster";
        return std::nullopt;
    }

    GameSceneLogic logic;
    platform::SceneManager::RegisterScene("GameScene",
                                          [&](platform::Scene& s)
                                          {
                                              GameSceneLogicOptions sceneOptions;
                                              sceneOptions.roster = roster;
                                              logic = BuildGameSceneLogic(s, sceneOptions);
                                          });
    bool todayDone = false;
    platform::SceneManager::LoadSceneNow("GameScene");
    PlayerInfoSystem* info = logic.playerInfo;
    WorldStatPanelController* world = logic.world;
    DecisionRules* decisions = logic.decisions;
    EconomicalRules* economy = logic.economy;
    TimeController* clock = logic.clock;
    GameEventManager* eventManager = logic.events;
    GameOverManager* gameOver = logic.gameOver;
    if (options.noGameOver)
        logic.gameManager->DisableGameOver(true);
    platform::ScopedListener<bool> firstLoad(info->OnPlayerInfoLoaded, [&](bool) { todayDone = true; });
    for (int i = 0; i < kLoadFrames && !(todayDone && world->IsCountriesLoaded() && economy->countrySettings);
         ++i)
        platform::Engine::Frame(kFrameTime);
    firstLoad.Reset();
    if (!world->IsCountriesLoaded() || !economy->countrySettings || !todayDone)
    {
        error = "the game scene did not load its roster and settings (is the data folder right?)";
        return std::nullopt;
    }

    auto created = info->CreateNewPlayerInfo(options.country);
    for (int i = 0; i < kLoadFrames && created.IsPending(); ++i)
        platform::Engine::Frame(kFrameTime);
    if (!created.IsCompleted() || !info->IsLoaded())
    {
        error = "the new game could not be created: " +
                (created.IsFailed() ? created.Error() : std::string("timeout"));
        return std::nullopt;
    }

    bool over = false;
    std::optional<GameEvent> pendingEvent;
    PlayerMemory memory;
    memory.lastIncrement = memory.previousIncrement = info->SelectedCountryLastCaseInfo().totalCaseIncrement;
    memory.lastTotal = memory.previousTotal = info->SelectedCountryLastCaseInfo().totalCaseCount;
    auto notePeak = [&]
    {
        EconomicalInfo eco = info->LastEconomicalInfo();
        float capacity =
            eco.totalHealthCareCapacity * (info->CalculateOveralEfect().healthCapacityEffect + 1.0f);
        float critical = info->SelectedCountryLastCaseInfo().criticalCaseCount;
        float ratio = capacity > 0.0f ? critical / capacity : 0.0f;
        result.peakCriticalRatio = std::max(result.peakCriticalRatio, ratio);
    };
    notePeak();

    // The day step on its way: the player acts only once it has come, as on the screens.
    std::optional<platform::Task<>> dayStep;
    platform::ScopedListener<> dayEnd(clock->OnDayEnd,
                                      [&]
                                      {
                                          if (auto* system = PlayerInfoSystem::Instance())
                                              dayStep = system->GoNextDay();
                                      });
    platform::ScopedListener<const KDateTime&> dateChanged(
        info->OnDateChanged,
        [&](const KDateTime&)
        {
            ++result.gameDays;
            CountryCaseInfo today = info->SelectedCountryLastCaseInfo();
            memory.actionsToday = 0;
            memory.doneToday = {};
            memory.previousIncrement = memory.lastIncrement;
            memory.lastIncrement = today.totalCaseIncrement;
            memory.previousTotal = memory.lastTotal;
            memory.lastTotal = today.totalCaseCount;
            notePeak();
            if (options.onDate)
                options.onDate(*info->CurrentPlayerInfo());
        });
    platform::ScopedListener<const GameEvent&> eventShown(eventManager->OnGameEventShowed,
                                                          [&](const GameEvent& e)
                                                          {
                                                              ++result.eventsShown;
                                                              auto kind = static_cast<size_t>(e.type);
                                                              if (kind < result.eventKinds.size())
                                                                  ++result.eventKinds[kind];
                                                              pendingEvent = e;
                                                          });
    platform::ScopedListener<const GameOverInfo&> ended(gameOver->OnGameOver,
                                                        [&](const GameOverInfo& end)
                                                        {
                                                            over = true;
                                                            result.outcome = GameOverReasonName(end.reason);
                                                            result.score = end.score;
                                                        });
    clock->SetTimeScale(kHighestSpeed);

    // The step in progress and its name in the journal.
    std::optional<platform::Task<>> pending;
    std::string pendingStep;
    auto stepStored = [&]
    {
        const int32_t day = info->LastEconomicalInfo().days;
        if (pendingStep == "research" && !result.firstResearchDay)
            result.firstResearchDay = day;
        if (pendingStep.rfind("answer:", 0) == 0)
            result.answersChosen.push_back(pendingStep.substr(7));
        if (options.onStep)
            options.onStep(day, pendingStep);
    };
    const int frameLimit = (options.maxDays + 2) * 64;
    for (int frame = 0; frame < frameLimit && !over && result.gameDays < options.maxDays; ++frame)
    {
        platform::Engine::Frame(kFrameTime);
        if (over || !info->IsLoaded())
            break;
        if (pending && pending->IsPending())
            continue;
        if (pending && pending->IsCompleted())
            stepStored();
        pending.reset();
        if (dayStep && dayStep->IsPending())
            continue;
        if (pendingEvent)
        {
            GameView view = ReadView(*info, *decisions, *economy, memory);
            auto answer = ChooseAnswer(options.strategy, *pendingEvent, view, PickBelow);
            // The answer buttons' rule: a money answer needs the money, an advertisement counts as
            // watched (the headless ad is always ready).
            if (answer && GameEventRules::CanAnswer(pendingEvent->decisions[*answer], view.money, true))
            {
                GE_Record record;
                record.geId = pendingEvent->_id;
                record.selectedDecision = pendingEvent->decisions[*answer];
                record.date = info->Date();
                pending = info->AddEventRecord(record);
                pendingStep = "answer:" + pendingEvent->_id + ":" + std::to_string(*answer);
                ++result.eventsAnswered;
                AddOnce(result.answerCosts, std::string(ToString(record.selectedDecision.cost)));
                AddOnce(result.answerEffects, std::string(ToString(record.selectedDecision.effect)));
            }
            pendingEvent.reset(); // unanswered: it stays due and another comes on the next date
            continue;
        }
        if (memory.actionsToday >= kActionsPerDay)
            continue;
        GameView view = ReadView(*info, *decisions, *economy, memory);
        if (options.noResearch)
            view.canResearch = false;
        float roll = options.strategy == AutoplayStrategy::Random ? platform::Random::Value() : 0.0f;
        auto action = NextAction(options.strategy, view, roll, PickBelow);
        // One decision per call; without an action the player waits for the next day.
        memory.actionsToday = action ? memory.actionsToday + 1 : kActionsPerDay;
        if (!action)
            continue;
        ++memory.doneToday[static_cast<size_t>(action->kind)];
        switch (action->kind)
        {
        case ActionKind::ToggleDecision:
            if (!decisions->CanToogleDecision(action->decisionIndex))
                break; // a switch the panel would not offer
            if (!decisions->items[action->decisionIndex].isOn)
                AddOnce(result.decisionsUsed, decisions->items[action->decisionIndex].model._id);
            pending = decisions->ToogleDecision(action->decisionIndex);
            pendingStep = "decision:" + std::to_string(action->decisionIndex);
            ++result.decisionsSwitched;
            break;
        case ActionKind::VaccineResearch:
            pending = economy->VaccineResearch();
            pendingStep = "research";
            break;
        case ActionKind::HealthCareCapacityUpgrade:
            pending = economy->HealthCareCapacityUpgrade();
            pendingStep = "capacity";
            break;
        case ActionKind::RecoveryLevelUpgrade:
            pending = economy->RecoveryLevelUpgrade();
            pendingStep = "recovery";
            break;
        case ActionKind::ExchangeAdmToMoney:
            pending = economy->ExchangeAdmToMoney();
            pendingStep = "admToMoney";
            break;
        case ActionKind::ExchangeMoneyToAdm:
            pending = economy->ExchangeMoneyToAdm();
            pendingStep = "moneyToAdm";
            break;
        }
    }
    // Let the last operation and the queued checks finish.
    for (int i = 0; i < 8 && !over; ++i)
        platform::Engine::Frame(kFrameTime);
    if (pending && pending->IsCompleted() && info->IsLoaded())
        stepStored();

    dayEnd.Reset();
    dateChanged.Reset();
    eventShown.Reset();
    ended.Reset();
    if (info->IsLoaded())
    {
        CountryCaseInfo cases = info->SelectedCountryLastCaseInfo();
        EconomicalInfo eco = info->LastEconomicalInfo();
        result.day = cases.day;
        result.money = eco.totalMoney;
        result.adm = info->LastAdmInfo().admValue;
        result.research = eco.vaccineResearch;
        result.totalCases = cases.totalCaseCount;
        result.deaths = cases.deathCount;
        result.recoveries = cases.recoveryCount;
        if (options.checkBreakdown)
            CheckBreakdowns(*info, *world, *decisions, result);
    }
    // Leaving the scene stores the game (into the --save-to file); the file is closed after it.
    platform::Engine::Reset();
    if (!options.saveTo.empty())
        platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    return result;
}

std::string AutoplayResultJson(const AutoplayResult& r)
{
    nlohmann::ordered_json j;
    j["country"] = r.country;
    j["difficulty"] = r.difficulty;
    j["strategy"] = r.strategy;
    j["seed"] = r.seed;
    j["outcome"] = r.outcome;
    j["day"] = r.day;
    j["gameDays"] = r.gameDays;
    j["score"] = Shortest(r.score);
    j["money"] = Shortest(r.money);
    j["adm"] = Shortest(r.adm);
    j["research"] = Shortest(r.research);
    j["totalCases"] = Shortest(r.totalCases);
    j["deaths"] = Shortest(r.deaths);
    j["recoveries"] = Shortest(r.recoveries);
    j["peakCriticalRatio"] = Shortest(r.peakCriticalRatio);
    j["eventsShown"] = r.eventsShown;
    j["eventsAnswered"] = r.eventsAnswered;
    j["decisionsSwitched"] = r.decisionsSwitched;
    j["decisionsUsed"] = r.decisionsUsed;
    j["answerCosts"] = r.answerCosts;
    j["answerEffects"] = r.answerEffects;
    if (r.breakdownDays)
    {
        j["breakdownDays"] = *r.breakdownDays;
        j["breakdownFailures"] = r.breakdownFailures;
    }
    if (r.firstResearchDay)
        j["firstResearchDay"] = *r.firstResearchDay;
    else
        j["firstResearchDay"] = nullptr;
    j["answersChosen"] = r.answersChosen;
    j["eventKinds"] = {{"GOOD", r.eventKinds[0]}, {"BAD", r.eventKinds[1]}, {"TROLL", r.eventKinds[2]}};
    return j.dump();
}

} // namespace tool
