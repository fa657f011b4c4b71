// The achievement engine: activation rules, unlocking and its order, the reset with its check-ins,
// the id number and doomsday tests, the ordering of the list, and the run-time and authoring operations
// with their warnings.
#include "achievements/AchievementFixture.h"

#include <cmath>
#include <limits>

using namespace achievement_test;
using platform::LogCapture;
using platform::LogLevel;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class AchievementEngineTest : public AchievementFixture
{
};

TEST(AchievementPropertyRules, EachRuleAtAndAroundItsThreshold)
{
    struct Case
    {
        AchievementActivationRule rule;
        float threshold;
        float value;
        bool active;
    };
    // Both bounds are inclusive: 3 is active at AtLeast 3 and 120 at AtMost 120, while 2.999 and
    // 121 are not. Infinity passes AtLeast, but NaN compares false with every number and fails all
    // three rules.
    const Case cases[] = {
        {AtLeast, 3, 2.999f, false},
        {AtLeast, 3, 3, true},
        {AtLeast, 3, 4, true},
        {AtLeast, 3, kNaN, false},
        {Equal, 3, 3, true},
        {Equal, 3, 3.0001f, false},
        {Equal, 0.1f, 0.1f, true},
        {Equal, 3, kNaN, false},
        {AtMost, 120, 120, true},
        {AtMost, 120, 121, false},
        {AtMost, 120, -5, true},
        {AtMost, 120, kNaN, false},
        {AtLeast, 3, std::numeric_limits<float>::infinity(), true},
    };
    for (const auto& c : cases)
    {
        game::AchievementProperty p;
        p.name = "P";
        p.activationRule = c.rule;
        p.activationValue = c.threshold;
        // Starts from the opposite of the expected flag, so a write that leaves the flag untouched
        // fails the check; the inactive rows also prove that a write can switch an active property
        // off.
        p.isActive = !c.active;
        int raised = 0;
        p.requirementsMet.Add(
            [&](game::AchievementProperty* sender)
            {
                EXPECT_EQ(sender, &p);
                ++raised;
            });
        p.Val(c.value);
        EXPECT_EQ(p.GetIsActive(), c.active)
            << static_cast<int>(c.rule) << " " << c.threshold << " " << c.value;
        // The signal goes out only when the write ends active; going from active to inactive
        // raises nothing.
        EXPECT_EQ(raised, c.active ? 1 : 0);
    }
}

TEST(AchievementPropertyRules, AWrongRuleLogsAndLeavesTheStateAlone)
{
    for (bool before : {false, true})
    {
        game::AchievementProperty p;
        p.name = "Broken";
        p.activationRule = static_cast<AchievementActivationRule>(7);
        p.isActive = before;
        int raised = 0;
        p.requirementsMet.Add([&](game::AchievementProperty*) { ++raised; });
        LogCapture log;
        p.Val(100);
        EXPECT_EQ(p.GetIsActive(), before);
        EXPECT_EQ(p.Val(), 100);
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "Wrong activation rule value entered when updating the value of Broken "
                                 "AchievementProperty."));
    }
}

TEST_F(AchievementEngineTest, AnActivePropertyWrittenAgainRaisesAgainAndAnUnlockedAchievementIgnoresIt)
{
    Build({Prop("Count", AtLeast, 3)}, {Ach("ach00", "T", {"Count"})});
    int raised = 0;
    P("Count").requirementsMet.Add([&](game::AchievementProperty*) { ++raised; });
    int unlocks = 0;
    manager->OnAchievementUnlocked.Add([&](const game::Achievement&) { ++unlocks; });
    // All three writes meet the threshold of 3, and each raises requirementsMet, even the repeated
    // 3. The first one unlocks the achievement; the other two find it unlocked, so the unlock
    // signal and the toast come once.
    manager->SetPropertyValue("Count", 3);
    manager->SetPropertyValue("Count", 3);
    manager->SetPropertyValue("Count", 4);
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(toaster->toastQueue.size(), 1u);
}

TEST_F(AchievementEngineTest, TwoPropertiesUnlockOnTheWriteThatMakesTheSecondActive)
{
    // Cases starts at NaN because the default 0 would already meet its limit of 20000.
    Build({Prop("Win", AtLeast, 1), Prop("Cases", AtMost, 20000, kNaN)},
          {Ach("ach00", "Contained", {"Win", "Cases"})});
    // 15000 makes Cases active while Win is still 0, so one requirement is open. 25000 then
    // switches Cases off before Win turns active. With 19999 both are active at once, and that
    // write unlocks.
    manager->SetPropertyValue("Cases", 15000);
    EXPECT_FALSE(A("Contained").GetIsUnlocked());
    manager->SetPropertyValue("Cases", 25000);
    manager->SetPropertyValue("Win", 1);
    EXPECT_FALSE(A("Contained").GetIsUnlocked()) << "the cases are no longer active";
    manager->SetPropertyValue("Cases", 19999);
    EXPECT_TRUE(A("Contained").GetIsUnlocked());
    // Day, month and year with leading zeros, taken from the manager's clock, which the fixture
    // pins to 9 March 2024.
    EXPECT_EQ(A("Contained").GetUnlockedDate(), "09-03-2024");
}

TEST_F(AchievementEngineTest, AllActiveButNeverWrittenSinceStartDoesNotUnlockUntilTheNextWrite)
{
    // The records must be stored before Build, because the manager loads them as its scene comes
    // up. Both flags come back active straight from the text, yet the load itself unlocks nothing.
    Prefs().SetString(
        "AchievementPropertyData",
        R"({"keys":["A","B"],"values":[{"val":"1","isActive":"True"},{"val":"1","isActive":"True"}]})");
    Prefs().SetString("AchievementData",
                      R"({"keys":["T"],"values":[{"isUnlocked":"False","unlockedDate":"01-01-0001"}]})");
    Build({Prop("A", AtLeast, 1), Prop("B", AtLeast, 1)}, {Ach("ach00", "T", {"A", "B"})});
    EXPECT_FALSE(A("T").GetIsUnlocked());
    // B already holds 1; writing the same value again is enough, since a write that ends active
    // raises its signal even without a change.
    manager->SetPropertyValue("B", 1);
    EXPECT_TRUE(A("T").GetIsUnlocked());
}

TEST_F(AchievementEngineTest, UnlockRunsFlagDateToastSignalThenTheAchievementsOwnEvent)
{
    Build({Prop("Win", AtLeast, 1)}, {Ach("ach00", "T", {"Win"})});
    std::vector<std::string> order;
    // The checks sit inside the listener because once the write has returned everything is done,
    // and the state at the moment of the signal could no longer be told.
    manager->OnAchievementUnlocked.Add(
        [&](const game::Achievement& a)
        {
            EXPECT_TRUE(a.GetIsUnlocked());
            EXPECT_EQ(a.GetUnlockedDate(), "09-03-2024");
            EXPECT_EQ(toaster->toastQueue.size(), 1u) << "the toast is queued before the signal";
            order.push_back("OnAchievementUnlocked");
        });
    A("T").IsUnlockedEvent.Add([&] { order.push_back("IsUnlockedEvent"); });
    manager->SetPropertyValue("Win", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"OnAchievementUnlocked", "IsUnlockedEvent"}));
}

TEST_F(AchievementEngineTest, ResetUnlocksNothingAndTheFirstWriteAfterItCan)
{
    // Both properties start active: the reset writes values that satisfy every rule.
    Build({Prop("Low", AtMost, 10, 0), Prop("Ready", AtLeast, 1, 1)}, {Ach("ach00", "T", {"Low", "Ready"})});
    // Collects the reset flag each time Ready reports itself active. The single false expected
    // below proves two things: the reset raises the signal once for Ready, and the flag is still
    // down then.
    std::vector<bool> flagDuringReset;
    P("Ready").requirementsMet.Add([&](game::AchievementProperty*)
                                   { flagDuringReset.push_back(manager->IsAllPropertiesReset()); });
    // Writes the start values back: Low 0 is within 10 and Ready 1 reaches 1, so both end active,
    // yet the achievement must stay locked until an ordinary write follows.
    manager->ResetAllProperties();
    EXPECT_TRUE(P("Low").GetIsActive());
    EXPECT_TRUE(P("Ready").GetIsActive());
    EXPECT_EQ(flagDuringReset, std::vector<bool>{false})
        << "the last property too is written before check-in";
    EXPECT_FALSE(A("T").GetIsUnlocked());
    EXPECT_TRUE(manager->IsAllPropertiesReset());
    EXPECT_EQ(manager->checkedInPropertyCount, 0);
    manager->SetPropertyValue("Low", 5);
    EXPECT_TRUE(A("T").GetIsUnlocked());
}

TEST_F(AchievementEngineTest, ResetWithNoPropertiesLeavesTheFlagDown)
{
    Build({}, {});
    manager->ResetAllProperties();
    EXPECT_FALSE(manager->IsAllPropertiesReset());
}

TEST(AchievementIds, DigitsOfTheIdAndTheDoomsdayTitles)
{
    struct Case
    {
        const char* id;
        int32_t number;
    };
    // The digits are gathered from anywhere in the id and read as decimal, so "a1c2" gives 12 and
    // "ach07" gives 7. No digits at all, or a number too large for int32_t such as 99999999999,
    // gives -1.
    const Case ids[] = {{"ach07", 7}, {"ach00", 0}, {"ach62", 62}, {"ach100", 100},
                        {"ach", -1},  {"", -1},     {"a1c2", 12},  {"ach99999999999", -1}};
    for (const auto& c : ids)
    {
        game::Achievement a;
        a.id = c.id;
        EXPECT_EQ(a.GetIdInt(), c.number) << c.id;
    }
    struct Title
    {
        const char* title;
        bool doomsday;
    };
    // The match is case-sensitive and has two forms: DOOMSDAY in capitals counts after
    // "WinDifficulty", while "Doomsday" counts when an underscore stands right before it. That is
    // why "WinDifficultyDoomsday" and "AchievementDoomsday" fail.
    const Title titles[] = {{"${Achievement_WinDifficultyDOOMSDAY}", true},
                            {"${Achievement_VictoryTUR_Doomsday}", true},
                            {"${Achievement_WinDifficultyEASY}", false},
                            {"${Achievement_doomsday}", false},
                            {"${AchievementDoomsday}", false},
                            {"${Achievement_Doomsday}", true},
                            {"${Achievement_WinDifficultyDoomsday}", false},
                            {"_Doomsday", true}};
    for (const auto& c : titles)
    {
        game::Achievement a;
        a.title = c.title;
        EXPECT_EQ(a.IsDoomsdayAchievment(), c.doomsday) << c.title;
    }
}

TEST_F(AchievementEngineTest, TheListIsOrderedByTheNumberInTheIdWithEqualNumbersInTableOrder)
{
    // As text "ach10" would come before "ach9"; by number it comes last. "ach2" and "ach02" both
    // give 2, so these two keep the order of the rows, which an unstable sort could swap.
    Build({Prop("P", AtLeast, 1)},
          {Ach("ach10", "Ten", {"P"}), Ach("ach9", "Nine", {"P"}), Ach("ach2", "TwoA", {"P"}),
           Ach("ach02", "TwoB", {"P"}), Ach("ach1", "One", {"P"})});
    std::vector<std::string> titles;
    for (const auto& a : manager->GetAchievements())
        titles.push_back(a->GetTitle());
    EXPECT_EQ(titles, (std::vector<std::string>{"One", "TwoA", "TwoB", "Nine", "Ten"}));
}

TEST_F(AchievementEngineTest, LookupsByTitleAndIdAndMissingPropertiesWarn)
{
    Build({Prop("P", AtLeast, 1)}, {Ach("ach05", "Five", {"P"}), Ach("ach05", "Other", {"Missing"})});
    EXPECT_FALSE(manager->GetAchievementUnlockedState("Five"));
    EXPECT_FALSE(manager->GetAchievementUnlockedState("Nobody"));
    EXPECT_FALSE(manager->GetAchievementUnlockedStateById("ach05"));
    EXPECT_FALSE(manager->GetAchievementUnlockedStateById("ach99"));
    manager->SetPropertyValue("P", 1);
    EXPECT_TRUE(manager->GetAchievementUnlockedState("Five"));
    EXPECT_TRUE(manager->GetAchievementUnlockedStateById("ach05")) << "the first with that id counts";
    EXPECT_FALSE(A("Other").GetIsUnlocked()) << "its only property does not exist";

    LogCapture log;
    EXPECT_EQ(manager->GetPropertyValue("Nothing"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "No achievement property was defined by name Nothing returning 0.0f instead."));
    manager->SetPropertyValue("Nothing", 2.5f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "No achievement property was defined by name Nothing couldn't set 2.5 to Nothing."));
    // An unknown name is left out and a repeated one is kept, so three names give two entries.
    EXPECT_EQ(manager->GetProperties({"Nothing", "P", "P"}).size(), 2u);
}

TEST_F(AchievementEngineTest, SetPropertyActiveTestStopsAtAMissingName)
{
    // The start values 0, 5 and 0 all miss their rules (at least 2, at most -1, equal to 7), so a
    // property found on its threshold was written by the calls below.
    Build({Prop("A", AtLeast, 2), Prop("B", AtMost, -1, 5), Prop("C", Equal, 7)},
          {Ach("ach00", "T", {"A", "B", "C"})});
    LogCapture log;
    // Writes each named property with its own threshold, in list order; A becomes 2 before the
    // missing name ends the run.
    manager->SetPropertyActiveTest({"A", "Missing", "C"});
    EXPECT_EQ(P("A").Val(), 2);
    EXPECT_EQ(P("C").Val(), 0) << "names after the missing one are skipped";
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Exception occurred while trying to set properties active with "
                             "message: The given key 'Missing' was not present in the dictionary."));
    // Unlocks by writing the threshold to every property the title needs: 2, -1 and 7. A title
    // handled before the unknown one keeps its unlock.
    manager->UnlockAchievementTest({"T", "Gone", "T"});
    EXPECT_TRUE(A("T").GetIsUnlocked());
    EXPECT_EQ(P("B").Val(), -1);
    EXPECT_EQ(P("C").Val(), 7);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Exception occurred while trying to unlock an achievement with "
                             "message: The given key 'Gone' was not present in the dictionary."));
}

TEST_F(AchievementEngineTest, AuthoringNumbersIdsByCountAndRefusesDuplicates)
{
    Build({}, {});
    LogCapture log;
    EXPECT_TRUE(manager->AddProperty("P", AtMost, 5, 1));
    EXPECT_TRUE(P("P").GetIsActive() == false) << "a new property starts inactive, whatever its value";
    EXPECT_EQ(P("P").Val(), 1);
    EXPECT_FALSE(manager->AddProperty("P", AtLeast, 1, 0));
    EXPECT_EQ(manager->propertyNames, std::vector<std::string>{"P"});
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(manager->AddAchievement("T" + std::to_string(i), "", nullptr, {"P"}));
    EXPECT_FALSE(manager->AddAchievement("T3", "", nullptr, {"P"}));
    EXPECT_EQ(A("T0").GetId(), "ach00");
    EXPECT_EQ(A("T11").GetId(), "ach11");
    manager->RemoveAchievement({"T0", "T1"});
    EXPECT_EQ(A("T11").GetId(), "ach11") << "removing does not renumber";
    EXPECT_TRUE(manager->AddAchievement("New", "", nullptr, {"P"}));
    // The id counts the titles there are, so after a removal it can repeat one (validate reports that).
    EXPECT_EQ(A("New").GetId(), "ach10");
    manager->RemoveProperty({"P"});
    EXPECT_FALSE(manager->properties.ContainsKey("P"));
    EXPECT_TRUE(manager->propertyNames.empty());
}

TEST_F(AchievementEngineTest, PutAchievementMovesABlockAndLogsEachChange)
{
    Build({Prop("P", AtLeast, 1)},
          {Ach("ach00", "A", {"P"}), Ach("ach01", "B", {"P"}), Ach("ach02", "C", {"P"}),
           Ach("ach03", "D", {"P"}), Ach("ach04", "E", {"P"})});
    LogCapture log;
    // The 3 is the new index of the block's first entry: B goes from 1 to 3 and C from 2 to 4,
    // while D and E close the gap at 1 and 2. The ids are written anew by position, so D changes
    // from ach03 to ach01.
    manager->PutAchievement(1, 2, 3); // B, C move behind D, E
    std::vector<std::string> order;
    for (const auto& a : manager->GetAchievements())
        order.push_back(a->GetTitle() + "=" + a->GetId());
    EXPECT_EQ(order, (std::vector<std::string>{"A=ach00", "D=ach01", "E=ach02", "B=ach03", "C=ach04"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "changed B from 1 to 3"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "changed D from 3 to 1"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "///////////////////////////////////"));
}

TEST_F(AchievementEngineTest, UnlockByIdGrantsThroughTheProperties)
{
    Build({Prop("Win", AtLeast, 1), Prop("Easy", AtLeast, 1)}, {Ach("ach58", "WinEasy", {"Win", "Easy"})});
    // Does not set the flag alone: it brings both properties to their threshold of 1, and the
    // unlock with its single toast follows from those writes.
    manager->UnlockAchievementById("ach58");
    EXPECT_TRUE(A("WinEasy").GetIsUnlocked());
    EXPECT_EQ(P("Win").Val(), 1);
    EXPECT_EQ(P("Easy").Val(), 1);
    EXPECT_EQ(toaster->toastQueue.size(), 1u);
}

} // namespace
