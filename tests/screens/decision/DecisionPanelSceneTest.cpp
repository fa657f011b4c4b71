// The decision popup as the game scene builds it: hidden until asked for, the two sections of cards,
// switching through a card's toggle, the detail popup and closing.
#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "l10n/KText.h"
#include "platform/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionListItemController.h"
#include "screens/decision/DecisionPanelController.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoSystem.h"
#include "ui/KButton.h"

namespace
{
using namespace platform;
using namespace game;

// Starts a real new game through the registered game scene and keeps pointers to its decision
// panel. Tests begin with the record loaded and the decision rules filled.
class DecisionPanelSceneTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        app::RegisterGameScene();
        // The pending country is set before the scene loads, so that the scene finds it and starts
        // a new game.
        app::SetPendingNewGame("TUR");
        ASSERT_TRUE(SceneManager::LoadSceneNow("GameScene"));
        // The instances may still be null in the first steps, so each is checked before it is
        // used. Both the loaded record and the filled rules are needed before the cards can be
        // relied on.
        ASSERT_TRUE(StepUntil(
            []
            {
                auto* s = PlayerInfoSystem::Instance();
                auto* c = DecisionPanelController::Instance();
                auto* r = DecisionRules::Instance();
                return s && s->IsLoaded() && c && r && r->isFilled;
            },
            3000));
        system = PlayerInfoSystem::Instance();
        controller = DecisionPanelController::Instance();
        canvas = SceneManager::FindWithTag("MainCanvas");
        root = canvas->Find("DecisionPanel");
        ASSERT_NE(root, nullptr);
    }

    // Returns null when there is no object for the id, so tests check the result before using the
    // card.
    DecisionListItemController* Card(const std::string& id) const
    {
        GameObject* o = root->FindDeep("Decision_" + id);
        return o ? o->GetComponent<DecisionListItemController>() : nullptr;
    }
    // The panels are shown and hidden through the alpha of their CanvasGroup. The object passed in
    // must have one.
    static float Alpha(GameObject* o) { return o->GetComponent<CanvasGroup>()->alpha; }

    // Presses the card's switch and waits for the stored record and the state signal.
    void Switch(const std::string& id)
    {
        // The state is read before the press so that the wait can look for a change in either
        // direction. This fits the first switch on and a switch off. Switching on again brings up
        // the reopen question, and the state would not change before an answer.
        DecisionListItemController* card = Card(id);
        const bool was = card->IsOn();
        card->toogle->button->Press();
        ASSERT_TRUE(StepUntil([&] { return card->IsOn() != was; }, 100));
        Step(2);
    }

    PlayerInfoSystem* system = nullptr;
    DecisionPanelController* controller = nullptr;
    GameObject* canvas = nullptr;
    GameObject* root = nullptr;
};

TEST_F(DecisionPanelSceneTest, OpensSwitchesShowsDetailsAndCloses)
{
    EXPECT_EQ(Alpha(root), 0.0f) << "hidden until the management screen asks for it";
    // The twelve cards are split over the two sections checked next, seven and five.
    ASSERT_EQ(controller->listItems.size(), 12u);
    EXPECT_EQ(root->FindDeep("ListDecisions")->ChildCount(), 7u);
    EXPECT_EQ(root->FindDeep("StableDecisions")->ChildCount(), 5u);

    controller->ShowPanelAnimated();
    // Gives the opening animation time to end, so the alpha can be compared with exactly 1.
    Step(60);
    EXPECT_EQ(Alpha(root), 1.0f);
    // The list opens at its left end, so only the hint to the right is visible.
    EXPECT_EQ(controller->leftArrow->color.a, 0.0f);
    EXPECT_EQ(controller->rightArrow->color.a, 0.75f);

    // AddAdm finishes later and returns a handle to wait on. The large amount makes sure that the
    // cost of the card does not keep its switch locked.
    auto added = system->AddAdm(1000.0f);
    ASSERT_TRUE(StepUntil([&] { return added.IsDone(); }, 100));
    DecisionListItemController* curfew = Card("dec08");
    ASSERT_NE(curfew, nullptr);
    EXPECT_TRUE(curfew->toogle->Interactable());
    // Read after the credit is done, so the difference checked below is the card's cost alone.
    const float adm = system->LastAdmInfo().admValue;
    Switch("dec08");
    EXPECT_EQ(system->LastAdmInfo().admValue, adm - curfew->Model().admCost);
    // The key carries the summed effect of the active decisions: 1_1_0 with this card on, and back
    // to 0_0_0 once it is off.
    EXPECT_EQ(controller->overalEffectText->orjinalData, "${DecisionPanel_EffectText_1_1_0}");
    Switch("dec08");
    EXPECT_EQ(curfew->view.admCostText->text(),
              "200" + std::string(StaticStrings::ADM_ICON)); // the reopen cost
    EXPECT_EQ(controller->overalEffectText->orjinalData, "${DecisionPanel_EffectText_0_0_0}");

    // The detail popup is a child of the canvas, beside the decision panel, so closing it leaves
    // the panel open.
    GameObject* popup = canvas->Find("DecisionInfoPanel");
    ASSERT_NE(popup, nullptr);
    curfew->infoButton->Button()->Press();
    Step(60);
    EXPECT_EQ(Alpha(popup), 1.0f);
    EXPECT_EQ(popup->GetComponent<DecisionInfoPanel>()->view.titleText->orjinalData,
              "${Decision_dec08_Title}");
    popup->FindDeep("CloseButton")->GetComponent<KelmGames::UI::KButton>()->Button()->Press();
    Step(60);
    EXPECT_EQ(Alpha(popup), 0.0f);

    root->FindDeep("DecisionPanelClose")->GetComponent<KelmGames::UI::KButton>()->Button()->Press();
    Step(60);
    EXPECT_EQ(Alpha(root), 0.0f);
}

// Walks one card through on, off, on with a refusal, and on with consent, and follows the adm at
// each point.
TEST_F(DecisionPanelSceneTest, SwitchingAMeasureOnAgainAsksBeforeItPaysTheReopenCost)
{
    controller->ShowPanelAnimated();
    Step(60);
    auto added = system->AddAdm(1000.0f);
    ASSERT_TRUE(StepUntil([&] { return added.IsDone(); }, 100));
    DecisionListItemController* schools = Card("dec05");
    ASSERT_NE(schools, nullptr);
    // Looks the popup up on every call, since it comes and goes during the test. Null means that
    // no question is open.
    auto question = [this] { return canvas->Find("ReopenQuestion"); };

    // The first switch on and the switch off ask nothing.
    Switch("dec05");
    EXPECT_EQ(question(), nullptr);
    Switch("dec05");
    EXPECT_EQ(question(), nullptr);
    // Taken after the first cost has been paid. The refusal must leave this amount as it is, and
    // the final check subtracts only the reopen cost from it.
    const float adm = system->LastAdmInfo().admValue;

    // On again: the question comes with the reopen cost, and nothing is paid before the answer.
    schools->toogle->button->Press();
    Step(40);
    ASSERT_NE(question(), nullptr);
    // The toggle must not run ahead of the decision: its index stays at 0, the off position, while
    // the question is open.
    EXPECT_EQ(schools->toogle->CurretIndex(), 0) << "the switch waits for the answer";
    EXPECT_FALSE(schools->IsOn());
    EXPECT_EQ(system->LastAdmInfo().admValue, adm);
    auto* text = question()->FindDeep("Question")->GetComponent<KText>();
    ASSERT_TRUE(text->param.has_value());
    // The cost reaches the text as a parameter, 150 for this card, followed by the adm icon.
    EXPECT_EQ(text->param->at("cost"), "${#150}" + std::string(StaticStrings::ADM_ICON));

    // "Not now" keeps it off and the adm as it was.
    question()->FindDeep("ReopenNoButton")->GetComponent<KelmGames::UI::KButton>()->Button()->Press();
    Step(60);
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(schools->IsOn());
    EXPECT_EQ(system->LastAdmInfo().admValue, adm);

    // "Switch on" pays the reopen cost once.
    schools->toogle->button->Press();
    Step(40);
    ASSERT_NE(question(), nullptr);
    question()->FindDeep("ReopenYesButton")->GetComponent<KelmGames::UI::KButton>()->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return schools->IsOn(); }, 100));
    // The further steps let the popup close and would also let a second payment show, so the next
    // check covers paying exactly once.
    Step(60);
    EXPECT_EQ(system->LastAdmInfo().admValue, adm - schools->Model().admReopenCost);
    EXPECT_EQ(question(), nullptr);
}

} // namespace
