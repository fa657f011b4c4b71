/*
 * Converts the achievement and property dictionaries to JSON text and back, and the booleans and
 * numbers inside them to and from strings. Both record types share one writer and one reader
 * template; the public functions add only a lambda that names the two members of a value. Text of
 * the wrong shape ends in an AchievementFormatError that says where, so a caller gets a whole
 * dictionary or none.
 */
#include "achievements/AchievementSaveFormat.h"

#include "platform/core/Utilities.h"
#include "platform/json/JsonWriter.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace game
{
namespace
{
template <typename V, typename WriteValue>
std::string WriteDict(platform::SerializableDictionary<std::string, V>& dict, WriteValue writeValue)
{
    // The loops below walk the keys and values lists, not the dictionary's entries, so the lists
    // must be filled first. This is also why dict is not const.
    dict.OnBeforeSerialize();
    platform::json::JsonWriter w(256 + 96 * dict.keys.size());
    w.BeginObject();
    w.Field("keys");
    w.BeginArray();
    for (const auto& k : dict.keys)
        w.String(k);
    w.EndArray();
    w.Field("values");
    w.BeginArray();
    for (const auto& v : dict.values)
    {
        w.BeginObject();
        writeValue(w, v);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

// The index serves only the message: a bad third entry is reported as values[2]. A null or a bare
// true is refused too, since stored values must be JSON strings.
std::string Member(const nlohmann::json& object, const char* name, size_t index)
{
    auto it = object.find(name);
    if (it == object.end())
        throw AchievementFormatError(fmt::format("values[{}] has no \"{}\"", index, name));
    if (!it->is_string())
        throw AchievementFormatError(fmt::format("values[{}].{} is not a string", index, name));
    return it->get<std::string>();
}

template <typename V, typename ReadValue>
platform::SerializableDictionary<std::string, V> ReadDict(std::string_view text, ReadValue readValue)
{
    // With exceptions switched off, bad syntax comes back as a discarded value, which the next
    // test turns into this format's own error type.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded())
        throw AchievementFormatError("the text is not JSON");
    if (!doc.is_object())
        throw AchievementFormatError("the text is not a JSON object");
    platform::SerializableDictionary<std::string, V> dict;
    auto keys = doc.find("keys");
    auto values = doc.find("values");
    if (keys == doc.end() || !keys->is_array())
        throw AchievementFormatError("\"keys\" is not a list");
    if (values == doc.end() || !values->is_array())
        throw AchievementFormatError("\"values\" is not a list");
    for (size_t i = 0; i < keys->size(); ++i)
    {
        if (!(*keys)[i].is_string())
            throw AchievementFormatError(fmt::format("keys[{}] is not a string", i));
        dict.keys.push_back((*keys)[i].get<std::string>());
    }
    for (size_t i = 0; i < values->size(); ++i)
    {
        if (!(*values)[i].is_object())
            throw AchievementFormatError(fmt::format("values[{}] is not an object", i));
        dict.values.push_back(readValue((*values)[i], i));
    }
    // Turns the two lists into entries, so it must run after both loops; their lengths are not
    // compared in this function.
    dict.OnAfterDeserialize();
    return dict;
}
} // namespace

std::string BoolText(bool value)
{
    return value ? "True" : "False";
}

bool ParseBoolText(std::string_view text)
{
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, and a plain char may be
    // negative, hence the cast to unsigned char.
    for (char c : text)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lower == "true")
        return true;
    if (lower == "false")
        return false;
    throw AchievementFormatError(fmt::format("String '{}' was not recognized as a valid Boolean.", text));
}

std::string NumberText(float value)
{
    return platform::Utilities::ToGeneralString(value);
}

float ParseNumberText(std::string_view text)
{
    auto value = platform::Utilities::ParseGeneralString(text);
    if (!value)
        throw AchievementFormatError(fmt::format("'{}' is not a number", text));
    return *value;
}

std::string ToJson(AchievementSaveDict& dict)
{
    return WriteDict(dict,
                     [](platform::json::JsonWriter& w, const AchievementSaveValuesStruct& v)
                     {
                         // These member names must match those AchievementSaveDictFromJson asks
                         // for, or stored records stop reading.
                         w.MemberString("isUnlocked", v.isUnlocked);
                         w.MemberString("unlockedDate", v.unlockedDate);
                     });
}

std::string ToJson(PropertySaveDict& dict)
{
    return WriteDict(dict,
                     [](platform::json::JsonWriter& w, const PropertySaveValuesStruct& v)
                     {
                         w.MemberString("val", v.val);
                         w.MemberString("isActive", v.isActive);
                     });
}

AchievementSaveDict AchievementSaveDictFromJson(std::string_view text)
{
    return ReadDict<AchievementSaveValuesStruct>(
        text,
        [](const nlohmann::json& o, size_t i) {
            // The order follows the struct's declaration; both members are strings, so a swap
            // would still compile.
            return AchievementSaveValuesStruct{Member(o, "isUnlocked", i), Member(o, "unlockedDate", i)};
        });
}

PropertySaveDict PropertySaveDictFromJson(std::string_view text)
{
    return ReadDict<PropertySaveValuesStruct>(
        text,
        [](const nlohmann::json& o, size_t i) {
            return PropertySaveValuesStruct{Member(o, "val", i), Member(o, "isActive", i)};
        });
}

} // namespace game
