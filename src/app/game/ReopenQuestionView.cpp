// The question before a measure is switched on again and its reopen cost is charged: the measure's
// title, what reopening costs, "Not now" and "Switch on".
#include "app/game/EconomyWidgets.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "platform/Numeric.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/RectTransform.h"
#include "screens/decision/DecisionPanelController.h"
#include "sim/StaticStrings.h"
#include "ui/BackKey.h"

namespace app
{
using namespace platform;
using namespace KelmGames::UI;
using namespace econ;

namespace
{
constexpr float kWidth = 1040;
constexpr float kHeight = 520;

// Returns as soon as the card is shown; the answer comes later through the clicks. Of the two
// buttons only the yes button runs `proceed`, the other just hides the card.
void AskReopen(GameObject* canvas, const game::AdmDecision& decision, float admCost,
               std::function<void()> proceed)
{
    const Theme& t = Theme::Default();
    Modal m = MakeModal(canvas, "ReopenQuestion", kWidth, kHeight, "${Reopen_Title}", "Rome", false, true);
    m.panel->DestroyOnHide = true;
    m.root->AddComponent<BackKeyTarget>()->panel = m.panel;

    game::KText* name = PopupLabel(m.card, "Decision", decision.title, t.headingSize, t.accent, true);
    PlaceTopLeft(name->gameObject(), t.margin, 120, kWidth - 2 * t.margin, 56);
    game::KText* question =
        PopupLabel(m.card, "Question", "", t.bodySize + 4, t.text, false, TextAnchor::UpperLeft);
    question->wrap = true;
    question->SetTextWithKey("${Reopen_Question}",
                             game::TextParams{{"cost", NumberToken(FloatToInt32(admCost)) +
                                                           std::string(game::StaticStrings::ADM_ICON)}});
    PlaceTopLeft(question->gameObject(), t.margin, 190, kWidth - 2 * t.margin, 150);

    // Both buttons and the gap between them exactly fill the width between the margins: 2 *
    // buttonW + t.gap = 1040 - 2 * t.margin.
    const float buttonW = (kWidth - 2 * t.margin - t.gap) / 2;
    KButton* no = KButtonWidget(m.card, "ReopenNoButton", "${Reopen_No}", t.control, 32);
    // The top edge is 520 - 40 - 96 = 384, so the buttons end 40 above the card's bottom and start
    // 44 below the question's box, which ends at 190 + 150 = 340.
    PlaceTopLeft(no->gameObject(), t.margin, kHeight - 40 - 96, buttonW, 96);
    KButton* yes = KButtonWidget(m.card, "ReopenYesButton", "${Reopen_Yes}", t.accentDark, 32);
    PlaceTopLeft(yes->gameObject(), t.margin + buttonW + t.gap, kHeight - 40 - 96, buttonW, 96);
    no->ClickSound = yes->ClickSound = "ButtonClick";

    Ref<Panel> panel(m.panel);
    no->OnClickEvent.AddBound(
        [panel]
        {
            if (auto* p = panel.get())
                p->HidePanelAnimated();
        });
    // One answer only: the card is already hiding when a second click would come.
    auto answered = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer so that copies of this handler see the same answer. It
    // is set before `proceed` runs, so a click arriving during that call is dropped too. `proceed`
    // runs even if the panel is already gone.
    yes->OnClickEvent.AddBound(
        [panel, proceed, answered]
        {
            if (*answered)
                return;
            *answered = true;
            if (auto* p = panel.get())
                p->HidePanelAnimated();
            proceed();
        });
    m.panel->ShowPanelAnimated();
}
} // namespace

void InstallReopenQuestion(GameSceneContext& ctx, game::DecisionPanelController& controller)
{
    // Only the canvas pointer goes into the callback, so the callback does not need `ctx` to stay
    // alive, but the canvas must outlive the questions the controller asks.
    GameObject* canvas = ctx.mainCanvas;
    controller.confirmReopen =
        [canvas](const game::AdmDecision& decision, float admCost, std::function<void()> proceed)
    { AskReopen(canvas, decision, admCost, std::move(proceed)); };
}

} // namespace app
