// Utilities: number texts for the screens, key cleanup, random points, deep copies, delayed destroy.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform
{

// A record type that can be deep-copied: copying it shares no sub-object with the source.
// Records opt in with `static constexpr bool storable = true;`.
template <typename T>
concept Storable = std::copy_constructible<T> && requires
{
    requires T::storable;
};

class Utilities
{
public:
    // Digits grouped in threes with commas, minus for negatives: 1234567 → "1,234,567", in every
    // language (logs and tools); a figure the player reads goes through a number token instead
    // (platform/core/NumberFormat.h), formatted in the language shown.
    static std::string ToCommaFormatString(int value);
    // "+" before the grouped text when value > 0: 25 → "+25", 0 → "0", -3 → "-3".
    static std::string ToCommaFormatStringWithSign(int value);
    // The general number form with up to 7 significant digits, culture-independent (decimal point,
    // trailing zeros dropped, an exponent from 10^7 on and below 10^-4): 3, 0.5, 1234567,
    // 1.234568E+07, 1E-05; NaN, Infinity and -Infinity for the special values.
    static std::string ToGeneralString(float value);
    // Reads a number written in that form (or any decimal or exponent form, and NaN/Infinity in any
    // case); none when the text is not exactly one number.
    static std::optional<float> ParseGeneralString(std::string_view text);
    // The text with a prefix before it ("-" and "1,200"), built by appending: GCC 12 reports a false
    // overlap (-Wrestrict) in an optimised `"literal" + std::string`.
    static std::string Prefixed(std::string_view prefix, std::string_view text);
    // The text without "$", "{" and "}".
    static std::string ToDeletedKeyChars(std::string_view text);
    // x, y and z drawn independently between the box's minimum and maximum, both ends included.
    static platform::Vector3 RandomPointInBounds(const platform::Bounds& box);

    // A deep copy; none for none.
    template <Storable T> static std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& obj)
    {
        return obj ? std::make_shared<T>(*obj) : nullptr;
    }
    template <Storable T> static std::optional<T> DeepClone(const T* obj)
    {
        return obj ? std::optional<T>(*obj) : std::nullopt;
    }

    // Destroys the object after `delay` seconds of game time.
    static void Destroy(platform::GameObject* object, float delay) { platform::Destroy(object, delay); }
};

} // namespace platform
