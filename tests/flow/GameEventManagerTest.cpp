// The game event manager on explicit game facts: due check, weight tables by day, the draw,
// once-only and vaccine-research events, showing and lookup.
#include "support/HeadlessFixture.h"

#include "flow/GameEventManager.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

using namespace platform;
using namespace game;

namespace
{

// Builds an event with a single answer. The effect of that answer, not a flag on the event, is
// what makes it a vaccine research event.
GameEvent MakeEvent(std::string id, GE_Type type, bool repeatable = true, bool vaccine = false)
{
    GameEvent e;
    e._id = std::move(id);
    e.type = type;
    e.isRepeatable = repeatable;
    GE_Decision answer;
    answer.effect =
        vaccine ? GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE : GE_DecisionEffectType::MONEY;
    e.decisions.push_back(answer);
    return e;
}

// Gives each test a manager with known weight tables and no events, and records the ids it shows.
// Tests fill in the events and pass the game's facts through Context, so no running game is
// needed.
class GameEventManagerTest : public testing_support::HeadlessFixture
{
protected:
    LogCapture log; // the source data has no events: keep the missing-asset error quiet
    GameEventManager* manager = nullptr;
    std::vector<std::string> shown;
    // Context's callback reads this list at the time of the call, so ids added later count as
    // well.
    std::vector<std::string> answered;
    const KDateTime start = KDateTime::FromYmd(2020, 1, 1);

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadScene("GameScene", [&](Scene& s)
                  { manager = s.CreateObject("GameEventManager")->AddComponent<GameEventManager>(); });
        // The manager loads events from the data root when it is created, so the list is emptied
        // to leave each test with its own events only.
        manager->events.clear();
        // Weights stand in the order GOOD, BAD, TROLL. The three tables differ clearly, so a test
        // can force a kind by its case day: 31 gives only GOOD, 61 only TROLL.
        manager->eventChansesDayPair = {
            {0, {0.5f, 0.5f, 0.0f}}, {30, {1.0f, 0.0f, 0.0f}}, {60, {0.0f, 0.0f, 1.0f}}};
        manager->OnGameEventShowed.Add([&](const GameEvent& e) { shown.push_back(e._id); });
    }

    // A game on `date`, `daysIn` days after the epidemic's start, with no answer yet.
    GameEventContext Context(int32_t daysIn, int32_t caseDay = 20)
    {
        // The two day numbers are independent: the date decides whether an event is due, while
        // caseDay selects the weight table. The default of 20 falls in the first table.
        GameEventContext c;
        c.epidemicStartDate = start;
        c.date = start.AddDays(daysIn);
        c.caseDay = caseDay;
        c.isGameEventShowBefore = [this](const std::string& id)
        { return std::find(answered.begin(), answered.end(), id) != answered.end(); };
        return c;
    }
};

TEST_F(GameEventManagerTest, FirstEventComesFifteenDaysAfterTheStart)
{
    EXPECT_FALSE(manager->IsShowEvent(Context(14)));
    EXPECT_TRUE(manager->IsShowEvent(Context(15)));
    // With no answer recorded, an event stays due long after the first interval has passed.
    EXPECT_TRUE(manager->IsShowEvent(Context(60)));
}

TEST_F(GameEventManagerTest, NextEventComesThreeDaysAfterTheLastAnswer)
{
    // Day 40 is well past the first interval, yet the answer day itself is not due: once there is
    // an answer, only the time since it counts.
    auto c = Context(40);
    const KDateTime answeredOn = c.date;
    c.lastEventDate = answeredOn;
    const std::pair<int, bool> cases[] = {{0, false}, {2, false}, {3, true}, {7, true}};
    for (auto [after, due] : cases)
    {
        c.date = answeredOn.AddDays(after);
        EXPECT_EQ(manager->IsShowEvent(c), due) << "D + " << after;
    }
}

TEST_F(GameEventManagerTest, NothingIsDueOnceTheGameIsOverAndTheTableIsLeftAlone)
{
    auto c = Context(40, 45);
    c.isGameOver = true;
    // A marker unlike the context's case day of 45, so that a refresh of the table would show.
    manager->day = 7;
    EXPECT_FALSE(manager->IsShowEvent(c));
    EXPECT_EQ(manager->day, 7) << "the weight table is refreshed only past the game over test";
    c.isGameOver = false;
    EXPECT_TRUE(manager->IsShowEvent(c));
    EXPECT_EQ(manager->day, 45);
}

TEST_F(GameEventManagerTest, WeightTableFollowsTheCaseDay)
{
    // A table starts after its startDay, not on it: day 30 still uses the first table and day 31
    // the second. Day 0 falls back to the first table.
    const std::pair<int32_t, std::vector<float>> cases[] = {{0, {0.5f, 0.5f, 0.0f}},
                                                            {30, {0.5f, 0.5f, 0.0f}},
                                                            {31, {1.0f, 0.0f, 0.0f}},
                                                            {61, {0.0f, 0.0f, 1.0f}}};
    for (const auto& [caseDay, weights] : cases)
    {
        manager->IsShowEvent(Context(2, caseDay)); // not due, but the table is refreshed
        EXPECT_EQ(manager->day, caseDay);
        EXPECT_EQ(manager->eventChanses, weights) << "day " << caseDay;
    }
}

TEST_F(GameEventManagerTest, NoTableMeansNoEvent)
{
    manager->eventChansesDayPair.clear();
    manager->events = {MakeEvent("g", GE_Type::GOOD)};
    EXPECT_FALSE(manager->IsShowEvent(Context(40)));
    // ShakeEvent is called although nothing is due, because it must cope with the missing table by
    // itself.
    manager->ShakeEvent(Context(40));
    EXPECT_TRUE(shown.empty());
}

TEST_F(GameEventManagerTest, ADueDateAlwaysShowsOneEventOfTheDrawnKind)
{
    manager->events = {MakeEvent("g1", GE_Type::GOOD), MakeEvent("b1", GE_Type::BAD),
                       MakeEvent("t1", GE_Type::TROLL)};
    std::map<std::string, int> counts;
    for (int i = 0; i < 2000; ++i)
    {
        manager->ShakeEvent(Context(40));
        // Each call must add exactly one event; a round that showed none or two would fail at
        // once.
        ASSERT_EQ(shown.size(), size_t(i + 1));
        ++counts[shown.back()];
    }
    // Each weight is divided by the Euclidean length of the table, not by its sum. The length is
    // sqrt(0.25 + 0.25) = 0.707, so GOOD gets 0.5 / 0.707 = 0.707 and BAD the remaining 0.293.
    // Over 2000 draws the standard deviation is about 0.01, so the tolerance leaves about four of
    // them.
    EXPECT_NEAR(counts["g1"] / 2000.0, 0.707, 0.04);
    EXPECT_NEAR(counts["b1"] / 2000.0, 0.293, 0.04);
    EXPECT_EQ(counts["t1"], 0);
}

TEST_F(GameEventManagerTest, AKindWithoutEventsShowsNothing)
{
    manager->events = {MakeEvent("g1", GE_Type::GOOD)};
    // The kind is drawn before the event, and there is no fallback to another kind when the drawn
    // one has no events. IsShowEvent was not called, so ShakeEvent selects the table for day 61
    // itself.
    manager->ShakeEvent(Context(40, 61)); // TROLL only
    EXPECT_TRUE(shown.empty());
}

TEST_F(GameEventManagerTest, OnceOnlyEventsAnsweredEarlierAreNeverShownAgain)
{
    manager->events = {MakeEvent("once", GE_Type::GOOD, false), MakeEvent("again", GE_Type::GOOD, true)};
    // Both events count as answered, so only isRepeatable can make the difference between them.
    answered = {"once", "again"};
    for (int i = 0; i < 200; ++i)
        manager->ShakeEvent(Context(40, 31)); // GOOD only
    ASSERT_EQ(shown.size(), 200u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "again"), 200)
        << "a repeatable event comes on every due date";
}

TEST_F(GameEventManagerTest, TheEventsOwnConditionsKeepContradictingStoriesOut)
{
    // Each of the first three events is ruled out by one condition of its own, so a condition that
    // is ignored would let its event appear among the plain ones.
    GameEvent wedding = MakeEvent("wedding", GE_Type::GOOD);
    wedding.disablerDecisionIds = {"dec03"}; // gatherings banned
    GameEvent beach = MakeEvent("beach", GE_Type::GOOD);
    beach.months = {6, 7, 8};
    GameEvent recent = MakeEvent("recent", GE_Type::GOOD);
    manager->events = {wedding, beach, recent, MakeEvent("plain", GE_Type::GOOD)};
    manager->eventRepeatIntervalDay = 30;
    auto c = Context(40, 31); // 10 February: GOOD only
    c.isDecisionOn = [](const std::string& id) { return id == "dec03"; };
    // Twelve days are fewer than the 30 set above, so this event still has to wait.
    c.daysSinceAnswered = [](const std::string& id) -> std::optional<int32_t>
    { return id == "recent" ? std::optional<int32_t>(12) : std::nullopt; };
    for (int i = 0; i < 100; ++i)
        manager->ShakeEvent(c);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "plain"), 100)
        << "no wedding while gatherings are banned, no beach in February, nothing answered 12 days ago";

    // The same game in a southern country's summer, the ban lifted and the answer a month old.
    shown.clear();
    // Months are written for the north and shift by six in the south: February there reads as
    // August, which is in the beach event's list.
    c.hemisphere = Hemisphere::SOUTH;
    c.isDecisionOn = [](const std::string&) { return false; };
    // Exactly 30 days is enough, as the wait ends on the day that equals the interval.
    c.daysSinceAnswered = [](const std::string&) -> std::optional<int32_t> { return 30; };
    for (int i = 0; i < 200; ++i)
        manager->ShakeEvent(c);
    for (const char* id : {"wedding", "beach", "recent", "plain"})
        EXPECT_GT(std::count(shown.begin(), shown.end(), id), 0) << id;
}

TEST_F(GameEventManagerTest, NoEligibleEventShowsNothingAndEnds)
{
    // The first event fails as an answered once-only one, the second because day 31 is before the
    // research minimum of 90. The call must return instead of drawing again without end.
    manager->events = {MakeEvent("once", GE_Type::GOOD, false),
                       MakeEvent("research", GE_Type::GOOD, true, true)};
    answered = {"once"};
    auto c = Context(40, 31);
    c.vaccineResearchMinDay = 90;
    manager->ShakeEvent(c);
    EXPECT_TRUE(shown.empty());
}

TEST_F(GameEventManagerTest, VaccineResearchEventsWaitForTheMinimumDay)
{
    manager->events = {MakeEvent("research", GE_Type::GOOD, true, true), MakeEvent("plain", GE_Type::GOOD)};
    // A single GOOD table replaces the fixture's, under which days 89 and 90 would draw only TROLL
    // and show neither event.
    manager->eventChansesDayPair = {{0, {1.0f, 0.0f, 0.0f}}};
    for (int i = 0; i < 100; ++i)
    {
        auto c = Context(40, 89);
        c.vaccineResearchMinDay = 90;
        manager->ShakeEvent(c);
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "research"), 0);
    shown.clear();
    for (int i = 0; i < 100; ++i)
    {
        // The minimum day itself counts: 89 was too early, 90 is allowed.
        auto c = Context(40, 90);
        c.vaccineResearchMinDay = 90;
        manager->ShakeEvent(c);
    }
    EXPECT_GT(std::count(shown.begin(), shown.end(), "research"), 0);
}

TEST_F(GameEventManagerTest, TheSameSeedGivesTheSameEvents)
{
    for (int i = 0; i < 6; ++i)
        manager->events.push_back(MakeEvent("e" + std::to_string(i), i % 2 ? GE_Type::BAD : GE_Type::GOOD));
    auto run = [&]
    {
        // Each run clears the record and seeds the generator again, so both start from the same
        // state. The lambda returns a copy, so the second run cannot change the first result.
        shown.clear();
        Random::Seed(77);
        for (int i = 0; i < 50; ++i)
            manager->ShakeEvent(Context(40));
        return shown;
    };
    auto first = run();
    EXPECT_EQ(run(), first);
}

TEST_F(GameEventManagerTest, ShowingAndLookupById)
{
    // Two events share an id but differ in type, which shows which one the lookup returns.
    manager->events = {MakeEvent("a", GE_Type::GOOD), MakeEvent("b", GE_Type::BAD),
                       MakeEvent("a", GE_Type::TROLL)};
    ASSERT_NE(manager->GetEventById("a"), nullptr);
    EXPECT_EQ(manager->GetEventById("a")->type, GE_Type::GOOD) << "the first with the id";
    EXPECT_EQ(manager->GetEventById("A"), nullptr) << "ordinal comparison";
    EXPECT_EQ(manager->GetEventById("zzz"), nullptr);
    // An unknown id must be ignored without sending the signal.
    manager->ShowEvent(std::string("zzz"));
    EXPECT_TRUE(shown.empty());
    manager->ShowEvent(std::string("b"));
    EXPECT_EQ(shown, (std::vector<std::string>{"b"}));
}

TEST_F(GameEventManagerTest, ThePanelTemplateOpensOnTheMainCanvasBeforeTheSignal)
{
    // The panel callback and the signal write to one list, so their relative order can be checked.
    std::vector<std::string> order;
    manager->eventPanelTemplate = [&](GameObject& canvas, const GameEvent& e)
    { order.push_back("panel " + e._id + " on " + canvas.name); };
    manager->OnGameEventShowed.Add([&](const GameEvent& e) { order.push_back("showed " + e._id); });
    manager->events = {MakeEvent("a", GE_Type::GOOD)};
    manager->ShowEvent(std::string("a"));
    EXPECT_EQ(order, (std::vector<std::string>{"showed a"})) << "no canvas: no panel, the signal still comes";
    order.clear();
    // The canvas is found by its tag; its name differs from the tag and is only what the panel
    // callback prints.
    SceneManager::CreateObject("Canvas")->tag = "MainCanvas";
    manager->ShowEvent(std::string("a"));
    EXPECT_EQ(order, (std::vector<std::string>{"panel a on Canvas", "showed a"}));
}

TEST_F(GameEventManagerTest, LoadsTheEventsOfTheFirstEventAssetOnCreation)
{
    // The process id keeps test processes running at the same time out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("flow-events-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Data" / "More");
    auto write = [&](const std::filesystem::path& file, const std::string& text)
    { std::ofstream(file) << text; };
    // The first event sets its members by number, the second leaves most of them out, and both
    // must be read.
    write(
        root / "Data" / "GameEventData.json",
        R"({"events": [{"_id": "ge01", "type": 1, "isRepeatable": false, "decisions": [{"effect": 6}]}, {"_id": "ge02", "decisions": [{}]}]})");
    // A second event file in a subdirectory. Its event must not be added, so the count below stays
    // at 2.
    write(root / "Data" / "More" / "OtherEvents.json",
          R"({"events": [{"_id": "other", "decisions": [{}]}]})");
    // The root has to be set before the component is created, since that is when the events are
    // loaded. It is restored and the directory removed before the checks, because a failed ASSERT
    // leaves the test at once.
    Resources::SetDataRoot(root);
    auto* loaded = SceneManager::CreateObject("Events")->AddComponent<GameEventManager>();
    Resources::SetDataRoot(OUTBREAK_SOURCE_DATA_DIR);
    std::filesystem::remove_all(root);
    ASSERT_EQ(loaded->events.size(), 2u);
    EXPECT_EQ(loaded->events[0]._id, "ge01");
    EXPECT_EQ(loaded->events[0].type, GE_Type::BAD);
    EXPECT_FALSE(loaded->events[0].isRepeatable);
    EXPECT_TRUE(GameEventManager::IsVaccineResearchEvent(loaded->events[0]));
}

TEST(GameEventManagerRecords, VaccineResearchEvent)
{
    EXPECT_TRUE(GameEventManager::IsVaccineResearchEvent(MakeEvent("v", GE_Type::GOOD, true, true)));
    EXPECT_FALSE(GameEventManager::IsVaccineResearchEvent(MakeEvent("p", GE_Type::GOOD)));
    // An event without any answer has no research effect and must be handled without reading a
    // first decision.
    EXPECT_FALSE(GameEventManager::IsVaccineResearchEvent(GameEvent{}));
}

} // namespace
