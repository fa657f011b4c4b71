// DecisionViewFixture: the headless game scene of the panel tests with the decision panel (its screen
// side, DecisionPanelController, over the assembly's decision rules) and its view:
// cards made from a small template (toggle, info button, badge, icon, texts with their cost rows),
// the shared detail popup, the combined effect line and a horizontal scroller with its two hints.
#pragma once

#include "state/play/GameSceneFixture.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionListItemController.h"
#include "screens/decision/DecisionPanelController.h"
#include "sim/StaticStrings.h"
#include "ui/KButton.h"
#include "ui/KSimpleToogle.h"
#include "ui/Panel.h"

#include <string>

namespace testing_support
{

// Builds the decision panel by hand inside the headless game scene, so tests can press its parts
// without an asset. SetUp registers a builder and loads the scene; the load runs BuildGameScene
// and then BuildView, which creates the objects, fills the pointers below and wires them into the
// panel controller. The controller receives FillCard as its card template, and the cards it makes
// are found again through Item. Tap presses a card's toggle and waits for the result, while
// Visible, Adm and Money serve to compare the cost texts. A derived fixture has to call this SetUp
// before it starts a game.
class DecisionViewFixture : public GameSceneFixture
{
protected:
    // Width of one card and of the scroller's view (three and a half cards are seen at once).
    static constexpr float kCardWidth = 200.0f;
    // The ratio to the card width matters to the scroll tests: four cards overflow this view by
    // 100, two leave it partly empty.
    static constexpr float kViewWidth = 700.0f;

    // These are filled by BuildView while the scene loads and are null before that. The fixture
    // borrows them from the scene's objects and does not delete them.
    game::DecisionInfoPanel* popup = nullptr;
    game::KText* effectLine = nullptr;
    platform::ScrollRect* scroll = nullptr;
    platform::Image* leftArrow = nullptr;
    platform::Image* rightArrow = nullptr;
    KelmGames::UI::Panel* panel = nullptr;
    // The decision panel's screen side.
    game::DecisionPanelController* panelController = nullptr;

    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Registering has to come before the load, which looks the builder up by this name. The
        // lambda holds the fixture's pointer, so it may run only while the fixture exists.
        platform::SceneManager::RegisterScene("GameScene",
                                              [this](platform::Scene& s)
                                              {
                                                  // The game scene goes first, so that its decision
                                                  // rules are there for the panel controller added by
                                                  // BuildView.
                                                  BuildGameScene(s);
                                                  BuildView(s);
                                              });
        LoadGameScene();
    }

    static platform::GameObject* Ui(platform::GameObject* parent, const std::string& name, float width = 100,
                                    float height = 100)
    {
        platform::GameObject* o = parent->AddChild(name);
        // The layout, the scroller and the anchors work on RectTransforms, so each object made
        // here gets one at once, with its size.
        o->AddComponent<platform::RectTransform>()->sizeDelta = {width, height};
        return o;
    }

    // A text inside its own row, as the cost texts are drawn.
    static game::KText* TextInRow(platform::GameObject* parent, const std::string& name)
    {
        // The outer object is the row and the inner one holds the text. Visible relies on this
        // nesting, as it asks the text's parent whether it is active.
        return Ui(Ui(parent, name + "Row"), name)->AddComponent<game::KText>();
    }

    static KelmGames::UI::KButton* MakeKButton(platform::GameObject* parent, const std::string& name)
    {
        // The Image and the Button go on before the KButton, so both are there when it wakes.
        platform::GameObject* o = Ui(parent, name);
        o->AddComponent<platform::Image>();
        o->AddComponent<platform::Button>();
        return o->AddComponent<KelmGames::UI::KButton>();
    }

    // Turns an empty object into a card. It is static and touches no fixture member, so the
    // template that calls it needs no capture and works whenever the controller makes a card.
    static void FillCard(platform::GameObject& o)
    {
        auto* rt = o.AddComponent<platform::RectTransform>();
        rt->sizeDelta = {kCardWidth, 300};
        auto* le = o.AddComponent<platform::LayoutElement>();
        // With the minimum equal to the preferred width the layout row cannot squeeze a card, so
        // four cards take 800 even in the narrower view.
        le->preferredWidth = le->minWidth = kCardWidth;
        le->preferredHeight = 300;
        // The toggle's parts first, so they exist when the toggle wakes.
        platform::GameObject* toggleObject = Ui(&o, "Toggle");
        auto* background = toggleObject->AddComponent<platform::Image>();
        auto* button = toggleObject->AddComponent<platform::Button>();
        // The order gives the toggle its indices: phase 0 is off and phase 1 is on, which is what
        // the tests read from CurretIndex.
        std::vector<platform::Ref<KelmGames::UI::KSimpleTooglePhase>> phases;
        for (const char* name : {"Off", "On"})
            phases.emplace_back(Ui(toggleObject, name)->AddComponent<KelmGames::UI::KSimpleTooglePhase>());
        // The knob starts under the first phase, matching a decision that is off.
        auto* knob = Ui(phases[0]->gameObject(), "Knob")->AddComponent<platform::Image>();
        auto* toggle = toggleObject->AddComponent<KelmGames::UI::KSimpleToogle>();
        toggle->background = background;
        toggle->handle = knob;
        toggle->button = button;
        toggle->phases = phases;

        auto* item = o.AddComponent<game::DecisionListItemController>();
        item->toogle = toggle;
        item->infoButton = MakeKButton(&o, "Info");
        item->notificicationImage = Ui(&o, "Badge")->AddComponent<platform::Image>();
        item->lockObject = Ui(&o, "Lock");
        item->view.titleText = Ui(&o, "Title")->AddComponent<game::KText>();
        item->view.effectText = Ui(&o, "Effect")->AddComponent<game::KText>();
        item->view.icon = Ui(&o, "Icon")->AddComponent<platform::Image>();
        // The two costs get a row of their own, unlike the title and effect texts, because a cost
        // that is not due is hidden together with its row.
        item->view.admCostText = TextInRow(&o, "AdmCost");
        item->view.moneyCostText = TextInRow(&o, "MoneyCost");
    }

    void BuildView(platform::Scene& s)
    {
        platform::GameObject* canvas = s.CreateObject("MainCanvas");
        canvas->AddComponent<platform::RectTransform>()->sizeDelta = {1920, 1080};
        canvas->AddComponent<platform::Canvas>();

        platform::GameObject* root = s.CreateObject("DecisionPanelController");
        root->SetParent(canvas);
        root->AddComponent<platform::RectTransform>()->sizeDelta = {1600, 900};
        // The tests follow the panel's fade through this group's alpha. It is added before the
        // Panel, so it is there when the Panel wakes.
        root->AddComponent<platform::CanvasGroup>();
        panel = root->AddComponent<KelmGames::UI::Panel>();
        panel->IgnoreLayout = true; // open: the cards take taps

        // The scroller: a view of kViewWidth with a content row that grows with its cards.
        platform::GameObject* scrollObject = Ui(root, "Scroll", kViewWidth, 320);
        platform::GameObject* viewport = Ui(scrollObject, "Viewport", kViewWidth, 320);
        platform::GameObject* content = Ui(viewport, "Content", 0, 320);
        auto* crt = content->GetComponent<platform::RectTransform>();
        // Anchored and pivoted at the top left, the content grows to the right as cards arrive,
        // and position 0 is the start of the list.
        crt->anchorMin = crt->anchorMax = crt->pivot = {0, 1};
        auto* row = content->AddComponent<platform::HorizontalLayoutGroup>();
        // The row takes its children's sizes from their LayoutElement, so the card width set in
        // FillCard is the one that counts.
        row->childControlWidth = row->childControlHeight = true;
        // The content starts at width 0 and is fitted to the sum of its cards. Without this the
        // scroller would see nothing to scroll and the hints would have no overflow to show.
        content->AddComponent<platform::ContentSizeFitter>()->fitWidth = true;
        scroll = scrollObject->AddComponent<platform::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->content = crt;
        scroll->viewport = viewport->GetComponent<platform::RectTransform>();
        leftArrow = Ui(root, "LeftArrow")->AddComponent<platform::Image>();
        rightArrow = Ui(root, "RightArrow")->AddComponent<platform::Image>();

        platform::GameObject* popupObject = Ui(canvas, "DecisionInfo");
        popupObject->AddComponent<platform::CanvasGroup>();
        auto* popupPanel = popupObject->AddComponent<KelmGames::UI::Panel>();
        popupPanel->IgnoreLayout = true;
        // The popup starts closed, in its state as well as in its look, so that the first info
        // press has something to open.
        popupPanel->panelState = KelmGames::UI::PanelState::Close;
        popupPanel->ApplyHidden();
        popup = popupObject->AddComponent<game::DecisionInfoPanel>();
        popup->view.titleText = Ui(popupObject, "Title")->AddComponent<game::KText>();
        popup->view.descriptionText = Ui(popupObject, "Description")->AddComponent<game::KText>();
        popup->view.admCostText = TextInRow(popupObject, "AdmCost");
        popup->view.moneyCostText = TextInRow(popupObject, "MoneyCost");
        popup->closeButton = MakeKButton(popupObject, "Close");
        // The cost block is a separate object here and not the parent of the two rows, so hiding
        // it does not change what Visible says about them.
        popup->costObject = Ui(popupObject, "Costs");

        effectLine = Ui(root, "Effect")->AddComponent<game::KText>();
        panelController = root->AddComponent<game::DecisionPanelController>();
        panelController->overalEffectText = effectLine;
        panelController->scrollRect = scroll;
        panelController->leftArrow = leftArrow;
        panelController->rightArrow = rightArrow;
        panelController->listDecisionHolder = content;
        // This holder lies outside the scroller, so a stable card adds nothing to the content's
        // width.
        panelController->stableDecisionHolder = Ui(root, "Stable");
        panelController->decisionInfoPanel = popup;
        panelController->closeButton = MakeKButton(root, "Close");
        panelController->listItemTemplate = [](platform::GameObject& o) { FillCard(o); };
    }

    // Finds a card by its decision's id, skipping references that are empty. A missing card
    // throws, which fails the test with the id instead of handing back null. The pointer holds
    // until the panel clears its cards.
    game::DecisionListItemController* Item(const std::string& id) const
    {
        for (auto& ref : panelController->listItems)
            if (auto* item = ref.get(); item && item->Model()._id == id)
                return item;
        throw std::logic_error("no card " + id);
    }

    // A tap on the card's toggle, waited for until the switch has been stored and signalled.
    void Tap(const std::string& id)
    {
        // The old state is read before the press, as the wait compares against it. Both conditions
        // are needed: the state must have flipped, and the toggle must have stopped blocking or
        // the next tap would be lost. A failed assertion leaves just this function, so the calling
        // test goes on.
        game::DecisionListItemController* item = Item(id);
        const bool was = item->IsOn();
        item->toogle->button->Press();
        ASSERT_TRUE(StepUntil([&] { return item->IsOn() != was && !item->toogle->IsBlocking(); }, 100))
            << "the switch of " << id << " did not go through";
        Step(1); // the state signal runs in the next late update
    }

    static bool Visible(const game::KText* costText)
    {
        // This reads the row's own flag, not that of its ancestors, so the answer does not depend
        // on whether the panel or popup around it is shown.
        return costText->gameObject()->parent()->activeSelf();
    }

    static std::string Adm(const std::string& amount)
    {
        // The amount must already be formatted, such as 1,234,567; the icon follows it without a
        // space.
        return amount + std::string(game::StaticStrings::ADM_ICON);
    }
    static std::string Money(const std::string& amount)
    {
        return amount + std::string(game::StaticStrings::MONEY_ICON);
    }
};

} // namespace testing_support
