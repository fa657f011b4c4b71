// CountryListItemView: the elements of one row of the world statistics list.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace game
{

struct CountryListItemView
{
    platform::Ref<KText> nameText;
    platform::Ref<platform::Image> flagImage;
    platform::Ref<platform::Text> totalCaseText;
    platform::Ref<platform::Text> deathText;
    platform::Ref<platform::Text> recoveryText;
    platform::Ref<platform::Image> background;
};

} // namespace game
