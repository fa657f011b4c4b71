// The event manager's timing asset: the shipped file reads, and each broken member is refused.
#include "flow/GameEventManagerData.h"

#include "flow/GameEventManager.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
namespace
{

TEST(GameEventManagerData, ShippedAssetReadsAndApplies)
{
    auto data = LoadGameEventManagerData();
    ASSERT_TRUE(data);
    // An empty list must stop the test here, since front() below needs an element.
    ASSERT_FALSE(data->eventChansesDayPair.empty());
    EXPECT_EQ(data->eventChansesDayPair.front().startDay, 0);
    GameEventManager manager;
    // Applying must carry over the interval and every table entry; the tables are compared by
    // count only.
    data->ApplyTo(manager);
    EXPECT_EQ(manager.firstEventInterval, data->firstEventInterval);
    EXPECT_EQ(manager.eventChansesDayPair.size(), data->eventChansesDayPair.size());
}

TEST(GameEventManagerData, BrokenMembersAreRefusedWithTheirName)
{
    // A valid table entry, spliced into the cases that break another member, so that each text has
    // only the fault it is meant to show.
    const std::string pair = R"({"startDay": 0, "eventChanses": [0.5, 0.4, 0.1]})";
    struct Case
    {
        std::string text;
        // The path expected in the error, with an index for list entries. Empty marks the case
        // where the whole text is not an object.
        const char* member;
    };
    const Case cases[] = {
        {"[]", ""},
        {R"({"eventIntervalDay": 3, "eventChansesDayPair": [)" + pair + "]}", "firstEventInterval"},
        {R"({"firstEventInterval": -1, "eventIntervalDay": 3, "eventChansesDayPair": [)" + pair + "]}",
         "firstEventInterval"},
        {R"({"firstEventInterval": 15, "eventIntervalDay": 3, "eventChansesDayPair": []})",
         "eventChansesDayPair"},
        {R"({"firstEventInterval": 15, "eventIntervalDay": 3, "eventChansesDayPair": [{"startDay": 0, "eventChanses": [1, 2]}]})",
         "eventChansesDayPair[0].eventChanses"},
        {R"({"firstEventInterval": 15, "eventIntervalDay": 3, "eventChansesDayPair": [{"startDay": 0, "eventChanses": [1, -2, 0]}]})",
         "eventChansesDayPair[0].eventChanses"},
        {R"({"firstEventInterval": 15, "eventIntervalDay": 3, "eventChansesDayPair": [{"eventChanses": [1, 2, 0]}]})",
         "eventChansesDayPair[0].startDay"},
    };
    for (const auto& c : cases)
    {
        // A fresh capture for each case keeps an error logged by an earlier one from satisfying
        // this check.
        platform::LogCapture log;
        auto data = ParseGameEventManagerData(c.text);
        EXPECT_FALSE(data) << c.text;
        // A named member is followed by a colon, as in "GameEventManagerData.json:
        // firstEventInterval:". An empty name selects the message about the missing object
        // instead.
        EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                                 std::string("GameEventManagerData.json: ") +
                                     (*c.member ? std::string(c.member) + ":" : "expected an object")))
            << c.text;
    }
}

TEST(GameEventManagerData, EveryProblemOfTheFileIsReported)
{
    // The list is declared before the collector that writes into it through a pointer, so it
    // outlives the collector.
    std::vector<platform::DataProblem> list;
    platform::DataProblems problems("GameEventManagerData.json", &list);
    EXPECT_FALSE(ParseGameEventManagerData(
        R"({"firstEventInterval": "soon", "eventIntervalDay": -3, "eventChansesDayPair": [{"startDay": 0}]})",
        problems));
    // Reading must go on after the first problem. The wrong type, the negative interval and the
    // missing weights give three entries in this order, while the valid startDay adds none.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].member, "firstEventInterval");
    EXPECT_EQ(list[1].member, "eventIntervalDay");
    EXPECT_EQ(list[2].member, "eventChansesDayPair[0].eventChanses");
}

} // namespace
} // namespace game
