// KButton: the toolkit's button: a KSelectable whose platform button raises OnClickEvent, with a
// click sound, a click animation and an optional close animation on every click.
#pragma once

#include "platform/ui/Selectable.h"
#include "ui/KSelectable.h"

namespace KelmGames::UI
{

class KButton : public KSelectable
{
public:
    // The click event screens listen to; listeners bound in scene data run first.
    platform::Signal<> OnClickEvent;
    AnimationTarget OnClickTarget = AnimationTarget::Self;
    OnClickAnimationType OnCLickAnimationType = OnClickAnimationType::None;
    platform::Ease OnClikcEase = platform::Ease::InOutQuad;
    float scaleMultiplier = 1.0f;
    platform::Color SourceColor = platform::Color::White();
    platform::Color TargetColor = {1, 0, 0, 1};
    platform::Vector2 StartPos;
    platform::Vector2 TargetPos;

    // The platform button on the same element (cached); its interactable flag enables the button.
    platform::Button* Button();

    void OnEnable() override;
    void OnDisable() override;
    void PlayAnimation() override;

private:
    void Move(platform::GameObject* target);
    void ColorChange(platform::GameObject* target);

    platform::Ref<platform::Button> button;
    platform::Ref<platform::Button> wiredButton;
    platform::ListenerId platformClick = 0;
    std::vector<platform::ListenerId> ownListeners;
};

} // namespace KelmGames::UI
