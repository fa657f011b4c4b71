// StaticStrings: inline icon tags that the rich-text renderer replaces with a small sprite.
#pragma once

#include <string_view>

namespace game
{

// Tags to splice into display text where an icon should appear. The views point at literals, so
// they stay valid for the whole run and can be kept without a copy. A constant's name need not
// match its sprite: ADM_ICON shows "Rome" and TEEN_ICON shows "child_icon".
struct StaticStrings
{
    static constexpr std::string_view ADM_ICON = "<sprite=\"Rome\" name=\"Rome\">";
    static constexpr std::string_view MONEY_ICON = "<sprite=\"Money\" name=\"Money\">";
    static constexpr std::string_view HEALTH_ICON = "<sprite=\"health_icon\" name=\"health_icon\">";
    static constexpr std::string_view RIGHT_ARROW_ICON = "<sprite=\"RightArrow\" name=\"RightArrow\">";
    static constexpr std::string_view ELDER_ICON = "<sprite=\"elder_icon\" name=\"elder_icon\">";
    static constexpr std::string_view ADULT_ICON = "<sprite=\"adult_icon\" name=\"adult_icon\">";
    static constexpr std::string_view TEEN_ICON = "<sprite=\"child_icon\" name=\"child_icon\">";
    static constexpr std::string_view AD_ICON = "<sprite=\"AD_Icon\" name=\"AD_Icon\">";
    static constexpr std::string_view WORLD_ICON = "<sprite=\"icon_world\" name=\"icon_world\">";
};

} // namespace game
