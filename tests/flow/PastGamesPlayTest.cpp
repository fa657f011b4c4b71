// The records of past games: the stored list and its save rule, the best score per difficulty, and
// the recorder in a headless game scene writing each finished game once.
#include "state/play/GameSceneFixture.h"

#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "flow/PastGamesRecorder.h"
#include "platform/Numeric.h"
#include "platform/core/NumberFormat.h"
#include "screens/menu/PastGamesPanel.h"
#include "state/PastGames.h"

#include <algorithm>

using namespace platform;
using namespace game;

namespace
{

// Checks how finished games are stored and shown again, first on the book alone and then through a
// played game. The book keeps its list as text under one preference key, so the tests write with
// one book, or with the recorder in the scene, and read back with a fresh one. In the scene an end
// is only announced at first; the record is written when the player's choice to return to the main
// menu is raised. A list that cannot be read blocks writing until it is cleared.
PastGameRecord Game(const std::string& country, int32_t difficulty, int32_t outcome, float score,
                    int32_t days = 100)
{
    // peakLoadWithEffects is not set here, yet a record made this way reads back with it true.
    // Outcome 2 stands for a win and 0 for a health crash, as the play tests below show.
    PastGameRecord g;
    g.country = country;
    g.difficulty = difficulty;
    g.outcome = outcome;
    g.score = score;
    g.days = days;
    g.peakLoad = 0.5f;
    g.deaths = 12.0f;
    g.endDate = "01-05-2020";
    return g;
}

class PastGamesBookTest : public testing_support::HeadlessFixture
{
};

TEST_F(PastGamesBookTest, KeepsTheGamesAndTheBestScoreOfEachDifficulty)
{
    PastGamesBook book;
    book.Load();
    EXPECT_TRUE(book.Games().empty());
    EXPECT_FALSE(book.BestScore(0));
    EXPECT_TRUE(book.IsNewBest(0, 10.0f)) << "the first win of a difficulty is a best";
    ASSERT_TRUE(book.Add(Game("TUR", 0, 2, 4000.0f)));
    ASSERT_TRUE(book.Add(Game("DEU", 0, 0, 0.0f)));
    ASSERT_TRUE(book.Add(Game("FRA", 0, 2, 6500.5f)));
    ASSERT_TRUE(book.Add(Game("ESP", 2, 2, 900.0f)));
    // Add answers true for an identical record but stores nothing, so five calls leave four games.
    ASSERT_TRUE(book.Add(Game("ESP", 2, 2, 900.0f))) << "the same record again is taken as recorded";

    PastGamesBook reread;
    reread.Load();
    ASSERT_EQ(reread.Games().size(), 4u);
    // Games keep the order in which they were added, losses included, so FRA is third after TUR
    // and DEU. The scores used here are exact in binary, which lets them be compared with plain
    // equality after the trip through text.
    EXPECT_EQ(reread.Games()[2], Game("FRA", 0, 2, 6500.5f));
    EXPECT_EQ(reread.BestScore(0), 6500.5f);
    EXPECT_EQ(reread.BestScore(2), 900.0f);
    EXPECT_FALSE(reread.BestScore(1)) << "a loss has no score";
    EXPECT_FALSE(reread.IsNewBest(0, 6500.5f)) << "equal is no new best";
    EXPECT_TRUE(reread.IsNewBest(0, 6500.75f));
}

TEST_F(PastGamesBookTest, AListThatDoesNotReadIsKeptUntilThePlayerClearsIt)
{
    // Three ways to be unreadable: text that is not JSON, a record with fields missing, and a
    // complete record whose difficulty of 9 is out of range. One bad record is enough to reject
    // the list.
    for (const char* stored : {"{broken", R"({"games":[{"country":"TUR"}]})", R"({"games":[{"country":"TUR",
        "difficulty":9,"days":1,"outcome":2,"score":1,"peakLoad":0,"deaths":0}]})"})
    {
        Prefs().SetString(PastGamesBook::kPreferenceKey, stored);
        PastGamesBook book;
        book.Load();
        EXPECT_TRUE(book.IsUnreadable()) << stored;
        // A refused Add must leave the stored text alone, otherwise the player's older games would
        // be lost. Only Clear makes the book writable again.
        EXPECT_FALSE(book.Add(Game("TUR", 0, 2, 1.0f)));
        EXPECT_EQ(Prefs().GetString(PastGamesBook::kPreferenceKey), stored) << "kept as it was";
        EXPECT_TRUE(book.Clear());
        EXPECT_TRUE(book.Add(Game("TUR", 0, 2, 1.0f)));
        PastGamesBook reread;
        reread.Load();
        EXPECT_EQ(reread.Games().size(), 1u);
    }
}

TEST_F(PastGamesBookTest, ARecordStoredBeforeTheLoadTookInTheEffectsKeepsItsFigure)
{
    // Stored by an earlier version: the peak against the base capacity, without the marker.
    Prefs().SetString(PastGamesBook::kPreferenceKey, R"({"games":[{"country":"TUR","difficulty":1,"days":80,
        "outcome":0,"score":0,"peakLoad":1.34,"deaths":5000,"endDate":"20-04-2020"}]})");
    PastGamesBook book;
    book.Load();
    ASSERT_FALSE(book.IsUnreadable());
    ASSERT_EQ(book.Games().size(), 1u);
    EXPECT_FLOAT_EQ(book.Games()[0].peakLoad, 1.34f);
    EXPECT_FALSE(book.Games()[0].peakLoadWithEffects);
    EXPECT_EQ(PastGamesPanel::GameRow(book.Games()[0]).params.at("load"), platform::NumberToken(134))
        << "shown as it was";

    // Adding a game writes the whole list anew, the old record with it, which is where a wrong
    // marker could slip in.
    ASSERT_TRUE(book.Add(Game("DEU", 0, 2, 900.0f)));
    PastGamesBook reread;
    reread.Load();
    ASSERT_EQ(reread.Games().size(), 2u);
    EXPECT_FALSE(reread.Games()[0].peakLoadWithEffects) << "the old record is not relabelled";
    EXPECT_TRUE(reread.Games()[1].peakLoadWithEffects);
    const std::string stored = Prefs().GetString(PastGamesBook::kPreferenceKey);
    // First and last position agree only if the marker occurs at most once. As a record without it
    // reads as false and the new one read as true, it is there exactly once, for the new game.
    EXPECT_EQ(stored.find("peakLoadWithEffects"), stored.rfind("peakLoadWithEffects")) << stored;
}

class PastGamesPlayTest : public testing_support::GameSceneFixture
{
protected:
    // The assembly's game over manager carries the recorder.
    PastGamesRecorder* recorder = nullptr;
    std::vector<GameOverInfo> ends;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
        recorder = gameOver->gameObject()->GetComponent<PastGamesRecorder>();
        ASSERT_NE(recorder, nullptr);
        gameOver->OnGameOver.Add([this](const GameOverInfo& info) { ends.push_back(info); });
    }

    void Force(GameOverReason reason)
    {
        // Unlike the events wait in the game flow tests, this one needs a real end, so it fails
        // after 200 frames if game over is disabled.
        size_t before = ends.size();
        gameManager->GameOver(reason);
        ASSERT_TRUE(StepUntil([&] { return ends.size() > before; }, 200));
    }

    std::vector<PastGameRecord> Stored()
    {
        // A fresh book reads the preferences again, so the tests see what was really written and
        // not what the recorder holds in memory.
        PastGamesBook book;
        book.Load();
        return book.Games();
    }
};

TEST_F(PastGamesPlayTest, AFinishedGameIsRecordedOnceWhenThePlayerLeavesIt)
{
    NewGame("AAA", 1);
    StepDays(20);
    Force(GameOverReason::EconomicalSystemCrashed);
    EXPECT_TRUE(Stored().empty()) << "not before the player leaves the ended game";

    // A step back after an advertisement takes the loss back: the game goes on.
    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::LOSE_WATCH_REWARDED_AD);
    // Day 20 goes back to day 10, and five more days lead to day 15. The record says 16 days
    // because the first day counts too.
    Do(system->GoPreviousDay(10));
    Step(3);
    EXPECT_TRUE(Stored().empty());
    StepDays(5);
    Force(GameOverReason::VaccineResearchCompleted);
    ASSERT_EQ(ends.size(), 2u);

    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::WIN_RETURN_MAIN_MENU);
    // The choice is raised twice on purpose: the second must not add another record of the same
    // game.
    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::WIN_RETURN_MAIN_MENU);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u) << "written once";
    EXPECT_EQ(stored[0].country, "AAA");
    EXPECT_EQ(stored[0].difficulty, 1);
    EXPECT_EQ(stored[0].outcome, 2);
    EXPECT_EQ(stored[0].score, ends.back().score);
    EXPECT_EQ(stored[0].days, 16);
    EXPECT_EQ(stored[0].deaths, system->SelectedCountryLastCaseInfo().deathCount);
    EXPECT_EQ(stored[0].endDate, system->Date().ToString());
    EXPECT_GE(stored[0].peakLoad, 0.0f);

    // The next game of the scene is a game of its own.
    NewGame("BBB", 0);
    // The recorder has already written one game in this scene, and that must not keep it from
    // writing the next.
    StepDays(2);
    Force(GameOverReason::HealthSystemCrashed);
    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::LOSE_RETURN_MAIN_MENU);
    stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].country, "BBB");
    EXPECT_EQ(stored[1].outcome, 0);
    EXPECT_EQ(stored[1].score, 0.0f);
}

TEST_F(PastGamesPlayTest, TheListShowsThePeakLoadTheGameOverPanelShowed)
{
    NewGame("AAA");
    StepDays(10);
    Give(2000.0f, 0.0f);
    Do(system->ToogleDecision(Decision("dec03"))); // +25 % capacity
    Step(2);
    StepDays(15);
    Force(GameOverReason::HealthSystemCrashed);
    const float shown = ends.back().economy.peakHospitalLoad;
    ASSERT_GT(shown, 0.0f);
    // Against the base capacity alone (what the list measured before) the figure is another one.
    const auto& cases = History("AAA").olderCaseInfos;
    const auto& economy = Record().economicalInfoHistory;
    // The loop below pairs the two histories by index, so entry i of both must be the same day.
    ASSERT_EQ(cases.size(), economy.size()) << "the player's history starts with the game";
    float againstBase = 0.0f;
    for (size_t i = 0; i < economy.size(); ++i)
        againstBase = std::max(againstBase, cases[i].criticalCaseCount / economy[i].totalHealthCareCapacity);
    // Effects enlarge the capacity and so lower the load: 100 critical cases on a base of 1000 are
    // 0.1, but with 25 % more capacity they are 100 / 1250 = 0.08. A shown figure below the base
    // one proves that the effects were counted.
    EXPECT_GT(againstBase, shown);

    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::LOSE_RETURN_MAIN_MENU);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    // Exact equality is meant: the list must hold the very figure of the panel, not one worked out
    // in another way.
    EXPECT_EQ(stored[0].peakLoad, shown);
    EXPECT_TRUE(stored[0].peakLoadWithEffects);
    EXPECT_EQ(PastGamesPanel::GameRow(stored[0]).params.at("load"),
              platform::NumberToken(platform::RoundedPercent(shown)));
}

TEST_F(PastGamesPlayTest, AnUnreadableListIsNotOverwrittenByAFinishedGame)
{
    // The text is stored after SetUp has loaded the scene, so the recorder has to notice it later
    // than that and may not rely on a list read at the start.
    Prefs().SetString(PastGamesBook::kPreferenceKey, "[not a list");
    NewGame("AAA");
    StepDays(3);
    Force(GameOverReason::EconomicalSystemCrashed);
    gameOver->OnLateGameOverActionEvent.Raise(GameOverLateAction::LOSE_RETURN_MAIN_MENU);
    EXPECT_EQ(Prefs().GetString(PastGamesBook::kPreferenceKey), "[not a list");
}

} // namespace
