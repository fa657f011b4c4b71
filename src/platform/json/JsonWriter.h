// JsonWriter: a streaming writer of compact JSON text (no whitespace) into one growing buffer.
#pragma once

#include "platform/json/JsonNumbers.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace platform::json
{

// A member name fixed in the program, checked when the program is built to need no escapes,
// so that it is written with one copy.
class Name
{
public:
    template <size_t N> consteval Name(const char (&name)[N]) : text(name), size(N - 1)
    {
        for (size_t i = 0; i + 1 < N; ++i)
        {
            auto c = static_cast<unsigned char>(name[i]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80)
                throw "a member name that needs escapes";
        }
    }
    const char* text;
    size_t size;
};

// Values and members are written in call order; the writer adds the commas. It does not check
// that the calls form a document: the caller's record code does that by its shape.
class JsonWriter
{
public:
    explicit JsonWriter(size_t reserve = 4096) { buffer.resize(reserve < 64 ? 64 : reserve); }

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }

    // A member name followed by ':'; the member's value comes next.
    void Key(std::string_view name);

    void Null() { Literal("null", 4); }
    void Bool(bool value) { value ? Literal("true", 4) : Literal("false", 5); }
    void Int(int64_t value)
    {
        Comma();
        char* p = Room(24);
        size = static_cast<size_t>(FormatInt(p, value) - buffer.data());
    }
    // Shortest round-trip text (see FormatFloat); NaN and infinities as the strings "NaN",
    // "Infinity" and "-Infinity", which show what went wrong but which the reader refuses
    // (NonFiniteCount tells whether any was written).
    void Float(float value);
    void Double(double value);
    // A string with JSON escapes; bytes that are not valid UTF-8 become U+FFFD so that the
    // text always parses again.
    void String(std::string_view value);
    // An empty string is written as null (the record has no text there).
    void StringOrNull(std::string_view value) { value.empty() ? Null() : String(value); }

    // Text that is already JSON (one whole value), written as it stands.
    void Raw(std::string_view json)
    {
        Comma();
        std::memcpy(Room(json.size()), json.data(), json.size());
        size += json.size();
    }
    // A value another writer wrote, counted as that writer counted its numbers that are not finite.
    void Raw(std::string_view json, size_t nonFiniteInIt)
    {
        Raw(json);
        nonFinite += nonFiniteInIt;
    }

    // A fixed member name followed by ':'.
    void Field(Name name)
    {
        char* p = Room(name.size + 4);
        if (needComma)
            *p++ = ',';
        *p++ = '"';
        std::memcpy(p, name.text, name.size);
        p += name.size;
        *p++ = '"';
        *p++ = ':';
        size = static_cast<size_t>(p - buffer.data());
        needComma = false;
    }

    // Fixed name + value shorthands.
    void Member(Name name, int32_t value)
    {
        Field(name);
        Int(value);
    }
    void Member(Name name, float value)
    {
        Field(name);
        Float(value);
    }
    void Member(Name name, bool value)
    {
        Field(name);
        Bool(value);
    }
    void MemberString(Name name, std::string_view value)
    {
        Field(name);
        String(value);
    }
    void MemberStringOrNull(Name name, std::string_view value)
    {
        Field(name);
        StringOrNull(value);
    }

    size_t Size() const { return size; }
    // How many NaN or infinite numbers were written since the writer was made or cleared.
    size_t NonFiniteCount() const { return nonFinite; }
    // The text written so far.
    std::string_view View() const { return {buffer.data(), size}; }
    // Hands the text over and leaves the writer empty.
    std::string Take();
    void Clear()
    {
        size = 0;
        needComma = false;
        nonFinite = 0;
    }

private:
    // Space for n more bytes after the current end; returns where they go.
    char* Room(size_t n)
    {
        if (buffer.size() - size < n)
            Grow(n);
        return buffer.data() + size;
    }
    void Grow(size_t n);
    void Comma()
    {
        if (needComma)
        {
            *Room(1) = ',';
            ++size;
        }
        needComma = true;
    }
    void Open(char c)
    {
        Comma();
        *Room(1) = c;
        ++size;
        needComma = false;
    }
    void Close(char c)
    {
        *Room(1) = c;
        ++size;
        needComma = true;
    }
    void Literal(const char* text, size_t n)
    {
        Comma();
        std::memcpy(Room(n), text, n);
        size += n;
    }
    void Escaped(std::string_view text);

    std::string buffer;
    size_t size = 0;
    // After a value, the next value or member at that level needs a comma first.
    bool needComma = false;
    size_t nonFinite = 0;
};

} // namespace platform::json
