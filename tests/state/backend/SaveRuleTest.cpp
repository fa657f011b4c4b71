// The backend's save rule as it happens to a player: a pause while the game scene is still loading,
// a stored game that cannot be continued kept byte for byte on every path until a new game or a
// clear replaces it, and the autosave every few game days.
#include "state/play/GameSceneFixture.h"

#include "platform/Engine.h"
#include "state/GameOptions.h"
#include "state/SaveFormat.h"
#include "state/StoredGameCheck.h"

#include <functional>
#include <limits>

using namespace platform;
using namespace game;

namespace
{

class SaveRuleTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        SceneManager::RegisterScene("Elsewhere", [](Scene&) {});
    }

    // A game of the fixture roster at day 4, as the game stores it.
    std::string MakeStoredGame()
    {
        LoadGameScene();
        NewGame();
        StepDays(4);
        Engine::ApplicationPause(true);
        std::string text = Prefs().GetString("USERDATA");
        SceneManager::LoadSceneNow("Elsewhere");
        return text;
    }

    // Loads the game scene and, before its first frame, pauses the application (a system pause while
    // the game loads, or the window hidden while the renderer is made).
    void LoadWithPauseBeforeTheFirstFrame()
    {
        events.clear();
        SceneManager::LoadSceneNow("GameScene");
        Listen();
        Engine::ApplicationPause(true);
        Engine::ApplicationPause(false);
        ASSERT_TRUE(StepUntil(
            [&] { return table->countries.size() == countryNames.size() && !events.empty(); }, 600));
    }
};

TEST_F(SaveRuleTest, APauseBeforeTheStoredGameLoadedSavesNothingAndTheGameLoads)
{
    const std::string stored = MakeStoredGame();
    ASSERT_FALSE(stored.empty());
    LogCapture log;
    LoadWithPauseBeforeTheFirstFrame();
    EXPECT_EQ(Prefs().GetString("USERDATA"), stored) << "the pause did not write over it";
    ASSERT_TRUE(system->IsLoaded());
    EXPECT_EQ(ToJson(Record()), stored);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "not saving, the stored game has not been read"));
}

// Every stored text that cannot be continued stays byte for byte through a pause while loading, a
// pause and a quit after it, leaving the scene and coming back (Continue again); then a new game
// replaces it.
TEST_F(SaveRuleTest, AStoredGameThatCannotBeContinuedIsKeptOnEveryPath)
{
    const std::string game = MakeStoredGame();
    PlayerInfo record = *ParsePlayerInfo(game).record;
    auto variant = [&](const std::function<void(PlayerInfo&)>& change)
    {
        PlayerInfo copy = record;
        change(copy);
        return StoredGameText(&copy);
    };
    auto withMoney = [&](const std::string& money)
    {
        std::string text = game;
        auto at = text.find("\"totalMoney\":");
        text.replace(at, text.find(',', at) - at, "\"totalMoney\":" + money);
        return text;
    };
    struct Case
    {
        const char* name;
        std::string text;
        StoredGameProblem problem;
    };
    const Case cases[] = {
        {"cut short", game.substr(0, game.size() * 2 / 3), StoredGameProblem::CutShort},
        {"no date", variant([](PlayerInfo& p) { p.date.reset(); }), StoredGameProblem::PartsMissing},
        {"no records", variant([](PlayerInfo& p) { p.economicalInfoHistory.clear(); }),
         StoredGameProblem::PartsMissing},
        {"a country the roster lacks", variant([](PlayerInfo& p) { p.selectedCountryId = "ZZZ"; }),
         StoredGameProblem::UnknownCountry},
        {"a newer version", variant([](PlayerInfo& p) { p.version = "0.03"; }),
         StoredGameProblem::NewerVersion},
        {"NaN money", withMoney("\"NaN\""), StoredGameProblem::Damaged},
        {"money beyond a float", withMoney("1e39"), StoredGameProblem::Damaged},
        {"garbage", "\x01\x02 not a saved game", StoredGameProblem::Damaged},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckStoredGame(c.text, [](const std::string& id) { return id != "ZZZ"; }).problem,
                  c.problem);
        Prefs().SetString("USERDATA", c.text);
        LoadWithPauseBeforeTheFirstFrame();
        EXPECT_FALSE(system->IsLoaded());
        EXPECT_EQ(events, std::vector<std::string>{"loaded:0"}) << "the screens hear there is no game";
        Engine::ApplicationPause(true);
        Engine::ApplicationPause(false);
        Engine::ApplicationQuit();
        SceneManager::LoadSceneNow("Elsewhere");
        EXPECT_EQ(Prefs().GetString("USERDATA"), c.text);
        LoadGameScene(); // Continue once more, then quit
        Engine::ApplicationQuit();
        SceneManager::LoadSceneNow("Elsewhere");
        EXPECT_EQ(Prefs().GetString("USERDATA"), c.text) << "byte for byte";

        // Choosing a country makes a new game on purpose: it replaces the kept text.
        LoadGameScene();
        Do(system->CreateNewPlayerInfo("BBB"));
        SceneManager::LoadSceneNow("Elsewhere");
        auto replaced = ReadStoredGame(Prefs().GetString("USERDATA"));
        ASSERT_EQ(replaced.kind, StoredGame::Kind::Game);
        EXPECT_EQ(replaced.record->selectedCountryId, "BBB");
    }
}

// The clears the player asks for (the game over panel's way back to the menu, the debug menu) replace
// a kept text too; a clear followed by reloading the scene brings a readable game back.
TEST_F(SaveRuleTest, AClearReplacesWhatIsStored)
{
    Prefs().SetString("USERDATA", "{\"selectedCountryId\":\"AAA\",\"countryHist");
    LoadGameScene();
    ASSERT_FALSE(system->IsLoaded());
    Do(system->ClearPlayer());
    SceneManager::LoadSceneNow("Elsewhere");
    EXPECT_EQ(Prefs().GetString("USERDATA", "missing"), "");
}

TEST_F(SaveRuleTest, TheGameIsSavedEveryFewGameDays)
{
    // The options live across scenes, as in the game.
    SceneManager::LoadSceneNow("Elsewhere");
    auto* options = SceneManager::ActiveScene()->CreateObject("Options")->AddComponent<GameOptionsManager>();
    Step(1);
    for (int32_t every : {0, 1, 7, 30})
    {
        SCOPED_TRACE(every);
        Prefs().DeleteKey("USERDATA");
        GameOptions chosen;
        chosen.autosaveDays = every;
        ASSERT_TRUE(options->SetOptions(chosen));
        ASSERT_EQ(GameOptionsManager::Current().autosaveDays, every);
        LoadGameScene();
        NewGame();
        for (int day = 1; day <= 35; ++day)
        {
            Do(system->GoNextDay());
            game::StoredGame stored = ReadStoredGame(Prefs().GetString("USERDATA"));
            int expected = every == 0 ? -1 : day / every * every;
            int saved = stored.kind == game::StoredGame::Kind::Game
                            ? stored.record->economicalInfoHistory.back().days
                            : -1;
            ASSERT_EQ(saved, expected == 0 ? -1 : expected) << "day " << day;
        }
        // A pause saves too, and the count starts again from it.
        if (every == 7)
        {
            Engine::ApplicationPause(true);
            for (int day = 36; day <= 42; ++day)
                Do(system->GoNextDay());
            EXPECT_EQ(ReadStoredGame(Prefs().GetString("USERDATA")).record->economicalInfoHistory.back().days,
                      42);
        }
        SceneManager::LoadSceneNow("Elsewhere");
    }
}

} // namespace
