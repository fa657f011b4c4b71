// MenuMapAnimation: the menu's world picture, tinted by the chosen difficulty (one phase per
// difficulty), with dots popping up at fixed places at the phase's pace. With reduced motion the tints
// change at once and no dots pop up.
#pragma once

#include "platform/Math.h"
#include "platform/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

#include <cstdint>
#include <vector>

namespace game
{

struct MenuMapAnimationPair
{
    platform::Color color;
    platform::Color bgColor;
    // Seconds between dots.
    float freq = 1.0f;
};

class MenuMapAnimation : public platform::Component
{
public:
    // Seconds a dot lives.
    static constexpr float kDotLifetime = 2.0f;

    platform::ObjectTemplate circleTemplate;
    platform::Ref<platform::Graphic> world;
    platform::Ref<platform::Graphic> background;
    // Local positions where dots appear.
    std::vector<platform::Vector2> positionList;
    // One per difficulty (index = the difficulty's value).
    std::vector<MenuMapAnimationPair> phases;
    float frequency = 1.0f;
    platform::Color color;
    platform::Color bgColor;
    float colorChangeDuration = 0.5f;
    int32_t value = 0;
    float time = 0.0f;

    // Takes the stored difficulty.
    void Awake() override;
    void Update() override;

    int32_t Value() const { return value; }
    // Selects phase max(v, 0) mod the number of phases and tints towards it.
    void SetValue(int32_t v);
    // Back to the stored difficulty (the difficulty panel closed without playing).
    void LoadStoredValue();
    // The phase a value selects (0 without phases).
    static size_t PhaseIndex(int32_t v, size_t phaseCount);

private:
    void Tint(platform::Graphic* target, platform::Color to, platform::Tween& running);
    void PopDot();
    platform::Tween worldTween;
    platform::Tween backgroundTween;
};

} // namespace game
