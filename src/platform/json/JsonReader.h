// JsonReader: reads JSON text with simdjson's on-demand parser, one value after the other in
// document order, and reports the first fault with the path of the value where it lies.
#pragma once

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::json
{

// A fault found while reading: the text is not JSON, or not of the shape the reader expects.
class ReadError : public std::exception
{
public:
    explicit ReadError(std::string problem) : problem(std::move(problem)) { Compose(); }
    const char* what() const noexcept override { return text.c_str(); }
    // Adds the member name or element index that holds the faulty value in front of its path.
    void Within(std::string_view member);
    void Within(size_t index);
    const std::string& Path() const { return path; }
    const std::string& Problem() const { return problem; }

private:
    void Compose();
    std::string path;
    std::string problem;
    std::string text;
};

// Values nest at most this deep; deeper text is refused (it is never a record of ours).
constexpr int kMaxDepth = 64;

// One value of the text. Each value is read once, by one of the Get/ForEach/Skip calls; a value
// left unread is passed over by its container without being checked.
class Value
{
public:
    Value(simdjson::ondemand::value& value, int depth) : v(value), depth(depth) {}

    // True (and the value read) when it is null.
    bool IsNull();
    bool GetBool();
    int32_t GetInt32();
    int64_t GetInt64();
    // Any JSON number, and the strings "NaN", "Infinity" and "-Infinity" that the writer uses.
    float GetFloat();
    double GetDouble();
    std::string GetString();
    // A string without a copy; it stays valid until the document's reading ends.
    std::string_view GetStringView();
    // A string, or null read as the empty string.
    std::string GetStringOrNull();

    // Calls f(std::string_view name, Value& member) for each member of an object, in text order.
    template <typename F> void ForEachMember(F&& f);
    // Calls f(Value& element) for each element of an array.
    template <typename F> void ForEachElement(F&& f);
    // The same, but null counts as a container with nothing in it; returns false for null.
    template <typename F> bool ForEachMemberOrNull(F&& f)
    {
        if (IsNull())
            return false;
        ForEachMember(std::forward<F>(f));
        return true;
    }
    template <typename F> bool ForEachElementOrNull(F&& f)
    {
        if (IsNull())
            return false;
        ForEachElement(std::forward<F>(f));
        return true;
    }
    // Reads and checks the whole value (of any type) and drops it: unknown members go here.
    void Skip();

private:
    std::string_view Token();
    [[noreturn]] void Fail(const char* expected);
    Value Child(simdjson::ondemand::value& child) { return Value(child, depth + 1); }

    simdjson::ondemand::value& v;
    int depth;
};

// Throws a ReadError for a simdjson fault.
void Check(simdjson::error_code error);

// The outcome of reading a whole text.
struct ReadResult
{
    bool ok = false;
    // The text is the single value null (read was not called).
    bool isNull = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

// Reads one text whose value is an object, an array or null; read(Value&) gets the root and
// reads it whole. Spaces may surround the value; anything else after it is a fault.
// ReadErrors thrown by read are caught and returned as the result's error.
template <typename F> ReadResult ReadDocument(std::string_view text, F&& read);

namespace detail
{
// The parser of this thread and a padded copy of the text (simdjson reads past the end).
simdjson::ondemand::parser& Parser();
// The padded copy; its view (without the padding) is what the document points into.
simdjson::padded_string_view Padded(std::string_view text);
// Opens the document; false when it is null. Throws on a fault, including text after the value.
bool OpenRoot(simdjson::ondemand::document& doc, std::string_view text, simdjson::ondemand::value& root);
} // namespace detail

template <typename F> void Value::ForEachMember(F&& f)
{
    if (depth >= kMaxDepth)
        throw ReadError("values nest too deep");
    simdjson::ondemand::object object;
    if (v.get_object().get(object) != simdjson::SUCCESS)
        Fail("an object");
    for (auto entry : object)
    {
        simdjson::ondemand::field field;
        Check(std::move(entry).get(field));
        std::string_view name;
        Check(field.unescaped_key().get(name));
        simdjson::ondemand::value member = field.value();
        Value child = Child(member);
        try
        {
            f(name, child);
        }
        catch (ReadError& e)
        {
            e.Within(name);
            throw;
        }
    }
}

template <typename F> void Value::ForEachElement(F&& f)
{
    if (depth >= kMaxDepth)
        throw ReadError("values nest too deep");
    simdjson::ondemand::array array;
    if (v.get_array().get(array) != simdjson::SUCCESS)
        Fail("an array");
    size_t index = 0;
    for (auto entry : array)
    {
        simdjson::ondemand::value element;
        Check(std::move(entry).get(element));
        Value child = Child(element);
        try
        {
            f(child);
        }
        catch (ReadError& e)
        {
            e.Within(index);
            throw;
        }
        ++index;
    }
}

template <typename F> ReadResult ReadDocument(std::string_view text, F&& read)
{
    ReadResult result;
    try
    {
        simdjson::padded_string_view padded = detail::Padded(text);
        simdjson::ondemand::document doc;
        Check(detail::Parser().iterate(padded).get(doc));
        simdjson::ondemand::value root;
        if (!detail::OpenRoot(doc, std::string_view(padded.data(), padded.size()), root))
        {
            result.ok = true;
            result.isNull = true;
            return result;
        }
        Value value(root, 0);
        read(value);
        result.ok = true;
    }
    catch (ReadError& e)
    {
        result.error = e.what();
    }
    return result;
}

} // namespace platform::json
