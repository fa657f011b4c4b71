// Widget makers of the menus and the country selection: localized labels, toolkit buttons in the
// theme's look, and modal cards (a dimming blocker, a centred card, its title and close button).
#pragma once

#include "app/Theme.h"
#include "app/ui/Widgets.h"
#include "l10n/KText.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Text.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <string>

namespace app
{

// Touch targets of the menus (reference px).
inline constexpr float kMenuButtonHeight = 88.0f;

// A toolkit button: rounded background in `color`, an optional icon at the left, a localized label.
KelmGames::UI::KButton* MakeKButton(platform::GameObject* parent, const std::string& name,
                                    const std::string& templ, platform::Color color,
                                    const std::string& icon = "", float height = kMenuButtonHeight);

struct Modal
{
    platform::GameObject* root = nullptr; // full-screen blocker holding the panel
    platform::GameObject* card = nullptr; // the centred card (scaled by the animation)
    platform::GameObject* body = nullptr; // the card's area below the title
    KelmGames::UI::Panel* panel = nullptr;
    KelmGames::UI::KButton* closeButton = nullptr;
};

// A modal card under `parent`, hidden until shown; `panelType` is the panel component to use.
template <typename PanelType = KelmGames::UI::Panel>
Modal MakeModal(platform::GameObject* parent, const std::string& name, const std::string& titleTemplate,
                platform::Vector2 cardSize, bool withClose = true);

// Fills `root` (an object without components) with the modal's parts; the panel is added by the caller.
Modal FillModalFrame(platform::GameObject& root, const std::string& titleTemplate, platform::Vector2 cardSize,
                     bool withClose);
// Builds the modal's objects; the panel component is added by the caller.
Modal MakeModalFrame(platform::GameObject* parent, const std::string& name, const std::string& titleTemplate,
                     platform::Vector2 cardSize, bool withClose);
// Configures the modal's panel: scale animation of the card, starts hidden.
void SetUpModalPanel(Modal& modal, KelmGames::UI::Panel* panel);

template <typename PanelType>
Modal MakeModal(platform::GameObject* parent, const std::string& name, const std::string& titleTemplate,
                platform::Vector2 cardSize, bool withClose)
{
    Modal m = MakeModalFrame(parent, name, titleTemplate, cardSize, withClose);
    SetUpModalPanel(m, m.root->AddComponent<PanelType>());
    return m;
}

// Sets a panel's element to its hidden look at build time (before it wakes).
void StartHidden(platform::GameObject* panelObject, KelmGames::UI::Panel* panel);

// The panel of a small popup over a card (an object with a canvas group): it scales in and out at
// twice the speed without sounds, is destroyed when hidden, and starts hidden.
KelmGames::UI::Panel* AddPopupPanel(platform::GameObject& popup);

} // namespace app
