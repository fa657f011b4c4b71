/*
 * Builds JSON text in a growing buffer, where size marks the end of the text written so far and
 * the bytes beyond it are spare room. Each writer asks Room for its worst case, writes through the
 * raw pointer, then moves size to where it stopped. The needComma flag carries the separator state
 * from one call to the next. Keys and strings that need escaping or UTF-8 checking go through
 * Escaped, so bad input bytes are replaced and do not stop the writing.
 */
#include "platform/json/JsonWriter.h"

#include <cmath>

namespace platform::json
{
namespace
{
// Which bytes need more than a plain copy: '"', '\\', controls and every byte of a multi-byte
// UTF-8 sequence (checked for validity).
constexpr bool NeedsCare(unsigned char c)
{
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x80;
}

// Length of the valid UTF-8 sequence at p, or 0 when the bytes there are not one.
size_t Utf8Sequence(const unsigned char* p, const unsigned char* end)
{
    unsigned char c = p[0];
    size_t n;
    uint32_t min;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2, min = 0x80, cp = c & 0x1F;
    else if (c >= 0xE0 && c <= 0xEF)
        n = 3, min = 0x800, cp = c & 0x0F;
    else if (c >= 0xF0 && c <= 0xF4)
        n = 4, min = 0x10000, cp = c & 0x07;
    else
        return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (static_cast<size_t>(end - p) < n)
        return 0;
    for (size_t i = 1; i < n; ++i)
    {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Refuses overlong forms, surrogates and values past U+10FFFF. E2 82 AC gives 0x20AC and
    // passes; E0 80 80 gives 0, below min 0x800, and ED A0 80 gives 0xD800, so both fail.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}
} // namespace

// Doubling keeps repeated small appends cheap; a request larger than that gets exactly what it
// needs. The resize may move the buffer, so pointers obtained earlier must not be used afterwards.
void JsonWriter::Grow(size_t n)
{
    size_t want = buffer.size() * 2;
    if (want < size + n)
        want = size + n;
    buffer.resize(want);
}

std::string JsonWriter::Take()
{
    // Cuts off the spare room, which would otherwise end up in the result as stray bytes.
    buffer.resize(size);
    std::string text = std::move(buffer);
    buffer.assign(4096, '\0');
    Clear();
    return text;
}

void JsonWriter::Key(std::string_view name)
{
    // Member names are nearly always short plain ASCII: one copy with the quotes and colon.
    bool plain = name.size() <= 64;
    for (size_t i = 0; plain && i < name.size(); ++i)
        plain = !NeedsCare(static_cast<unsigned char>(name[i]));
    if (plain)
    {
        // The 4 covers a comma, two quotes and the colon.
        char* p = Room(name.size() + 4);
        if (needComma)
            *p++ = ',';
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p++ = ':';
        size = static_cast<size_t>(p - buffer.data());
        needComma = false;
        return;
    }
    Comma();
    Escaped(name);
    *Room(1) = ':';
    ++size;
    // The value after the colon must not get a comma in front of it.
    needComma = false;
}

void JsonWriter::String(std::string_view value)
{
    Comma();
    Escaped(value);
}

void JsonWriter::Float(float value)
{
    Comma();
    if (!std::isfinite(value))
    {
        // JSON has no literal for these values, so they are written as strings and counted.
        ++nonFinite;
        Escaped(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char* p = Room(kMaxFloatChars);
    size = static_cast<size_t>(FormatFloat(p, value) - buffer.data());
}

void JsonWriter::Double(double value)
{
    Comma();
    if (!std::isfinite(value))
    {
        ++nonFinite;
        Escaped(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        return;
    }
    char* p = Room(kMaxDoubleChars);
    size = static_cast<size_t>(FormatDouble(p, value) - buffer.data());
}

void JsonWriter::Escaped(std::string_view text)
{
    // Worst case: every byte becomes \u00XX (or U+FFFD, 3 bytes), plus the quotes.
    char* out = Room(text.size() * 6 + 2);
    char* o = out;
    *o++ = '"';
    auto* p = reinterpret_cast<const unsigned char*>(text.data());
    auto* end = p + text.size();
    while (p < end)
    {
        // Plain runs are copied whole.
        const unsigned char* run = p;
        while (p < end && !NeedsCare(*p))
            ++p;
        if (p > run)
        {
            std::memcpy(o, run, static_cast<size_t>(p - run));
            o += p - run;
        }
        if (p == end)
            break;
        unsigned char c = *p;
        if (c >= 0x80)
        {
            size_t n = Utf8Sequence(p, end);
            if (n == 0)
            {
                *o++ = '\xEF', *o++ = '\xBF', *o++ = '\xBD';
                // Only one byte is passed over, so the next is judged afresh: a truncated E2 82
                // yields two replacement characters.
                ++p;
            }
            else
            {
                std::memcpy(o, p, n);
                o += n;
                p += n;
            }
            continue;
        }
        *o++ = '\\';
        switch (c)
        {
        case '"':
            *o++ = '"';
            break;
        case '\\':
            *o++ = '\\';
            break;
        case '\b':
            *o++ = 'b';
            break;
        case '\f':
            *o++ = 'f';
            break;
        case '\n':
            *o++ = 'n';
            break;
        case '\r':
            *o++ = 'r';
            break;
        case '\t':
            *o++ = 't';
            break;
        default:
            static const char hex[] = "0123456789abcdef";
            *o++ = 'u', *o++ = '0', *o++ = '0';
            *o++ = hex[c >> 4];
            *o++ = hex[c & 15];
        }
        ++p;
    }
    *o++ = '"';
    size += static_cast<size_t>(o - out);
}

} // namespace platform::json
