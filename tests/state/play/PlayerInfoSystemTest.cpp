// The player info system: events in order, queries, combined effects, the crash and win tests and
// the start of the game scene.
#include "state/play/GameSceneFixture.h"

#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/SaveFormat.h"

using namespace platform;
using namespace game;

namespace
{

// Most tests here compare the whole `events` vector, so an extra, missing or reordered event fails
// them alike. Clear it, or go through `NewGame`, before the step under test.
class PlayerInfoSystemTest : public testing_support::GameSceneFixture
{
protected:
    // Builds an event record whose chosen decision is a buff starting on `date`. Percentages are
    // fractions, so -0.1f means ten percent less. The id is the same on each call, so two buffs
    // made here differ only in their values and still have to count separately.
    static GE_Record Buff(GE_DecisionEffectType effect, float percentage, int32_t days, const KDateTime& date)
    {
        GE_Record r;
        r.geId = "buff";
        r.date = date;
        r.selectedDecision.effect = effect;
        r.selectedDecision.effectPercentage = percentage;
        r.selectedDecision.isEffectBuff = true;
        r.selectedDecision.buffDayCount = days;
        return r;
    }
};

TEST_F(PlayerInfoSystemTest, TheSceneStartAsksForTheStoredGameOnceTheRosterIsIn)
{
    LoadGameScene();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:0"})) << "nothing stored: no game";
    EXPECT_FALSE(system->IsLoaded());
    EXPECT_EQ(table->ActiveCountry(), nullptr) << "no player country before a record exists";
}

TEST_F(PlayerInfoSystemTest, CreatingAGameRaisesItsEventsInOrderAndStoresTheVersionKey)
{
    LoadGameScene();
    // Drops the "loaded:0" that the scene start raised, so the comparison below holds the
    // creation's events alone.
    events.clear();
    Do(system->CreateNewPlayerInfo("AAA"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "created", "date:01-01-2020"}));
    EXPECT_EQ(Prefs().GetString("LastPlayerInfoVersion"), "0.02");
    ASSERT_NE(table->ActiveCountry(), nullptr);
    EXPECT_EQ(table->ActiveCountry()->_id, "AAA");
    ASSERT_NE(system->SelectedCountry(), nullptr);
    EXPECT_EQ(system->SelectedCountry()->_id, "AAA");
    // A new game starts its country with a single case.
    EXPECT_EQ(system->SelectedCountryLastCaseInfo().totalCaseCount, 1.0f);
}

TEST_F(PlayerInfoSystemTest, CreatingAGameBeforeTheRosterIsInReportsNoRecord)
{
    // Has to happen before the scene loads, because the table takes its names from here.
    countryNames.clear();
    platform::SceneManager::LoadSceneNow("GameScene");
    Listen();
    Step(30);
    EXPECT_FALSE(table->IsCountriesLoaded());
    EXPECT_TRUE(events.empty()) << "an empty roster never raises OnCountriesLoaded, so no GoToday";
    // The settings load independently of the roster. Waiting for them leaves the empty roster as
    // the one reason the creation can fail.
    ASSERT_TRUE(StepUntil([&] { return economy->countrySettings.has_value(); }, 100));
    LogCapture log;
    Do(system->CreateNewPlayerInfo("AAA"));
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "FakeNetwork CreateNewPlayer error: WorldStatPanelController.countries not ready"));
    // "created" is raised even without a record, after a load event that carries 0. No date event
    // follows, and the version key stays unset.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:0", "created"}));
    EXPECT_EQ(Prefs().GetString("LastPlayerInfoVersion"), "");
}

TEST_F(PlayerInfoSystemTest, GoingBackOnTheStartDayLeavesNoRecordAndNoDateEvent)
{
    LoadGameScene();
    // `NewGame` leaves `events` empty: the list compared below contains just what the step back
    // raised.
    NewGame();
    Do(system->GoPreviousDay(1));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:0", "previous:1"}));
    EXPECT_FALSE(system->IsLoaded());
    // The step back yields no current record, yet the backend still holds the one of the start
    // day, unchanged.
    ASSERT_TRUE(network->lastLoaded);
    EXPECT_EQ(network->lastLoaded->date->ToString(), "01-01-2020");
}

TEST_F(PlayerInfoSystemTest, StepsRaiseTheRecordThenTheDate)
{
    LoadGameScene();
    NewGame();
    // Each step raises its own pair, the record first, so a date listener can already read the new
    // record.
    StepDays(2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"loaded:1", "date:02-01-2020", "loaded:1", "date:03-01-2020"}));
    events.clear();
    Do(system->GoPreviousDay(1));
    // A step back puts "previous" between the record and the date.
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "previous:1", "date:02-01-2020"}));
}

TEST_F(PlayerInfoSystemTest, AFailedOperationReplacesNothingAndRaisesNothing)
{
    LoadGameScene();
    NewGame();
    // Kept as a pointer: the check at the end is that the very same record object is still
    // current, not merely an equal one.
    const PlayerInfo* before = system->CurrentPlayerInfo();
    AdmDecision unknown;
    unknown._id = "nope";
    // Awaited by hand because failure is the expected result. The id matches none of the country's
    // decisions.
    auto task = system->ToogleDecision(unknown);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(system->CurrentPlayerInfo(), before);
}

TEST_F(PlayerInfoSystemTest, OperationsLogTheirWarningLines)
{
    LoadGameScene();
    // Capturing starts before `NewGame`, since the first expected line is logged by the creation
    // itself.
    LogCapture log;
    NewGame();
    Do(system->AddAdm(12.5f));
    Do(system->AddMoney(-3.0f));
    // The signs give the direction: 150 adm are paid and 1000 money received. The log line prints
    // both values with their signs and without trailing zeros.
    Do(system->Exchange(-150.0f, 1000.0f));
    Do(system->ToogleDecision(Decision("dec01")));
    StepDays(1);
    for (const char* line :
         {"player info on CreateNewPlayerInfo with countryId AAA", "player info on AddAdm with admValue 12.5",
          "player info on AddMoney with moneyValue -3",
          "player info on Exchange with admValue -150 and moneyValue 1000",
          "player info on ToggleDecision with decision Decision_Curfew", "player info on GoNextDay"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
}

TEST_F(PlayerInfoSystemTest, ABuffRunsUntilTheDayBeforeItsEndDate)
{
    LoadGameScene();
    NewGame();
    KDateTime today = system->Date();
    // With zero days the end date equals the start date, and the end date is excluded. The record
    // still goes into the history.
    Do(system->AddEventRecord(Buff(GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f, 0, today)));
    EXPECT_TRUE(system->GetContinuedGameEventBuff().empty()) << "a zero-day buff never runs";
    // Two days from 01-01 make 03-01 the end date, so the buff runs on 01-01 and 02-01. The counts
    // below stay at one because the zero-day record is filtered out.
    Do(system->AddEventRecord(Buff(GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f, 2, today)));
    EXPECT_EQ(system->GetContinuedGameEventBuff().size(), 1u);
    EXPECT_EQ(system->CalculateEventBuffEffect().pmEffect, -0.1f);
    StepDays(1);
    EXPECT_EQ(system->GetContinuedGameEventBuff().size(), 1u);
    StepDays(1);
    EXPECT_TRUE(system->GetContinuedGameEventBuff().empty()) << "not on its end date";
    // This query and `LastEventDate` read the history, so they still answer after the buff has run
    // out.
    EXPECT_TRUE(system->IsGameEventShowBefore("buff"));
    EXPECT_FALSE(system->IsGameEventShowBefore("other"));
    ASSERT_TRUE(system->LastEventDate());
    EXPECT_EQ(*system->LastEventDate(), today);
}

TEST_F(PlayerInfoSystemTest, ARunningCaseBuffEntersTheDayStepTwice)
{
    LoadGameScene();
    NewGame();
    StepDays(2);
    Do(system->AddEventRecord(
        Buff(GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE, -0.1f, 5, system->Date())));
    EXPECT_EQ(system->CalculateOveralEfect().pmEffect, -0.1f) << "the displays see the buff once";
    // A copy, taken before the step, because the step appends the new day to this history and the
    // expected value must be computed from the days before it.
    std::vector<CountryCaseInfo> before = History("AAA").olderCaseInfos;
    const Country& aaa = *system->SelectedCountry();
    // The expected day is computed directly by the simulation with -0.2f, twice the buff's -0.1f.
    // The comparison below is exact, so changing how often the buff is applied, or the order of
    // the float operations, can break it.
    auto expected = CountryExtensions::CalculateMyNextDayCase(aaa, before, table->pandemiSettings,
                                                              GameDifficulty::EASY, -0.2f, 0);
    ASSERT_TRUE(expected);
    StepDays(1);
    EXPECT_EQ(History("AAA").olderCaseInfos.back(), *expected);
}

TEST_F(PlayerInfoSystemTest, CapacityBuffsAndDecisionsSumToTheCapacityEffect)
{
    LoadGameScene();
    NewGame();
    KDateTime today = system->Date();
    Do(system->AddEventRecord(Buff(GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE, 0.2f, 5, today)));
    Do(system->AddEventRecord(Buff(GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE, 0.1f, 5, today)));
    // A new game has no adm and dec03 costs 30, yet the system switches it on. The affordability
    // check sits in the decision rules, not here.
    Do(system->ToogleDecision(Decision("dec03"))); // healthCapacityEffect 0.25
    // 0.2 + 0.1 + 0.25. The sum is not exact in floats, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(system->CalculateOveralEfect().healthCapacityEffect, 0.55f);
    // A buff feeds just the field its effect type names; the others stay at 0.
    EXPECT_EQ(system->CalculateEventBuffEffect().economicalEffect, 0.0f);

    // The limit is 1550, which equals 1000 × 1.55 with the effect summed above. Reaching it is no
    // crash, exceeding it is.
    struct Case
    {
        float critical;
        bool crashed;
    } cases[] = {{1549.0f, false}, {1550.0f, false}, {1551.0f, true}};
    for (const auto& c : cases)
    {
        // Starts from a copy of the last record so that the critical count is the one field that
        // changes.
        CountryCaseInfo record = system->SelectedCountryLastCaseInfo();
        record.criticalCaseCount = c.critical;
        Do(system->SetCountryCaseInfo(record));
        EXPECT_EQ(system->IsHealthSystemCrashed(), c.crashed) << c.critical;
        // Money is not negative and no research is done, so the game-over answer follows the
        // health crash alone.
        EXPECT_EQ(system->IsGameOver(), c.crashed) << c.critical;
    }
}

TEST_F(PlayerInfoSystemTest, TheGameEndsOnDebtOnACrashOrOnCompletedResearch)
{
    LoadGameScene();
    NewGame();
    EXPECT_FALSE(system->IsGameOver());
    Do(system->AddMoney(-1.0f));
    // One level at no cost: a single research step reaches 1/1 and completes it, while the balance
    // stays at -1. Both end conditions then hold at once.
    CountrySettings complete;
    complete.vaccineResearchCostPerLevel = 0.0f;
    complete.vaccineResearchLevelCount = 1;
    Do(system->VaccineResearch(complete));
    EXPECT_TRUE(system->IsEconomicalSystemCrashed());
    EXPECT_TRUE(system->IsVaccineResearchCompleted());
    EXPECT_TRUE(system->IsGameOver());
    // Lifts the debt to show that completed research alone keeps the game over.
    Do(system->AddMoney(1.0f));
    EXPECT_FALSE(system->IsEconomicalSystemCrashed()) << "exactly 0 is no crash";
    EXPECT_TRUE(system->IsGameOver()) << "research complete";
}

TEST_F(PlayerInfoSystemTest, TheThinRuleFormsAskTheSystem)
{
    LoadGameScene();
    EXPECT_FALSE(CountryExtensions::IsActiveCountry(table->countries[0])) << "no record";
    NewGame("BBB");
    for (const auto& c : table->countries)
        EXPECT_EQ(CountryExtensions::IsActiveCountry(c), c._id == "BBB");
    // The two functions below receive only the economy record, so the decision's effect has to
    // come from the running system.
    Do(system->ToogleDecision(Decision("dec01"))); // economicalEffect -0.1
    EconomicalInfo e = system->LastEconomicalInfo();
    // 700 × (1 - 0.1) = 630 is the true income; taking off the 175 of expenses leaves a balance of
    // 455.
    EXPECT_EQ(CountryExtensions::GetTrueIncome(e), 0.9f * 700.0f);
    EXPECT_EQ(CountryExtensions::GetBalance(e), 0.9f * 700.0f - 175.0f);
}

TEST_F(PlayerInfoSystemTest, QueriesCopyTheRecordsTheyReturn)
{
    LoadGameScene();
    NewGame();
    auto clone = system->GameEventHistoryClone();
    // Growing the returned list must not reach the stored record, which the next line reads.
    clone.push_back(GE_Record{});
    EXPECT_TRUE(Record().gameEventHistory.empty());
    // An unknown id gives an empty history rather than an error, so callers can recognise it by
    // its empty `_id`.
    CountryHistory none = system->GetCountryHistoryWithId("ZZZ");
    EXPECT_TRUE(none._id.empty());
    EXPECT_TRUE(none.olderCaseInfos.empty());
    EXPECT_EQ(system->GetCountryHistoryWithId("CCC").olderCaseInfos.size(), 1u);
    EXPECT_EQ(system->Difficulty(), GameDifficulty::EASY);
    EXPECT_EQ(system->SelectedCountryId(), "AAA");
    EXPECT_FALSE(system->LastEventDate());
}

} // namespace

namespace
{

class PlayerInfoSystemBackendTest : public testing_support::GameSceneFixture
{
};

TEST_F(PlayerInfoSystemBackendTest, TheBackendIsFoundWhenAddedLaterAndForgottenWhenDestroyed)
{
    LoadGameScene();
    auto* object = SceneManager::ActiveScene()->CreateObject("LateBackend");
    // The scene already has a backend, but this second system sits on an object of its own and
    // does not pick that one up.
    auto* late = object->AddComponent<PlayerInfoSystem>();
    EXPECT_EQ(late->Backend(), nullptr);
    auto* backend = object->AddComponent<FakeNetwork>();
    EXPECT_EQ(late->Backend(), backend) << "looked up again while missing";
    Destroy(backend);
    // Lets the destruction take effect before the backend is asked for again.
    Step(1);
    EXPECT_EQ(late->Backend(), nullptr) << "a destroyed backend is not called";
    // Without a backend the operation hands back a failed task instead of calling through a stale
    // pointer.
    auto task = late->GoToday();
    EXPECT_TRUE(task.IsFailed());
}

} // namespace
