// Widget makers for scene data: labels, panels, buttons, sliders, dropdowns, scroll views and layout
// rows in the theme's look.
#pragma once

#include "app/Theme.h"
#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/KButton.h"

#include <optional>
#include <string>
#include <vector>

namespace app
{

// A child with a rect transform.
platform::GameObject* UiObject(platform::GameObject* parent, const std::string& name);
// A root canvas object in the scene.
platform::GameObject* MakeCanvas(platform::Scene& scene, const std::string& name, int sortingOrder = 0);
// How far a label's text may shrink to fit its box, as a share of its size (then it wraps at word
// boundaries).
inline constexpr float kLabelShrink = 0.75f;
// A localized label (its text is a template with ${key} tokens) on one line; it shrinks to fit.
game::KText* KLabel(platform::GameObject* parent, const std::string& name, const std::string& templ,
                    float size, platform::Color color, bool bold = false,
                    platform::TextAnchor align = platform::TextAnchor::MiddleLeft);
platform::Text* MakeLabel(platform::GameObject* parent, const std::string& name, const std::string& text,
                          float size, platform::Color color, bool bold = false,
                          platform::TextAnchor align = platform::TextAnchor::MiddleLeft);
// A rounded (sliced) panel.
platform::Image* MakePanel(platform::GameObject* parent, const std::string& name, platform::Color color,
                           const std::string& sprite = "UI/Rounded");
platform::Button* MakeButton(platform::GameObject* parent, const std::string& name, const std::string& label,
                             platform::Color color);
platform::Slider* MakeSlider(platform::GameObject* parent, const std::string& name, float min, float max,
                             float value, bool wholeNumbers);
platform::Dropdown* MakeDropdown(platform::GameObject* parent, const std::string& name,
                                 const std::vector<std::string>& options);
// A vertical list of rows inside a clipped viewport; returns the scroll view and fills `content`.
platform::ScrollRect* MakeScrollView(platform::GameObject* parent, const std::string& name, float height,
                                     platform::GameObject** content);
// A horizontal row whose children share its width.
platform::GameObject* MakeRow(platform::GameObject* parent, const std::string& name, float height,
                              float spacing);
// A vertical stack of children sized to their content.
platform::VerticalLayoutGroup* MakeStack(platform::GameObject* object, float spacing,
                                         platform::Padding padding = {});
// What a toolkit button is made of and how it answers a click; AddKButton fills the KButton from it.
struct KButtonParts
{
    // The image the button tints (its sprite becomes the button's background sprite); optional.
    platform::Image* background = nullptr;
    // The icon image and the name of its sprite (SpriteTable); both optional.
    platform::Image* icon = nullptr;
    std::string iconName;
    // The label, drawn in the theme's text colour with the template; optional.
    game::KText* label = nullptr;
    std::string labelTemplate;
    bool ignoreLayout = false;
    // A punch of the element on each click, by this much (0: no click animation).
    float punchScale = 0.0f;
    std::string clickSound = "ButtonClick";
    // The tints of the states; none: the theme's control tints.
    std::optional<platform::ColorBlock> tints;
};
// Adds the toolkit button to the object (which holds the platform button it listens to).
KelmGames::UI::KButton* AddKButton(platform::GameObject* object, const KButtonParts& parts);

// Fixed preferred size (negative: leave as is) and flexible width.
platform::LayoutElement* SetPreferred(platform::GameObject* object, float width, float height,
                                      float flexibleWidth = -1);
// The body below the header: `count` equal columns ("Column1" ...), each a stack of cards.
std::vector<platform::GameObject*> MakeColumns(platform::GameObject* canvas, int count);

} // namespace app
