// The triggers: the property writes of the integrator in their order, the migration of the difficulty
// wins, and the shipped table's rows that unlock from a real game's end.
#include "achievements/AchievementDataValidation.h"
#include "achievements/AchievementFixture.h"
#include "achievements/AchievementMigration.h"
#include "achievements/AchievementSystemIntegrator.h"

#include <fmt/format.h>

using namespace achievement_test;

namespace
{

// Calls the integrator's handlers directly and watches what they do to the manager's properties.
// Tests on write order use the recording table, where each write lands in one list; tests on
// unlocking use the shipped table.
class AchievementTriggersTest : public AchievementFixture
{
protected:
    // It is a member of the fixture, so one integrator serves all the cases of a test that
    // rebuilds the manager in a loop.
    game::AchievementSystemIntegrator integrator;
    // Every property write, in order: each property of this table is active at any value.
    std::vector<std::string> writes;

    void BuildRecordingTable()
    {
        std::vector<game::AchievementPropertyRow> properties;
        // Any value is at least minus infinity, so even a write of 0 meets the rule and gets
        // recorded. Only TUR and DEU have a country property here, which lets a case use XYZ as a
        // country without one.
        for (const auto& name : game::RequiredAchievementPropertyNames({"TUR", "DEU"}))
            properties.push_back(Prop(name, AtLeast, -std::numeric_limits<float>::infinity()));
        Build(properties, {});
        // The handlers are added after the build, so the list starts with the test's own writes.
        // An entry reads like "CaseLowerThan20k=12000".
        for (const auto& [name, p] : manager->properties)
            p->requirementsMet.Add(
                [this](game::AchievementProperty* sender)
                { writes.push_back(fmt::format("{}={}", sender->GetName(), sender->Val())); });
    }

    static game::GameOverInfo End(bool success, game::GameDifficulty difficulty,
                                  const std::string& country = "TUR", float cases = 12000)
    {
        game::GameOverInfo info;
        info.isSuccess = success;
        info.difficulty = difficulty;
        info.caseInfo._id = country;
        info.caseInfo.totalCaseCount = cases;
        return info;
    }

    static game::GameEvent Event(const std::string& id, game::GE_Type type)
    {
        game::GameEvent e;
        e._id = id;
        e.type = type;
        return e;
    }
};

TEST_F(AchievementTriggersTest, BadEventsCountInARow)
{
    BuildRecordingTable();
    std::vector<float> counts;
    for (auto type : {game::GE_Type::BAD, game::GE_Type::BAD, game::GE_Type::GOOD, game::GE_Type::BAD,
                      game::GE_Type::TROLL})
    {
        integrator.OnGameEventShowed(Event("event01", type));
        counts.push_back(manager->GetPropertyValue("BadEvents5Times"));
    }
    // Two bad events count 1 and 2, the good one sets the count to 0, the next bad one starts
    // again at 1, and the TROLL event also ends the row. The two event04 events that follow raise
    // both this count and the hospital one to 2.
    EXPECT_EQ(counts, (std::vector<float>{1, 2, 0, 1, 0}));
    integrator.OnGameEventShowed(Event("event04", game::GE_Type::BAD));
    integrator.OnGameEventShowed(Event("event04", game::GE_Type::BAD));
    EXPECT_EQ(manager->GetPropertyValue("EscapeFromHospital3Times"), 2);
    EXPECT_EQ(manager->GetPropertyValue("BadEvents5Times"), 2);
}

TEST_F(AchievementTriggersTest, EachGameOverWritesItsPropertiesInOrder)
{
    struct Case
    {
        const char* name;
        game::GameOverInfo info;
        std::vector<std::string> writes;
    };
    // The lists are compared whole, so a write that is extra, absent or out of order fails the
    // case. The doomsday properties are written only for the DOOMSDAY win, a country without a
    // property is passed over, and a loss still writes its difficulty. The every-country values
    // are 0 because this table has no achievements.
    const Case cases[] = {
        {"a win on DOOMSDAY",
         End(true, game::GameDifficulty::DOOMSDAY),
         {"GameWin_Doomsday=1", "GameWin=1", "CaseLowerThan20k=12000", "PlayingWithTUR=1",
          "WonWithEveryCountry=0", "WonWithEveryCountry_Doomsday=0", "DifficultyDOOMSDAY=1"}},
        {"a win on EASY",
         End(true, game::GameDifficulty::EASY, "DEU", 30000),
         {"GameWin=1", "CaseLowerThan20k=30000", "PlayingWithDEU=1", "WonWithEveryCountry=0",
          "DifficultyEASY=1"}},
        {"a win with a country that has no property",
         End(true, game::GameDifficulty::HARD, "XYZ"),
         {"GameWin=1", "CaseLowerThan20k=12000", "WonWithEveryCountry=0", "DifficultyHARD=1"}},
        {"a loss", End(false, game::GameDifficulty::INSANE), {"GameOver=1", "DifficultyINSANE=1"}},
    };
    for (const auto& c : cases)
    {
        // The framework has already called SetUp once and calls TearDown again after the body, so
        // both must bear being repeated. Each case needs a fresh manager, as values and handlers
        // would otherwise carry over.
        SetUp();
        writes.clear();
        BuildRecordingTable();
        integrator.OnGameOver(c.info);
        EXPECT_EQ(writes, c.writes) << c.name;
        TearDown();
    }
}

TEST_F(AchievementTriggersTest, RecordDateAndDecisionWrites)
{
    BuildRecordingTable();
    integrator.RecordDate(game::KDateTime::FromString("31-12-2020"), 9);
    integrator.RecordDate(game::KDateTime::FromString("01-01-2021"), 10);
    integrator.OnDecisionStateChanged("dec07");
    integrator.OnDecisionStateChanged("dec08");
    integrator.OnDecisionStateChanged("dec08");
    game::CountryCaseInfo info;
    info.totalCaseCount = 500;
    info.deathCount = 7;
    integrator.RecordCaseInfo(info);
    // The day written is one more than the day passed in: 9 gives 10 and 10 gives 11. Only the
    // second date adds the 2021 write, and it comes before the day count. The three decision calls
    // make just two writes. Both death properties get the plain count of 7, so comparing it with a
    // limit is left to each property's rule.
    EXPECT_EQ(writes, (std::vector<std::string>{"DayPassedLessThan120Days=10", "DateGreaterThan2021Jan1=1",
                                                "DayPassedLessThan120Days=11", "DecideCurfew=1",
                                                "DecideCurfew=1", "CaseLowerThan20k=500",
                                                "DeathGreaterThan100k=7", "DeathLowerThan5k=7"}));
    writes.clear();
    manager->SetPropertyValue("BadEvents5Times", 4);
    // Drops the write made by setting the value to 4, so the size checked below counts the reset
    // alone.
    writes.clear();
    integrator.OnPlayerInfoLoaded(false);
    EXPECT_EQ(manager->GetPropertyValue("BadEvents5Times"), 0) << "a cleared game resets every property";
    EXPECT_EQ(writes.size(), manager->properties.Count());
}

// No table is built here, so the handlers find no manager. Getting to the end without a crash is
// the whole check.
TEST_F(AchievementTriggersTest, WithoutAManagerTheHandlersDoNothing)
{
    integrator.OnGameOver(End(true, game::GameDifficulty::EASY));
    integrator.OnGameEventShowed(Event("event04", game::GE_Type::BAD));
    integrator.OnPlayerInfoLoaded(false);
    SUCCEED();
}

// The shipped table: a win with every country but one, then the last one on DOOMSDAY.
TEST_F(AchievementTriggersTest, TheShippedTableUnlocksTheCountryAndEveryCountryAchievementsInOneWin)
{
    BuildFrom(nullptr);
    ASSERT_EQ(manager->achievements.Count(), 63);
    std::vector<std::string> featured;
    for (int n = 10; n <= 31; ++n)
    {
        auto a = manager->FindById(fmt::format("ach{:02}", n));
        ASSERT_TRUE(a);
        // The country id is cut from the last property name of the row, "PlayingWithTUR" giving
        // "TUR", so these rows must keep their country property last.
        featured.push_back(a->GetPropertyNames().back().substr(std::string("PlayingWith").size()));
    }
    // Stops one short of the end: 21 of the 22 countries win here and the last is kept for the
    // game below. The reset before each game keeps one country's values from counting towards the
    // next.
    for (size_t i = 0; i + 1 < featured.size(); ++i)
    {
        manager->ResetAllProperties();
        integrator.OnGameOver(End(true, game::GameDifficulty::EASY, featured[i]));
    }
    EXPECT_FALSE(manager->GetAchievementUnlockedStateById("ach32"));
    toaster->ClearToasts();
    manager->ResetAllProperties();
    std::vector<std::string> unlocked;
    // Added only now, so the list holds the unlocks of the last game and none from the 21 before
    // it.
    manager->OnAchievementUnlocked.Add([&](const game::Achievement& a) { unlocked.push_back(a.GetId()); });
    integrator.OnGameOver(End(true, game::GameDifficulty::DOOMSDAY, featured.back(), 50000));
    // The country's win and its doomsday win, then every country (tested after them), the doomsday
    // difficulty win last.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"ach31", "ach57", "ach32", "ach62"}));
    EXPECT_FALSE(manager->GetAchievementUnlockedStateById("ach33")) << "one doomsday country is not all";
}

TEST_F(AchievementTriggersTest, MigrationGrantsTheDifficultyWinsOlderProgressImplies)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> unlockedBefore;
        std::vector<std::string> granted;
    };
    // A country win, ach10 to ach31, grants only the easiest difficulty, ach58. A doomsday country
    // win grants all five, less those already unlocked, which is why ach59 is absent from the
    // fourth case. ach32 and ach35 lie just outside the two country ranges and grant nothing.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"a country win", {"ach12"}, {"ach58"}},
        {"the last country win", {"ach31"}, {"ach58"}},
        {"a doomsday country win with ach59 unlocked",
         {"ach40", "ach59"},
         {"ach58", "ach60", "ach61", "ach62"}},
        {"everything already there", {"ach36", "ach58", "ach59", "ach60", "ach61", "ach62"}, {}},
        {"ach32 is no country", {"ach32", "ach35"}, {}},
    };
    for (const auto& c : cases)
    {
        SetUp();
        BuildFrom(nullptr);
        for (const auto& id : c.unlockedBefore)
            manager->FindById(id)->SetIsUnlocked(true);
        std::vector<std::string> granted;
        // Added after the earlier unlocks are set, so those are not taken for grants.
        manager->OnAchievementUnlocked.Add(
            [&](const game::Achievement& a)
            {
                // A grant works through properties and can unlock other achievements on the way,
                // such as ach00, so only the difficulty wins from ach58 up are kept.
                if (a.GetIdInt() >= 58)
                    granted.push_back(a.GetId());
            });
        game::AchievementMigration::CheckForDifficultyAchievementsIntegrator(*manager);
        EXPECT_EQ(granted, c.granted) << c.name;
        TearDown();
    }
}

TEST_F(AchievementTriggersTest, TheMigrationRunsAtStartOnTheStoredRecord)
{
    // The record must be in the store before the build, since the manager loads it as it starts.
    // The steps after the build give the migration time to run by itself; nothing here calls it.
    Prefs().SetString(
        "AchievementData",
        R"({"keys":["${Achievement_VictoryTUR}"],"values":[{"isUnlocked":"True","unlockedDate":"05-05-2021"}]})");
    BuildFrom(nullptr);
    Step(2);
    EXPECT_TRUE(manager->GetAchievementUnlockedStateById("ach58"));
    EXPECT_TRUE(manager->GetAchievementUnlockedStateById("ach00")) << "the grant goes through its properties";
}

} // namespace
