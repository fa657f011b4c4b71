// The outcome card of an answered event: a short card at the top of the management screen with the
// event's title and what the answer did; it lets every click through and fades out on its own.
#include "app/game/EconomyWidgets.h"
#include "app/game/ScreenBuilders.h"
#include "app/ui/Widgets.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "screens/event/EventOutcomeToast.h"

namespace app
{
using namespace platform;

namespace
{
constexpr float kWidth = 1240;
constexpr float kHeight = 150;
} // namespace

// Builds the toast once, empty and hidden, and hands its parts to the toast component, which fills
// and shows them later.
void BuildEventOutcomeToast(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    GameObject* root = UiObject(ctx.mainCanvas, "EventOutcome");
    root->GetComponent<RectTransform>()->Stretch();
    root->AddComponent<CanvasFit>();
    root->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* group = root->AddComponent<CanvasGroup>();

    Image* plate = MakePanel(root, "EventOutcomeCard", Color::Hex(0x0B0F14, 0.94f), "UI/Rounded");
    plate->raycastTarget = false;
    GameObject* card = plate->gameObject();
    // Anchor and pivot are both top centre, so the card hangs 150 below the top edge at any window
    // width.
    card->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -150}, {kWidth, kHeight}, Vector2{0.5f, 1});
    Image* outline = MakePanel(card, "Outline", t.accent, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();
    Image* icon = econ::Icon(card, "Icon", "heart_plus", 56, t.accent);
    // (150 - 56) / 2 = 47 centres the icon vertically in the card.
    econ::PlaceTopLeft(icon->gameObject(), 32, (kHeight - 56) / 2, 56, 56);

    game::KText* title = econ::PopupLabel(card, "Title", "", t.bodySize, t.textMuted, true);
    // The texts start at 116, 28 past the icon's end at 88, and kWidth - 148 = 1092 ends them 32
    // before the right edge.
    econ::PlaceTopLeft(title->gameObject(), 116, 18, kWidth - 148, 40);
    title->wrap = false;
    game::KText* line = econ::PopupLabel(card, "Outcome", "", t.headingSize - 2, t.text, true);
    econ::PlaceTopLeft(line->gameObject(), 116, 60, kWidth - 148, 74);
    line->wrap = true;
    line->alignment = TextAnchor::UpperLeft;

    // The component sits on the root and not on the card, so switching the card off leaves the
    // toast itself active.
    auto* toast = root->AddComponent<game::EventOutcomeToast>();
    toast->titleText = title;
    toast->outcomeText = line;
    toast->group = group;
    toast->card = card;
    card->SetActive(false);
    group->alpha = 0.0f;
    // The group covers the whole screen, so it must not block raycasts even when its alpha rises.
    group->blocksRaycasts = false;
}

} // namespace app
