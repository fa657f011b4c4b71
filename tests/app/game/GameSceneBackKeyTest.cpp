// The keys in the game scene while there is no game yet: the country selection shown over the
// management screen answers the back key (the card closes, or the game leaves for the menu), and
// neither the pause card nor a panel of the management screen opens behind it.
#include "app/game/GameScreenFixture.h"

#include "app/game/GameScene.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "screens/country/CountryPanel.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

// Fixture for a game scene loaded without a pending country, so the country selection comes up
// instead of a running game. Setup ends only when the selection's panel is open and its data is
// loaded, because keys pressed earlier would not meet the state under test.
class GameSceneBackKeyTest : public testing_support::GameScreenFixture
{
protected:
    void SetUp() override
    {
        GameScreenFixture::SetUp();
        LoadGameScene();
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
    static bool PauseCardOpen() { return PauseCard() && PauseCard()->isOpen(); }
    // Thirty frames after the release give a closing card, or a wrongly opening one, time to show
    // its state.
    void PressEscape() { PressKey(KeyCode::Escape, 30); }
};

// The back key undoes one layer at a time: the first press closes the country card and loads no
// menu, the second leaves the list and loads the menu once. The pause card stays shut both times.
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

TEST_F(GameSceneBackKeyTest, TheManagementScreensKeysWaitWhileTheCountrySelectionShows)
{
    auto* world = game::WorldStatPanelController::Instance();
    auto* economy = game::EconomicalPanelController::Instance();
    auto* decisions = game::DecisionPanelController::Instance();
    ASSERT_TRUE(world && world->panel && economy && economy->panel && decisions && decisions->panel);
    // The list is tried first and then the open card, which stays open through its round, so the
    // keys are held back in both states.
    for (bool cardOpen : {false, true})
    {
        SCOPED_TRACE(cardOpen ? "card open" : "list");
        if (cardOpen)
        {
            Selection()->ShowCountryPanel(world->countries.front());
            ASSERT_TRUE(StepUntil([&] { return Selection()->countryPanel->panel->isOpen(); }, 120));
        }
        // The cast relies on letter keys having the code of their lower-case character.
        for (char key : {'d', 'e', 'w'})
            PressKey(static_cast<KeyCode>(key), 30);
        EXPECT_FALSE(decisions->panel->IsPanelOpen());
        EXPECT_FALSE(economy->panel->IsPanelOpen());
        EXPECT_FALSE(world->panel->IsPanelOpen());
    }
}

} // namespace
