// The back key in the game scene while there is no game yet: the country selection shown over the
// management screen answers it (the card closes, or the game leaves for the menu), and the
// management screen's pause card does not open behind it.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class GameSceneBackKeyTest : public testing_support::HeadlessFixture
{
protected:
    int menuLoads = 0;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi();
        app::RegisterGameScene();
        SceneManager::RegisterScene("MainMenuScene", [this](Scene&) { ++menuLoads; });
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* s = Selection();
                return s && s->Panel() && s->Panel()->isOpen() && s->isLoaded;
            },
            3000));
        Step(60);
    }

    static game::CountrySelectionController* Selection()
    {
        return game::CountrySelectionController::Instance();
    }
    static bool PauseCardOpen()
    {
        GameObject* card = SceneManager::Find("PauseCard");
        auto* panel = card ? card->GetComponent<KelmGames::UI::Panel>() : nullptr;
        return panel && panel->isOpen();
    }
    void PressEscape()
    {
        Input::QueueKey(KeyCode::Escape, true);
        Step();
        Input::QueueKey(KeyCode::Escape, false);
        Step(30);
    }
};

TEST_F(GameSceneBackKeyTest, TheCountrySelectionKeepsTheKeyFromThePauseCard)
{
    auto* world = game::WorldStatPanelController::Instance();
    ASSERT_TRUE(world && !world->countries.empty());
    Selection()->ShowCountryPanel(world->countries.front());
    auto* card = Selection()->countryPanel.get();
    ASSERT_TRUE(card && card->panel);
    ASSERT_TRUE(StepUntil([&] { return card->panel->isOpen(); }, 120));
    Step(60);

    PressEscape();
    EXPECT_FALSE(card->panel->isOpen());
    EXPECT_FALSE(PauseCardOpen());
    EXPECT_EQ(menuLoads, 0);

    PressEscape();
    EXPECT_FALSE(PauseCardOpen());
    EXPECT_EQ(menuLoads, 1);
}

} // namespace
