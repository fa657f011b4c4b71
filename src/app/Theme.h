// Theme: the colours, sizes and sprites of the game's dark look, shared by the scenes' widgets.
#pragma once

#include "platform/Math.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace app
{

// A default-constructed Theme is already complete, since the numbers, names and colours below are
// initial values.
struct Theme
{
    platform::Color background = platform::Color::Hex(0x0F1318);
    platform::Color header = platform::Color::Hex(0x161C23);
    platform::Color card = platform::Color::Hex(0x1A2029);
    platform::Color cardOutline = platform::Color::Hex(0x2A3340);
    platform::Color control = platform::Color::Hex(0x2B3542);
    platform::Color controlDark = platform::Color::Hex(0x202833);
    platform::Color accent = platform::Color::Hex(0x3D9CF0);
    platform::Color accentDark = platform::Color::Hex(0x2A6FB0);
    platform::Color danger = platform::Color::Hex(0xE5484D);
    platform::Color success = platform::Color::Hex(0x3DBE78);
    platform::Color warning = platform::Color::Hex(0xF2B53A);
    platform::Color text = platform::Color::Hex(0xE8ECF1);
    platform::Color textMuted = platform::Color::Hex(0x9AA6B4);

    std::string font = "NotoSans-Regular";
    std::string boldFont = "NotoSans-Bold";
    float titleSize = 44.0f;
    float headingSize = 28.0f;
    float bodySize = 24.0f;
    float smallSize = 20.0f;

    float margin = 40.0f;
    float gap = 24.0f;
    float padding = 20.0f;
    // Also the item height in Dropdown(), so list heights are counted in it: four rows plus 12
    // make 4 * 48 + 12 = 204.
    float controlHeight = 48.0f;

    // Tint states of a control drawn on a coloured background.
    platform::ColorBlock ControlTints() const;
    // Returned by value, so a caller can adjust its copy, as the settings card does with
    // maxListHeight, without touching the theme.
    platform::DropdownStyle Dropdown() const;

    // Const for callers: they read the shared instance but cannot restyle it for each other.
    static const Theme& Default();
};

} // namespace app
