// Widget makers shared by the economical and game over popups: localized labels, toolkit buttons,
// icons and the modal frame (dimming blocker, centred card, title, close button, scale animation).
#pragma once

#include "app/Theme.h"
#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <string>

namespace app::econ
{

// A localized label placed by the caller; it lets pointer hits through to the control below.
game::KText* PopupLabel(platform::GameObject* parent, const std::string& name, const std::string& templ,
                        float size, platform::Color color, bool bold = false,
                        platform::TextAnchor align = platform::TextAnchor::MiddleLeft);
// A toolkit button: rounded background, a localized label (TextMesh) and an optional icon.
KelmGames::UI::KButton* KButtonWidget(platform::GameObject* parent, const std::string& name,
                                      const std::string& templ, platform::Color color, float textSize,
                                      const std::string& icon = "");
// A picture from assets/icons (or a registered sprite), kept to its aspect.
platform::Image* Icon(platform::GameObject* parent, const std::string& name, const std::string& icon,
                      float size, platform::Color color = platform::Color::White());
// Places a rect transform by its top-left corner inside its parent's top-left corner.
void PlaceTopLeft(platform::GameObject* object, float x, float y, float width, float height);

struct Modal
{
    platform::GameObject* root = nullptr; // the blocker, holding the panel and its canvas group
    platform::GameObject* card = nullptr; // the centred card the content goes on
    KelmGames::UI::Panel* panel = nullptr;
    KelmGames::UI::KButton* closeButton = nullptr; // none when not asked for
    game::KText* title = nullptr;
};

// A modal popup under the parent, shown (or hidden when `hidden`) with the panel's scale animation.
Modal MakeModal(platform::GameObject* parent, const std::string& name, float width, float height,
                const std::string& titleTemplate, const std::string& titleIcon, bool withCloseButton,
                bool hidden);

} // namespace app::econ
