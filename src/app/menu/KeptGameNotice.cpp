/*
 * Turns the result of a stored-game check into a warning card. KeptGameReasonTemplate picks the
 * sentence for the problem and fills in its parameters; MakeKeptGameNotice adds the caller's
 * closing sentence, and the check's detail for a damaged game, and lays out the stripe, title and
 * text.
 */
#include "app/menu/KeptGameNotice.h"

#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace app
{
using namespace platform;

std::string KeptGameReasonTemplate(const game::StoredGameCheck& stored, game::TextParams& params)
{
    using game::StoredGameProblem;
    switch (stored.problem)
    {
    case StoredGameProblem::CutShort:
        return "${KeptGame_CutShort}";
    case StoredGameProblem::PartsMissing:
        return "${KeptGame_PartsMissing}";
    case StoredGameProblem::UnknownCountry:
        // The detail is the country here and the version below; `params` stays untouched in the
        // other cases.
        params["country"] = stored.detail;
        return "${KeptGame_UnknownCountry}";
    case StoredGameProblem::NewerVersion:
        params["version"] = stored.detail;
        return "${KeptGame_NewerVersion}";
    // None falls through to the damaged text too, so a caller gets a usable template for every
    // value.
    case StoredGameProblem::None:
    case StoredGameProblem::Damaged:
        break;
    }
    return "${KeptGame_Damaged}";
}

GameObject* MakeKeptGameNotice(GameObject* parent, const std::string& name,
                               const game::StoredGameCheck& stored, const std::string& tailTemplate)
{
    const Theme& t = Theme::Default();
    Image* back = MakePanel(parent, name, Color::Hex(0x3A2A12, 0.96f));
    back->raycastTarget = false;
    GameObject* card = back->gameObject();
    // Anchored to the card's edges with fixed margins (min and max offsets in reference px).
    auto span = [](GameObject* o, Vector2 anchorMin, Vector2 anchorMax, Vector2 min, Vector2 max)
    {
        auto* rt = o->GetComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = {0, 1};
        // The offsets count from the anchors, so the anchors are set first.
        rt->SetOffsets(min, max);
    };
    Image* stripe = MakePanel(card, "Stripe", t.warning);
    stripe->raycastTarget = false;
    span(stripe->gameObject(), {0, 0}, {0, 1}, {0, 0}, {12, 0});
    // Made while the scene runs: the templates are handed over through SetTextWithKey.
    auto* title = KLabel(card, "Title", "", t.headingSize, t.warning, true, TextAnchor::UpperLeft);
    title->SetTextWithKey("${KeptGame_Title}");
    // A strip from 18 to 62 below the card's top; the reason starts at 70, leaving a gap of 8.
    span(title->gameObject(), {0, 1}, {1, 1}, {36, -62}, {-24, -18});

    game::TextParams params;
    std::string reason = KeptGameReasonTemplate(stored, params) + " " + tailTemplate;
    // The country and version sentences already contain the detail, so only a damaged game gets it
    // as a line of its own.
    if (!stored.detail.empty() && stored.problem == game::StoredGameProblem::Damaged)
    {
        params["detail"] = stored.detail;
        reason += "\n${KeptGame_Detail}";
    }
    auto* text = KLabel(card, "Reason", "", t.bodySize, t.text, false, TextAnchor::UpperLeft);
    text->wrap = true;
    text->SetTextWithKey(reason, params);
    span(text->gameObject(), {0, 0}, {1, 1}, {36, 16}, {-24, -70});
    return card;
}

} // namespace app
