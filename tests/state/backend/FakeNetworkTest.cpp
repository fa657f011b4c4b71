// The local backend: the asynchronous shape, loading and saving, new game and day stepping.
#include "state/play/GameSceneFixture.h"

#include "platform/Engine.h"
#include "sim/CountryExtensions.h"
#include "state/SaveFormat.h"

using namespace platform;
using namespace game;

namespace
{

// A storage component whose every save fails.
class FailingSaveLoad : public Component, public ISaveLoad
{
public:
    // Returning false instead of throwing takes the backend down its ordinary failed-save path,
    // which is what the failed-save test below checks through the two warnings.
    bool Save(std::string) override { return false; }
    std::string Load() override { return {}; }
};

class FakeNetworkTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Loading the scene here gives each test a running backend but no game yet, so a test has
        // to call NewGame before it reads a record.
        LoadGameScene();
    }
};

TEST_F(FakeNetworkTest, AnOperationReturnsPendingAndRunsItsBodyInALaterFrame)
{
    NewGame();
    // The amount is copied out as a plain float because the operation changes the same record
    // object in place. A reference would follow the change and make both comparisons below
    // meaningless.
    float money = Record().economicalInfoHistory.back().totalMoney;
    auto task = network->AddMoney(5.0f);
    EXPECT_TRUE(task.IsPending());
    EXPECT_EQ(Record().economicalInfoHistory.back().totalMoney, money) << "nothing changes before the delay";
    Step(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().get(), network->lastLoaded.get()) << "the result is the same record, changed";
    EXPECT_EQ(Record().economicalInfoHistory.back().totalMoney, money + 5.0f);
}

TEST_F(FakeNetworkTest, OperationsStartedInOneFrameRunInStartOrder)
{
    NewGame();
    std::vector<std::string> order;
    // Each callback only appends a name, so the vector shows the order in which the results
    // arrived. All three operations are started before any frame is stepped.
    network->AddAdm(1.0f).Then([&](const PlayerInfoTask&) { order.push_back("adm"); });
    network->GoNextDay(DecisionEffect{}, 0.0f).Then([&](const PlayerInfoTask&) { order.push_back("day"); });
    network->AddMoney(1.0f).Then([&](const PlayerInfoTask&) { order.push_back("money"); });
    Step(2);
    EXPECT_EQ(order, (std::vector<std::string>{"adm", "day", "money"}));
    // The adm added before the step is carried into the new day's record.
    EXPECT_EQ(Record().admInfoHistory.back().admValue, 1.0f + 40.0f);
}

TEST_F(FakeNetworkTest, AnErrorFailsTheResultAndKeepsTheChangesMadeBeforeIt)
{
    NewGame();
    Step(2); // the game over check of the new record runs before the record is broken
    auto& histories = network->lastLoaded->countryHistories;
    // The player's own country history is removed so that the case increment in the answer has
    // nothing to apply to. The erase goes through a reference into the live record, so the backend
    // sees it at once.
    std::erase_if(histories, [](const CountryHistory& h) { return h._id == "AAA"; });
    GE_Record answer;
    answer.geId = "ge01";
    answer.date = Record().date;
    answer.selectedDecision.cost = GE_DecisionCostType::MONEY;
    answer.selectedDecision.costAmount = 300.0f;
    answer.selectedDecision.effect = GE_DecisionEffectType::CASE_INCREMENT;
    answer.selectedDecision.effectCount = 500.0f;
    auto task = system->AddEventRecord(answer);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_TRUE(events.empty()) << "a failed result raises nothing";
    EXPECT_EQ(network->lastLoaded->gameEventHistory.size(), 1u) << "the record is stored";
    // The new game starts with 0 money, and 0 - 300 = -300 shows that the cost was taken before
    // the effect failed. Nothing is rolled back on this path, unlike a failed day step.
    EXPECT_EQ(network->lastLoaded->economicalInfoHistory.back().totalMoney, -300.0f) << "and the cost paid";
}

TEST_F(FakeNetworkTest, NewGameReplaysEveryCountryToThePlayersStartDate)
{
    NewGame("AAA");
    const auto& p = Record();
    EXPECT_EQ(p.selectedCountryId, "AAA");
    EXPECT_EQ(p.version, "0.02");
    ASSERT_TRUE(p.date);
    EXPECT_EQ(p.date->ToString(), "01-01-2020");
    ASSERT_EQ(p.countryHistories.size(), 3u);
    for (const auto& h : p.countryHistories)
        ASSERT_EQ(h.olderCaseInfos.size(), 1u) << h._id;
    const auto& mine = History("AAA").olderCaseInfos[0];
    // Day numbers count from each country's own start. On the player's start date AAA is at day 0,
    // BBB, which began ten days earlier, is at 10, and CCC, which begins five days later, is at
    // -5.
    EXPECT_EQ(mine.day, 0);
    EXPECT_EQ(mine.totalCaseCount, 1.0f);
    EXPECT_EQ(History("BBB").olderCaseInfos[0].day, 10) << "started ten days earlier: replayed";
    EXPECT_GT(History("BBB").olderCaseInfos[0].totalCaseCount, 1.0f);
    const auto& later = History("CCC").olderCaseInfos[0];
    EXPECT_EQ(later.day, -5);
    EXPECT_EQ(later.totalCaseCount, 0.0f);
    EXPECT_EQ(later.activeCaseCount, 0.0f);
    ASSERT_EQ(p.economicalInfoHistory.size(), 1u);
    EXPECT_EQ(p.economicalInfoHistory[0].income, 700.0f);
    EXPECT_EQ(p.economicalInfoHistory[0].expence, 175.0f);
    // Income and expense are already filled in on the first record but not yet applied to the
    // total. The first day step adds 700 - 175 = 525.
    EXPECT_EQ(p.economicalInfoHistory[0].totalMoney, 0.0f);
    ASSERT_EQ(p.admInfoHistory.size(), 1u);
    EXPECT_EQ(p.admInfoHistory[0].admIncrementValue, 40.0f);
    EXPECT_EQ(p.admInfoHistory[0].decisionStates.size(), 5u);
    EXPECT_TRUE(p.gameEventHistory.empty());
    EXPECT_EQ(Prefs().GetString("USERDATA"), "") << "a new game is not saved yet";

    StepDays(6);
    // CCC starts at day -5 and gains one record per step, so index i holds day i - 5. Six steps
    // give seven records, with the start day at index 5 and day 1 at index 6.
    const auto& c = History("CCC").olderCaseInfos;
    ASSERT_EQ(c.size(), 7u);
    EXPECT_EQ(c[5].day, 0);
    EXPECT_EQ(c[5].totalCaseCount, 1.0f) << "the later country's start record on its start day";
    EXPECT_EQ(c[6].day, 1);
}

TEST_F(FakeNetworkTest, NewGameTakesTheStoredDifficulty)
{
    // The second argument is the stored difficulty, and 3 must come back as INSANE in the record.
    NewGame("BBB", 3);
    EXPECT_EQ(Record().difficulty, GameDifficulty::INSANE);
    EXPECT_EQ(Record().selectedCountryId, "BBB");
    EXPECT_EQ(History("BBB").olderCaseInfos[0].day, 0);
    // With BBB as the player the offset seen in a game for AAA turns round: BBB starts at day 0,
    // and AAA, whose start lies ten days later, stands at -10.
    EXPECT_EQ(History("AAA").olderCaseInfos[0].day, -10);
}

TEST_F(FakeNetworkTest, NewGameFailsForAnUnknownCountryOrMissingSettingsAndKeepsTheOldRecord)
{
    NewGame("AAA");
    // This keeps a second handle to the current record, so the last check compares identity:
    // neither failed call may swap in another record, not even one with equal content.
    auto before = network->lastLoaded;
    auto unknown = network->CreateNewPlayer("ZZZ");
    ASSERT_TRUE(Await(unknown));
    EXPECT_TRUE(unknown.IsFailed());
    // The settings are removed only after the unknown country was tried. The next call uses a
    // valid country, so its failure can come only from the missing settings.
    economy->countrySettings.reset();
    auto noSettings = network->CreateNewPlayer("AAA");
    ASSERT_TRUE(Await(noSettings));
    EXPECT_TRUE(noSettings.IsFailed());
    EXPECT_EQ(network->lastLoaded, before);
}

TEST_F(FakeNetworkTest, ADayStepAddsOneRecordEverywhereWithOneSharedDate)
{
    NewGame();
    StepDays(1);
    const auto& p = Record();
    for (const auto& h : p.countryHistories)
        EXPECT_EQ(h.olderCaseInfos.size(), 2u) << h._id;
    ASSERT_EQ(p.admInfoHistory.size(), 2u);
    ASSERT_EQ(p.economicalInfoHistory.size(), 2u);
    // The finance and adm records must carry the same date as the game itself, so one step cannot
    // leave the histories a day apart.
    EXPECT_EQ(p.admInfoHistory[1].date, p.economicalInfoHistory[1].date);
    EXPECT_EQ(p.admInfoHistory[1].date, p.date);
    EXPECT_EQ(p.date->ToString(), "02-01-2020");
    EXPECT_EQ(p.admInfoHistory[1].days, 1);
    EXPECT_EQ(p.economicalInfoHistory[1].days, 1);
    EXPECT_EQ(p.admInfoHistory[1].admValue, 40.0f);
    EXPECT_EQ(p.economicalInfoHistory[1].totalMoney, 525.0f);
    EXPECT_EQ(History("AAA").olderCaseInfos[1].day, 1);
    EXPECT_EQ(History("BBB").olderCaseInfos[1].day, 11);
}

TEST_F(FakeNetworkTest, TheDayBalanceFollowsTheDecisionsEconomicalEffect)
{
    struct Case
    {
        bool lockdown; // dec04: economicalEffect -1, no money cost
        // The total after one day is 100 added money plus income minus expense. Without the
        // lockdown that is 100 + 700 - 175 = 625. An effect of -1 takes the whole income away,
        // which leaves 100 - 175 = -75.
        float expected;
    } cases[] = {{false, 625.0f}, {true, -75.0f}};
    for (const auto& c : cases)
    {
        // The scene is loaded again for each case so that the decision switched on in one case
        // cannot reach the next.
        LoadGameScene();
        NewGame();
        if (c.lockdown)
            Do(system->ToogleDecision(Decision("dec04"))); // the backend checks no adm
        Do(system->AddMoney(100.0f));
        StepDays(1);
        EXPECT_EQ(Record().economicalInfoHistory.back().totalMoney, c.expected) << c.lockdown;
        // The crash flag is compared with the sign of the expected total, so the same line checks
        // that 625 does not count as a crash and -75 does.
        EXPECT_EQ(system->IsEconomicalSystemCrashed(), c.expected < 0.0f);
    }
}

TEST_F(FakeNetworkTest, GoingBackStopsAtTheStartAndReportsNone)
{
    NewGame();
    StepDays(2);
    events.clear();
    // Only two days were played, so asking for three goes past the start. The histories are cut
    // down to their first record and the façade is told that there is no game.
    Do(system->GoPreviousDay(3));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:0", "previous:3"}));
    EXPECT_FALSE(system->IsLoaded());
    ASSERT_TRUE(network->lastLoaded) << "the backend still holds the game";
    const auto& p = *network->lastLoaded;
    EXPECT_EQ(p.date->ToString(), "01-01-2020");
    EXPECT_EQ(p.admInfoHistory.size(), 1u);
    EXPECT_EQ(p.economicalInfoHistory.size(), 1u);
    for (const auto& h : p.countryHistories)
        EXPECT_EQ(h.olderCaseInfos.size(), 1u) << h._id;
}

TEST_F(FakeNetworkTest, GoingBackUndoesTheDaysRecordsAndItsAnswers)
{
    NewGame();
    StepDays(3);
    // The snapshot is text because the live record keeps changing. Comparing the whole JSON later
    // also catches leftovers in parts of the record that this test does not name.
    std::string dayThree = ToJson(Record());
    StepDays(1);
    GE_Record answer;
    answer.geId = "ge07";
    // The answer carries the date of the fourth day, the day that is stepped back over, so it has
    // to disappear together with that day's other records.
    answer.date = Record().date;
    answer.selectedDecision.effect = GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE;
    answer.selectedDecision.effectPercentage = -0.1f;
    answer.selectedDecision.isEffectBuff = true;
    answer.selectedDecision.buffDayCount = 4;
    Do(system->AddEventRecord(answer));
    Do(decisions->ToogleDecision(0));
    Do(system->GoPreviousDay(1));
    EXPECT_EQ(ToJson(Record()), dayThree);
    // The decision was toggled on the day that is undone. The rules object holds its own flag, so
    // it has to be brought back in line with the restored record.
    EXPECT_FALSE(decisions->items[0].isOn) << "the decision rules follow the stored states";
}

TEST_F(FakeNetworkTest, ACountryWithoutHistoryGetsOneStartingWithItsReplayedRecord)
{
    NewGame();
    std::erase_if(network->lastLoaded->countryHistories,
                  [](const CountryHistory& h) { return h._id == "BBB"; });
    // The capture starts after the new game is made, so the warning found below belongs to the day
    // step.
    LogCapture log;
    StepDays(1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "BBB"));
    const auto& h = History("BBB");
    ASSERT_EQ(h.olderCaseInfos.size(), 1u);
    // BBB stood at day 10 when the game began, so one step puts it at day 11. The rebuilt history
    // therefore starts at the current game day and not at the country's own day 0.
    EXPECT_EQ(h.olderCaseInfos[0].day, 11);
    EXPECT_EQ(h.olderCaseInfos[0].date, Record().date);
    EXPECT_EQ(Record().countryHistories.back()._id, "BBB");
}

TEST_F(FakeNetworkTest, ADataErrorInADayStepLeavesTheRecordUnchanged)
{
    NewGame();
    // One good step comes first, so the step that fails later starts from a record that already
    // has some history.
    StepDays(1);
    std::string before = ToJson(Record());
    for (auto& c : table->countries)
        if (c._id == "BBB")
            c.pandemiInfo.phaseDayCount.clear();
    auto task = system->GoNextDay();
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_EQ(ToJson(*network->lastLoaded), before) << "nothing half-stepped";
}

TEST_F(FakeNetworkTest, SetCountryCaseInfoReplacesTheLatestRecordOrFails)
{
    NewGame();
    StepDays(2);
    events.clear();
    // This is a copy, so editing it leaves the stored history alone until SetCountryCaseInfo is
    // called.
    CountryCaseInfo changed = History("AAA").olderCaseInfos.back();
    changed.criticalCaseCount = 12345.0f;
    Do(system->SetCountryCaseInfo(changed));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1", "date:03-01-2020"}));
    // The start record and two steps make three records. The count staying at three shows that the
    // last one was replaced and nothing was appended.
    EXPECT_EQ(History("AAA").olderCaseInfos.size(), 3u);
    EXPECT_EQ(History("AAA").olderCaseInfos.back(), changed);

    std::string before = ToJson(Record());
    changed._id = "ZZZ";
    auto task = network->SetCountryCaseInfo(changed);
    ASSERT_TRUE(Await(task));
    EXPECT_TRUE(task.IsFailed());
    EXPECT_EQ(ToJson(*network->lastLoaded), before);
}

TEST_F(FakeNetworkTest, TheRecordIsSavedAtPauseQuitAndDeactivationOnly)
{
    NewGame();
    StepDays(1);
    EXPECT_EQ(Prefs().GetString("USERDATA"), "");
    Engine::ApplicationPause(false);
    EXPECT_EQ(Prefs().GetString("USERDATA"), "") << "resuming does nothing";
    // No frame is stepped between the pause and the check, so the save has to be finished when the
    // call returns. The same holds for the quit and the deactivation below.
    Engine::ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString("USERDATA"), ToJson(Record()));
    StepDays(1);
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString("USERDATA"), ToJson(Record()));
    StepDays(1);
    // The expected text is taken before the backend is disabled, so the comparison does not depend
    // on what can still be read afterwards.
    std::string last = ToJson(Record());
    network->SetEnabled(false);
    EXPECT_EQ(Prefs().GetString("USERDATA"), last);
}

TEST_F(FakeNetworkTest, AFailedSaveLogsBothWarningsAndKeepsTheRecord)
{
    NewGame();
    auto* failing = network->gameObject()->AddComponent<FailingSaveLoad>();
    // The backend saves through this pointer, so replacing it sends the next save to the failing
    // component while everything else in the scene stays as it was.
    network->saveLoad = failing;
    auto record = network->lastLoaded;
    LogCapture log;
    Engine::ApplicationPause(true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "error while saving playerinfo, saveResult is false"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "FakeNetwork Saving failed playerInfo"));
    EXPECT_EQ(network->lastLoaded, record);
    EXPECT_FALSE(network->Save(nullptr));
    EXPECT_EQ(network->lastLoaded, record) << "a failed save of none keeps the record";
}

TEST_F(FakeNetworkTest, ClearThenQuitErasesTheStoreButClearThenGoTodayReloadsIt)
{
    NewGame();
    Engine::ApplicationPause(true);
    std::string saved = Prefs().GetString("USERDATA");
    ASSERT_FALSE(saved.empty());

    // Clearing drops the record in memory but leaves the stored text until the next save. That is
    // why GoToday can bring the game back here, while the quit after the second clear empties the
    // store.
    Do(system->ClearPlayer());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:0"}));
    EXPECT_FALSE(network->lastLoaded);
    Do(system->GoToday());
    ASSERT_TRUE(system->IsLoaded()) << "nothing was stored since, so the game comes back";
    EXPECT_EQ(ToJson(Record()), saved);

    Do(system->ClearPlayer());
    Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString("USERDATA"), "");
}

TEST_F(FakeNetworkTest, GoTodayDiscardsUnsavedSteps)
{
    NewGame();
    StepDays(2);
    Engine::ApplicationPause(true);
    std::string saved = Prefs().GetString("USERDATA");
    StepDays(3);
    Do(system->AddMoney(1000.0f));
    events.clear();
    Do(system->GoToday());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1"})) << "no date event after GoToday";
    // The pause saved the game after two steps from 01-01-2020, so the reload lands on 03-01-2020
    // and drops the three later days and the added money.
    EXPECT_EQ(Record().date->ToString(), "03-01-2020");
    EXPECT_EQ(ToJson(Record()), saved);
}

TEST_F(FakeNetworkTest, NothingStoredLoadsAsNoGameAndKeepsTheRecordInMemory)
{
    NewGame();
    auto record = network->lastLoaded;
    for (const char* stored : {"", "null", "{}", "{\"selectedCountryId\":\"\"}"})
    {
        Prefs().SetString("USERDATA", stored);
        auto task = network->GoToday();
        ASSERT_TRUE(Await(task));
        // Having no game to load is a normal outcome: the task completes with an empty result, so
        // callers must test the result as well as the failure state.
        ASSERT_TRUE(task.IsCompleted()) << stored << ": " << task.Error();
        EXPECT_FALSE(task.Result()) << stored;
        EXPECT_EQ(network->lastLoaded, record) << stored;
        EXPECT_EQ(Prefs().GetString("USERDATA"), stored);
    }
}

} // namespace

namespace
{

class FakeNetworkLifetimeTest : public testing_support::GameSceneFixture
{
};

TEST_F(FakeNetworkLifetimeTest, AResultNeverArrivesWithoutFramesAndFailsWhenTheBackendGoes)
{
    LoadGameScene();
    NewGame();
    auto pending = network->AddMoney(1.0f);
    // A limit of zero frames gives the operation no chance to run, so the wait has to report
    // false.
    EXPECT_FALSE(StepUntil([&] { return pending.IsDone(); }, 0))
        << "the harness sees a pending task as pending";
    DestroyImmediate(network->gameObject());
    // These are the frames in which the queued operation would have run. Stepping them after the
    // backend is gone shows that its body is no longer called.
    Step(2);
    EXPECT_TRUE(pending.IsFailed())
        << "an operation of a destroyed backend fails instead of touching freed memory";
    EXPECT_FALSE(Prefs().GetString("USERDATA").empty()) << "deactivating the backend saved the game";
}

} // namespace

namespace
{

class FakeNetworkWithoutFacadeRecordTest : public testing_support::GameSceneFixture
{
};

// After a step back at the start the façade holds no record while the backend keeps the game:
// the backend still knows the player's country from its own record.
TEST_F(FakeNetworkWithoutFacadeRecordTest, ThePlayersCountryKeepsItsModelWhenTheFacadeHasNoRecord)
{
    LoadGameScene();
    NewGame();
    Do(system->GoPreviousDay(1));
    ASSERT_FALSE(system->IsLoaded());
    Do(system->GoPreviousDay(1));
    EXPECT_FALSE(system->IsLoaded()) << "still at the start, and no error";
    // This points into the loaded country table and stays valid only as long as that vector is not
    // changed.
    const Country* aaa = nullptr;
    for (const auto& c : table->countries)
        if (c._id == "AAA")
            aaa = &c;
    ASSERT_NE(aaa, nullptr);
    // The history is copied before the step because GoNextDay appends to it, and the expected
    // value has to be computed from the records as they were.
    std::vector<CountryCaseInfo> before;
    for (const auto& h : network->lastLoaded->countryHistories)
        if (h._id == "AAA")
            before = h.olderCaseInfos;
    // The expected record comes from the model for the player's own country. If the backend took
    // AAA for a foreign country once the façade was empty, the comparison at the end would show
    // it.
    auto expected = CountryExtensions::CalculateMyNextDayCase(*aaa, before, table->pandemiSettings,
                                                              GameDifficulty::EASY, 0.0f, 0);
    ASSERT_TRUE(expected);
    Do(system->GoNextDay());
    ASSERT_TRUE(system->IsLoaded());
    EXPECT_EQ(History("AAA").olderCaseInfos.back(), *expected);
}

} // namespace
