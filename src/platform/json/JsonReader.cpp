#include "platform/json/JsonReader.h"

#include "platform/json/JsonNumbers.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace platform::json
{

void ReadError::Within(std::string_view member)
{
    if (path.empty() || path.front() == '[')
        path.insert(0, member);
    else
        path.insert(0, std::string(member) + ".");
    Compose();
}

void ReadError::Within(size_t index)
{
    std::string part = fmt::format("[{}]", index);
    if (!path.empty() && path.front() != '[')
        part += '.';
    path.insert(0, part);
    Compose();
}

void ReadError::Compose()
{
    text = path.empty() ? problem : fmt::format("{} (at {})", problem, path);
}

void Check(simdjson::error_code error)
{
    if (error != simdjson::SUCCESS)
        throw ReadError(fmt::format("not valid JSON: {}", simdjson::error_message(error)));
}

namespace
{
const char* KindName(char first)
{
    switch (first)
    {
    case '{':
        return "an object";
    case '[':
        return "an array";
    case '"':
        return "a string";
    case 't':
    case 'f':
        return "a bool";
    case 'n':
        return "null";
    default:
        return first == '-' || (first >= '0' && first <= '9') ? "a number" : "something that is not JSON";
    }
}
} // namespace

std::string_view Value::Token()
{
    std::string_view token = v.raw_json_token();
    while (!token.empty() &&
           (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

void Value::Fail(const char* expected)
{
    std::string_view token = v.raw_json_token();
    const char* found = token.empty() ? "nothing" : KindName(token.front());
    throw ReadError(fmt::format("expected {}, found {}", expected, found));
}

bool Value::IsNull()
{
    // The root is an object or an array here (ReadDocument answers a null text itself), and
    // the parser's null test does not work on the root.
    if (depth == 0)
        return false;
    bool isNull = false;
    Check(v.is_null().get(isNull));
    return isNull;
}

bool Value::GetBool()
{
    bool value = false;
    if (v.get_bool().get(value) != simdjson::SUCCESS)
        Fail("true or false");
    return value;
}

int64_t Value::GetInt64()
{
    std::string_view token = Token();
    auto value = ParseInt64(token);
    if (!value)
    {
        if (IsJsonNumber(token))
            throw ReadError(fmt::format("expected a whole number in range, found {}", token.substr(0, 40)));
        Fail("a whole number");
    }
    return *value;
}

int32_t Value::GetInt32()
{
    int64_t value = GetInt64();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ReadError(fmt::format("expected a 32-bit whole number, found {}", value));
    return static_cast<int32_t>(value);
}

namespace
{
// The strings that stand for the numbers JSON cannot write.
template <typename T> std::optional<T> SpecialNumber(std::string_view text)
{
    if (text == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity")
        return std::numeric_limits<T>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<T>::infinity();
    return std::nullopt;
}
} // namespace

float Value::GetFloat()
{
    std::string_view token = Token();
    if (!token.empty() && token.front() == '"')
    {
        std::string_view text;
        if (v.get_string().get(text) == simdjson::SUCCESS)
            if (auto special = SpecialNumber<float>(text))
                return *special;
        Fail("a number");
    }
    auto value = ParseFloat(token);
    if (!value)
        Fail("a number");
    return *value;
}

double Value::GetDouble()
{
    std::string_view token = Token();
    if (!token.empty() && token.front() == '"')
    {
        std::string_view text;
        if (v.get_string().get(text) == simdjson::SUCCESS)
            if (auto special = SpecialNumber<double>(text))
                return *special;
        Fail("a number");
    }
    auto value = ParseDouble(token);
    if (!value)
        Fail("a number");
    return *value;
}

std::string_view Value::GetStringView()
{
    std::string_view text;
    if (auto error = v.get_string().get(text); error != simdjson::SUCCESS)
    {
        if (error == simdjson::INCORRECT_TYPE)
            Fail("a string");
        Check(error);
    }
    return text;
}

std::string Value::GetString()
{
    return std::string(GetStringView());
}

std::string Value::GetStringOrNull()
{
    if (IsNull())
        return {};
    return GetString();
}

void Value::Skip()
{
    simdjson::ondemand::json_type type;
    Check(v.type().get(type));
    switch (type)
    {
    case simdjson::ondemand::json_type::object:
        ForEachMember([](std::string_view, Value& m) { m.Skip(); });
        break;
    case simdjson::ondemand::json_type::array:
        ForEachElement([](Value& e) { e.Skip(); });
        break;
    case simdjson::ondemand::json_type::string:
        GetString();
        break;
    case simdjson::ondemand::json_type::boolean:
        GetBool();
        break;
    case simdjson::ondemand::json_type::null:
        if (!IsNull())
            Fail("null");
        break;
    case simdjson::ondemand::json_type::number:
        if (!IsJsonNumber(Token()))
            Fail("a number");
        break;
    }
}

namespace detail
{
simdjson::ondemand::parser& Parser()
{
    thread_local simdjson::ondemand::parser parser;
    return parser;
}

simdjson::padded_string_view Padded(std::string_view text)
{
    thread_local std::string buffer;
    size_t need = text.size() + simdjson::SIMDJSON_PADDING;
    if (buffer.size() < need)
        buffer.resize(need);
    std::memcpy(buffer.data(), text.data(), text.size());
    std::memset(buffer.data() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(buffer.data(), text.size(), buffer.size());
}

bool OpenRoot(simdjson::ondemand::document& doc, std::string_view text, simdjson::ondemand::value& root)
{
    // The parser reads only as far as the root value goes: check first that the value spans
    // the whole text (up to trailing spaces), then read it from the start again.
    std::string_view span;
    Check(doc.raw_json().get(span));
    if (span.data() + span.size() != text.data() + text.size())
        throw ReadError("not valid JSON: more text after the value");
    doc.rewind();
    while (!span.empty() &&
           (span.back() == ' ' || span.back() == '\t' || span.back() == '\n' || span.back() == '\r'))
        span.remove_suffix(1);
    // (The parser's own null test misses a root null followed by spaces.)
    if (span == "null")
        return false;
    if (span.empty() || (span.front() != '{' && span.front() != '['))
        throw ReadError("expected an object or an array as the whole text");
    Check(doc.get_value().get(root));
    return true;
}
} // namespace detail

} // namespace platform::json
