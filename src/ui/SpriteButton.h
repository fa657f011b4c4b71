// SpriteButton: a clickable picture with a scale, jump or shake click animation, raising onClick when
// the animation is done, and instant or animated hiding by zero scale.
#pragma once

#include "platform/Signal.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game
{

enum class SpriteButtonAnimationType
{
    NONE = 0,
    SCALE = 1,
    JUMP = 2,
    SHAKE = 3,
};

class SpriteButton : public platform::PointerHandler
{
public:
    float clickAnimationForce = 0.1f;
    float clickAnimationDuration = 0.2f;
    SpriteButtonAnimationType clickAnimationType = SpriteButtonAnimationType::SCALE;
    platform::Signal<> onClick;
    bool enableClick = true;
    bool isHidden = false;
    // Height of the clickable bounds in world units (the element's height when 0).
    float colliderHeight = 0.0f;
    // The clickable area in the 2D world (looked up at creation).
    platform::Ref<platform::Collider2D> collider2d;
    platform::Ref<platform::Image> spriteRenderer;
    platform::Sequence seq;
    platform::Vector3 lastScale{1, 1, 1};

    void Awake() override;
    void OnPointerClick(platform::PointerEventData&) override;

    void OnClick();
    bool IsHidden();
    void Hide();
    void HideAnimated();
    void Show();
    void ShowAnimated();

private:
    platform::Vector3 Scale() const;
    void SetScale(platform::Vector3 s);
    float BoundsHeight() const;
};

} // namespace game

namespace KelmGames::UI
{
using ::game::SpriteButton;
using ::game::SpriteButtonAnimationType;
} // namespace KelmGames::UI
