/*
 * Connects the toolkit's dropdown and slider to the platform controls on the same element.
 * Enabling adds one listener to the platform control's value event and disabling removes it, with
 * `wired` remembering which control was subscribed. Changes made by the player leave through the
 * toolkit's own signals, while SetGraphic works the other way and pushes the fields to the
 * platform control. The dropdown's open and close events come from polling in Update.
 * TmDropDownExtended stands apart: it derives from the platform dropdown and adds a sound and a
 * signal to its click.
 */
#include "ui/KDropdown.h"

#include "platform/Numeric.h"
#include "platform/ui/UiSound.h"

#include <cmath>

namespace KelmGames::UI
{
using namespace platform;

platform::Dropdown* KDropdown::Dropdown()
{
    // Only a found component is cached; while there is none, each call searches again.
    if (!dropdown)
        dropdown = gameObject()->GetComponent<platform::Dropdown>();
    return dropdown.get();
}

void KDropdown::OnEnable()
{
    KSelectable::OnEnable();
    if (auto* d = Dropdown())
    {
        wired = d;
        valueListener = d->onValueChanged.Add([this](int index) { ValueChanged(index); });
        d->AddOptions(OptionDataList);
    }
}

void KDropdown::OnDisable()
{
    OnDisableEvetn.Raise();
    // Only our own listener goes: listeners that scene data bound to the platform dropdown stay.
    if (auto* d = wired.get())
        d->onValueChanged.Remove(valueListener);
    // Forgetting the control makes a second disable a no-op for the listener.
    wired = {};
}

void KDropdown::ValueChanged(int index)
{
    PlayAudio();
    OnValueChanged.Raise(index);
}

void KDropdown::Update()
{
    auto* d = Dropdown();
    // The list counts as open while an object of that name exists. A list that opens and closes
    // between two updates raises neither event, and a dropdown that is gone counts as closed.
    bool listShown = d && d->gameObject()->Find(platform::Dropdown::listName) != nullptr;
    if (!opened && listShown)
    {
        OnOpen.Raise();
        opened = true;
    }
    else if (opened && !listShown)
    {
        OnClose.Raise();
        opened = false;
    }
}

void KDropdown::SetGraphic()
{
    KSelectable::SetGraphic();
    if (auto* d = Dropdown())
        d->RefreshShownValue();
}

void KDropdown::PlayAudio()
{
    KSelectable::PlayAudio();
}

platform::Slider* KSlider::Slider()
{
    if (!slider)
        slider = gameObject()->GetComponent<platform::Slider>();
    return slider.get();
}

void KSlider::SetSlider()
{
    auto* s = Slider();
    if (!s)
        return;
    // With no background image the slider keeps the target graphic it has.
    if (BackgroundImage)
        s->targetGraphic = BackgroundImage.get();
    s->fillRect = FillRect;
    s->handleRect = HandleRect;
}

void KSlider::OnEnable()
{
    KSelectable::OnEnable();
    if (auto* s = Slider())
    {
        wired = s;
        valueListener = s->onValueChanged.Add([this](float v) { OnValueChangedEvent.Raise(v); });
    }
}

void KSlider::OnDisable()
{
    KSelectable::OnDisable();
    if (auto* s = wired.get())
        s->onValueChanged.Remove(valueListener);
    wired = {};
}

void KSlider::SetGraphic()
{
    KSelectable::SetGraphic();
    // The pair of bounds in use is the source and the other pair is overwritten from it, so edits
    // to the unused pair are lost here.
    if (WholeNumbers)
    {
        MinValueFloat = static_cast<float>(MinValueInt);
        MaxValueFloat = static_cast<float>(MaxValueInt);
    }
    else
    {
        // Halves go to the even neighbour (the default rounding mode).
        MinValueInt = FloatToInt32(std::nearbyint(MinValueFloat));
        MaxValueInt = FloatToInt32(std::nearbyint(MaxValueFloat));
    }
    auto* s = Slider();
    auto* fill = FillImage.get();
    // The fill image shows how far the value is between the bounds.
    auto fillFor = [](float value, float min, float max)
    { return max > min ? (value - min) / (max - min) : 0.0f; };
    // The bounds go in before the value, and the value is set without notifying so that
    // configuring the slider is not reported as a change.
    if (s)
    {
        s->direction = Direction;
        s->minValue = MinValueFloat;
        s->maxValue = MaxValueFloat;
        s->wholeNumbers = WholeNumbers;
        s->SetValueWithoutNotify(ValueFloat);
    }
    // A value of 25 between 0 and 100 fills 0.25; equal or reversed bounds give 0 instead of a
    // division by zero.
    if (fill)
        fill->SetFillAmount(fillFor(ValueFloat, MinValueFloat, MaxValueFloat));
    // For whole numbers this second pass has the last word: ValueInt replaces the ValueFloat just
    // applied to the slider and the fill.
    if (WholeNumbers)
    {
        if (s)
        {
            s->minValue = static_cast<float>(MinValueInt);
            s->maxValue = static_cast<float>(MaxValueInt);
            s->SetValueWithoutNotify(static_cast<float>(ValueInt));
        }
        if (fill)
            fill->SetFillAmount(fillFor(static_cast<float>(ValueInt), static_cast<float>(MinValueInt),
                                        static_cast<float>(MaxValueInt)));
    }
    if (s)
        s->UpdateVisuals();
    if (auto* handle = HandleImage.get())
        handle->sprite = HandleSprite;
    if (auto* icon = IconImage.get())
        icon->SetEnabled(true);
    if (auto* text = TextMesh.get())
        text->SetEnabled(true);
}

} // namespace KelmGames::UI

namespace game
{

void TmDropDownExtended::OnPointerClick(platform::PointerEventData& e)
{
    platform::Dropdown::OnPointerClick(e);
    platform::UiSound::Play(onPointerClickSound);
    onClicked.Raise();
}

} // namespace game
