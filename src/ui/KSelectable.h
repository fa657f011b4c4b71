// KSelectable: a Panel with the look of a control (background, icon, text, tint per interaction state),
// a click sound, an idle animation while enabled and a close animation; the base of KButton, KDropdown
// and KSlider.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "ui/Panel.h"

#include <vector>

namespace KelmGames::UI
{

enum class AnimationTarget
{
    Self = 0,
    Icon = 1,
    Text = 2,
};

enum class IdleAnimationType
{
    None = 0,
    SpriteAnimation = 1,
    IdlePunchScale = 2,
    IdlePulseRotate = 3,
    IdleJump = 4,
};

enum class CloseAnimationType
{
    None = 0,
    Shrink = 1,
    Fade = 2,
};

enum class OnClickAnimationType
{
    None = 0,
    Move = 1,
    PunchScale = 2,
    PunchRotate = 3,
    ColorChange = 4,
    ColorChangeAndMove = 5,
};

inline constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class KSelectable : public Panel
{
public:
    ~KSelectable() override;

    platform::SpritePtr BackgroundSprite;
    platform::Color NormalColor = platform::Color::White();
    platform::Color HighlightedColor = platform::Color::White();
    platform::Color PressedColor = kGrey;
    platform::Color SelectedColor = platform::Color::White();
    platform::Color DisabledColor = kGrey;
    float ColorMultiplier = 1.0f;
    float FadeDuration = 0.1f;
    platform::SpritePtr IconSprite;
    platform::Color IconNormalColor = platform::Color::White();
    // Text of the control; a text key template when the text element is localized.
    std::string ComponentText;
    platform::Color TextColor = platform::Color::White();
    std::shared_ptr<platform::AudioClip> CustomSound;
    std::string ClickSound = "ButtonClick";
    platform::Signal<> OnEnableEvent;
    platform::Signal<> OnDisableEvetn;
    AnimationTarget IdleTarget = AnimationTarget::Self;
    ::KelmGames::UI::IdleAnimationType IdleAnimationType = ::KelmGames::UI::IdleAnimationType::None;
    platform::Ease IdleEase = platform::Ease::InOutQuad;
    float IdleDelay = 0.0f;
    float IdleDuration = 2.0f;
    std::vector<platform::SpritePtr> sprites;
    // When set, the element the close animation shrinks.
    platform::ObjectRef TargetObject;
    AnimationTarget CloseTarget = AnimationTarget::Self;
    ::KelmGames::UI::CloseAnimationType CloseAnimationType = ::KelmGames::UI::CloseAnimationType::None;
    platform::Ease CloseEase = platform::Ease::InOutQuad;
    platform::Ref<platform::Image> BackgroundImage;
    platform::Ref<platform::Image> IconImage;
    platform::Ref<platform::Text> TextMesh;
    platform::Vector3 objectStartScale{1, 1, 1};

    // The platform control in the control's children (cached).
    platform::Selectable* Selectable();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Applies sprites, text, colours and the tint block.
    virtual void SetGraphic();
    // The click sound.
    virtual void PlayAudio();
    virtual void SetIdleAnimation();
    virtual void PlayAnimation() {}
    // The close animation played on click.
    void CloseObject();

    void ShowPanel() override;
    void HidePanel() override;
    using Panel::HidePanel;

    // The control itself, its icon or its text element.
    platform::GameObject* TargetFor(AnimationTarget target) const;
    // The running idle animation (none when there is no tween idle animation).
    const platform::Sequence& IdleSequence() const { return idleSequence; }

protected:
    platform::Ref<platform::Selectable> selectable;

private:
    void StartSpriteAnimation();
    platform::Sequence idleSequence;
};

} // namespace KelmGames::UI
