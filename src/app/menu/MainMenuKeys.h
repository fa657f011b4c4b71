// The main menu's back key: it closes the topmost open card of the menu.
#pragma once

#include "platform/Component.h"

namespace app
{

class MainMenuBackKey : public platform::Component
{
public:
    void Update() override;
};

} // namespace app
