// SpriteButtonTouchAndClickSystemIntegrator: lets the touch system click a SpriteButton on the same
// object. With the system present the button's own press handling is switched off and a 2D click on its
// collider runs its OnClick; without it the button handles presses itself.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "ui/SpriteButton.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

namespace KelmGames::UI
{

class SpriteButtonTouchAndClickSystemIntegrator : public platform::Component
{
public:
    platform::Ref<SpriteButton> spriteButton;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerClick2D(const std::vector<platform::RaycastHit2D>& hits);

private:
    platform::Ref<TouchAndClickHandlerSystem> wired;
    platform::ListenerId clickListener = 0;
};

} // namespace KelmGames::UI
