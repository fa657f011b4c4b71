// The help of the game scene: F1 opens the help card (the days wait while it is open) and closes it,
// the back key closes it without leaving the game, every text of it has a text in each language, and
// each figure of the management screen explains itself in a tooltip when the pointer rests on it.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "app/ui/InfoTooltip.h"
#include "clock/TimeController.h"
#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/script/ScreenScript.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "screens/management/ManagementPanelController.h"
#include "ui/Panel.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;

class HelpSceneTest : public testing_support::HeadlessFixture
{
protected:
    int menuLoads = 0;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi();
        // Stored before the scene loads, so the scene finds a tutorial record, one without steps,
        // already in place.
        Prefs().SetString("TutorialRecord", R"({"stepRecords":[]})");
        app::RegisterGameScene();
        SceneManager::RegisterScene("MainMenuScene", [this](Scene&) { ++menuLoads; });
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* s = game::ManagementPanelController::Instance();
                // A filled case id is the sign that the management screen has received its data;
                // an existing instance alone would be too early.
                return s && !s->CaseInfo()._id.empty();
            },
            3000));
        Step(5);
    }

    void PressKey(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }
    // A card being destroyed counts as gone, so null means closed.
    static KelmGames::UI::Panel* HelpPanel()
    {
        GameObject* o = SceneManager::Find("HelpCard");
        return o && !o->IsDestroyed() ? o->GetComponent<KelmGames::UI::Panel>() : nullptr;
    }
};

TEST_F(HelpSceneTest, F1OpensTheHelpCardTheDaysWaitAndTheBackKeyClosesItWithoutLeaving)
{
    auto* clock = game::TimeController::Instance();
    // The clock has to be running at the start, or finding it paused later would prove nothing
    // about the card.
    ASSERT_FALSE(clock->IsPaused());
    PressKey(KeyCode::F1);
    ASSERT_NE(HelpPanel(), nullptr);
    EXPECT_TRUE(HelpPanel()->isOpen());
    Step(60);
    EXPECT_TRUE(clock->IsPaused());
    // The body holds 22 children: one for each heading, key row and figure row. Adding a row to
    // the help means changing this sum.
    EXPECT_EQ(ScriptRunner::FindTarget("HelpCard/Card/Body")->ChildCount(), 2u + 8u + 12u)
        << "two headings, eight keys, twelve figures";

    PressKey(KeyCode::Escape);
    Step(60);
    // Closing removes the card instead of only hiding it, so the next F1 has to build a new one.
    EXPECT_EQ(HelpPanel(), nullptr);
    EXPECT_EQ(menuLoads, 0) << "the back key closed the card and stayed in the game";
    EXPECT_FALSE(clock->IsPaused());

    PressKey(KeyCode::F1);
    Step(60);
    PressKey(KeyCode::F1);
    Step(60);
    EXPECT_EQ(HelpPanel(), nullptr) << "F1 closes it again";
}

TEST_F(HelpSceneTest, EveryTextOfTheHelpCardHasATextInEachLanguage)
{
    PressKey(KeyCode::F1);
    Step(5);
    auto* languages = game::LanguageSystem::Instance();
    ASSERT_NE(languages, nullptr);
    for (const char* key : {"en", "tr", "de", "es", "fr"})
    {
        // The language changes while the card is open, so the texts already on screen have to
        // refresh in place.
        languages->SelectLanguage(key);
        Step();
        std::vector<game::KText*> texts;
        SceneManager::Find("HelpCard")->GetComponentsInChildren<game::KText>(texts);
        // Guards the loop below: with few or no texts found, it would pass without having checked
        // much.
        ASSERT_GT(texts.size(), 40u);
        for (game::KText* t : texts)
        {
            EXPECT_EQ(t->text().find("NaN"), std::string::npos) << key << ": " << t->orjinalData;
            // A leftover "${" means that a text key was shown as it stands instead of being
            // replaced by its words.
            EXPECT_EQ(t->text().find("${"), std::string::npos) << key << ": " << t->orjinalData;
        }
    }
}

TEST_F(HelpSceneTest, EachFigureShowsItsTooltipWhileThePointerRestsOnIt)
{
    for (const char* figure :
         {"AdmChip", "MoneyChip", "DateChip", "TotalCases", "CriticalCases", "Deaths", "Recovered",
          "CapacityCard", "ResearchCard", "DecisionButton", "EconomicalButton", "WorldButton"})
    {
        SCOPED_TRACE(figure);
        GameObject* o = SceneManager::Find(figure);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->GetComponent<app::InfoTooltip>(), nullptr);
        Input::QueuePointerMove(o->GetComponent<RectTransform>()->WindowCenter());
        // Three frames are too short for a resting pointer, so no tooltip may show yet; 33 frames
        // in all are enough.
        Step(3);
        GameObject* card = app::InfoTooltip::Card();
        EXPECT_TRUE(!card || !card->activeSelf()) << "not at once";
        Step(30);
        // Fetched again because the card may not have existed at the first look.
        card = app::InfoTooltip::Card();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->activeInHierarchy());
        const std::string& shown = card->Find("Text")->GetComponent<Text>()->text();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find("NaN"), std::string::npos);
        // Inside the window, beside the figure.
        const Rect r = card->GetComponent<RectTransform>()->WindowBounds();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        // Half a pixel is allowed for rounding at the right and bottom edges.
        EXPECT_LE(r.x + r.width, static_cast<float>(Screen::width()) + 0.5f);
        EXPECT_LE(r.y + r.height, static_cast<float>(Screen::height()) + 0.5f);
        // Moves the pointer off the figure, so the tooltip hides and the next figure starts
        // without one. Otherwise its "not at once" check would see the card of the figure before.
        Input::QueuePointerMove({960, 1075});
        Step(2);
        EXPECT_FALSE(card->activeSelf()) << "hidden when the pointer leaves";
    }
}

} // namespace
