// The game over manager on explicit figures and the game manager's switches: one end per game,
// the record of an end with its score, the panel, and the debug switches.
#include "support/HeadlessFixture.h"

#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"
#include "platform/Log.h"
#include "sim/Country.h"
#include "sim/CountryExtensions.h"
#include "sim/PandemiSettings.h"

using namespace platform;
using namespace game;

namespace
{

// Tests the game over manager and the game manager without a running game. Ends are passed to
// CheckGameOver by hand; it shows the first one, then ignores the rest until it gets no reason or
// the game is cleared. Record and score come from static functions fed with explicit stats,
// settings and case figures. The second half reads the static debug queries with and without a
// GameManager in the scene and checks that its switches reach the other managers.
class GameOverManagerTest : public testing_support::HeadlessFixture
{
protected:
    GameOverManager* manager = nullptr;
    std::vector<GameOverInfo> ends;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadScene("GameScene", [&](Scene& s)
                  { manager = s.CreateObject("GameOverManager")->AddComponent<GameOverManager>(); });
        manager->OnGameOver.Add([&](const GameOverInfo& info) { ends.push_back(info); });
    }
};

TEST_F(GameOverManagerTest, AnEndedGameEndsOnceUntilARecordWithoutAnEndComes)
{
    manager->CheckGameOver(GameOverReason::HealthSystemCrashed);
    // Neither the same reason again nor a different one opens a second end; the first reason
    // stays.
    manager->CheckGameOver(GameOverReason::HealthSystemCrashed);
    manager->CheckGameOver(GameOverReason::EconomicalSystemCrashed);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].reason, GameOverReason::HealthSystemCrashed);
    EXPECT_TRUE(manager->IsGameOverShown());
    manager->CheckGameOver(std::nullopt); // the record after a step back
    EXPECT_FALSE(manager->IsGameOverShown());
    manager->CheckGameOver(GameOverReason::EconomicalSystemCrashed);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1].reason, GameOverReason::EconomicalSystemCrashed);
    // Clearing lifts the block just as a check without a reason does, so the next end counts as
    // the third.
    manager->OnPlayerInfoLoaded(false); // the game was cleared
    manager->CheckGameOver(GameOverReason::VaccineResearchCompleted);
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(GameOverManagerTest, TheRecordOfAnEnd)
{
    CountryStats stats;
    stats.administrationLevel = 2;
    stats.economicalLevel = 1;
    stats.healthCareLevel = 3;
    PandemiSettings settings;
    settings.activeCountrySettings = ActiveCountryPandemiSettings{};
    settings.activeCountrySettings->spreadDay = 100.0f;
    CountryCaseInfo caseInfo;
    caseInfo._id = "TST";
    caseInfo.day = 99;
    caseInfo.recoveryCount = 1000.0f;
    caseInfo.totalCaseCount = 50000.0f;

    auto win = GameOverManager::MakeGameOverInfo(GameOverReason::VaccineResearchCompleted,
                                                 GameDifficulty::HARD, caseInfo, &stats, &settings);
    EXPECT_TRUE(win.isSuccess);
    EXPECT_EQ(win.score, 165000.0f);
    EXPECT_EQ(win.difficulty, GameDifficulty::HARD);
    EXPECT_EQ(win.caseInfo, caseInfo);

    auto loss = GameOverManager::MakeGameOverInfo(GameOverReason::EconomicalSystemCrashed,
                                                  GameDifficulty::HARD, caseInfo, &stats, &settings);
    EXPECT_FALSE(loss.isSuccess);
    // A loss scores 0 although the figures are the same that gave the win 165000.
    EXPECT_EQ(loss.score, 0.0f);

    // No pandemic settings, or settings without the active country's part: spreadDay 100.
    PandemiSettings bare;
    // Cleared by hand so that the case does not rest on what a new PandemiSettings contains.
    bare.activeCountrySettings.reset();
    EXPECT_EQ(GameOverManager::CalculateScore(GameDifficulty::HARD, caseInfo, &stats, nullptr), 165000.0f);
    EXPECT_EQ(GameOverManager::CalculateScore(GameDifficulty::HARD, caseInfo, &stats, &bare), 165000.0f);
    // The score grows in step with spreadDay: twice 100 gives twice 165000.
    settings.activeCountrySettings->spreadDay = 200.0f;
    EXPECT_EQ(GameOverManager::CalculateScore(GameDifficulty::HARD, caseInfo, &stats, &settings), 330000.0f);
    // No active country: no stats, score 0.
    EXPECT_EQ(GameOverManager::CalculateScore(GameDifficulty::HARD, caseInfo, nullptr, &settings), 0.0f);
}

TEST_F(GameOverManagerTest, ThePanelOpensWithTheSoundOfTheOutcome)
{
    std::vector<std::string> sounds;
    manager->gameOverPanelTemplate = [&](GameObject&, const GameOverInfo& info, const std::string& sound)
    {
        // At the second panel one end has been signalled and one sound noted, so the sizes match;
        // a signal sent before its panel would put ends one ahead.
        EXPECT_TRUE(ends.empty() || ends.size() == sounds.size()) << "the panel opens before OnGameOver";
        sounds.push_back(sound + (info.isSuccess ? " win" : " loss"));
    };
    SceneManager::CreateObject("Canvas")->tag = "MainCanvas";
    // ShowGameOver is called directly, past the block in CheckGameOver, so two ends can follow
    // each other here.
    manager->ShowGameOver(GameOverManager::MakeGameOverInfo(GameOverReason::VaccineResearchCompleted,
                                                            GameDifficulty::EASY, {}, nullptr, nullptr));
    manager->ShowGameOver(GameOverManager::MakeGameOverInfo(GameOverReason::HealthSystemCrashed,
                                                            GameDifficulty::EASY, {}, nullptr, nullptr));
    EXPECT_EQ(sounds, (std::vector<std::string>{"GameWinSound win", "GameOverSound loss"}));
    EXPECT_EQ(ends.size(), 2u);
}

// Tests build their own scenes, because several of them depend on a manager being absent or on
// which managers exist.
class GameManagerTest : public testing_support::HeadlessFixture
{
protected:
    LogCapture log; // the source data has no events: keep the missing-asset error quiet
};

TEST_F(GameManagerTest, DebugModeAndLogSettingsWithoutAManager)
{
    LoadScene("GameScene");
    // Without a manager debug mode counts as on; with one, its own flag decides, and that starts
    // as off.
    EXPECT_TRUE(GameManager::IsDebugMode());
    EXPECT_EQ(GameManager::GetLogSettings(), CountryInfoLogSettings{});
}

TEST_F(GameManagerTest, DebugModeAndLogSettingsOfTheManager)
{
    GameManager* gm = nullptr;
    LoadScene("GameScene",
              [&](Scene& s) { gm = s.CreateObject("GameManager")->AddComponent<GameManager>(); });
    EXPECT_FALSE(GameManager::IsDebugMode());
    gm->debugMode = true;
    EXPECT_TRUE(GameManager::IsDebugMode());
    gm->logSettings->showDay = true;
    EXPECT_TRUE(GameManager::GetLogSettings().showDay);
    // With its settings removed the manager falls back on a default set instead of failing.
    gm->logSettings.reset();
    EXPECT_EQ(GameManager::GetLogSettings(), CountryInfoLogSettings{});
}

TEST_F(GameManagerTest, TheCaseLogIsWrittenOnlyInDebugModeWhileAManagerLives)
{
    GameManager* gm = nullptr;
    LoadScene("GameScene",
              [&](Scene& s) { gm = s.CreateObject("GameManager")->AddComponent<GameManager>(); });
    // The id is what filterCountries is compared with: TST passes while the list is as created and
    // is stopped by a list that names only OTHER.
    CountryCaseInfo record;
    record._id = "TST";
    record.totalCaseCount = 1234.0f;
    CountryExtensions::PrintLog(record, LogType::Log);
    EXPECT_EQ(log.Count(LogLevel::Info), 0) << "debug mode off";
    gm->debugMode = true;
    CountryExtensions::PrintLog(record, LogType::Log);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    gm->logSettings->filterCountries = {"OTHER"};
    CountryExtensions::PrintLog(record, LogType::Log);
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << "the manager's settings filter the country out";
    Destroy(gm->gameObject());
    Step(1);
    // IsDebugMode gives true again once the manager is gone, so the flag alone cannot be what
    // silences the log here.
    CountryExtensions::PrintLog(record, LogType::Log);
    EXPECT_EQ(log.Count(LogLevel::Info), 1) << "no manager, no case log";
}

TEST_F(GameManagerTest, SwitchesTurnTheManagersOffAndOnAgain)
{
    GameManager* gm = nullptr;
    GameOverManager* over = nullptr;
    GameEventManager* events = nullptr;
    LoadScene("GameScene",
              [&](Scene& s)
              {
                  gm = s.CreateObject("GameManager")->AddComponent<GameManager>();
                  over = s.CreateObject("GameOverManager")->AddComponent<GameOverManager>();
                  events = s.CreateObject("GameEventManager")->AddComponent<GameEventManager>();
              });
    // Writing the field changes nothing until the matching Update method carries it to the
    // manager; DisableGameOver does both at once.
    gm->disableGameOver = true;
    EXPECT_TRUE(over->enabled()) << "a flag is applied only through its property";
    gm->UpdateDisableGameOver();
    EXPECT_FALSE(over->enabled());
    gm->DisableGameOver(false);
    EXPECT_TRUE(over->enabled()) << "found again although it was switched off";
    gm->DisableEvents(true);
    EXPECT_FALSE(events->enabled());
    // A disabled event manager is not given out by Instance, so DisableEvents(false) has to reach
    // it in another way.
    EXPECT_EQ(GameEventManager::Instance(), nullptr);
    gm->DisableEvents(false);
    EXPECT_TRUE(events->enabled());

    std::vector<bool> testModes;
    // No callback is set yet, so this call must pass without effect; testModes later holds just
    // the two calls made after it.
    gm->TimePanelTestMode(true);
    gm->applyTimePanelTestMode = [&](bool on) { testModes.push_back(on); };
    gm->TimePanelTestMode(true);
    gm->timePanelTestMode = false;
    gm->UpdateTimePanelTestMode();
    EXPECT_EQ(testModes, (std::vector<bool>{true, false}));
}

TEST_F(GameManagerTest, ToolOperationsWithoutAPlayerInfoSystemDoNothing)
{
    GameManager* gm = nullptr;
    LoadScene("GameScene",
              [&](Scene& s) { gm = s.CreateObject("GameManager")->AddComponent<GameManager>(); });
    gm->AddAdm(10.0f);
    gm->AddMoney(10.0f);
    gm->ClearPlayer();
    // The cast adds a value beyond the three named reasons, which GameOver has to take without a
    // match.
    for (auto reason : {GameOverReason::HealthSystemCrashed, GameOverReason::EconomicalSystemCrashed,
                        GameOverReason::VaccineResearchCompleted, static_cast<GameOverReason>(7)})
        gm->GameOver(reason);
    // Work started by the calls could fail in a later frame, so a few are run; reaching the end is
    // the whole check.
    Step(3);
    SUCCEED();
}

} // namespace
