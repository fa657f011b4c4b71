// AnalyticsFixture: a headless engine whose analytics service writes to a file of its own, and a reader
// of the lines written so far.
#pragma once

#include "support/HeadlessFixture.h"

#include "analytics/AnalyticController.h"
#include "platform/analytics/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace analytics_test
{

// Points the process-wide analytics service at a JSON-lines file in a directory of the test's own,
// turns collection on and reads the result back from disk. The readers flush the service first, so
// a test asserts on what really reached the file. Lines gives the parsed objects and Written
// shortens them to texts, so that a whole sequence of reports can be compared in one check. As the
// service outlives the test, TearDown takes it off the file before the directory is deleted.
class AnalyticsFixture : public testing_support::HeadlessFixture
{
protected:
    std::filesystem::path dir;
    std::filesystem::path file;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart; a directory left over under the same name is removed before it is made anew.
        dir = std::filesystem::temp_directory_path() /
              ("outbreak-analytics-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = dir / "analytics.jsonl";
        platform::AnalyticsService::Instance().SetFile(file);
        platform::AnalyticsService::Instance().SetAnalyticsCollectionEnabled(true);
    }

    void TearDown() override
    {
        // The engine goes down while the service still has this test's file, so a line reported
        // during the teardown does not end up elsewhere.
        HeadlessFixture::TearDown();
        platform::AnalyticsService::Instance().Flush();
        platform::AnalyticsService::Instance().SetFile({});
        std::filesystem::remove_all(dir);
    }

    // Every line written so far, parsed.
    std::vector<nlohmann::json> Lines()
    {
        platform::AnalyticsService::Instance().Flush();
        std::vector<nlohmann::json> out;
        std::ifstream in(file);
        std::string line;
        // A file that does not exist, as right after Clear, gives no lines and an empty result; a
        // malformed line makes parse throw, which fails the test.
        while (std::getline(in, line))
            out.push_back(nlohmann::json::parse(line));
        return out;
    }

    // The lines as "name {parameter: value}" for events and "screen name / class" for screens.
    std::vector<std::string> Written()
    {
        std::vector<std::string> out;
        for (const auto& j : Lines())
        {
            // A text value is printed bare and any other value as its JSON, so the number 12 and
            // the text "12" look the same here; a check on the type has to go through Lines. An
            // event without parameter and value comes out as "Name {: }".
            if (j["kind"] == "screen")
                out.push_back("screen " + j["name"].get<std::string>() + " / " +
                              j["className"].get<std::string>());
            else
                out.push_back(j["name"].get<std::string>() + " {" + j.value("parameter", "") + ": " +
                              (j.contains("value") ? (j["value"].is_string() ? j["value"].get<std::string>()
                                                                             : j["value"].dump())
                                                   : "") +
                              "}");
        }
        return out;
    }

    // Forgets the lines written so far.
    void Clear()
    {
        // Flushed before the removal, so that a pending line cannot be written afterwards and turn
        // up in the next check.
        platform::AnalyticsService::Instance().Flush();
        std::filesystem::remove(file);
    }

    game::AnalyticController* MakeController()
    {
        return platform::SceneManager::CreateObject("AnalyticController")
            ->AddComponent<game::AnalyticController>();
    }
};

} // namespace analytics_test
