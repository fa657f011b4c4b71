// The country selection as the game scene builds it: without a stored game it shows every roster
// country, each button takes a click once its column is scrolled into view (nothing drawn later covers
// it), the card opens, and its confirm starts the game.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "screens/country/CountryButton.h"
#include "screens/country/CountryPanel.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class CountrySelectionSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Screen::SetSize(1280, 720);
        UISystem::Install();
        app::RegisterGameScene();
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            [&]
            {
                auto* s = game::CountrySelectionController::Instance();
                return s && !s->coutryButtonList.empty();
            },
            3000));
        selection = game::CountrySelectionController::Instance();
        Step(2);
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Screen::SetSize(1920, 1080); // the default the other suites expect
    }

    game::CountryButton* ButtonFor(const std::string& id) const
    {
        for (auto& ref : selection->coutryButtonList)
            if (auto* b = ref.get(); b && b->GetCountry()->_id == id)
                return b;
        return nullptr;
    }

    // Scrolls until the button's centre is inside the list's viewport; false when it never is.
    bool ScrollTo(game::CountryButton* button)
    {
        auto* scroll = selection->scrollRect.get();
        auto view = scroll->viewport->WindowBounds();
        for (int i = 0; i <= 100; ++i)
        {
            scroll->SetHorizontalNormalizedPosition(static_cast<float>(i) / 100.0f);
            Step(1);
            Vector2 c = button->gameObject()->GetComponent<RectTransform>()->WindowCenter();
            if (c.x > view.x + 60 && c.x < view.x + view.width - 60)
                return true;
        }
        return false;
    }

    // The object whose handler a click at the button's centre reaches.
    bool TakesClick(game::CountryButton* button)
    {
        Vector2 c = button->gameObject()->GetComponent<RectTransform>()->WindowCenter();
        GameObject* hit = EventSystem::Raycast(c);
        for (GameObject* o = hit; o; o = o->parent())
            if (o == button->gameObject())
                return true;
        ADD_FAILURE() << button->GetCountry()->_id << " is covered by " << (hit ? hit->Path() : "nothing");
        return false;
    }

    game::CountrySelectionController* selection = nullptr;
};

TEST_F(CountrySelectionSceneTest, EveryRosterCountryHasAButtonThatTakesClicks)
{
    auto* table = game::WorldStatPanelController::Instance();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(selection->coutryButtonList.size(), table->countries.size());
    ASSERT_TRUE(selection->Panel()->isOpen());
    for (const char* id : {"ARE", "FIN", "TUR", "USA", "ZAF", "BRA"})
    {
        auto* button = ButtonFor(id);
        ASSERT_NE(button, nullptr) << id;
        ASSERT_TRUE(ScrollTo(button)) << id;
        EXPECT_TRUE(TakesClick(button)) << id;
    }
}

TEST_F(CountrySelectionSceneTest, ConfirmingACountryStartsItsGameAndHidesTheSelection)
{
    auto* button = ButtonFor("TUR");
    ASSERT_NE(button, nullptr);
    button->button->Button()->Press();
    Step(40);
    auto* card = selection->countryPanel.get();
    ASSERT_TRUE(card->panel->isOpen());
    EXPECT_EQ(card->GetCountry()->_id, "TUR");
    card->view.selectButton->Button()->Press();
    ASSERT_TRUE(StepUntil([] { return game::PlayerInfoSystem::Instance()->IsLoaded(); }, 600));
    Step(30);
    EXPECT_EQ(game::PlayerInfoSystem::Instance()->SelectedCountryId(), "TUR");
    EXPECT_FALSE(selection->Panel()->isOpen());
    EXPECT_EQ(Prefs().GetString("LastCountry"), "TUR");
}

} // namespace
