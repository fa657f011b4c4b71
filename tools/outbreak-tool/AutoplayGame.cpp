/*
 * Runs one headless game from a set of options to a result record, and turns that record into
 * JSON. PlayAutoplayGame seeds the random source, installs a preference store, loads the game
 * scene, creates a player and then drives the engine frame by frame. Listeners on the scene's
 * signals leave flags, tallies and the running day step in local variables, and the frame loop
 * reads them to decide whether the player may act. Each choice is made on a fresh LookAheadGame
 * snapshot but carried out through the real scene objects, one asynchronous step at a time. The
 * scene must be left before the preference store is swapped at the end, because leaving it is what
 * stores the game.
 */
#include "AutoplayGame.h"

#include "AutoplayExpert.h"
#include "AutoplayLookAhead.h"
#include "AutoplayPlayer.h"

#include "clock/TimeController.h"
#include "flow/GameEventManager.h"
#include "flow/GameEventRules.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/GameSceneAssembly.h"
#include "map/FlagManager.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "sim/EconomyRules.h"
#include "state/PlayerInfo.h"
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
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace tool
{

namespace
{

using namespace game;

// Fixed frames of a quarter second at the clock's highest speed: 12 frames a day.
constexpr float kFrameTime = 0.25f;
constexpr float kHighestSpeed = 4.0f;
// Frames waited for the scene to load its roster and settings.
constexpr int kLoadFrames = 4000;
// Case records handed to a copy of the game: more than the longest recovery time.
constexpr size_t kRecentCases = 64;

// Handed to ChooseAnswer and NextAction as their way to draw, so that the player's picks come from
// the seeded source and a run can be repeated from its seed.
int32_t PickBelow(int32_t n)
{
    return platform::Random::Below(n);
}

// What stays the same in this game, for the copies of it.
// With `noResearch` the research day never comes for the player.
std::shared_ptr<const LookAheadRules> GameRules(PlayerInfoSystem& info, WorldStatPanelController& world,
                                                EconomicalRules& economy, bool noResearch)
{
    // The snapshots of one game share this object by pointer, so taking a snapshot does not copy
    // the country and settings again. Without a selected country or settings those parts keep
    // their default values, so the caller builds the rules only after its load checks have passed.
    auto rules = std::make_shared<LookAheadRules>();
    if (const Country* country = info.SelectedCountry())
        rules->country = *country;
    rules->pandemi = world.pandemiSettings;
    if (economy.countrySettings)
        rules->settings = *economy.CurrentSettings();
    rules->difficulty = info.CurrentPlayerInfo()->difficulty;
    // The limit goes into the copies' rules and not into the real economy object: the player holds
    // back because its view shows max() less the current day as days left. That difference cannot
    // overflow for a day count of zero or more.
    rules->vaccineResearchMinDay =
        noResearch ? std::numeric_limits<int32_t>::max() : economy.vaccineResearchMinDay;
    return rules;
}

// A copy of the running game's deterministic part: the player's recent case records, today's money
// and adm records, the decisions' states and the buffs running today.
LookAheadGame Snapshot(const std::shared_ptr<const LookAheadRules>& rules, PlayerInfoSystem& info,
                       DecisionRules& decisions)
{
    // Needs a loaded player with at least one money and one adm record, since back() on an empty
    // history is undefined.
    const PlayerInfo& record = *info.CurrentPlayerInfo();
    std::vector<CountryCaseInfo> recent;
    if (const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId))
    {
        const auto& all = mine->olderCaseInfos;
        // The test comes before the subtraction because size() is unsigned: 10 records give first
        // = 0 and not a wrapped value, 100 records give 36 and so copy 36 to 99. The order stays
        // oldest first, as LookAheadGame takes back() for today.
        size_t first = all.size() > kRecentCases ? all.size() - kRecentCases : 0;
        for (size_t i = first; i < all.size(); ++i)
            recent.push_back(all[i]);
    }
    std::vector<RunningBuff> buffs;
    // A record without an end date is left out, since a RunningBuff is defined by the day it
    // stops.
    for (const GE_Record& r : info.GetContinuedGameEventBuff())
        if (auto end = r.EndDate())
            buffs.push_back({r.selectedDecision.effect, r.selectedDecision.EffectAmount(), *end});
    return LookAheadGame(rules, std::move(recent), record.economicalInfoHistory.back(),
                         record.admInfoHistory.back(), decisions.items, std::move(buffs), info.Date());
}

// Keeps the order of first use, which the result promises for its lists; a sorted set would lose
// it.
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
    // Set before the early return, so a run that asked for the check reports 0 days when there was
    // nothing to check. An unset value means that the check was not asked for.
    result.breakdownDays = 0;
    if (!record || !country)
        return;
    const Insight::BreakdownSources sources{*record, *country, world.pandemiSettings, decisions.decisions,
                                            info.Ledger()};
    // Day 0 is not checked: 31 economy records give days 1 to 30, so breakdownDays ends at 30.
    // Failures are counted per figure and not per day, so those 30 days can give up to 120 of
    // them.
    const auto days = static_cast<int32_t>(record->economicalInfoHistory.size());
    for (int32_t day = 1; day < days; ++day)
    {
        ++*result.breakdownDays;
        for (auto figure : {Insight::BreakdownFigure::TotalCases, Insight::BreakdownFigure::CriticalCases,
                            Insight::BreakdownFigure::Money, Insight::BreakdownFigure::Adm})
        {
            // An empty text means that the identities hold; a breakdown that could not be made
            // counts as a failure as well.
            auto b = Insight::BreakDown(sources, figure, day);
            std::string problem = b ? Insight::CheckIdentities(*b) : std::string("no breakdown");
            if (problem.empty())
                continue;
            // Every failure is counted, but only the first ten are printed, so one systematic
            // error does not flood stderr.
            if (++result.breakdownFailures <= 10)
                std::fprintf(stderr, "breakdown of day %d, figure %d: %s\n", day, static_cast<int>(figure),
                             problem.c_str());
        }
    }
}

// For 0.3f to_chars writes "0.3", and strtod returns the double nearest to 0.3, which prints as
// 0.3 again. A plain cast would keep the float's rounding error and show it in the extra digits.
double Shortest(float value)
{
    // One byte is held back for the terminator, which to_chars does not write and strtod needs.
    // The shortest text of a float is far below 47 characters, so the conversion cannot run out of
    // room.
    char buffer[48];
    auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

} // namespace

// The engine, the random source and the preference store are shared by the whole process, so games
// have to be played one after the other.
std::optional<AutoplayResult> PlayAutoplayGame(const AutoplayOptions& options, std::string& error)
{
    platform::Engine::Reset();
    // Seeded before the scene is built, so that numbers drawn during loading and player creation
    // follow from the seed too.
    platform::Random::Seed(options.seed);
    if (options.saveTo.empty())
        platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    else
    {
        // The game writes its keys into the file as it would in the window; the backend stores the
        // record when the scene ends.
        auto store = std::make_unique<platform::SqlitePreferenceStore>(options.saveTo);
        // Checked while the store is still owned here, so one that failed to open is not installed
        // as the current store.
        if (!store->IsOpen())
        {
            error = "the preference store " + options.saveTo + " could not be opened";
            return std::nullopt;
        }
        platform::PreferenceStore::SetCurrent(std::move(store));
    }
    // The difficulty reaches the game through the preferences, as CreateNewPlayerInfo below is
    // given only the country. GameRules later reads it back from the player's record.
    platform::PreferenceStore::Current().SetInt("difficulty", options.difficulty);

    AutoplayResult result;
    result.country = options.country;
    result.difficulty = DifficultyName(options.difficulty);
    result.strategy = StrategyName(options.strategy);
    result.seed = options.seed;

    // The name must match a roster entry exactly. The same list is handed to the scene, so a
    // country that passes here is also one the scene is asked to load.
    const std::vector<std::string> roster = RosterCountries();
    if (std::find(roster.begin(), roster.end(), options.country) == roster.end())
    {
        error = "no country '" + options.country + "' in the roster";
        return std::nullopt;
    }
    // The country selection stores the chosen country (the main menu's Continue shows its flag).
    platform::PreferenceStore::Current().SetString(std::string(game::kLastCountryKey), options.country);

    GameSceneLogic logic;
    platform::SceneManager::RegisterScene("GameScene",
                                          [&](platform::Scene& s)
                                          {
                                              GameSceneLogicOptions sceneOptions;
                                              sceneOptions.roster = roster;
                                              logic = BuildGameSceneLogic(s, sceneOptions);
                                          });
    bool todayDone = false;
    // The callback registered above fills `logic` during this call, so the pointers can be read
    // from it only afterwards. They point at objects of the scene and must not be used after the
    // final Engine::Reset.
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
    // The flag is raised whatever bool the signal carries: the wait needs the end of the first
    // load, not its outcome.
    platform::ScopedListener<bool> firstLoad(info->OnPlayerInfoLoaded, [&](bool) { todayDone = true; });
    // Loading moves on only while frames run, so the wait drives the engine itself. At 4000 frames
    // of 0.25 s it gives up after 1000 s of engine time, and the check below turns that into an
    // error.
    for (int i = 0; i < kLoadFrames && !(todayDone && world->IsCountriesLoaded() && economy->countrySettings);
         ++i)
        platform::Engine::Frame(kFrameTime);
    firstLoad.Reset();
    if (!world->IsCountriesLoaded() || !economy->countrySettings || !todayDone)
    {
        error = "the game scene did not load its roster and settings (is the data folder right?)";
        return std::nullopt;
    }

    // Creation is a task that advances with the frames. A failed task reports its own text; any
    // other way of missing the goal, such as still being pending after the last frame, is reported
    // as a timeout.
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
    bool dayDone = false; // the player waits for the next day
    // Built once the new game exists, because the selected country and the difficulty are read
    // from it.
    const auto rules = GameRules(*info, *world, *economy, options.noResearch);
    const bool expert = options.strategy == AutoplayStrategy::Expert;
    // Takes the highest load seen so far: 30 critical cases against a capacity of 100 with an
    // effect of +0.2 give 30 / 120 = 0.25. A capacity of zero or less counts as load 0 to avoid
    // the division. It runs for the starting day and on each change of date, so changes within a
    // day are not sampled.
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
    // GoNextDay only starts the step here; it finishes over later frames, and the loop tests the
    // stored task before each turn of the player.
    platform::ScopedListener<> dayEnd(clock->OnDayEnd,
                                      [&]
                                      {
                                          if (auto* system = PlayerInfoSystem::Instance())
                                              dayStep = system->GoNextDay();
                                      });
    std::string traceLine;
    // Prints the figures at the moment of the call together with the steps gathered in traceLine
    // since the last line, then empties it for the next day.
    auto traceDay = [&]
    {
        if (!options.trace)
            return;
        LookAheadGame game = Snapshot(rules, *info, *decisions);
        GameView v = game.View(memory);
        std::string on;
        // Drops the first three characters of each id to keep the line short; substr throws for an
        // id shorter than that.
        for (const auto& item : decisions->items)
            if (item.isOn)
                on += (on.empty() ? "" : ",") + item.model._id.substr(3);
        std::fprintf(stderr,
                     "day %3d load %5.2f proj %5.2f money %8.0f bal %+6.0f adm %5.0f res %.2f on [%s]%s\n",
                     v.day, v.criticalRatio, v.ProjectedLoad(7), v.money, v.dailyBalance, v.adm, v.research,
                     on.c_str(), traceLine.c_str());
        traceLine.clear();
    };
    platform::ScopedListener<const KDateTime&> dateChanged(info->OnDateChanged,
                                                           [&](const KDateTime&)
                                                           {
                                                               // The trace comes before NewDay because its view is
                                                               // built with the memory of the day just played.
                                                               // Clearing dayDone gives the player its turn again,
                                                               // and gameDays is the count that ends the loop at
                                                               // maxDays.
                                                               traceDay();
                                                               ++result.gameDays;
                                                               memory.NewDay();
                                                               dayDone = false;
                                                               notePeak();
                                                               if (options.onDate)
                                                                   options.onDate(*info->CurrentPlayerInfo());
                                                           });
    platform::ScopedListener<const GameEvent&> eventShown(eventManager->OnGameEventShowed,
                                                          [&](const GameEvent& e)
                                                          {
                                                              ++result.eventsShown;
                                                              auto kind = static_cast<size_t>(e.type);
                                                              // The kinds have three slots; a type value beyond
                                                              // them is counted in eventsShown alone instead of
                                                              // being written past the array.
                                                              if (kind < result.eventKinds.size())
                                                                  ++result.eventKinds[kind];
                                                              // Kept as a copy because the answer is given later,
                                                              // in the frame loop. Another event shown before then
                                                              // takes its place.
                                                              pendingEvent = e;
                                                          });
    // A game stopped by the day or frame limit never gets here, so its outcome stays "none" and
    // its score 0.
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
    // Called once a step's task has completed, so a failed step does not enter the journal. rfind
    // with position 0 tests for the prefix, and substr(7) cuts it off: "answer:ev:1" is kept as
    // "ev:1". answersChosen and answerDays grow together, so equal indexes belong to the same
    // answer.
    auto stepStored = [&]
    {
        const int32_t day = info->LastEconomicalInfo().days;
        if (pendingStep == "research" && !result.firstResearchDay)
            result.firstResearchDay = day;
        if (pendingStep.rfind("answer:", 0) == 0)
        {
            result.answersChosen.push_back(pendingStep.substr(7));
            result.answerDays.push_back(day);
        }
        if (options.onStep)
            options.onStep(day, pendingStep);
    };
    // A bound for the case that dates stop coming. A day takes about 12 frames of clock time and
    // 64 are granted, which leaves room for frames spent on pending steps: 1000 days give 1002 *
    // 64 = 64128 frames.
    const int frameLimit = (options.maxDays + 2) * 64;
    for (int frame = 0; frame < frameLimit && !over && result.gameDays < options.maxDays; ++frame)
    {
        platform::Engine::Frame(kFrameTime);
        // The listeners run inside Frame, so the game may have ended during the call and the state
        // has to be tested again before the player acts.
        if (over || !info->IsLoaded())
            break;
        // While a step is on its way nothing else is chosen, as a snapshot taken now would not yet
        // show its result.
        if (pending && pending->IsPending())
            continue;
        if (pending && pending->IsCompleted())
            stepStored();
        // Clearing the finished task keeps it from being entered in the journal a second time,
        // here or after the loop.
        pending.reset();
        // A finished day step is left in place: it no longer blocks, and the next day end replaces
        // it.
        if (dayStep && dayStep->IsPending())
            continue;
        // An event goes before the player's own actions. It is answered even when the player is
        // done for the day, and it is not noted in memory as an action.
        if (pendingEvent)
        {
            LookAheadGame game = Snapshot(rules, *info, *decisions);
            GameView view = game.View(memory);
            auto answer = expert ? ExpertAnswer(game, memory, *pendingEvent)
                                 : ChooseAnswer(options.strategy, *pendingEvent, view, PickBelow);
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
                if (options.trace)
                    traceLine += " " + pendingStep.substr(7);
            }
            pendingEvent.reset(); // unanswered: it stays due and another comes on the next date
            continue;
        }
        // dayDone is cleared by the date listener; until then the frames only let the clock run
        // on.
        if (dayDone || memory.actionsToday >= kActionsPerDay)
            continue;
        std::optional<PlayerAction> action;
        {
            LookAheadGame game = Snapshot(rules, *info, *decisions);
            if (expert)
                action = ExpertAction(game, memory);
            else
            {
                // Only the random strategy draws a number. A draw for the others would use up a
                // value of the shared seeded source and shift all that follow.
                float roll = options.strategy == AutoplayStrategy::Random ? platform::Random::Value() : 0.0f;
                action = NextAction(options.strategy, game.View(memory), roll, PickBelow);
            }
        }
        // One action per call; without an action the player waits for the next day.
        if (!action)
        {
            dayDone = true;
            continue;
        }
        // Noted as soon as it is chosen, even when the switch below then turns the action down.
        memory.Note(action->kind);
        if (options.trace)
        {
            // Indexed by the value of ActionKind, so the names must stay in the order of the enum
            // and a new kind needs an entry.
            static const char* const kNames[] = {"toggle", "research", "capacity", "recovery", "sell", "buy"};
            traceLine += std::string(" ") + kNames[static_cast<size_t>(action->kind)];
            if (action->kind == ActionKind::ToggleDecision)
                traceLine += decisions->items[action->decisionIndex].model._id.substr(3);
        }
        // Each case starts the real operation and leaves its task in `pending`. stepStored reads
        // pendingStep when that task completes, so the two have to be set together.
        switch (action->kind)
        {
        case ActionKind::ToggleDecision:
            // Leaving here without a task keeps `pending` empty, so nothing is entered in the
            // journal and the player is asked again on a later frame.
            if (!decisions->CanToogleDecision(action->decisionIndex))
                break; // a switch the panel would not offer
            // Read before the toggle: a decision that is off now is about to be switched on, and
            // only those belong in decisionsUsed.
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
    // The loop can end before it has looked at the last task again. A task already handled was
    // reset there, so this cannot enter a step twice.
    if (pending && pending->IsCompleted() && info->IsLoaded())
        stepStored();

    // Detached before the result is read and the scene is left, so that nothing signalled on the
    // way out changes the tallies or calls onDate.
    dayEnd.Reset();
    dateChanged.Reset();
    eventShown.Reset();
    ended.Reset();
    // When the player is no longer loaded, these figures keep their zeros, while the tallies
    // gathered by the listeners remain valid.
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
    // Replacing the store gives up the file. Done before the Reset, the game would be stored into
    // the memory store instead.
    if (!options.saveTo.empty())
        platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    return result;
}

std::string AutoplayResultJson(const AutoplayResult& r)
{
    // ordered_json keeps the order of insertion, so the order of these lines is the order of the
    // output; a plain json object would sort the keys.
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
    // These two fields appear only when the check was asked for, unlike firstResearchDay, which is
    // present in each result and null when no research step was stored.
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
    j["answerDays"] = r.answerDays;
    // nlohmann reads a list of pairs that start with a string as an object, so counts of 2, 1 and
    // 0 come out as {"GOOD":2,"BAD":1,"TROLL":0}.
    j["eventKinds"] = {{"GOOD", r.eventKinds[0]}, {"BAD", r.eventKinds[1]}, {"TROLL", r.eventKinds[2]}};
    return j.dump();
}

} // namespace tool
