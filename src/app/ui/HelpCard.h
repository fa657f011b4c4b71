// The help card: the keyboard shortcuts and what each figure of the management screen means. F1 opens
// and closes it (HelpKey), the settings open it too, and in the game it holds the day clock.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace app
{

// Opens the help card over `canvas` (the scene's "MainCanvas" when null); nothing when one is open.
void ShowHelpCard(platform::GameObject* canvas = nullptr);
// Hides the open help card; false when none is open.
bool HideHelpCard();

// F1 opens the help card, and closes it again.
class HelpKey : public platform::Component
{
public:
    void Update() override;
};

} // namespace app
