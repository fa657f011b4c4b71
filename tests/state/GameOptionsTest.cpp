// The game options record: its JSON form, defaults for missing members, and the manager's storing.
#include "support/HeadlessFixture.h"

#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "state/GameOptions.h"

#include <gtest/gtest.h>

using game::GameOptions;
using game::GameOptionsManager;

namespace
{

TEST(GameOptionsJson, ReadsWhatItWritesAndKeepsDefaultsForMissingMembers)
{
    GameOptions o;
    EXPECT_EQ(o.ToJson(), R"({"autosaveDays":7,"uiScalePercent":100})");
    o.autosaveDays = 30;
    EXPECT_EQ(GameOptions::FromJson(o.ToJson()), o);
    EXPECT_EQ(GameOptions::FromJson(R"({"later":"member"})"), GameOptions{});
    for (const char* bad :
         {"", "[]", R"({"autosaveDays":-1})", R"({"autosaveDays":"7"})", R"({"autosaveDays":1.5})",
          R"({"uiScalePercent":79})", R"({"uiScalePercent":151})", R"({"uiScalePercent":"125"})"})
        EXPECT_ANY_THROW(GameOptions::FromJson(bad)) << bad;
}

class GameOptionsManagerTest : public testing_support::HeadlessFixture
{
protected:
    GameOptionsManager* Make()
    {
        return platform::SceneManager::CreateObject("GameOptionsManager")->AddComponent<GameOptionsManager>();
    }
};

TEST_F(GameOptionsManagerTest, ReadsAtCreationAndStoresThePlayersChangeAtOnce)
{
    EXPECT_EQ(GameOptionsManager::Current(), GameOptions{}); // no manager: the defaults
    Prefs().SetString(GameOptions::kPreferenceKey, R"({"autosaveDays":1})");
    GameOptionsManager* m = Make();
    EXPECT_EQ(GameOptionsManager::Current().autosaveDays, 1);
    GameOptions changed = m->Options();
    changed.autosaveDays = 0;
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_EQ(Prefs().GetString(GameOptions::kPreferenceKey), R"({"autosaveDays":0,"uiScalePercent":100})");
}

TEST_F(GameOptionsManagerTest, AnUnreadableRecordIsKeptUntilThePlayerChangesAnOption)
{
    Prefs().SetString(GameOptions::kPreferenceKey, "{broken");
    GameOptionsManager* m = Make();
    EXPECT_EQ(m->Options(), GameOptions{});
    platform::Engine::ApplicationPause(true);
    platform::Engine::ApplicationQuit();
    EXPECT_EQ(Prefs().GetString(GameOptions::kPreferenceKey), "{broken");
    EXPECT_TRUE(m->SetOptions(GameOptions{}));
    EXPECT_EQ(Prefs().GetString(GameOptions::kPreferenceKey), R"({"autosaveDays":7,"uiScalePercent":100})");
}

TEST_F(GameOptionsManagerTest, TheUiScaleScalesTheReferenceCanvasFromTheStoreAndOnChange)
{
    platform::Screen::SetSize(1920, 1080);
    Prefs().SetString(GameOptions::kPreferenceKey, R"({"uiScalePercent":125})");
    GameOptionsManager* m = Make();
    EXPECT_EQ(platform::Canvas::UiScale(), 1.25f);
    EXPECT_EQ(platform::Canvas::ScaleFactor(), 1.25f);
    EXPECT_EQ(platform::Canvas::CanvasSize().x, 1920.0f / 1.25f);
    GameOptions changed = m->Options();
    changed.uiScalePercent = 80;
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_EQ(platform::Canvas::UiScale(), 0.8f);
    EXPECT_EQ(platform::Canvas::CanvasSize().y, 1080.0f / 0.8f);
}

} // namespace
