// Daylight: the light of the time of day, a colour cycling through the active palette and applied to an
// image; the palette is chosen by key.
#pragma once

#include "map/day/DayControllers.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"

#include <string>
#include <vector>

namespace game
{

struct ColorPalette
{
    std::string key;
    std::vector<platform::Color> colors;
};

class Daylight : public platform::Component, public IValueController, public IKeyController
{
public:
    std::vector<ColorPalette> palettes;
    std::string key = "default";
    // The active palette's colours.
    std::vector<platform::Color> colors;
    // The element tinted (the first image at or below this component when unset).
    platform::Ref<platform::Graphic> image;
    float value = 0.0f;
    // A new colour is shown only once it differs from the shown one by at least this much in a channel
    // (the colour channels weighed by alpha, as they light the pixels), or when the palette changes; so a
    // large glow changing slowly is drawn again at visible steps, not at every frame. 0 shows every change.
    float visibleStep = 0.0f;

    void Awake() override;

    float Value() const override { return value; }
    void SetValue(float v) override;
    const std::string& Key() const override { return key; }
    // Takes the first palette with exactly this key; an unknown key keeps the current one.
    void SetKey(const std::string& k) override;

    // The colour of a fraction of the day: the blend of colours i and i + 1 (wrapping) at n·v − i.
    static platform::Color ColorAt(const std::vector<platform::Color>& colors, float v);
    // The largest difference of two colours in a channel, the colour channels weighed by alpha.
    static float LightDifference(const platform::Color& a, const platform::Color& b);

private:
    void Show(bool always);
};

} // namespace game
