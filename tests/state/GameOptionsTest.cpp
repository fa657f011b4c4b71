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
    EXPECT_EQ(
        o.ToJson(),
        R"({"autosaveDays":7,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100})");
    o.autosaveDays = 30;
    o.casePalette = game::CasePalette::Cividis;
    o.reducedMotion = true;
    o.analyticsEnabled = false;
    o.gameSpeed = 2;
    EXPECT_EQ(GameOptions::FromJson(o.ToJson()), o);
    // A record written before the later members existed reads with them at their defaults.
    GameOptions old = GameOptions::FromJson(R"({"autosaveDays":3})");
    EXPECT_EQ(old.casePalette, game::CasePalette::Reds);
    EXPECT_FALSE(old.reducedMotion);
    EXPECT_TRUE(old.analyticsEnabled);
    EXPECT_EQ(old.gameSpeed, 0);
    EXPECT_EQ(GameOptions::FromJson(R"({"later":"member"})"), GameOptions{});
    for (const char* bad :
         {"", "[]", R"({"autosaveDays":-1})", R"({"autosaveDays":"7"})", R"({"autosaveDays":1.5})",
          R"({"casePalette":"green"})", R"({"casePalette":1})", R"({"reducedMotion":1})",
          R"({"analyticsEnabled":"no"})", R"({"uiScalePercent":79})", R"({"uiScalePercent":151})",
          R"({"uiScalePercent":"125"})", R"({"gameSpeed":-1})", R"({"gameSpeed":"fast"})"})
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
    int heard = 0;
    m->OnOptionsChanged.Add([&heard](const GameOptions& o) { heard += o.autosaveDays == 0 ? 1 : 100; });
    EXPECT_TRUE(m->SetOptions(changed));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(
        Prefs().GetString(GameOptions::kPreferenceKey),
        R"({"autosaveDays":0,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100})");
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
    EXPECT_EQ(
        Prefs().GetString(GameOptions::kPreferenceKey),
        R"({"autosaveDays":7,"casePalette":"reds","reducedMotion":false,"analyticsEnabled":true,"gameSpeed":0,)"
        R"("uiScalePercent":100})");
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
