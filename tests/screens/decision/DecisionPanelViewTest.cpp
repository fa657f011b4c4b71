// The decision panel's view: the cards' costs and their rows, affordability with its tints, the lock
// by a disabling decision, the "new" badge, the effect texts, the scroll hints, the detail popup and
// a refused switch.
#include "screens/decision/DecisionViewFixture.h"
#include "support/NumberText.h"

#include "platform/Numeric.h"

using namespace platform;
using namespace game;

namespace
{

// Plays the decision panel the way a player does: adm and money are granted, toggles are pressed,
// frames are stepped, and the cards, effect line and popup are then read back. Nearly all tests
// share one start, a new game with five cards and no adm or money, so the expected totals follow
// from the grants in the test itself. A change travels from the toggle to the decision rules and
// returns to the cards by a signal, which is why checks come after a step or a wait. The effect
// text cases are the exception and need no scene.
class DecisionPanelViewTest : public testing_support::DecisionViewFixture
{
protected:
    void SetUp() override
    {
        DecisionViewFixture::SetUp();
        // The cards are looked up by the tests right after this, and a failed assertion in SetUp
        // keeps the test body from running on an incomplete list.
        NewGame();
        ASSERT_EQ(panelController->listItems.size(), 5u);
    }
};

TEST_F(DecisionPanelViewTest, CardsGoToTheirSectionInListOrder)
{
    const GameObject* list = panelController->listDecisionHolder.get();
    const GameObject* stable = panelController->stableDecisionHolder.get();
    // The two holders split one list: dec03 goes to the stable section, so the ordinary section
    // runs from dec02 straight to dec04.
    ASSERT_EQ(list->ChildCount(), 4u);
    ASSERT_EQ(stable->ChildCount(), 1u);
    EXPECT_EQ(stable->Child(0)->name, "Decision_dec03");
    const char* ordinary[] = {"dec01", "dec02", "dec04", "dec05"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(list->Child(i)->name, std::string("Decision_") + ordinary[i]);
    // The index counts over both sections, not within a holder. dec03 is therefore index 2
    // although it is the first child of its own section, and that same number is passed to the
    // rules when a test switches it without its card.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(panelController->listItems[i]->index, i);
    EXPECT_EQ(Item("dec01")->view.titleText->orjinalData, "Decision_Curfew");
    EXPECT_EQ(Item("dec05")->view.admCostText->text(), Adm("7")) << "the country's override";
}

TEST_F(DecisionPanelViewTest, CostsFollowTheSwitchState)
{
    // The two rows follow different flags. The adm row shows while the decision is off, with the
    // used-before flag choosing between 20 and 5; the money row shows until the decision has been
    // used, whether it is on or off. The last case, on but not used before, separates the two
    // rules.
    struct Case
    {
        bool isOn;
        bool isOnBefore;
        const char* adm; // nullptr: row hidden
        const char* money;
    } cases[] = {
        {false, false, "20", "500"},    // never used: first cost and money
        {true, true, nullptr, nullptr}, // on: nothing due
        {false, true, "5", nullptr},    // on before: reopen cost, no money
        {true, false, nullptr, "500"},
    };
    DecisionListItemController* card = Item("dec01");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "on " << c.isOn << " before " << c.isOnBefore);
        // The flags are written straight to the card without a switch, so no adm is needed and
        // combinations that tapping does not leave behind can be tried as well.
        card->SetIsOnBefore(c.isOnBefore);
        card->SetIsOn(c.isOn);
        EXPECT_EQ(Visible(card->view.admCostText.get()), c.adm != nullptr);
        // The guard is needed because Adm takes a std::string, and building one from a null
        // pointer is undefined.
        if (c.adm)
        {
            EXPECT_EQ(card->view.admCostText->text(), Adm(c.adm));
        }
        EXPECT_EQ(Visible(card->view.moneyCostText.get()), c.money != nullptr);
        if (c.money)
        {
            EXPECT_EQ(card->view.moneyCostText->text(), Money(c.money));
        }
    }
    EXPECT_EQ(testing_support::Invariant(DecisionInfoPanelView::CostText(1234567, StaticStrings::ADM_ICON)),
              Adm("1,234,567"));
    AdmDecision fractional;
    // Rounding to the nearest whole number would give 20 here, so 19.9 tells the two ways apart.
    fractional.admCost = 19.9f;
    EXPECT_EQ(DecisionInfoPanelView::AdmCostShown(fractional, false, false), 19) << "truncated";
}

TEST_F(DecisionPanelViewTest, SwitchingChargesAndThenShowsTheReopenCost)
{
    Give(100, 1000);
    DecisionListItemController* card = Item("dec01");
    // From 100 adm and 1000 money the first use takes 20 and 500, leaving the 80 and 500 checked
    // below.
    Tap("dec01");
    EXPECT_EQ(system->LastAdmInfo().admValue, 80.0f);
    EXPECT_EQ(system->LastEconomicalInfo().totalMoney, 500.0f);
    EXPECT_EQ(card->toogle->CurretIndex(), 1);
    EXPECT_FALSE(Visible(card->view.admCostText.get()));
    EXPECT_EQ(effectLine->orjinalData, "${DecisionPanel_EffectText_1_1_0}");
    Tap("dec01");
    EXPECT_EQ(card->toogle->CurretIndex(), 0);
    EXPECT_EQ(card->view.admCostText->text(), Adm("5"));
    EXPECT_FALSE(Visible(card->view.moneyCostText.get())) << "money is paid once";
    EXPECT_EQ(effectLine->orjinalData, "${DecisionPanel_EffectText_0_0_0}");
}

TEST_F(DecisionPanelViewTest, AdmOrMoneyEqualToTheCostIsEnough)
{
    DecisionListItemController* card = Item("dec01"); // 20 adm, 500 money
    // The amounts are added to what is already there, so the order of the rows matters. The totals
    // run 19 and 499, 20 and 499, 20 and 500, then 19.5 and 500; the last one shows that adm half
    // a point short is not rounded up to the cost.
    struct Step
    {
        float addAdm;
        float addMoney;
        bool admEnough;
        bool moneyEnough;
    } steps[] = {
        {19, 499, false, false},
        {1, 0, true, false},
        {0, 1, true, true},
        {-0.5f, 0, false, true},
    };
    for (const Step& s : steps)
    {
        Give(s.addAdm, s.addMoney);
        SCOPED_TRACE(testing::Message() << "adm " << system->LastAdmInfo().admValue << " money "
                                        << system->LastEconomicalInfo().totalMoney);
        EXPECT_EQ(card->admIsEnough, s.admEnough);
        EXPECT_EQ(card->moneyIsEnough, s.moneyEnough);
        EXPECT_EQ(card->toogle->Interactable(), s.admEnough && s.moneyEnough);
        // Index 0 is dec01. The rules and the card's toggle have to give the same answer, or a tap
        // would be offered that the rules refuse.
        EXPECT_EQ(decisions->CanToogleDecision(0), s.admEnough && s.moneyEnough);
        // Each text takes its tint from its own resource: at 20 adm and 499 money the adm cost is
        // white while the money cost is half-transparent red.
        EXPECT_EQ(card->view.admCostText->color, s.admEnough ? Color::White() : Color(1, 0, 0, 0.5f));
        EXPECT_EQ(card->view.moneyCostText->color, s.moneyEnough ? Color::White() : Color(1, 0, 0, 0.5f));
    }
}

TEST_F(DecisionPanelViewTest, AnOnDisablerLocksItsDecisionWhichThenContributesNothing)
{
    Give(1000, 1000);
    DecisionListItemController* masks = Item("dec02"); // disabled by dec01
    // dec02 has to go on before its disabler, because its toggle takes no tap once dec01 is on.
    Tap("dec02");
    EXPECT_EQ(masks->view.icon->color, Color::White());
    Tap("dec01");
    EXPECT_TRUE(masks->isDisablerDecision);
    EXPECT_FALSE(masks->toogle->Interactable()) << "neither on nor off while locked";
    EXPECT_TRUE(masks->lockObject->activeSelf());
    EXPECT_EQ(masks->view.icon->color, Color(0.5f, 0.5f, 0.5f, 0.25f));
    // Pressed directly instead of through Tap, which would wait for a change that must not come
    // and then fail. The five steps give a wrongly accepted press time to show.
    masks->toogle->button->Press();
    Step(5);
    EXPECT_TRUE(masks->IsOn()) << "a locked toggle takes no tap";
    DecisionEffect effect = decisions->CalculateDecisionOveralEfect();
    EXPECT_EQ(effect.pmEffect, -0.2f) << "only the disabler counts";
    EXPECT_EQ(effect.healthCapacityEffect, 0.0f);
    EXPECT_EQ(effectLine->orjinalData, "${DecisionPanel_EffectText_1_1_0}");
    // Switching the disabler off is enough to bring dec02 back. It stayed on under the lock, so
    // its cases and capacity parts return to the effect line without another tap.
    Tap("dec01");
    EXPECT_FALSE(masks->isDisablerDecision);
    EXPECT_TRUE(masks->toogle->Interactable());
    EXPECT_FALSE(masks->lockObject->activeSelf());
    EXPECT_EQ(effectLine->orjinalData, "${DecisionPanel_EffectText_1_0_1}");
}

TEST_F(DecisionPanelViewTest, TheBadgeMarksAffordableDecisionsUntilTheirFirstUse)
{
    // The card is looked up again on every call, so the lambda reads the badge's current state and
    // keeps no pointer between steps.
    auto badge = [&](const std::string& id)
    { return Item(id)->notificicationImage->gameObject()->activeSelf(); };
    EXPECT_EQ(decisions->NotificationCount(), 0) << "nothing affordable with no adm";
    EXPECT_FALSE(badge("dec01"));
    Give(25, 0); // enough adm for dec01..dec03, no money for dec01 (500) and dec05 (70)
    EXPECT_FALSE(badge("dec01"));
    EXPECT_TRUE(badge("dec02"));
    EXPECT_TRUE(badge("dec03") == false) << "dec03 costs 30";
    EXPECT_EQ(decisions->NotificationCount(), 1);
    // This comes on top of the earlier 25, so 125 adm and 1000 money are there and all five
    // decisions can be paid.
    Give(100, 1000);
    EXPECT_EQ(decisions->NotificationCount(), 5);
    Tap("dec02");
    EXPECT_FALSE(badge("dec02"));
    // The second tap switches dec02 off again, which makes it payable but no longer unused;
    // affordability alone must not bring the badge back.
    Tap("dec02");
    EXPECT_FALSE(badge("dec02")) << "once used, never new again";
    EXPECT_TRUE(Item("dec02")->IsOnBefore());
    EXPECT_EQ(decisions->NotificationCount(), 4);
    int viewCount = 0;
    // The rules count on their own while the cards hold their own flags, so both sides are summed
    // up and compared.
    for (auto& ref : panelController->listItems)
        viewCount += ref->IsNotificationOn() ? 1 : 0;
    EXPECT_EQ(viewCount, decisions->NotificationCount()) << "the cards and the count agree";
}

TEST(DecisionEffectTextTest, KeySuffixesAndSignedPercents)
{
    // The effects are fractions in the order cases, economy, capacity, and the key carries one
    // digit for each in that order. A digit is 1 when the rounded percent is not zero: 0.0049 is
    // 0.49 percent, rounds to 0 and gives digit 0, while 0.006 becomes +1 and gives digit 1.
    // Positive values get a plus sign, and a small negative such as -0.0049 shows a plain 0
    // without a minus.
    struct Case
    {
        DecisionEffect effect;
        const char* key;
        const char* cases;
        const char* economy;
        const char* capacity;
    } cases[] = {
        {{0.0049f, -0.2f, 0.1f}, "${DecisionPanel_EffectText_0_1_1}", "0", "-20", "+10"},
        {{0.0f, 0.0f, 0.0f}, "${DecisionPanel_EffectText_0_0_0}", "0", "0", "0"},
        {{0.05f, 0.0f, 0.12f}, "${DecisionPanel_EffectText_1_0_1}", "+5", "0", "+12"},
        {{-0.45f, -0.6f, 0.0f}, "${DecisionPanel_EffectText_1_1_0}", "-45", "-60", "0"},
        {{-0.004f, 0.006f, -0.0049f}, "${DecisionPanel_EffectText_0_1_0}", "0", "+1", "0"},
        {{-12.345f, 0.0f, 0.0f}, "${DecisionPanel_EffectText_1_0_0}", "-1,235", "0", "0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EffectText text = DecisionInfoPanelView::EffectTextOf(c.effect);
        EXPECT_EQ(text.key, c.key);
        // Signed percents, formatted by the language shown.
        EXPECT_EQ(testing_support::Invariant(text.params.at("totalCaseEffect")), std::string(c.cases) + "%");
        EXPECT_EQ(testing_support::Invariant(text.params.at("economicalEffect")),
                  std::string(c.economy) + "%");
        EXPECT_EQ(testing_support::Invariant(text.params.at("healthCapacityEffect")),
                  std::string(c.capacity) + "%");
    }
}

TEST_F(DecisionPanelViewTest, TheEffectLineIsSetOnlyWhenTheEffectChanges)
{
    EXPECT_EQ(panelController->lastOveralEffectKey, "${DecisionPanel_EffectText_0_0_0}");
    Give(100, 1000);
    Tap("dec03"); // capacity +25 %
    EXPECT_EQ(effectLine->orjinalData, "${DecisionPanel_EffectText_0_0_1}");
    EXPECT_EQ(testing_support::Invariant(effectLine->param->at("healthCapacityEffect")), "+25%");
    // The line is changed behind the controller's back. That the text survives the update shows
    // the controller compares with the effect it remembers, not with what the line displays;
    // anything else writing to this line stays visible until the effect changes.
    effectLine->SetTextWithKey("overwritten");
    panelController->UpdateOveralEffectText();
    EXPECT_EQ(effectLine->orjinalData, "overwritten") << "the same effect is not set again";
}

TEST_F(DecisionPanelViewTest, ShowingScrollsToTheStartWithOnlyTheRightHint)
{
    // Four of the five cards sit in the scroller, 800 wide in a view of 700, so there is something
    // to scroll. The hints share an alpha of 0.75 by position: left gets 0.75 times x, right gets
    // the rest.
    panelController->ShowPanelAnimated();
    EXPECT_EQ(leftArrow->color.a, 0.0f);
    EXPECT_EQ(rightArrow->color.a, 0.75f);
    scroll->SetNormalizedPosition({1.0f, 0.0f});
    // The scroller reports its new position during the step, so the hints are read after it.
    Step(1);
    EXPECT_EQ(leftArrow->color.a, 0.75f);
    EXPECT_EQ(rightArrow->color.a, 0.0f);
    // Called directly, so the hints move to 0.375 each while the scroller itself stays at its end.
    // The next show therefore really has to bring it back to the start.
    panelController->OnScrolled({0.5f, 0.0f});
    EXPECT_EQ(leftArrow->color.a, 0.375f);
    EXPECT_EQ(rightArrow->color.a, 0.375f);
    panelController->ShowPanelAnimated();
    EXPECT_EQ(scroll->normalizedPosition().x, 0.0f);
    EXPECT_EQ(rightArrow->color.a, 0.75f);
    StepUntil([&] { return panel->CanvasGroup()->alpha == 1.0f; }, 200);
    EXPECT_TRUE(panel->isOpen());
}

// Hiding two of the scroller's four cards leaves 400 of content in a view of 700. The position
// alone would still light the right hint at the start, so the overflow has to be considered too.
TEST_F(DecisionPanelViewTest, AListThatFitsItsViewShowsNoHint)
{
    // Two cards fit the view.
    for (const char* id : {"dec01", "dec02"})
        Item(id)->gameObject()->SetActive(false);
    panelController->ShowPanelAnimated();
    EXPECT_EQ(leftArrow->color.a, 0.0f);
    EXPECT_EQ(rightArrow->color.a, 0.0f);
}

TEST_F(DecisionPanelViewTest, TheInfoButtonShowsTheDecisionWithItsCostsDueNow)
{
    Give(100, 1000);
    // On and off again, which leaves dec01 used before and currently off: the reopen cost of 5 is
    // due and the money is not.
    Tap("dec01");
    Tap("dec01");
    Item("dec01")->infoButton->Button()->Press();
    EXPECT_EQ(popup->Model()._id, "dec01");
    EXPECT_EQ(popup->view.titleText->orjinalData, "Decision_Curfew");
    EXPECT_EQ(popup->view.admCostText->text(), Adm("5"));
    EXPECT_FALSE(Visible(popup->view.moneyCostText.get()));
    EXPECT_FALSE(popup->view.descriptionText->gameObject()->activeSelf()) << "the fixture has no description";
    EXPECT_TRUE(popup->costObject->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return popup->panel->CanvasGroup()->alpha == 1.0f; }, 200));
    popup->closeButton->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return popup->panel->CanvasGroup()->alpha == 0.0f; }, 200));
    EXPECT_FALSE(popup->panel->isOpen());

    // The same popup is filled a second time, so the rows and the cost block left from dec01 have
    // to be hidden again.
    Tap("dec03");
    Item("dec03")->infoButton->Button()->Press();
    EXPECT_FALSE(Visible(popup->view.admCostText.get()));
    EXPECT_FALSE(popup->costObject->activeSelf()) << "nothing is due while it is on";
}

TEST_F(DecisionPanelViewTest, ARefusedSwitchPutsTheToggleBack)
{
    // The grant comes before the backend is removed, so the press passes the affordability check
    // and fails at the request.
    Give(100, 1000);
    DecisionListItemController* card = Item("dec04");
    platform::Destroy(network); // no backend: the switch request fails
    Step(1);
    // Tap cannot be used, since it waits for the switch to go through.
    card->toogle->button->Press();
    Step(5);
    EXPECT_EQ(card->toogle->CurretIndex(), 0);
    EXPECT_FALSE(card->toogle->IsBlocking()) << "the next tap is taken";
    EXPECT_FALSE(card->IsOn());
}

TEST_F(DecisionPanelViewTest, TheCloseButtonHidesThePanelAndLeavesTheListInPlace)
{
    panelController->ShowPanelAnimated();
    ASSERT_TRUE(StepUntil([&] { return panel->CanvasGroup()->alpha == 1.0f; }, 200));
    panelController->closeButton->Button()->Press();
    ASSERT_TRUE(StepUntil([&] { return panel->CanvasGroup()->alpha == 0.0f; }, 200));
    EXPECT_EQ(panelController->listItems.size(), 5u);
    Give(100, 1000);
    // The switch goes to the rules by index, past the card and its toggle; the step after it lets
    // the state signal reach dec03's card.
    Do(decisions->ToogleDecision(2));
    Step(1);
    EXPECT_TRUE(Item("dec03")->IsOn());
    EXPECT_EQ(decisions->CalculateDecisionOveralEfect().healthCapacityEffect, 0.25f)
        << "the hidden panel still switches and counts";
}

TEST_F(DecisionPanelViewTest, DeactivatingClearsTheCardsAndReactivatingRestoresTheStates)
{
    Give(100, 1000);
    Tap("dec03");
    GameObject* root = panelController->gameObject();
    // Unlike closing, which fades the panel and keeps its cards, deactivating the object drops
    // them. Card pointers taken before this point must not be used afterwards.
    root->SetActive(false);
    Step(1);
    EXPECT_TRUE(panelController->listItems.empty());
    EXPECT_EQ(decisions->CalculateDecisionOveralEfect().healthCapacityEffect, 0.25f)
        << "the states are the rules', not the panel's: the day step keeps them";
    root->SetActive(true);
    // The cards are back as soon as the object is active, with no step between, and dec03 takes
    // its on state from the rules.
    ASSERT_EQ(panelController->listItems.size(), 5u);
    EXPECT_TRUE(Item("dec03")->IsOn());
    EXPECT_EQ(decisions->CalculateDecisionOveralEfect().healthCapacityEffect, 0.25f);
}

} // namespace
