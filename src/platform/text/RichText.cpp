/*
 * Turns marked-up text into a flat list of runs, sprites and line breaks in one pass from left to
 * right. Parse collects characters in a pending string and flushes it as a run whenever the style
 * may change, so each run carries the colour and weight that held while it was read. Colours nest
 * as a stack and bold as a counter. Tag values go through Attribute, Unquote and ParseColor; a tag
 * that yields nothing usable stays in the text. PlainText runs the same parser and keeps only text
 * and breaks.
 */
#include "platform/text/RichText.h"

#include <algorithm>
#include <cctype>

namespace platform
{
namespace
{
std::string Lower(std::string_view s)
{
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Strips one pair of quotes, and only when both ends carry the same one; the length check keeps a
// lone quote from being taken as both ends.
std::string Unquote(std::string_view s)
{
    s = Trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

// The value of attribute `name` inside a tag body ("sprite=\"Money\" name=\"Money\""), or none.
std::optional<std::string> Attribute(std::string_view body, std::string_view name)
{
    // Walks the body as key or key=value parts and returns the first match. Keys are lowered
    // before the comparison, so `name` must be given in lower case; values keep their case. A key
    // without '=' yields an empty string, which differs from none.
    size_t pos = 0;
    while (pos < body.size())
    {
        while (pos < body.size() && std::isspace(static_cast<unsigned char>(body[pos])))
            ++pos;
        size_t keyStart = pos;
        while (pos < body.size() && body[pos] != '=' && !std::isspace(static_cast<unsigned char>(body[pos])))
            ++pos;
        std::string key = Lower(body.substr(keyStart, pos - keyStart));
        std::string value;
        if (pos < body.size() && body[pos] == '=')
        {
            ++pos;
            size_t valueStart = pos;
            if (pos < body.size() && (body[pos] == '"' || body[pos] == '\''))
            {
                char q = body[pos++];
                while (pos < body.size() && body[pos] != q)
                    ++pos;
                // valueStart is at the opening quote, hence the + 1 and - 1. When the closing
                // quote is absent, the value runs to the end of the body.
                value = std::string(body.substr(valueStart + 1, pos - valueStart - 1));
                if (pos < body.size())
                    ++pos;
            }
            else
            {
                while (pos < body.size() && !std::isspace(static_cast<unsigned char>(body[pos])))
                    ++pos;
                value = std::string(body.substr(valueStart, pos - valueStart));
            }
        }
        if (key == name)
            return value;
        if (pos == keyStart)
            ++pos;
    }
    return std::nullopt;
}

int Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Expects a lower-case name without the slash, so opening and closing forms both match. Only the
// tag goes: "<size=20>Hi</size>" leaves "Hi".
bool IsDroppedTag(const std::string& name)
{
    static const char* dropped[] = {"i",      "u",           "s",         "size",      "align",     "font",
                                    "mark",   "alpha",       "cspace",    "mspace",    "voffset",   "sup",
                                    "sub",    "nobr",        "lowercase", "uppercase", "smallcaps", "margin",
                                    "indent", "line-height", "noparse",   "link"};
    return std::any_of(std::begin(dropped), std::end(dropped), [&](const char* d) { return name == d; });
}
} // namespace

std::optional<Color> RichText::ParseColor(std::string_view value)
{
    std::string v = Lower(Trim(value));
    if (!v.empty() && v[0] == '#')
    {
        std::string h = v.substr(1);
        // Checking each digit first means the two lambdas below never see Hex return -1; they are
        // called only after the length is known, so their indexes stay in range.
        if (!std::all_of(h.begin(), h.end(), [](char c) { return Hex(c) >= 0; }))
            return std::nullopt;
        auto byte = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 16 + Hex(h[i + 1])) / 255.0f; };
        // Times 17 doubles a short digit: 'f' gives 15 * 17 = 255 and '8' gives 136, the same as
        // "88".
        auto nib = [&](size_t i) { return static_cast<float>(Hex(h[i]) * 17) / 255.0f; };
        if (h.size() == 3)
            return Color{nib(0), nib(1), nib(2), 1};
        if (h.size() == 4)
            return Color{nib(0), nib(1), nib(2), nib(3)};
        if (h.size() == 6)
            return Color{byte(0), byte(2), byte(4), 1};
        if (h.size() == 8)
            return Color{byte(0), byte(2), byte(4), byte(6)};
        return std::nullopt;
    }
    struct Named
    {
        const char* name;
        unsigned rgb;
    };
    static const Named names[] = {{"black", 0x000000},  {"blue", 0x0000FF},   {"green", 0x00FF00},
                                  {"orange", 0xFF8000}, {"purple", 0xA020F0}, {"red", 0xFF0000},
                                  {"white", 0xFFFFFF},  {"yellow", 0xFFFF00}, {"grey", 0x808080},
                                  {"gray", 0x808080},   {"cyan", 0x00FFFF},   {"lightblue", 0xADD8E6}};
    for (auto& n : names)
        if (v == n.name)
            return Color::Hex(n.rgb);
    return std::nullopt;
}

std::vector<RichItem> RichText::Parse(std::string_view markup, bool richText)
{
    std::vector<RichItem> items;
    std::vector<Color> colors;
    int boldDepth = 0;
    std::string pending;

    auto flush = [&]
    {
        if (pending.empty())
            return;
        RichItem item;
        item.text = std::move(pending);
        if (!colors.empty())
            item.color = colors.back();
        item.bold = boldDepth > 0;
        // Runs of the same style are joined.
        if (!items.empty() && items.back().kind == RichItem::Kind::Text && items.back().color == item.color &&
            items.back().bold == item.bold)
            items.back().text += item.text;
        else
            items.push_back(std::move(item));
        // The string was moved from above, so its content is unspecified until it is cleared.
        pending.clear();
    };
    auto lineBreak = [&]
    {
        flush();
        RichItem item;
        item.kind = RichItem::Kind::LineBreak;
        items.push_back(item);
    };

    for (size_t i = 0; i < markup.size(); ++i)
    {
        char c = markup[i];
        if (c == '\n')
        {
            lineBreak();
            continue;
        }
        // The two-character form takes one extra step of i, or the 'n' would appear as text. It
        // breaks the line with richText false as well.
        if (c == '\\' && i + 1 < markup.size() && markup[i + 1] == 'n')
        {
            lineBreak();
            ++i;
            continue;
        }
        // Dropping the carriage return makes "\r\n" a single break.
        if (c == '\r')
            continue;
        if (richText && c == '<')
        {
            size_t close = markup.find('>', i + 1);
            if (close != std::string_view::npos)
            {
                std::string_view body = markup.substr(i + 1, close - i - 1);
                bool closing = !body.empty() && body[0] == '/';
                std::string_view inner = closing ? body.substr(1) : body;
                size_t nameEnd = 0;
                while (nameEnd < inner.size() && inner[nameEnd] != '=' &&
                       !std::isspace(static_cast<unsigned char>(inner[nameEnd])))
                    ++nameEnd;
                std::string name = Lower(inner.substr(0, nameEnd));
                bool handled = true;
                if (name == "color" && !closing)
                {
                    auto value = Attribute(inner, "color");
                    auto color = value ? ParseColor(Unquote(*value)) : std::nullopt;
                    if (color)
                    {
                        // The text before the tag must be flushed before the push, or it would
                        // take the new colour. A value that is no colour leaves the stack alone
                        // and the tag in the text.
                        flush();
                        colors.push_back(*color);
                    }
                    else
                        handled = false;
                }
                else if (name == "color" && closing)
                {
                    flush();
                    // A surplus closing tag is ignored; otherwise the colour of the enclosing tag
                    // comes back.
                    if (!colors.empty())
                        colors.pop_back();
                }
                else if (name == "b")
                {
                    flush();
                    // Counting lets <b> nest. The floor at 0 keeps a stray </b> from cancelling a
                    // later <b>.
                    boldDepth = closing ? std::max(0, boldDepth - 1) : boldDepth + 1;
                }
                else if (name == "br" && !closing)
                    lineBreak();
                else if (name == "sprite" && !closing)
                {
                    // The name attribute wins; the value after "sprite=" is used only when name is
                    // absent or empty.
                    auto spriteName = Attribute(inner, "name");
                    if (!spriteName || spriteName->empty())
                        spriteName = Attribute(inner, "sprite");
                    if (spriteName && !spriteName->empty())
                    {
                        flush();
                        RichItem item;
                        item.kind = RichItem::Kind::Sprite;
                        item.text = Unquote(*spriteName);
                        if (!colors.empty())
                            item.color = colors.back();
                        items.push_back(std::move(item));
                    }
                    else
                        handled = false;
                }
                else if (IsDroppedTag(name))
                    flush();
                else
                    handled = false;
                if (handled)
                {
                    // Moves i to the '>', which the loop's own step then passes.
                    i = close;
                    continue;
                }
            }
        }
        // For a tag that was not handled only the '<' is added here, and scanning goes on right
        // behind it. In "x < y <b>z" the first '<' reaches as far as the '>' of <b>, fails as a
        // tag and stays text, and <b> is still recognised afterwards.
        pending.push_back(c);
    }
    flush();
    return items;
}

std::string RichText::PlainText(std::string_view markup, bool richText)
{
    std::string out;
    for (auto& item : Parse(markup, richText))
    {
        if (item.kind == RichItem::Kind::Text)
            for (size_t i = 0; i < item.text.size(); ++i)
            {
                // Soft hyphens only mark where a word may be split.
                if (item.text.compare(i, 2, "\xC2\xAD") == 0)
                    ++i;
                else
                    out.push_back(item.text[i]);
            }
        else if (item.kind == RichItem::Kind::LineBreak)
            out += '\n';
    }
    return out;
}

} // namespace platform
