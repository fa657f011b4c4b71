// DecisionInfoPanelView: the texts and pictures one decision is drawn with (a list card or the detail
// popup), and the effect-text and cost rules they show.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "sim/AdmDecision.h"
#include "sim/DecisionEffect.h"

#include <cstdint>
#include <string>

namespace game
{

// The localized effect line of an effect: its template key and parameters.
struct EffectText
{
    std::string key;
    TextParams params;
};

struct DecisionInfoPanelView
{
    platform::Ref<KText> titleText;
    platform::Ref<KText> effectText;
    platform::Ref<KText> descriptionText;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Image> icon;
    platform::Ref<KText> admCostText;
    platform::Ref<KText> moneyCostText;
    // The decision last drawn; the title, effect, description and pictures change only with it.
    std::string id;

    // Draws the decision with the costs due in this state.
    void Update(const AdmDecision& decision, bool isOn, bool isOnBefore);

    // The key DecisionPanel_EffectText with a suffix _1 or _0 per component (_1 when its rounded
    // percent is not 0), with the signed percents as "totalCaseEffect", "economicalEffect" and
    // "healthCapacityEffect".
    static EffectText EffectTextOf(const DecisionEffect& effect);
    static EffectText EffectTextOf(const AdmDecision& decision);
    // The whole adm / money a switch costs now, truncated: 0 when on (adm) / once used (money).
    static int32_t AdmCostShown(const AdmDecision& decision, bool isOn, bool isOnBefore);
    static int32_t MoneyCostShown(const AdmDecision& decision, bool isOnBefore);
    // A cost amount as shown: the comma format followed by the icon tag.
    static std::string CostText(int32_t amount, std::string_view icon);
};

} // namespace game
