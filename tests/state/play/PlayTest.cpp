// Play tests: whole games through the player info system on the real backend and the memory store.
#include "state/play/GameSceneFixture.h"

#include "platform/Engine.h"
#include "state/SaveFormat.h"

using namespace platform;
using namespace game;

namespace
{

class PlayTest : public testing_support::GameSceneFixture
{
protected:
    // The invariants every operation keeps: one adm and economical record per day, entry k on day
    // k, the last ones dated today, one case record per day for every country.
    void ExpectConsistent(int day)
    {
        const auto& p = Record();
        // The sizes are asserted because the loop below indexes up to entry day. A failed ASSERT
        // returns from this helper only; the calling test runs on.
        ASSERT_EQ(p.admInfoHistory.size(), static_cast<size_t>(day + 1));
        ASSERT_EQ(p.economicalInfoHistory.size(), static_cast<size_t>(day + 1));
        // The stride grows with the day to keep the check short: day 0 looks at entry 0, day 73
        // steps by 11 and day 365 by 53 (0, 53, ... 318). The last entry can be passed over, which
        // is why back() is checked separately below.
        for (int k = 0; k <= day; k += 1 + day / 7)
        {
            EXPECT_EQ(p.admInfoHistory[k].days, k);
            EXPECT_EQ(p.economicalInfoHistory[k].days, k);
        }
        EXPECT_EQ(p.admInfoHistory.back().date, p.date);
        EXPECT_EQ(p.economicalInfoHistory.back().date, p.date);
        for (const auto& h : p.countryHistories)
        {
            ASSERT_EQ(h.olderCaseInfos.size(), static_cast<size_t>(day + 1)) << h._id;
            EXPECT_EQ(h.olderCaseInfos.back().date, p.date) << h._id;
        }
        EXPECT_EQ(p.date->DaysSince(KDateTime::FromString("01-01-2020")), day);
    }

    // The record is dated with the system's current day, so it must be built on the day it is
    // answered; stepping back past that day then removes it.
    GE_Record Answer(const std::string& id, GE_DecisionCostType cost, float costAmount,
                     GE_DecisionEffectType effect, float count, float percentage, bool buff, int32_t days)
    {
        GE_Record r;
        r.geId = id;
        r.date = system->Date();
        // The initializer follows the field order. A flat effect uses count (2500 money, 1000
        // cases) and a relative one uses percentage; the unused one is passed as 0.
        r.selectedDecision = {"Answer_" + id, cost, costAmount, effect, count, percentage, buff, days};
        return r;
    }

    // A year of play: decisions, exchanges, purchases and answers on fixed days.
    void PlayDay(int day)
    {
        using C = GE_DecisionCostType;
        using E = GE_DecisionEffectType;
        switch (day)
        {
        case 3:
            Do(decisions->ToogleDecision(0)); // curfew on
            break;
        case 12:
            Do(economy->ExchangeAdmToMoney());
            break;
        case 20:
            Do(economy->HealthCareCapacityUpgrade());
            break;
        case 30:
            Do(system->AddEventRecord(
                Answer("ge01", C::MONEY, 300, E::HEALTHCARE_CAPACITY_PERCENTAGE, 0, 0.2f, true, 20)));
            break;
        case 45:
            Do(decisions->ToogleDecision(2)); // field hospitals on
            Do(decisions->ToogleDecision(0)); // curfew off
            break;
        case 60:
            Do(system->AddEventRecord(
                Answer("ge02", C::ADM, 50, E::CASE_INCREMENT_PERCENTAGE, 0, -0.1f, true, 15)));
            break;
        case 90:
            Do(economy->RecoveryLevelUpgrade());
            break;
        case 120:
            Do(economy->VaccineResearch());
            break;
        case 150:
            Do(system->AddEventRecord(Answer("ge03", C::AD, 0, E::MONEY, 2500, 0, false, 0)));
            Do(economy->ExchangeMoneyToAdm());
            break;
        case 200:
            Do(decisions->ToogleDecision(0)); // curfew on again
            break;
        case 250:
            Do(system->AddEventRecord(Answer("ge04", C::NONE, 0, E::CASE_INCREMENT, 1000, 0, false, 0)));
            break;
        default:
            break;
        }
    }
};

TEST_F(PlayTest, AYearIsPlayedSavedReloadedAndSteppedBack)
{
    LoadGameScene();
    NewGame("AAA", 1);
    ExpectConsistent(0);
    std::vector<std::string> byDay{ToJson(Record())};
    for (int day = 1; day <= 365; ++day)
    {
        events.clear();
        Do(system->GoNextDay());
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0], "loaded:1");
        EXPECT_EQ(events[1], "date:" + system->Date().ToString());
        PlayDay(day);
        if (day % 73 == 0)
            ExpectConsistent(day);
        byDay.push_back(ToJson(Record()));
    }
    ExpectConsistent(365);
    EXPECT_EQ(Record().gameEventHistory.size(), 4u);
    EXPECT_EQ(system->LastEconomicalInfo().upgratedRecoveryLevel, 1.0f);
    EXPECT_EQ(system->LastEconomicalInfo().vaccineResearch, 0.2f);
    EXPECT_EQ(system->LastEconomicalInfo().totalHealthCareCapacity, 2000.0f);
    EXPECT_TRUE(decisions->items[0].isOn);
    EXPECT_TRUE(decisions->items[2].isOn);

    // Pause saves; leaving and entering the scene loads the same game.
    Engine::ApplicationPause(true);
    EXPECT_EQ(Prefs().GetString("USERDATA"), byDay[365]);
    LoadGameScene();
    EXPECT_EQ(events, (std::vector<std::string>{"loaded:1"}));
    ASSERT_TRUE(system->IsLoaded());
    EXPECT_EQ(ToJson(Record()), byDay[365]);
    EXPECT_TRUE(decisions->items[0].isOn) << "the decision rules took the stored states";

    // Back over the last answered event's day and further: each day returns to what it was.
    Do(system->GoPreviousDay(10));
    EXPECT_EQ(ToJson(Record()), byDay[355]);
    Do(system->GoPreviousDay(106));
    EXPECT_EQ(ToJson(Record()), byDay[249]) << "the case increment of day 250 is gone with its day";
    EXPECT_EQ(Record().gameEventHistory.size(), 3u);

    // Stepping forward again without actions replays the same days.
    for (int day = 250; day <= 260; ++day)
        Do(system->GoNextDay());
    std::string replayed = ToJson(Record());
    EXPECT_NE(replayed, byDay[260]) << "day 250's answer is not replayed";
    Do(system->GoPreviousDay(11));
    EXPECT_EQ(ToJson(Record()), byDay[249]);
    for (int day = 1; day <= 249; ++day)
        Do(system->GoPreviousDay(1));
    EXPECT_EQ(ToJson(Record()), byDay[0]);
    Do(system->GoPreviousDay(1));
    EXPECT_FALSE(system->IsLoaded()) << "nothing before the start";
}

TEST_F(PlayTest, AGameWithADifferentVersionStillLoads)
{
    LoadGameScene();
    NewGame();
    StepDays(3);
    for (const char* version : {"0.01", "9.99", ""})
    {
        // The version is changed in the backend's own record, because that is what the pause below
        // writes to the store.
        network->lastLoaded->version = version;
        Engine::ApplicationPause(true);
        LoadGameScene();
        ASSERT_TRUE(system->IsLoaded()) << version;
        // Loading keeps the stored version as it is instead of replacing it with the current one.
        EXPECT_EQ(Record().version, version);
        EXPECT_EQ(Record().date->ToString(), "04-01-2020");
    }
}

TEST_F(PlayTest, AStoredTextThatIsNoSavedGameIsLoggedLeftAloneAndTheGameGoesOn)
{
    const char* texts[] = {"{not json", "[1,2,3]", "\"USERDATA\"", "{\"selectedCountryId\": 12}",
                           "{\"selectedCountryId\":\"AAA\",\"countryHistories\":{}}",
                           "{\"selectedCountryId\":\"AAA\"",
                           // Parses, but holds no playable game: no date, no records.
                           "{\"selectedCountryId\":\"AAA\"}",
                           "{\"selectedCountryId\":\"AAA\",\"date\":{\"dateTime\":\"2020-01-05T00:00:00\"}}"};
    platform::SceneManager::RegisterScene("Elsewhere", [](Scene&) {});
    for (const char* text : texts)
    {
        // Out of the game scene first: leaving it saves the backend's record.
        platform::SceneManager::LoadSceneNow("Elsewhere");
        Prefs().SetString("USERDATA", text);
        LogCapture log;
        events.clear();
        platform::SceneManager::LoadSceneNow("GameScene");
        Listen();
        ASSERT_TRUE(StepUntil([&] { return table->countries.size() == 3 && economy->countrySettings; }, 300));
        Step(10);
        EXPECT_FALSE(system->IsLoaded()) << text;
        EXPECT_EQ(events, std::vector<std::string>{"loaded:0"})
            << text << ": the screens hear there is no game";
        EXPECT_GE(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 1) << text;
        EXPECT_EQ(Prefs().GetString("USERDATA"), text) << "left in the store untouched";
        // A new game can still be started.
        Do(system->CreateNewPlayerInfo("AAA"));
        EXPECT_TRUE(system->IsLoaded()) << text;
    }
    platform::SceneManager::LoadSceneNow("Elsewhere");
    EXPECT_EQ(ReadStoredGame(Prefs().GetString("USERDATA")).kind, StoredGame::Kind::Game)
        << "leaving the scene saved the new game over the bad text";
}

TEST_F(PlayTest, ARecordedBuffRoundTripsThroughTheStore)
{
    LoadGameScene();
    NewGame();
    StepDays(2);
    GE_Record r;
    r.geId = "ge05";
    r.date = system->Date();
    // Every field gets a value of its own, so a field dropped or swapped on the way through the
    // store breaks the equality check after the reload.
    r.selectedDecision = {"Answer", GE_DecisionCostType::MONEY,
                          150.0f,   GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE,
                          500.0f,   0.2f,
                          true,     7};
    Do(system->AddEventRecord(r));
    Engine::ApplicationPause(true);
    std::string text = Prefs().GetString("USERDATA");
    // The key EffectAmount carries the percentage 0.2, not the count 500.
    EXPECT_NE(text.find("\"EffectAmount\":0.2"), std::string::npos) << text.substr(text.find("ge05"));
    LoadGameScene();
    ASSERT_TRUE(system->IsLoaded());
    ASSERT_EQ(Record().gameEventHistory.size(), 1u);
    EXPECT_EQ(Record().gameEventHistory[0], r);
    // The buff was answered on the current day and lasts 7, so it is still running after the load,
    // and being the only one it is the whole sum.
    EXPECT_EQ(system->CalculateEventBuffEffect().healthCapacityEffect, 0.2f);
    EXPECT_EQ(ToJson(Record()), text);
}

} // namespace

namespace
{

class RecoveryPlayTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        LoadGameScene();
    }
};

// Two recovery levels bought through the economy rules on day 0 shorten the recovery time of the
// player's country by two days: its first recoveries come on day 23 − 2, and every later day's
// recoveries are the cases of 21 days before that did not die.
TEST_F(RecoveryPlayTest, RecoveryUpgradesShortenThePlayersRecoveryTimeByALevelADay)
{
    NewGame("AAA");
    Give(0, 1000);
    Do(economy->RecoveryLevelUpgrade());
    Do(economy->RecoveryLevelUpgrade());
    ASSERT_EQ(system->LastEconomicalInfo().upgratedRecoveryLevel, 2.0f);
    ASSERT_EQ(system->CurrentRecoveryLevel(), 2.0f);
    StepDays(30);
    const auto& h = History("AAA").olderCaseInfos;
    ASSERT_EQ(h.size(), 31u);
    EXPECT_EQ(h[20].recoveryCount, 0.0f);
    EXPECT_EQ(h[21].recoveryCount, 1.0f) << "the start day's one case, recovered two days early";
    for (size_t d = 22; d <= 30; ++d)
        EXPECT_EQ(h[d].recoveryCount, h[d - 21].totalCaseCount - h[d - 21].deathCount) << "day " << d;
    // The other countries follow the phase model, which no upgrade touches (BBB started 10 days before).
    const auto& other = History("BBB").olderCaseInfos;
    for (const auto& r : other)
    {
        if (r.day == 22)
        {
            EXPECT_EQ(r.recoveryCount, 0.0f);
        }
    }
}

} // namespace
