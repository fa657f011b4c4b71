/*
 * Edits a single line of UTF-8 text for whichever field holds the keyboard; one shared reference
 * names that field, so focusing another takes it over. Update turns the frame's input into a new
 * value through Typed and SetValue, and LateUpdate then brings the placeholder and caret in line
 * with it.
 */
#include "ui/KTextField.h"

#include "platform/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace KelmGames::UI
{
using namespace platform;

namespace
{
// The field that has the keyboard; none while no field has it.
Ref<KTextField>& Holder()
{
    static Ref<KTextField> holder;
    return holder;
}

bool IsContinuation(char c)
{
    // UTF-8 continuation bytes have the bit pattern 10xxxxxx, so counting the other bytes counts
    // code points.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& s)
{
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c))
            ++n;
    return n;
}
} // namespace

std::string KTextField::Typed(std::string current, const std::string& input, size_t maxCharacters)
{
    size_t count = CharacterCount(current);
    for (size_t i = 0; i < input.size();)
    {
        unsigned char c = static_cast<unsigned char>(input[i]);
        if (c == '\b')
        {
            // Strips the continuation bytes first and the lead byte after them, so erasing a
            // two-byte letter leaves no broken half behind.
            while (!current.empty() && IsContinuation(current.back()))
                current.pop_back();
            if (!current.empty())
            {
                current.pop_back();
                --count;
            }
            ++i;
            continue;
        }
        // One whole character: its lead byte and its continuation bytes.
        size_t end = i + 1;
        while (end < input.size() && IsContinuation(input[end]))
            ++end;
        bool control = c < 0x20 || c == 0x7F;
        // A character over the limit is skipped, but the loop goes on so a later backspace still
        // counts: with a limit of 2, "ab" plus "c\bd" becomes "ad".
        if (!control && !IsContinuation(static_cast<char>(c)) && count < maxCharacters)
        {
            current.append(input, i, end - i);
            ++count;
        }
        i = end;
    }
    return current;
}

void KTextField::SetValue(std::string newValue)
{
    if (newValue == value)
        return;
    value = std::move(newValue);
    if (auto* t = text.get())
        t->SetText(value);
    OnValueChanged.Raise(value);
}

void KTextField::SetFocused(bool focused)
{
    Ref<KTextField>& holder = Holder();
    if (focused)
    {
        // Focusing the current holder again leaves the blink phase alone.
        if (holder.get() != this)
            blinkClock = 0.0f;
        holder = this;
        Input::SetTextInputActive(true);
    }
    else if (holder.get() == this)
    {
        // Reached only by the holder, so disabling an unfocused field cannot take the keyboard
        // from another.
        holder = {};
        Input::SetTextInputActive(false);
    }
}

bool KTextField::IsFocused() const
{
    return Holder().get() == this;
}

void KTextField::OnDisable()
{
    SetFocused(false);
    if (auto* c = caret.get())
        c->SetEnabled(false);
}

void KTextField::Update()
{
    if (!IsFocused() || Input::inputString().empty())
        return;
    SetValue(Typed(value, Input::inputString(), maxCharacters));
    blinkClock = 0.0f; // the caret shows while typing
}

void KTextField::LateUpdate()
{
    auto* t = text.get();
    if (t && t->richText)
    {
        t->richText = false;
        t->SetText(value);
    }
    if (GameObject* p = placeholder.get())
        p->SetActive(value.empty());
    auto* c = caret.get();
    if (!c)
        return;
    bool focused = IsFocused();
    // Unscaled time keeps the caret blinking while the game's time scale is 0. With a period of 1
    // it shows for the first 0.5 s of each second.
    blinkClock += Time::unscaledDeltaTime();
    bool on = focused && std::fmod(blinkClock, caretPeriod) < caretPeriod * 0.5f;
    c->SetEnabled(on);
    if (!on || !t)
        return;
    // Just after the last letter (at the box's left edge while empty).
    if (auto* crt = c->gameObject()->GetComponent<RectTransform>())
    {
        // The layout width is divided by the canvas scale to get canvas units: 200 at scale 2 puts
        // the caret at 100 + 3.
        float width =
            value.empty() ? 0.0f : static_cast<float>(t->FittedLayout().width) / Canvas::ScaleFactor();
        crt->SetAnchoredPosition({width + 3.0f, 0.0f});
    }
}

} // namespace KelmGames::UI
