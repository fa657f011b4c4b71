// KDropdown (a KSelectable over the platform dropdown: click sound on a pick, open and close events),
// KSlider (a KSelectable over the platform slider, float or whole-number range) and
// TmDropDownExtended (a platform dropdown that plays a click sound).
#pragma once

#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "ui/KSelectable.h"

namespace KelmGames::UI
{

class KDropdown : public KSelectable
{
public:
    bool opened = false;
    std::vector<platform::OptionData> OptionDataList;
    platform::Signal<int> OnValueChanged;
    platform::Signal<> OnOpen;
    platform::Signal<> OnClose;

    // The platform dropdown on the same element (cached).
    platform::Dropdown* Dropdown();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void SetGraphic() override;
    void PlayAudio() override;
    // A pick: the click sound, then OnValueChanged.
    void ValueChanged(int index);

private:
    platform::Ref<platform::Dropdown> dropdown;
    platform::Ref<platform::Dropdown> wired;
    platform::ListenerId valueListener = 0;
};

class KSlider : public KSelectable
{
public:
    platform::Ref<platform::RectTransform> FillRect;
    platform::Ref<platform::RectTransform> HandleRect;
    platform::SpritePtr HandleSprite;
    platform::SliderDirection Direction = platform::SliderDirection::LeftToRight;
    float MinValueFloat = 0.0f;
    float MaxValueFloat = 100.0f;
    int MinValueInt = 0;
    int MaxValueInt = 100;
    bool WholeNumbers = false;
    float ValueFloat = 0.0f;
    int ValueInt = 0;
    platform::Signal<float> OnValueChangedEvent;
    platform::Ref<platform::Image> HandleImage;
    platform::Ref<platform::Image> FillImage;

    // The platform slider on the same element (cached).
    platform::Slider* Slider();
    // Wires the platform slider: target graphic, fill and handle.
    void SetSlider();

    void OnEnable() override;
    void OnDisable() override;
    void SetGraphic() override;

private:
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::Slider> wired;
    platform::ListenerId valueListener = 0;
};

} // namespace KelmGames::UI

namespace game
{

// A platform dropdown that plays a click sound and raises onClicked after opening its list.
class TmDropDownExtended : public platform::Dropdown
{
public:
    std::string onPointerClickSound = "ButtonClick";
    platform::Signal<> onClicked;

    void OnPointerClick(platform::PointerEventData& e) override;
};

} // namespace game
