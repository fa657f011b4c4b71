// The summary of an analytics file: counts by (event name, parameter name), screens, the per-day table of
// the events whose names end in Day, and the lines that are no analytics object.
#include "analytics/AnalyticsSummary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{

// Feeds nine hand-written lines from a string stream to the summary, then checks its totals, its
// two count maps, its list of unreadable lines and the formatted text. The input mixes repeated
// keys, two users, a screen, a very large day, an event without a parameter and two lines that
// cannot be used, so that each has its own check.
TEST(AnalyticsSummary, CountsByNameAndParameterAndByDay)
{
    std::istringstream in(
        R"({"time":"t","user":"a","kind":"event","name":"AdmDecisions","parameter":"AdmDecisionsOpened_V2","value":"Curfew"})"
        "\n"
        R"({"time":"t","user":"a","kind":"event","name":"AdmDecisions","parameter":"AdmDecisionsClosed_V2","value":"Curfew"})"
        "\n"
        R"({"time":"t","user":"a","kind":"event","name":"AdmDecisionsDay","parameter":"AdmDecisionsOpened_V2","value":3})"
        "\n"
        R"({"time":"t","user":"b","kind":"event","name":"AdmDecisionsDay","parameter":"AdmDecisionsOpened_V2","value":3})"
        "\n"
        R"({"time":"t","user":"b","kind":"event","name":"ExchangeResourcesDay","parameter":"AdmToMoney","value":5000000000})"
        "\n"
        R"({"time":"t","user":"b","kind":"screen","name":"WorldStatPanel","className":"GameScene"})"
        "\n"
        "not json\n"
        R"({"kind":"event"})"
        "\n"
        R"({"time":"t","user":"b","kind":"event","name":"Bare"})"
        "\n");
    game::AnalyticsSummary s;
    s.Read(in);
    // Unreadable lines count here too: 6 events, 1 screen and 2 unreadable lines make 9.
    EXPECT_EQ(s.lines, 9);
    EXPECT_EQ(s.events, 6);
    EXPECT_EQ(s.screens, 1);
    EXPECT_EQ(s.users.size(), 2u);
    EXPECT_EQ((s.byParameter.at({"AdmDecisions", "AdmDecisionsOpened_V2"})), 1);
    EXPECT_EQ((s.byParameter.at({"AdmDecisions", "AdmDecisionsClosed_V2"})), 1);
    EXPECT_EQ((s.byParameter.at({"AdmDecisionsDay", "AdmDecisionsOpened_V2"})), 2);
    // An event without a parameter is counted under the empty parameter name.
    EXPECT_EQ((s.byParameter.at({"Bare", ""})), 1);
    // The key is day, event and parameter without the user, so the lines of users a and b add up
    // to 2 in one entry.
    EXPECT_EQ((s.perDay.at({3, "AdmDecisionsDay", "AdmDecisionsOpened_V2"})), 2);
    // A day of 5000000000 does not fit into 32 bits, so this entry is found just when the day is
    // kept in a wider type.
    EXPECT_EQ((s.perDay.at({5000000000, "ExchangeResourcesDay", "AdmToMoney"})), 1);
    EXPECT_EQ(s.perDay.size(), 2u); // AdmDecisions does not end in Day
    ASSERT_EQ(s.unreadable.size(), 2u);
    // Lines are numbered from 1: "not json" is the seventh, and the object with nothing but a kind
    // is the eighth.
    EXPECT_EQ(s.unreadable[0].first, 7);
    EXPECT_EQ(s.unreadable[1].first, 8);
    std::string text = s.Format();
    EXPECT_NE(text.find("9 lines: 6 events, 1 screens, 2 users, 2 unreadable"), std::string::npos) << text;
    EXPECT_NE(text.find("      2  AdmDecisionsDay"), std::string::npos) << text;
    // The 3 is the day that leads the row in the per-day table, whereas the 2 in the check above
    // is a count. The spaces in front are part of both searches.
    EXPECT_NE(text.find("     3  AdmDecisionsDay"), std::string::npos) << text;
}

} // namespace
