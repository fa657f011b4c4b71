/*
 * Draws one decision into the texts and images the view holds, and turns its numbers into an
 * effect line and cost labels. Update is the way in: it compares the decision's id with the one
 * last drawn and rewrites the fixed parts only when they differ. The two cost rows are written on
 * each call, since they also depend on the switch flags. The static functions need no view, so the
 * combined effect line of the decision panel follows the same rules as a single card.
 */
#include "screens/decision/DecisionInfoPanelView.h"
#include "platform/core/NumberFormat.h"

#include "platform/GameObject.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "platform/core/Utilities.h"
#include "platform/render/Sprite.h"
#include "sim/StaticStrings.h"

namespace game
{

namespace
{
platform::SpritePtr DecisionSprite(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return platform::SpriteLibrary::FromFile(platform::Resources::AssetRoot() / path);
}

// Shows or hides a cost's row (the text's parent) and writes the amount.
void ShowCost(KText* text, int32_t amount, std::string_view icon)
{
    if (!text)
        return;
    // The parent is switched so that whatever sits beside the amount goes with it; a text without
    // a parent hides only itself.
    platform::GameObject* row = text->gameObject()->parent();
    if (!row)
        row = text->gameObject();
    row->SetActive(amount > 0);
    text->SetTextWithKey(DecisionInfoPanelView::CostText(amount, icon));
}
} // namespace

EffectText DecisionInfoPanelView::EffectTextOf(const DecisionEffect& effect)
{
    // Rounding comes first so that suffix and number agree: an effect that rounds to 0 percent
    // gets _0 even if its raw value is not 0.
    const int32_t a = platform::RoundedPercent(effect.pmEffect);
    const int32_t b = platform::RoundedPercent(effect.economicalEffect);
    const int32_t c = platform::RoundedPercent(effect.healthCapacityEffect);
    auto bit = [](int32_t v) { return v != 0 ? "_1" : "_0"; };
    EffectText out;
    // Rounded percents of -12, 0 and 3 give ${DecisionPanel_EffectText_1_0_1}.
    out.key = std::string("${DecisionPanel_EffectText") + bit(a) + bit(b) + bit(c) + "}";
    out.params = {{"totalCaseEffect", platform::PercentToken(a, true)},
                  {"economicalEffect", platform::PercentToken(b, true)},
                  {"healthCapacityEffect", platform::PercentToken(c, true)}};
    return out;
}

EffectText DecisionInfoPanelView::EffectTextOf(const AdmDecision& decision)
{
    return EffectTextOf(
        DecisionEffect{decision.pmEffect, decision.economicalEffect, decision.healthCapacityEffect});
}

int32_t DecisionInfoPanelView::AdmCostShown(const AdmDecision& decision, bool isOn, bool isOnBefore)
{
    if (isOn)
        return 0;
    // Truncation can hide a row: a cost of 0.9 becomes 0, and ShowCost then switches the row off.
    return platform::FloatToInt32(isOnBefore ? decision.admReopenCost : decision.admCost);
}

int32_t DecisionInfoPanelView::MoneyCostShown(const AdmDecision& decision, bool isOnBefore)
{
    return isOnBefore ? 0 : platform::FloatToInt32(decision.moneyCost);
}

std::string DecisionInfoPanelView::CostText(int32_t amount, std::string_view icon)
{
    return platform::NumberToken(amount) + std::string(icon);
}

void DecisionInfoPanelView::Update(const AdmDecision& decision, bool isOn, bool isOnBefore)
{
    // Only the id is compared, so a decision whose title or effects changed under the same id
    // keeps its old texts until another one is drawn.
    if (decision._id != id)
    {
        if (auto* t = titleText.get())
            t->SetTextWithKey(decision.title);
        if (auto* t = effectText.get())
        {
            EffectText e = EffectTextOf(decision);
            t->SetTextWithKey(e.key, e.params);
        }
        if (auto* t = descriptionText.get())
        {
            t->SetTextWithKey(decision.description);
            t->gameObject()->SetActive(!decision.description.empty());
        }
        if (auto* i = image.get())
            i->sprite = DecisionSprite(decision.sprite);
        if (auto* i = icon.get())
            i->sprite = DecisionSprite(decision.icon);
        id = decision._id;
    }
    ShowCost(admCostText.get(), AdmCostShown(decision, isOn, isOnBefore), StaticStrings::ADM_ICON);
    ShowCost(moneyCostText.get(), MoneyCostShown(decision, isOnBefore), StaticStrings::MONEY_ICON);
}

} // namespace game
