// The analytics controller and the local service: the user id made once and reused, the line format with
// 64-bit integers, the option that turns analytics off, and the rotation that keeps the file under 5 MB.
#include "analytics/AnalyticsFixture.h"

#include "state/GameOptions.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

using namespace analytics_test;
using game::AnalyticController;
using platform::AnalyticsService;

namespace
{

// In the 8-4-4-4-12 form, position 14 (8+1+4+1) holds the version digit and position 19 (14+4+1)
// the variant, which is 8, 9, a or b.
TEST(AnalyticUserId, RandomIdsAreLowercaseVersionFourUuids)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        std::string id = AnalyticController::CreateRandomId();
        EXPECT_TRUE(AnalyticController::IsUserIdForm(id)) << id;
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 200u);
    // Among the rejected forms are upper-case letters, missing hyphens and a final g, which is no
    // hexadecimal digit.
    for (const char* bad : {"", "9B8E7278-FC3A-45A3-A46B-F59CE673DB5F", "9b8e7278fc3a45a3a46bf59ce673db5f",
                            "9b8e7278-fc3a-45a3-a46b-f59ce673db5g"})
        EXPECT_FALSE(AnalyticController::IsUserIdForm(bad)) << bad;
}

class AnalyticControllerTest : public AnalyticsFixture
{
};

TEST_F(AnalyticControllerTest, TheFirstRunStoresANewIdAndTheSecondReusesIt)
{
    AnalyticController* first = MakeController();
    std::string id = first->userId;
    EXPECT_TRUE(AnalyticController::IsUserIdForm(id)) << id;
    EXPECT_EQ(Prefs().GetString("USER_ID"), id);
    // Removes the first controller at once, so the second has to take the id from the stored
    // preferences.
    platform::DestroyImmediate(first->gameObject());

    AnalyticController* second = MakeController();
    EXPECT_EQ(second->userId, id);
    second->LogEvent("Probe");
    EXPECT_EQ(Lines().back()["user"], id);
}

TEST_F(AnalyticControllerTest, AStoredValueThatIsNoIdIsKeptAndTheRunUsesItsOwn)
{
    // An integer stands where the id text is expected. The controller makes an id for this run and
    // leaves the stored value alone.
    Prefs().SetInt("USER_ID", 7);
    AnalyticController* controller = MakeController();
    EXPECT_TRUE(AnalyticController::IsUserIdForm(controller->userId));
    EXPECT_EQ(Prefs().GetInt("USER_ID"), 7);
}

TEST_F(AnalyticControllerTest, LinesCarryTheUtcTimeTheUserAndTypedValues)
{
    AnalyticController* a = MakeController();
    // Larger than 32 bits can hold (4294967295 at most), so a narrowing on the way to the file
    // would show.
    a->LogEvent("GoPreviousDay", "GoPreviousDay", int64_t{5000000000});
    a->LogEvent("Ratio", "share", 0.25);
    a->LogEvent("WatchAd", "WatchAd", "Rewarded_Succes");
    a->LogEvent("Bare");
    a->SetCurrentScreen("WorldStatPanel", "GameScene");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 5u);
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const auto& j : lines)
    {
        EXPECT_TRUE(std::regex_match(j["time"].get<std::string>(), utc)) << j.dump();
        EXPECT_EQ(j["user"], a->userId);
    }
    // The members in their order: time, user, kind, name, parameter, value.
    std::ifstream in(file);
    // Reads the raw text, because looking up members in parsed JSON says nothing about their
    // order.
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 9), R"({"time":")");
    // Skips 48 characters from the end of the time: 10 for the separator and the user key, 36 for
    // the id, and 2 for its closing quote and comma.
    EXPECT_EQ(first.substr(first.find(R"(","user":")") + 48),
              R"("kind":"event","name":"GoPreviousDay","parameter":"GoPreviousDay","value":5000000000})");
    EXPECT_TRUE(lines[0]["value"].is_number_integer());
    EXPECT_DOUBLE_EQ(lines[1]["value"].get<double>(), 0.25);
    EXPECT_EQ(lines[2]["value"], "Rewarded_Succes");
    EXPECT_FALSE(lines[3].contains("parameter"));
    EXPECT_EQ(lines[4]["kind"], "screen");
    EXPECT_EQ(lines[4]["className"], "GameScene");
    EXPECT_FALSE(lines[4].contains("value"));
}

TEST_F(AnalyticControllerTest, WithAnalyticsOffNothingIsWritten)
{
    // The options exist, with analytics off, before the controller is made, so it starts in that
    // state.
    auto* options = platform::SceneManager::CreateObject("Options")->AddComponent<game::GameOptionsManager>();
    game::GameOptions off = options->Options();
    off.analyticsEnabled = false;
    options->SetOptions(off);
    AnalyticController* a = MakeController();
    Step(2); // the service reports ready
    a->LogEvent("Hidden", "p", "v");
    a->SetCurrentScreen("Hidden", "GameScene");
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(AnalyticsService::Instance().IsCollectionEnabled());

    game::GameOptions on = options->Options();
    on.analyticsEnabled = true;
    // Takes effect on the running controller. The single line afterwards shows that the hidden
    // events were dropped and not held back.
    options->SetOptions(on);
    a->LogEvent("Shown", "p", "v");
    EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(AnalyticControllerTest, TheServiceReportsReadyOffTheMainThread)
{
    AnalyticController* a = MakeController();
    Step(1); // start
    // Readiness is checked after a flush, since the report does not come on the main thread.
    AnalyticsService::Instance().Flush();
    EXPECT_TRUE(a->IsReady());
    // Without a file path the service can't write, and a controller started now stays not ready.
    AnalyticsService::Instance().SetFile({});
    AnalyticController* unwritable = MakeController();
    Step(1);
    AnalyticsService::Instance().Flush();
    EXPECT_FALSE(unwritable->IsReady());
}

TEST_F(AnalyticControllerTest, TheFileIsRotatedBeforeItReachesFiveMegabytes)
{
    AnalyticController* a = MakeController();
    const std::string filler(1000, 'x');
    // Over 6 MB passes the limit once but fits in two files, so one rotation is enough.
    const int count = 6000; // about 6.2 MB of lines
    for (int i = 0; i < count; ++i)
        a->LogEvent("Filler", "text", filler);
    AnalyticsService::Instance().Flush();
    auto older = file;
    // Appends to the file name itself; the / operator would add a path component.
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LT(std::filesystem::file_size(file), AnalyticsService::kMaxFileBytes);
    EXPECT_LT(std::filesystem::file_size(older), AnalyticsService::kMaxFileBytes);
    auto countLines = [](const std::filesystem::path& p)
    {
        std::ifstream in(p);
        return static_cast<int>(
            std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
    };
    // The two counts must add up to all 6000 events, so the rotation neither loses nor repeats a
    // line.
    EXPECT_EQ(countLines(file) + countLines(older), count);
}

} // namespace
