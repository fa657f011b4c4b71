// KTextField: a one-line text field. While it has the keyboard it takes the typed text (Backspace
// erases the last character), shows a placeholder while it is empty and a blinking caret after the text.
#pragma once

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <string>

namespace KelmGames::UI
{

class KTextField : public platform::Component
{
public:
    // Shows the value (as plain text: no markup is read from what the player types).
    platform::Ref<platform::Text> text;
    // Shown while the value is empty.
    platform::ObjectRef placeholder;
    // Blinks after the text while the field has the keyboard: a child of the text's object, anchored
    // at its left middle.
    platform::Ref<platform::Graphic> caret;
    size_t maxCharacters = 32;
    float caretPeriod = 1.0f;
    platform::Signal<const std::string&> OnValueChanged;

    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

    const std::string& Value() const { return value; }
    // Raises OnValueChanged when the value changes.
    void SetValue(std::string newValue);
    void Clear() { SetValue(""); }
    // Takes the keyboard (the typing keys then reach this field only) or gives it back.
    void SetFocused(bool focused);
    bool IsFocused() const;

    // The value after typing: characters appended, "\b" erasing the last one, control characters
    // dropped, at most maxCharacters characters.
    static std::string Typed(std::string value, const std::string& input, size_t maxCharacters);

private:
    std::string value;
    float blinkClock = 0.0f;
};

} // namespace KelmGames::UI
