// RichText: the markup of game texts split into runs: <color=yellow>, <color="red">, <color=#RRGGBB[AA]>,
// </color>, <b>, </b>, inline sprites <sprite="Money" name="Money"> or <sprite name="Money">, and line
// breaks ("\n" as a character or as the two characters backslash and n, and <br>).
#pragma once

#include "platform/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform
{

struct RichItem
{
    enum class Kind
    {
        Text,
        Sprite,
        LineBreak
    };
    Kind kind = Kind::Text;
    std::string text;           // the text, or the sprite's name
    std::optional<Color> color; // none: the element's own colour
    bool bold = false;
};

class RichText
{
public:
    // Splits markup into runs. Tags this parser does not know are kept as plain text; the text
    // styling tags it knows but does not draw (<i>, <u>, <size=...>, ...) are dropped.
    // With richText false everything but line breaks is plain text.
    static std::vector<RichItem> Parse(std::string_view markup, bool richText = true);
    // The text without tags and soft hyphens, sprites as nothing, line breaks as '\n'.
    static std::string PlainText(std::string_view markup, bool richText = true);
    // A colour name ("yellow", "red", ...) or #RGB, #RRGGBB, #RRGGBBAA; none when not a colour.
    static std::optional<Color> ParseColor(std::string_view value);
};

} // namespace platform
