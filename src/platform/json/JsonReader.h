// JsonReader: reads JSON text with simdjson, one value after the other in document order, and
// reports the first fault with the path of the value where it lies.
#pragma once

#include "platform/json/JsonReadMode.h"

#include <simdjson.h>

#include <cstdint>
#include <functional>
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

namespace detail
{
// Thrown in Fast mode when only the Exact mode can read the text right.
struct NeedsExactRead
{
};
} // namespace detail

// One value of the text. Each value is read once, by one of the Get/ForEach/Skip calls; a value
// left unread is passed over by its container.
class Value
{
public:
    Value(simdjson::dom::element element, int depth) : element(element), depth(depth), tree(true) {}
    // `root`: the document's root value (an object or an array, which ReadDocument checked).
    Value(simdjson::ondemand::value& value, int depth, bool root = false)
        : onDemand(&value), depth(depth), tree(false), root(root)
    {
    }

    // True (and the value read) when it is null.
    bool IsNull();
    bool GetBool();
    int32_t GetInt32();
    int64_t GetInt64();
    // Any JSON number within the type's range (read as the nearest float); a number beyond it and
    // the strings "NaN", "Infinity" and "-Infinity" (which the writer uses for values that are
    // not numbers) are refused.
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
    // How many elements an array holds when that is known before reading it (0 otherwise):
    // room for them can be made first.
    size_t ElementCountHint() const;
    // Calls f(std::string_view) with the text of each element of an array, in order, each to be
    // read as a document of its own (on other threads: the texts stay valid until the document's
    // reading ends); the elements themselves are passed over, not checked. False, with nothing
    // read, for a value read from the tree.
    bool ForEachElementText(const std::function<void(std::string_view)>& f);
    // Reads and checks the whole value (of any type) and drops it: unknown members go here.
    void Skip();

private:
    std::string_view Token();
    [[noreturn]] void Fail(const char* expected);
    void CheckDepth() const
    {
        if (depth >= kMaxDepth)
            throw ReadError("values nest too deep");
    }
    template <typename F> static void Guarded(F&& f, std::string_view name);
    template <typename F> static void Guarded(F&& f, size_t index);

    simdjson::dom::element element;
    simdjson::ondemand::value* onDemand = nullptr;
    int depth;
    bool tree;
    bool root = false;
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
// reads it whole. Spaces may surround the value and a UTF-8 byte-order mark may come first;
// anything else after it is a fault.
// ReadErrors thrown by read are caught and returned as the result's error. read may be called
// a second time (Fast mode falling back to Exact): it must start its record afresh each time.
// `depth` is how deep the root lies in a larger text it was taken from (values nest at most
// kMaxDepth deep counted from that text's root).
template <typename F>
ReadResult ReadDocument(std::string_view text, F&& read, ReadMode mode = ReadMode::Fast, int depth = 0);
// The same, on demand and without a copy, for a part of a text that ReadDocument or
// ForEachElementText is reading (on any thread while that reading lasts): the bytes after the part
// are readable, as simdjson needs. The part is read as a whole text of its own.
template <typename F> ReadResult ReadDocumentPart(std::string_view part, F&& read, int depth);

// The reader keeps the padded copy of the last text and the parsers' buffers (several times
// the text's size) for the next text of this thread; this frees them.
void ReleaseThreadBuffers();
// How many bytes of text this thread's kept buffers are made for (the padded copy's capacity and
// each parser's): 0 after ReleaseThreadBuffers.
size_t ThreadBufferBytes();

namespace detail
{
// The text without a leading UTF-8 byte-order mark.
std::string_view WithoutByteOrderMark(std::string_view text);
// The padded copy of the text (simdjson reads past the end); its view without the padding is
// what the documents point into.
simdjson::padded_string_view Padded(std::string_view text);
// Parses the padded text into the tree; false when the tree cannot hold its numbers exactly.
// Throws for text that is not JSON.
bool ParseTree(simdjson::padded_string_view text, simdjson::dom::element& root);
simdjson::ondemand::parser& OnDemandParser();
// Opens the on-demand document; false when it is null. Throws when the root is not an object,
// an array or null.
bool OpenRoot(simdjson::ondemand::document& doc, std::string_view text, simdjson::ondemand::value& root);
// After the root was read: throws when more than spaces follow it.
void CheckNothingAfter(simdjson::ondemand::document& doc, std::string_view text);
// Whether a tree root is null; throws when it is another scalar.
bool IsNullRoot(simdjson::dom::element root);

} // namespace detail

template <typename F> void Value::Guarded(F&& f, std::string_view name)
{
    try
    {
        f();
    }
    catch (ReadError& e)
    {
        e.Within(name);
        throw;
    }
}

template <typename F> void Value::Guarded(F&& f, size_t index)
{
    try
    {
        f();
    }
    catch (ReadError& e)
    {
        e.Within(index);
        throw;
    }
}

template <typename F> void Value::ForEachMember(F&& f)
{
    CheckDepth();
    if (tree)
    {
        simdjson::dom::object object;
        if (element.get_object().get(object) != simdjson::SUCCESS)
            Fail("an object");
        for (auto member : object)
        {
            Value child(member.value, depth + 1);
            Guarded([&] { f(member.key, child); }, member.key);
        }
        return;
    }
    simdjson::ondemand::object object;
    if (onDemand->get_object().get(object) != simdjson::SUCCESS)
        Fail("an object");
    for (auto entry : object)
    {
        simdjson::ondemand::field field;
        Check(std::move(entry).get(field));
        // Keys without escapes are read in place; only escaped ones are decoded.
        const char* raw = field.key().raw();
        const char* end = raw;
        while (*end != '"' && *end != '\\')
            ++end;
        std::string_view name(raw, static_cast<size_t>(end - raw));
        if (*end == '\\')
            Check(field.unescaped_key().get(name));
        simdjson::ondemand::value member = field.value();
        Value child(member, depth + 1);
        Guarded([&] { f(name, child); }, name);
    }
}

template <typename F> void Value::ForEachElement(F&& f)
{
    CheckDepth();
    size_t index = 0;
    if (tree)
    {
        simdjson::dom::array array;
        if (element.get_array().get(array) != simdjson::SUCCESS)
            Fail("an array");
        for (simdjson::dom::element item : array)
        {
            Value child(item, depth + 1);
            Guarded([&] { f(child); }, index);
            ++index;
        }
        return;
    }
    simdjson::ondemand::array array;
    if (onDemand->get_array().get(array) != simdjson::SUCCESS)
        Fail("an array");
    for (auto entry : array)
    {
        simdjson::ondemand::value item;
        Check(std::move(entry).get(item));
        Value child(item, depth + 1);
        Guarded([&] { f(child); }, index);
        ++index;
    }
}

namespace detail
{
// ReadDocument on a text that padding follows.
template <typename F>
ReadResult ReadPadded(simdjson::padded_string_view padded, F&& read, ReadMode mode, int depth)
{
    ReadResult result;
    try
    {
        if (mode == ReadMode::Fast)
        {
            try
            {
                simdjson::dom::element root;
                if (detail::ParseTree(padded, root))
                {
                    if (detail::IsNullRoot(root))
                        result.isNull = true;
                    else
                    {
                        Value value(root, depth);
                        read(value);
                    }
                    result.ok = true;
                    return result;
                }
            }
            catch (const detail::NeedsExactRead&)
            {
            }
        }
        simdjson::ondemand::document doc;
        Check(detail::OnDemandParser().iterate(padded).get(doc));
        simdjson::ondemand::value root;
        if (!detail::OpenRoot(doc, std::string_view(padded.data(), padded.length()), root))
        {
            result.ok = true;
            result.isNull = true;
            return result;
        }
        Value value(root, depth, true);
        read(value);
        detail::CheckNothingAfter(doc, std::string_view(padded.data(), padded.length()));
        result.ok = true;
    }
    catch (ReadError& e)
    {
        result.error = e.what();
    }
    return result;
}
} // namespace detail

template <typename F> ReadResult ReadDocument(std::string_view text, F&& read, ReadMode mode, int depth)
{
    return detail::ReadPadded(detail::Padded(detail::WithoutByteOrderMark(text)), std::forward<F>(read), mode,
                              depth);
}

template <typename F> ReadResult ReadDocumentPart(std::string_view part, F&& read, int depth)
{
    return detail::ReadPadded(
        simdjson::padded_string_view(part.data(), part.size(), part.size() + simdjson::SIMDJSON_PADDING),
        std::forward<F>(read), ReadMode::Exact, depth);
}

} // namespace platform::json
