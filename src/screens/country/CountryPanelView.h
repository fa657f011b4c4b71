// CountryPanelView: the elements of the country detail panel of the country selection.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "ui/KButton.h"

namespace game
{

struct CountryPanelView
{
    platform::Ref<KText> nameText;
    platform::Ref<platform::Image> flag;
    platform::Ref<KText> difficultyText;
    platform::Ref<KText> populationText;
    platform::Ref<KText> demographyText;
    platform::Ref<KText> administrationText;
    platform::Ref<KText> economyText;
    platform::Ref<KText> healthCapacityText;
    platform::Ref<KelmGames::UI::KButton> selectButton;
};

} // namespace game
