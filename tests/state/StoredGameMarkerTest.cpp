// The stored game's marker: after every kind of save and clear it agrees with the stored game (the
// main menu's answer from the marker is the answer a parse of the stored text gives), a marker that
// describes another text is never believed, and its text reads back.
#include "state/play/GameSceneFixture.h"

#include "platform/Engine.h"
#include "sim/DataAssets.h"
#include "state/GameOptions.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"
#include "state/StoredGameCheck.h"
#include "state/StoredGameMarker.h"

#include <algorithm>
#include <functional>

using namespace platform;
using namespace game;

namespace
{

class StoredGameMarkerTest : public testing_support::GameSceneFixture
{
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        SceneManager::RegisterScene("Elsewhere", [](Scene&) {});
    }

    std::string Stored() { return Prefs().GetString(PreferenceSaveLoadUtils::KEY); }

    // The check of the stored text by a parse, as the menu made it before markers.
    StoredGameCheck ParsedCheck()
    {
        std::vector<std::string> roster = LoadCountryRoster();
        if (roster.empty())
            return CheckStoredGame(Stored());
        return CheckStoredGame(Stored(), [&](const std::string& id)
                               { return std::find(roster.begin(), roster.end(), id) != roster.end(); });
    }

    // The menu's check agrees with the parse, whether it came from the marker or not; afterwards the
    // marker describes the stored text with the facts a parse gives.
    void ExpectAgreement(const std::string& name)
    {
        SCOPED_TRACE(name);
        StoredGameCheck parsed = ParsedCheck();
        for (int pass = 0; pass < 2; ++pass) // the first may write the marker, the second reads it
        {
            StoredGameCheck menu = CheckTheStoredGame();
            EXPECT_EQ(menu.kind, parsed.kind);
            EXPECT_EQ(menu.problem, parsed.problem);
            EXPECT_EQ(menu.detail, parsed.detail);
            EXPECT_EQ(menu.technical, parsed.technical);
        }
        auto facts = StoredGameMarkerFor(Stored());
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(*facts, ReadStoredGameFacts(Stored(), nullptr));
    }

    void SetAutosave(int32_t days)
    {
        auto* options = GameOptionsManager::Instance();
        if (!options)
            options =
                SceneManager::ActiveScene()->CreateObject("Options")->AddComponent<GameOptionsManager>();
        GameOptions chosen = options->Options();
        chosen.autosaveDays = days;
        ASSERT_TRUE(options->SetOptions(chosen));
    }
};

TEST_F(StoredGameMarkerTest, AgreesWithTheStoredGameAfterEverySaveAndClear)
{
    struct Case
    {
        const char* name;
        std::function<void()> action;
        // The save itself wrote the marker of what it stored (the menu then parses nothing).
        bool markedBySave;
    };
    std::string otherGame;
    const Case cases[] = {
        {"new game, then a pause",
         [&]
         {
             NewGame();
             Engine::ApplicationPause(true);
         },
         true},
        {"autosave after a day",
         [&]
         {
             SetAutosave(1);
             StepDays(1);
             SetAutosave(0);
         },
         true},
        {"pause save after more days",
         [&]
         {
             StepDays(2);
             Engine::ApplicationPause(true);
         },
         true},
        {"quit save",
         [&]
         {
             StepDays(1);
             Engine::ApplicationQuit();
         },
         true},
        {"game over clear, then leaving the scene",
         [&]
         {
             otherGame = Stored();
             Do(system->ClearPlayer());
             SceneManager::LoadSceneNow("Elsewhere");
         },
         true},
        {"a game stored again",
         [&]
         {
             LoadGameScene();
             NewGame("BBB");
             Engine::ApplicationPause(true);
         },
         true},
        {"explicit erase (the menu's new game over a stored one)",
         [&]
         {
             SceneManager::LoadSceneNow("Elsewhere");
             PreferenceSaveLoadUtils::ClearStoredGame();
         },
         true},
        {"old store without the marker",
         [&]
         {
             Prefs().SetString(PreferenceSaveLoadUtils::KEY, otherGame);
             Prefs().DeleteKey(kStoredGameMarkerKey);
         },
         false},
        {"the text changed behind the marker (a mended save)",
         [&]
         {
             PlayerInfo changed = *ParsePlayerInfo(otherGame).record;
             changed.date.reset();
             Prefs().SetString(PreferenceSaveLoadUtils::KEY, StoredGameText(&changed));
         },
         false},
        {"unreadable save, kept through a game scene",
         [&]
         {
             Prefs().SetString(PreferenceSaveLoadUtils::KEY, "{\"selectedCountryId\":\"AAA\",\"countryHist");
             LoadGameScene();
             Engine::ApplicationPause(true); // refused: the kept text stays
             SceneManager::LoadSceneNow("Elsewhere");
         },
         false},
        {"a damaged number",
         [&] { Prefs().SetString(PreferenceSaveLoadUtils::KEY, "{\"difficulty\":1e99}"); }, false},
        {"the player replaces the kept game",
         [&]
         {
             LoadGameScene();
             NewGame("CCC");
             Engine::ApplicationQuit();
         },
         true},
    };
    LoadGameScene();
    for (const auto& c : cases)
    {
        c.action();
        if (c.markedBySave)
        {
            auto facts = StoredGameMarkerFor(Stored());
            ASSERT_TRUE(facts.has_value()) << c.name;
            EXPECT_EQ(*facts, ReadStoredGameFacts(Stored(), nullptr)) << c.name;
        }
        else
            EXPECT_FALSE(StoredGameMarkerFor(Stored()).has_value()) << c.name;
        ExpectAgreement(c.name);
    }
}

TEST(StoredGameMarkerTextTest, ReadsBackAndRefusesWhatIsNotAMarker)
{
    StoredGameFacts game;
    game.kind = StoredGameFacts::Kind::Game;
    game.country = "TUR";
    game.version = "0.02";
    game.hasDate = true;
    game.hasAdmInfo = true;
    game.hasOwnCases = true;
    StoredGameFacts invalid;
    invalid.kind = StoredGameFacts::Kind::Invalid;
    invalid.error = "bad \xFF byte (at date)";
    invalid.endsEarly = true;
    for (const StoredGameFacts& facts : {StoredGameFacts{}, game, invalid})
    {
        TextFingerprint text = FingerprintOf("some text");
        auto back = ParseMarker(MarkerText(text, facts));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->text, text);
        if (facts.kind == StoredGameFacts::Kind::Invalid)
            EXPECT_EQ(back->facts.error, "bad \xEF\xBF\xBD byte (at date)"); // the byte not UTF-8 replaced
        else
            EXPECT_EQ(back->facts, facts);
    }
    for (const char* text :
         {"", "null", "{}", "{\"size\":1,\"hash\":\"zz\",\"kind\":0}",
          "{\"size\":1,\"hash\":\"1\",\"kind\":7}", "{\"size\":1,\"hash\":\"1\",\"kind\":1}"})
        EXPECT_FALSE(ParseMarker(text).has_value()) << text;
    EXPECT_NE(FingerprintOf("ab"), FingerprintOf("ba"));
    EXPECT_EQ(FingerprintOf("").size, 0u);
}

} // namespace
