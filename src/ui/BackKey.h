// The back key's one rule for every screen and popup: Escape (the back button on phones) closes the
// topmost open popup that can be closed; with no popup open it goes one screen back (each screen
// says what that is: the main menu asks to quit, the game opens its pause card). A popup that cannot
// be closed by the key (an event waiting for its answer, a game over) takes the key and does nothing.
#pragma once

#include "platform/Component.h"
#include "ui/Panel.h"

#include <functional>
#include <vector>

namespace KelmGames::UI
{

class BackKeyTarget : public platform::Component
{
public:
    enum class Kind
    {
        Popup,  // shown over a screen; the topmost open one takes the key
        Screen, // asked when no popup is open; the open screen of the highest priority takes the key
    };

    Kind kind = Kind::Popup;
    // Open while this target is on screen; the panel on the same object when unset. A screen
    // without a panel is always open.
    platform::Ref<Panel> panel;
    // Whether the key closes this popup (or leaves this screen); when not, the key stops here.
    bool closable = true;
    // Screens only: the higher one is asked first (a screen shown over another).
    int priority = 0;
    // What the key does; hiding the panel animated when unset.
    std::function<void()> onBack;

    void Awake() override;
    // Active in the scene and its panel open (or asked to open).
    bool IsOpen() const;
    // Runs onBack (or hides the panel).
    void Back();
};

class BackKey
{
public:
    // The open popups, the topmost (drawn last) first.
    static std::vector<BackKeyTarget*> OpenPopups();
    static BackKeyTarget* TopmostPopup();
    static bool AnyPopupOpen() { return TopmostPopup() != nullptr; }
    // The open screen of the highest priority (the later one among equals).
    static BackKeyTarget* CurrentScreen();
    // One press of the back key: false when nothing took it.
    static bool Handle();
};

// Answers the back key once per frame, after the controls that may use it themselves (one
// persistent router for the whole game).
class BackKeyRouter : public platform::Component
{
public:
    void LateUpdate() override;
};

} // namespace KelmGames::UI
