// SplashAnimator: the splash scene's animation as the splash screen sees it: the length of the
// state it is playing.
#pragma once

#include "platform/Component.h"

namespace game
{

class SplashAnimator : public platform::Component
{
public:
    // Seconds the current animation state lasts.
    virtual float CurrentStateLength() const = 0;
};

} // namespace game
