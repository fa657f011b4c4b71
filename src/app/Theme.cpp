/*
 * Derives two widget styles from the theme's fields, the control tints and the dropdown look, and
 * hands out one default theme that the gallery scenes share.
 */
#include "app/Theme.h"

#include "platform/render/Sprite.h"

namespace app
{

platform::ColorBlock Theme::ControlTints() const
{
    platform::ColorBlock c;
    c.normalColor = {0.86f, 0.86f, 0.86f, 1};
    c.highlightedColor = {1.0f, 1.0f, 1.0f, 1};
    c.pressedColor = {0.64f, 0.64f, 0.64f, 1};
    c.selectedColor = {0.93f, 0.93f, 0.93f, 1};
    c.disabledColor = {0.45f, 0.45f, 0.45f, 0.6f};
    c.colorMultiplier = 1.0f;
    c.fadeDuration = 0.1f;
    return c;
}

platform::DropdownStyle Theme::Dropdown() const
{
    platform::DropdownStyle s;
    s.itemHeight = controlHeight;
    s.fontSize = bodySize;
    s.font = font;
    s.listSprite = platform::SpriteLibrary::Get("UI/Rounded");
    s.itemSprite = platform::SpriteLibrary::Get("UI/RoundedSmall");
    s.listColor = Theme::controlDark;
    s.itemHighlightColor = Theme::control;
    s.textColor = text;
    s.checkColor = accent;
    return s;
}

const Theme& Theme::Default()
{
    // Made on the first call and kept until the program ends, so references held by callbacks stay
    // valid.
    static Theme t;
    return t;
}

} // namespace app
