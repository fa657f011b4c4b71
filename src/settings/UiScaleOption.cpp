/*
 * Steps the interface scale through a fixed list of sizes, one per click, and shows the current
 * one on the button. A click reads the game options, changes only the scale, writes them back and
 * redraws the label from the options.
 */
#include "settings/UiScaleOption.h"

#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/core/NumberFormat.h"
#include "state/GameOptions.h"

namespace game
{

namespace
{
// Must stay in ascending order, as Next returns the first entry larger than its argument.
constexpr int32_t kSizes[] = {80, 90, 100, 110, 125, 150};
} // namespace

int32_t UiScaleOption::Next(int32_t percent)
{
    // 100 gives 110, 105 also gives 110, and 150 finds nothing larger and wraps to 80.
    for (int32_t size : kSizes)
        if (size > percent)
            return size;
    return kSizes[0];
}

std::string UiScaleOption::LabelTemplate(int32_t percent)
{
    return "${Settings_UiScale}   " + platform::PercentToken(percent);
}

void UiScaleOption::Start()
{
    Refresh();
}

void UiScaleOption::OnEnable()
{
    if (auto* b = button.get(); b && !wired)
    {
        wired = button;
        clickListener = b->OnClickEvent.Add([this] { Advance(); });
    }
    // Redrawn on each enable, so a scale changed while the button was disabled shows up.
    Refresh();
}

void UiScaleOption::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(clickListener);
    wired = {};
}

void UiScaleOption::Advance()
{
    auto* manager = GameOptionsManager::Instance();
    if (!manager)
        return;
    // A changed copy is written back, so the other options keep their values.
    GameOptions options = manager->Options();
    options.uiScalePercent = Next(options.uiScalePercent);
    manager->SetOptions(options);
    Refresh();
}

void UiScaleOption::Refresh()
{
    auto* b = button.get();
    if (!b)
        return;
    const std::string label = LabelTemplate(GameOptionsManager::Current().uiScalePercent);
    b->ComponentText = label;
    if (auto* text = dynamic_cast<KText*>(b->TextMesh.get()))
        text->SetTextWithKey(label);
}

} // namespace game
