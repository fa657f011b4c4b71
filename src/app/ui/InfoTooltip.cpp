/*
 * Shows one shared card beside the element on which the pointer has rested long enough. The
 * pointer events record the hover and its start time; Update weighs them against showDelay and the
 * template, and calls Show or Hide. The card lives on the scene's main canvas, is made at the
 * first Show and then reused, each Show writing its own text, size and place into it.
 */
#include "app/ui/InfoTooltip.h"

#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace app
{
using namespace platform;

namespace
{
constexpr const char* kCardName = "InfoTooltipCard";
constexpr float kWidth = 480;
constexpr float kPadding = 18;
constexpr float kGap = 10;
// Above the screens and their popups, below the tutorial's mask and tools.
constexpr int kSortingOrder = 90;

GameObject* MakeCard(GameObject* canvas)
{
    const Theme& t = Theme::Default();
    Image* plate = MakePanel(canvas, kCardName, Color::Hex(0x0B0F14, 0.96f), "UI/Rounded");
    // The card must not catch the pointer, or it could take the hover away from the element it
    // explains.
    plate->raycastTarget = false;
    GameObject* card = plate->gameObject();
    auto* rt = card->GetComponent<RectTransform>();
    // Anchored at the canvas centre with the pivot at the top left, so the position Show sets is
    // the card's top-left corner measured from the centre.
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->pivot = {0, 1};
    auto* c = card->AddComponent<Canvas>();
    c->overrideSorting = true;
    c->sortingOrder = kSortingOrder;
    Image* outline = MakePanel(card, "Outline", t.accentDark, "UI/RoundedOutline");
    outline->raycastTarget = false;
    outline->gameObject()->GetComponent<RectTransform>()->Stretch();
    auto* text = KLabel(card, "Text", "", t.smallSize + 1, t.text, false, TextAnchor::UpperLeft);
    text->wrap = true;
    text->raycastTarget = false;
    text->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {kPadding, -kPadding},
                                                             {kWidth - 2 * kPadding, 10}, Vector2{0, 1});
    card->SetActive(false);
    return card;
}
} // namespace

GameObject* InfoTooltip::Card()
{
    GameObject* canvas = SceneManager::FindWithTag("MainCanvas");
    return canvas ? canvas->FindDeep(kCardName) : nullptr;
}

void InfoTooltip::OnPointerEnter(PointerEventData&)
{
    hovered = true;
    enteredAt = Time::realtimeSinceStartup();
}

void InfoTooltip::OnPointerExit(PointerEventData&)
{
    hovered = false;
    Hide();
}

// Clearing hovered matters as much as hiding: otherwise an element enabled again would show its
// tooltip without the pointer entering anew.
void InfoTooltip::OnDisable()
{
    hovered = false;
    Hide();
}

void InfoTooltip::Update()
{
    if (shown && textTemplate.empty())
        Hide();
    if (hovered && !shown && !textTemplate.empty() && Time::realtimeSinceStartup() - enteredAt >= showDelay)
        Show();
}

void InfoTooltip::Show()
{
    GameObject* canvas = SceneManager::FindWithTag("MainCanvas");
    auto* canvasRect = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    auto* target = gameObject()->GetComponent<RectTransform>();
    if (!canvasRect || !target)
        return;
    GameObject* card = Card();
    if (!card)
        card = MakeCard(canvas);
    auto* text = dynamic_cast<game::KText*>(card->Find("Text")->GetComponent<Text>());
    if (!text)
        return;
    text->SetTextWithKey(textTemplate, textParams.empty() ? std::nullopt : std::optional(textParams));
    const float textHeight = text->PreferredSize(1);
    text->gameObject()->GetComponent<RectTransform>()->sizeDelta = {kWidth - 2 * kPadding, textHeight};
    const Vector2 size{kWidth, textHeight + 2 * kPadding};
    auto* rt = card->GetComponent<RectTransform>();
    rt->sizeDelta = size;

    // Below the element when there is room, else above it; always inside the screen.
    const Rect bounds = target->WindowBounds();
    const Vector2 topLeft = canvasRect->WindowToLocal({bounds.x, bounds.y});
    const Vector2 bottomRight =
        canvasRect->WindowToLocal({bounds.x + bounds.width, bounds.y + bounds.height});
    const Vector2 half = Canvas::CanvasSize() * 0.5f;
    float x = std::clamp(topLeft.x, -half.x + kGap, half.x - kGap - size.x);
    float y = bottomRight.y - kGap;
    // On a canvas 1080 high, half.y is 540 and the card's bottom may not go under -530. With a
    // card 96 high and an element from -420 down to -480, placing it below gives a top of -490 and
    // a bottom of -586, so it goes above instead, with its top at -420 + 10 + 96 = -314.
    if (y - size.y < -half.y + kGap)
        y = topLeft.y + kGap + size.y;
    y = std::clamp(y, -half.y + kGap + size.y, half.y - kGap);
    rt->SetAnchoredPosition({x, y});
    card->SetActive(true);
    shown = true;
}

void InfoTooltip::Hide()
{
    // Only the tooltip that put the card up may take it down, since other elements share the same
    // card.
    if (!shown)
        return;
    shown = false;
    if (GameObject* card = Card())
        card->SetActive(false);
}

} // namespace app
