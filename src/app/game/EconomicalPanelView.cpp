// The economical panel: a modal card with the treasury figures, the three purchases (capacity,
// recovery, research) and the two exchanges, over the scene's economical panel controller.
#include "app/game/EconomyWidgets.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/DisabledLook.h"
#include "app/ui/Widgets.h"
#include "clock/PanelTimePauser.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/SceneManager.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Utilities.h"
#include "platform/ui/RectTransform.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/economical/EconomicalView.h"
#include "screens/explain/OutcomeTexts.h"
#include "sim/StaticStrings.h"
#include "state/PlayerInfoLoadedListener.h"

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;
using game::KText;

namespace
{
// The adm the player holds, beside the exchange that spends it.
class AdmBalanceLabel : public Component
{
public:
    // HoldingLabel assigns this after the component has been added, so an early refresh can still
    // find it null; Refresh then does nothing.
    Ref<Text> label;

    // OnEnable and Start both listen and then refresh at once: the listener covers a player who
    // loads later, the direct call one who was loaded before this label was listening.
    void OnEnable() override
    {
        listener.Listen();
        Refresh();
    }
    void Start() override
    {
        listener.Listen();
        Refresh();
    }
    void OnDisable() override { listener.Stop(); }

private:
    void Refresh()
    {
        auto* system = game::PlayerInfoSystem::Instance();
        auto* text = label.get();
        // In each of these cases the old text stays. The order matters: the load state is checked
        // before the player info is dereferenced, and an empty history is ruled out before
        // LastAdmInfo is asked for an entry.
        if (!text || !system || !system->IsLoaded() || system->CurrentPlayerInfo()->admInfoHistory.empty())
            return;
        text->SetTemplate(platform::NumberToken(FloatToInt32(system->LastAdmInfo().admValue)) +
                          std::string(game::StaticStrings::ADM_ICON));
    }

    // The callback captures this, so the listener has to stay a member and end together with the
    // component it refreshes. The bool is ignored because Refresh checks the load state itself.
    game::PlayerInfoLoadedListener listener{[this](bool) { Refresh(); }};
};

// The rows are placed at fixed heights and do not follow kCardHeight: the last one ends at 706 +
// 150 = 856, which leaves 44 below it.
constexpr float kCardWidth = 1500;
constexpr float kCardHeight = 900;
// The width between side margins of 40: 1500 - 80 = 1420. Tiles, purchase cards and offers all
// divide this width, so changing it resizes all three rows.
constexpr float kInner = kCardWidth - 2 * 40;

GameObject* Block(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                  Color color)
{
    GameObject* o = MakePanel(parent, name, color, "UI/Rounded")->gameObject();
    PlaceTopLeft(o, x, y, w, h);
    return o;
}

// A figure tile: a caption and a large value.
Text* FigureTile(GameObject* parent, const std::string& name, float x, float y, float w,
                 const std::string& caption, Color valueColor)
{
    const Theme& t = Theme::Default();
    // The height of 150 is counted again in cardsY, so the two must change together. The caption
    // takes 20 to 56 and the value 64 to 128 of it.
    GameObject* tile = Block(parent, name, x, y, w, 150, t.controlDark);
    KText* c = PopupLabel(tile, "Caption", caption, t.bodySize, t.textMuted);
    PlaceTopLeft(c->gameObject(), 28, 20, w - 56, 36);
    // The value starts empty; the returned pointer goes into the view, through which it is filled.
    KText* v = PopupLabel(tile, "Value", "", 46, valueColor, true);
    PlaceTopLeft(v->gameObject(), 28, 64, w - 56, 64);
    return v;
}

// Hands the caller both the card, to add its own content to, and the button, to store in the view.
struct UpgradeCard
{
    GameObject* card = nullptr;
    KButton* button = nullptr;
};

// A purchase card: icon, title, description, a content area (filled by the caller) and the buy button.
UpgradeCard PurchaseCard(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                         const std::string& icon, Color iconColor, const std::string& title,
                         const std::string& description)
{
    const Theme& t = Theme::Default();
    UpgradeCard u;
    u.card = Block(parent, name, x, y, w, h, t.controlDark);
    Image* ic = Icon(u.card, "Icon", icon, 56, iconColor);
    PlaceTopLeft(ic->gameObject(), 28, 26, 56, 56);
    KText* tl = PopupLabel(u.card, "Title", title, t.headingSize + 2, t.text, true);
    // The title starts at 100 = 28 margin + 56 icon + 16 gap, and w - 128 keeps 28 free on the
    // right.
    PlaceTopLeft(tl->gameObject(), 100, 30, w - 128, 48);
    KText* d = PopupLabel(u.card, "Description", description, t.smallSize + 1, t.textMuted);
    d->wrap = true;
    d->alignment = TextAnchor::UpperLeft;
    PlaceTopLeft(d->gameObject(), 28, 100, w - 56, 64);
    u.button = KButtonWidget(u.card, name + "Button", "", t.accentDark, 32);
    // The button is measured from the bottom edge: with h = 380 it starts at 268 and ends 28 above
    // the edge. The description ends at 164, so the caller's content has to fit between 164 and
    // 268.
    PlaceTopLeft(u.button->gameObject(), 28, h - 28 - 84, w - 56, 84);
    return u;
}

// The large figure of a purchase card ("2,600 → 5,200": now and after one more purchase).
Text* CardValue(GameObject* card, const std::string& name, float w, Color color)
{
    KText* v = PopupLabel(card, name, "", 52, color, true);
    // A figure stays on one line, with 30 as the lower bound for its size of 52. It takes 178 to
    // 248, clear of the description above and the button below.
    v->wrap = false;
    v->minFontSize = 30;
    PlaceTopLeft(v->gameObject(), 28, 178, w - 56, 70);
    return v;
}

// Each button greys while it cannot be pressed and says why on hover.
void ExplainDisabled(KButton* button, Ref<game::EconomicalPanelController> controller,
                     game::ExplainText game::EconomyReasons::*member)
{
    if (!button || !button->Button())
        return;
    // The member pointer lets one lambda serve all five buttons: the recovery button passes
    // &EconomyReasons::recovery and reads only that field.
    DisabledLook::Attach(button->Button(),
                         [controller, member]
                         {
                             // The reason is asked for on each call and not stored, so it follows
                             // the controller's present state. A null controller gives an empty
                             // text.
                             auto* c = controller.get();
                             return c ? c->ButtonReasons().*member : game::ExplainText{};
                         });
}

// One exchange offer: what it does and the button with the amounts.
KButton* ExchangeOffer(GameObject* parent, const std::string& name, float x, float y, float w,
                       const std::string& caption)
{
    const Theme& t = Theme::Default();
    GameObject* block = Block(parent, name, x, y, w, 150, t.controlDark);
    KText* c = PopupLabel(block, "Caption", caption, t.bodySize, t.textMuted);
    PlaceTopLeft(c->gameObject(), 28, 16, w - 56, 36);
    KButton* b = KButtonWidget(block, name + "Button", "", t.control, 32);
    // The caption ends at 52 and the button takes 58 to 134, which leaves 16 below it in the block
    // of 150.
    PlaceTopLeft(b->gameObject(), 28, 58, w - 56, 76);
    return b;
}

// The offer's caption row also shows what the player holds.
void HoldingLabel(KButton* offer, Component* holder)
{
    const Theme& t = Theme::Default();
    // ExchangeOffer returns only its button, so the block is reached as the button's parent. This
    // holds only while the button sits directly in the block.
    GameObject* block = offer->gameObject()->parent();
    KText* have = PopupLabel(block, "Holding", "", t.bodySize, t.text, true, TextAnchor::MiddleRight);
    // Anchor and pivot are both the top-right corner, so the label keeps 28 from the right edge
    // whatever the block's width. Its offset of 16 and height of 36 match the caption's row.
    have->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-28, -16}, {300, 36}, Vector2{1, 1});
    // With a holder of another type, or null, the label is still made but nothing is set to fill
    // it.
    if (auto* adm = dynamic_cast<AdmBalanceLabel*>(holder))
        adm->label = have;
}
} // namespace

// Works in dependency order: the modal and its binder come first, then the rows, which store their
// widgets in the binder's view, and last the actions and hover reasons, which read those stored
// buttons.
void BuildEconomicalPanel(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    GameObject* controllerObject = ctx.scene.FindRoot("EconomicalPanelController");
    auto* controller =
        controllerObject ? controllerObject->GetComponent<game::EconomicalPanelController>() : nullptr;
    // Checked before anything is created, so a scene without the controller gets a warning and no
    // half-built panel.
    if (!controller)
    {
        Log::Warning("BuildEconomicalPanel: the scene has no economical panel controller");
        return;
    }

    Modal m = MakeModal(ctx.mainCanvas, "EconomicalPanel", kCardWidth, kCardHeight,
                        "${EconomicalPanel_Title}", "Money", true, true);
    auto* binder = m.root->AddComponent<game::EconomicalViewBinder>();
    // A reference, not a copy: what is assigned through it below lands in the binder component on
    // the modal's root.
    game::EconomicalView& view = binder->view;
    binder->controller = controller;
    controller->panel = m.panel;
    controller->closeButton = m.closeButton;
    // A modal card: the days wait while the player reads the treasury.
    m.root->AddComponent<game::PanelTimePauser>()->panel = m.panel;

    // Treasury figures.
    const float tileW = (kInner - 3 * 24) / 4;
    // Tile n starts at 40 + n * (tileW + 24). With tileW = (1420 - 72) / 4 = 337 the tiles start
    // at 40, 401, 762 and 1123, and the last ends at 1460, the right margin.
    const float figuresY = 124;
    view.totalMoneyText =
        FigureTile(m.card, "TotalMoney", 40, figuresY, tileW, "${EconomicalPanel_TotalMoney}", t.text);
    view.incomeText = FigureTile(m.card, "Income", 40 + (tileW + 24), figuresY, tileW,
                                 "${EconomicalPanel_Income}", t.success);
    view.expenseText = FigureTile(m.card, "Expense", 40 + 2 * (tileW + 24), figuresY, tileW,
                                  "${EconomicalPanel_Expense}", t.danger);
    view.balanceText = FigureTile(m.card, "Balance", 40 + 3 * (tileW + 24), figuresY, tileW,
                                  "${EconomicalPanel_Balance}", t.warning);

    // Purchases.
    const float cardW = (kInner - 2 * 24) / 3;
    // 124 + 150 + 26 = 300, so the purchase cards run from 300 to 680. Each is (1420 - 48) / 3,
    // about 457.3 wide.
    const float cardsY = figuresY + 150 + 26;
    const float cardH = 380;
    UpgradeCard capacity =
        PurchaseCard(m.card, "HealthCareCapacity", 40, cardsY, cardW, cardH, "health_icon", t.danger,
                     "${EconomicalPanel_HealthCareCapacity}", "${EconomicalPanel_HealthCareCapacityDesc}");
    view.healthCareCapacityText = CardValue(capacity.card, "Value", cardW, t.text);
    view.healthCareCapacityUpgradeButton = capacity.button;

    UpgradeCard recovery =
        PurchaseCard(m.card, "RecoveryLevel", 40 + cardW + 24, cardsY, cardW, cardH, "heart_plus", t.success,
                     "${EconomicalPanel_RecoveryLevel}", "${EconomicalPanel_RecoveryLevelDesc}");
    view.recoveryLevelText = CardValue(recovery.card, "Value", cardW, t.text);
    view.recoveryLevelUpgradeButton = recovery.button;

    UpgradeCard research = PurchaseCard(m.card, "VaccineResearch", 40 + 2 * (cardW + 24), cardsY, cardW,
                                        cardH, "vaccine", t.accent, "${EconomicalPanel_VaccineResearch}",
                                        "${EconomicalPanel_VaccineResearchDesc}");
    // The slider runs from 0 to 1, so its value is a share and not a percent number.
    Slider* slider = MakeSlider(research.card, "VaccineSlider", 0, 1, 0, false);
    if (GameObject* track = slider->gameObject()->Find("Background"))
        track->GetComponent<Image>()->color = t.background;
    // The percent beside the bar reads "40% → 60%": now and after one more step.
    constexpr float percentW = 220;
    // With a card about 457.3 wide the bar is 165.3 wide and ends at 193.3, and the percent starts
    // at 209.3, a gap of 16. Both are centred on height 216: 196 + 20 and 186 + 30.
    PlaceTopLeft(slider->gameObject(), 28, 196, cardW - 56 - percentW - 16, 40);
    // The slider only displays progress, so it takes no input and its handle is hidden below.
    slider->interactable = false;
    if (auto* handle = slider->handleRect.get())
        handle->gameObject()->SetActive(false);
    if (auto* fill = slider->fillRect.get())
        fill->gameObject()->GetComponent<Image>()->color = t.accent;
    KText* percent =
        PopupLabel(research.card, "VaccineSliderText", "", 40, t.text, true, TextAnchor::MiddleRight);
    percent->wrap = false;
    percent->minFontSize = 26;
    PlaceTopLeft(percent->gameObject(), cardW - 28 - percentW, 186, percentW, 60);
    view.vaccineSlider = slider;
    view.vaccineSliderText = percent;
    view.vaccineUpgradeButton = research.button;
    // The research label is the button's own text only in look: it keeps the days left when the
    // button is redrawn.
    view.vaccineButtonText = research.button->TextMesh.get();
    // The view has already taken the pointer; clearing it first would have handed the view null.
    research.button->TextMesh = {};
    GameObject* badge =
        MakePanel(research.button->gameObject(), "VaccineNotification", t.danger, "UI/Circle")->gameObject();
    // The positive offset pushes the badge 12 beyond the button's top and right edges, so 32 of
    // its 44 overlap the button.
    badge->GetComponent<RectTransform>()->Place({1, 1}, {12, 12}, {44, 44}, Vector2{1, 1});
    KText* mark = PopupLabel(badge, "Mark", "!", 30, t.text, true, TextAnchor::MiddleCenter);
    mark->gameObject()->GetComponent<RectTransform>()->Stretch();
    badge->SetActive(false);
    view.vaccineNotification = badge;

    // Exchanges.
    const float offerW = (kInner - 24) / 2;
    // 300 + 380 + 26 = 706. Each offer is (1420 - 24) / 2 = 698 wide, so the second starts at 762
    // and ends at 1460.
    const float offersY = cardsY + cardH + 26;
    view.admToMoneyButton =
        ExchangeOffer(m.card, "AdmToMoney", 40, offersY, offerW, "${EconomicalPanel_AdmToMoney}");
    view.moneyToAdmButton = ExchangeOffer(m.card, "MoneyToAdm", 40 + offerW + 24, offersY, offerW,
                                          "${EconomicalPanel_MoneyToAdm}");

    // The balance component sits on the modal's root, so it is enabled and disabled with the root,
    // while the label it fills hangs in the offer's block.
    HoldingLabel(view.admToMoneyButton.get(), m.root->AddComponent<AdmBalanceLabel>());

    // Comes after the last button is stored, because the view is passed on here with its buttons
    // expected in place.
    game::BindEconomicalActions(view, *controller);

    // The lambdas made from this outlive the function, so they hold a Ref they can test for null.
    Ref<game::EconomicalPanelController> ref(controller);
    ExplainDisabled(view.healthCareCapacityUpgradeButton.get(), ref, &game::EconomyReasons::capacity);
    ExplainDisabled(view.recoveryLevelUpgradeButton.get(), ref, &game::EconomyReasons::recovery);
    ExplainDisabled(view.vaccineUpgradeButton.get(), ref, &game::EconomyReasons::research);
    ExplainDisabled(view.admToMoneyButton.get(), ref, &game::EconomyReasons::admToMoney);
    ExplainDisabled(view.moneyToAdmButton.get(), ref, &game::EconomyReasons::moneyToAdm);
}

} // namespace app
