#include "platform/json/JsonReader.h"

#include "platform/json/JsonNumbers.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace platform::json
{

void ReadError::Within(std::string_view member)
{
    // The path grows from the inside out, and a dot goes only between a name and what follows it
    // unless that is an index. A fault in member x of element 2 of items becomes "x", then
    // "[2].x", then "items[2].x".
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
    // Stored rather than built in what(), which is noexcept and returns a pointer into this
    // string. Each change of path must therefore end here.
    text = path.empty() ? problem : fmt::format("{} (at {})", problem, path);
}

void Check(simdjson::error_code error)
{
    // The error starts without a path; the containers around the value add it while the exception
    // passes through them.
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
        // No JSON value starts with l, u or d: these are simdjson's element_type codes for signed,
        // unsigned and floating numbers, which Fail passes in tree mode.
        return first == '-' || (first >= '0' && first <= '9') || first == 'l' || first == 'u' || first == 'd'
                   ? "a number"
                   : "something that is not JSON";
    }
}

// A number beyond the type's range (which reads as an infinity) is refused, as the data reader
// refuses it.
template <typename T> T Finite(T value, std::string_view text)
{
    if (!std::isfinite(value))
        throw ReadError(fmt::format("{} is outside the range of a {}", text.substr(0, 40),
                                    sizeof(T) == 4 ? "32-bit float" : "64-bit float"));
    return value;
}

// A string where a number is expected; the writer's strings for NaN and the infinities are named
// as what they are: numbers that are not finite.
[[noreturn]] void RefuseString(std::string_view text)
{
    if (text == "NaN" || text == "Infinity" || text == "-Infinity")
        throw ReadError(fmt::format("expected a finite number, found \"{}\"", text));
    throw ReadError("expected a number, found a string");
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string_view Value::Token()
{
    std::string_view token = onDemand->raw_json_token();
    // The raw token runs on to the next token, spaces included, while the number parsers accept
    // nothing after the last digit. Looking at the token does not consume the value, so a getter
    // can still read it.
    while (!token.empty() && IsSpace(token.back()))
        token.remove_suffix(1);
    return token;
}

void Value::Fail(const char* expected)
{
    const char* found;
    if (tree)
        found = KindName(static_cast<char>(element.type()));
    else
    {
        std::string_view token = onDemand->raw_json_token();
        found = token.empty() ? "nothing" : KindName(token.front());
    }
    throw ReadError(fmt::format("expected {}, found {}", expected, found));
}

bool Value::IsNull()
{
    if (tree)
        return element.is_null();
    // The root is an object or an array here (ReadDocument answers a null text itself), and
    // the on-demand null test does not work on the root.
    if (root)
        return false;
    bool isNull = false;
    Check(onDemand->is_null().get(isNull));
    return isNull;
}

bool Value::GetBool()
{
    bool value = false;
    auto error = tree ? element.get_bool().get(value) : onDemand->get_bool().get(value);
    if (error != simdjson::SUCCESS)
        Fail("true or false");
    return value;
}

int64_t Value::GetInt64()
{
    if (tree)
    {
        switch (element.type())
        {
        case simdjson::dom::element_type::INT64:
            return element.get_int64().value_unsafe();
        case simdjson::dom::element_type::UINT64:
            throw ReadError(fmt::format("expected a whole number in range, found {}",
                                        element.get_uint64().value_unsafe()));
        case simdjson::dom::element_type::DOUBLE:
        {
            double real = element.get_double().value_unsafe();
            if (std::trunc(real) == real && real < 9223372036854775808.0 && real >= -9223372036854775808.0)
                return static_cast<int64_t>(real);
            char text[kMaxDoubleChars];
            throw ReadError(fmt::format("expected a whole number in range, found {}",
                                        std::string_view(text, FormatDouble(text, real))));
        }
        default:
            Fail("a whole number");
        }
    }
    // Plain integers are read by simdjson; other forms ("12.0", "1.2E+01") and faults by the token.
    int64_t whole = 0;
    if (onDemand->get_int64().get(whole) == simdjson::SUCCESS)
        return whole;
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
    // Read wide first, so 3000000000 gets this message with its value instead of being wrapped by
    // the cast.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw ReadError(fmt::format("expected a 32-bit whole number, found {}", value));
    return static_cast<int32_t>(value);
}

float Value::GetFloat()
{
    if (tree)
    {
        switch (element.type())
        {
        case simdjson::dom::element_type::INT64:
            return static_cast<float>(element.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return static_cast<float>(element.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            if (auto value = FloatOfRoundedDouble(element.get_double().value_unsafe()))
                return *value;
            throw detail::NeedsExactRead{};
        case simdjson::dom::element_type::STRING:
            RefuseString(element.get_string().value_unsafe());
        default:
            Fail("a number");
        }
    }
    // simdjson reads the number as the nearest double; only a double halfway between two floats
    // (or outside the normal float range) is read again from its text, as are strings and faults.
    double nearest = 0;
    if (onDemand->get_double().get(nearest) == simdjson::SUCCESS)
        if (auto value = FloatOfRoundedDouble(nearest))
            return *value;
    std::string_view token = Token();
    if (!token.empty() && token.front() == '"')
    {
        std::string_view text;
        if (onDemand->get_string().get(text) == simdjson::SUCCESS)
            RefuseString(text);
        Fail("a number");
    }
    auto value = ParseFloat(token);
    if (!value)
        Fail("a number");
    return Finite(*value, token);
}

double Value::GetDouble()
{
    if (tree)
    {
        switch (element.type())
        {
        case simdjson::dom::element_type::INT64:
            return static_cast<double>(element.get_int64().value_unsafe());
        case simdjson::dom::element_type::UINT64:
            return static_cast<double>(element.get_uint64().value_unsafe());
        case simdjson::dom::element_type::DOUBLE:
            return element.get_double().value_unsafe();
        case simdjson::dom::element_type::STRING:
            RefuseString(element.get_string().value_unsafe());
        default:
            Fail("a number");
        }
    }
    double value = 0;
    if (onDemand->get_double().get(value) == simdjson::SUCCESS)
        return value; // simdjson refuses a number beyond the double range: the token path names it
    std::string_view token = Token();
    if (!token.empty() && token.front() == '"')
    {
        std::string_view text;
        if (onDemand->get_string().get(text) == simdjson::SUCCESS)
            RefuseString(text);
        Fail("a number");
    }
    auto parsed = ParseDouble(token);
    if (!parsed)
        Fail("a number");
    return Finite(*parsed, token);
}

// The view points into the parser's own string buffer, where escapes are decoded, and not into
// memory of the caller. Use GetString for text that must outlive the read.
std::string_view Value::GetStringView()
{
    std::string_view text;
    if (tree)
    {
        if (element.get_string().get(text) != simdjson::SUCCESS)
            Fail("a string");
        return text;
    }
    if (auto error = onDemand->get_string().get(text); error != simdjson::SUCCESS)
    {
        // Only a value of another type is a wrong shape; other errors, such as a bad escape, mean
        // the text itself is not valid JSON.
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

size_t Value::ElementCountHint() const
{
    simdjson::dom::array array;
    // A value that is not an array gives 0 instead of an error, leaving the type fault to
    // ForEachElement.
    if (!tree || element.get_array().get(array) != simdjson::SUCCESS)
        return 0;
    return array.size(); // kept in the tree (saturating at 2^24 - 1, still a fine hint)
}

bool Value::ForEachElementText(const std::function<void(std::string_view)>& f)
{
    if (tree)
        return false;
    CheckDepth();
    simdjson::ondemand::array array;
    if (onDemand->get_array().get(array) != simdjson::SUCCESS)
        Fail("an array");
    for (auto entry : array)
    {
        simdjson::ondemand::value item;
        Check(std::move(entry).get(item));
        simdjson::ondemand::json_type type = simdjson::ondemand::json_type::null;
        Check(item.type().get(type));
        std::string_view text;
        if (type == simdjson::ondemand::json_type::object)
        {
            simdjson::ondemand::object object;
            Check(item.get_object().get(object));
            Check(object.raw_json().get(text));
        }
        else if (type == simdjson::ondemand::json_type::array)
        {
            simdjson::ondemand::array inner;
            Check(item.get_array().get(inner));
            Check(inner.raw_json().get(text));
        }
        else
            text = item.raw_json_token();
        f(text);
    }
    return true;
}

void Value::Skip()
{
    if (tree)
    {
        // The tree holds only valid JSON; only the depth is left to check.
        if (element.is_object())
            ForEachMember([](std::string_view, Value& m) { m.Skip(); });
        else if (element.is_array())
            ForEachElement([](Value& e) { e.Skip(); });
        return;
    }
    simdjson::ondemand::json_type type = simdjson::ondemand::json_type::null;
    Check(onDemand->type().get(type));
    switch (type)
    {
    case simdjson::ondemand::json_type::object:
        ForEachMember([](std::string_view, Value& m) { m.Skip(); });
        break;
    case simdjson::ondemand::json_type::array:
        ForEachElement([](Value& e) { e.Skip(); });
        break;
    case simdjson::ondemand::json_type::string:
        GetStringView();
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
namespace
{
// The padded copy of the text and the parsers of this thread, kept from one text to the next.
struct Buffers
{
    // Not a string: its room is not filled with zeros before the text is copied over it.
    std::unique_ptr<char[]> padded;
    size_t paddedSize = 0;
    simdjson::dom::parser tree;
    simdjson::ondemand::parser onDemand;
};

Buffers& ThreadBuffers()
{
    // One set per thread needs no lock, but a read callback must not start another ReadDocument on
    // the same thread: that would overwrite the text the outer one still points into.
    thread_local Buffers buffers;
    return buffers;
}
} // namespace

std::string_view WithoutByteOrderMark(std::string_view text)
{
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

simdjson::padded_string_view Padded(std::string_view text)
{
    Buffers& buffers = ThreadBuffers();
    size_t need = text.size() + simdjson::SIMDJSON_PADDING;
    if (buffers.paddedSize < need)
    {
        buffers.padded.reset();
        buffers.padded = std::make_unique_for_overwrite<char[]>(need);
        buffers.paddedSize = need;
    }
    char* buffer = buffers.padded.get();
    std::memcpy(buffer, text.data(), text.size());
    std::memset(buffer + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return simdjson::padded_string_view(buffer, text.size(), buffers.paddedSize);
}

bool ParseTree(simdjson::padded_string_view text, simdjson::dom::element& root)
{
    // The false tells simdjson not to make its own padded copy, which is right only for text that
    // came from Padded. The root refers to memory of the parser and ends with its next parse.
    auto error = ThreadBuffers().tree.parse(text.data(), text.length(), false).get(root);
    // Numbers beyond the double range: the exact reader takes them (to infinity or zero).
    if (error == simdjson::NUMBER_ERROR || error == simdjson::NUMBER_OUT_OF_RANGE)
        return false;
    Check(error);
    return true;
}

simdjson::ondemand::parser& OnDemandParser()
{
    return ThreadBuffers().onDemand;
}

bool IsNullRoot(simdjson::dom::element root)
{
    if (root.is_null())
        return true;
    // OpenRoot refuses the same scalars with the same message, so the outcome does not depend on
    // the mode.
    if (!root.is_object() && !root.is_array())
        throw ReadError("expected an object or an array as the whole text");
    return false;
}

bool OpenRoot(simdjson::ondemand::document& doc, std::string_view text, simdjson::ondemand::value& root)
{
    // The root's kind is told by its first character; what follows the root is checked once it
    // has been read (CheckNothingAfter), which spares a pass over the whole text here.
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    // (The on-demand null test misses a root null followed by spaces.)
    if (text == "null")
        return false;
    if (text.empty() || (text.front() != '{' && text.front() != '['))
        throw ReadError("expected an object or an array as the whole text");
    Check(doc.get_value().get(root));
    return true;
}

void CheckNothingAfter(simdjson::ondemand::document& doc, std::string_view text)
{
    // A root read to its end leaves the document at its end when nothing follows it.
    if (doc.current_location().error() == simdjson::OUT_OF_BOUNDS)
        return;
    // Text follows, or the reader left part of the root unread: the root's span tells which.
    doc.rewind();
    std::string_view span;
    Check(doc.raw_json().get(span));
    if (span.data() + span.size() != text.data() + text.size())
        throw ReadError("not valid JSON: more text after the value");
}
} // namespace detail

void ReleaseThreadBuffers()
{
    auto& buffers = detail::ThreadBuffers();
    buffers.padded.reset();
    buffers.paddedSize = 0;
    buffers.tree = simdjson::dom::parser();
    buffers.onDemand = simdjson::ondemand::parser();
}

size_t ThreadBufferBytes()
{
    auto& buffers = detail::ThreadBuffers();
    return buffers.paddedSize + buffers.tree.capacity() + buffers.onDemand.capacity();
}

} // namespace platform::json
