// The JSON text of the saved game: each record written compact with its members in field order
// (then its derived properties) and read back tolerantly (unknown and derived members ignored,
// missing ones keep their defaults).
#pragma once

#include "platform/json/JsonReadMode.h"
#include "sim/CountryCaseInfo.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"
#include "state/PlayerInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::json
{
class JsonWriter;
class Value;
} // namespace platform::json

namespace game
{

// Writers: one record as one JSON value. Absent strings, lists and dates are null (an empty
// string counts as absent); enumerations are their integers; a date is {"dateTime":"..."}.
void WriteJson(platform::json::JsonWriter& w, const KDateTime& date);
void WriteJson(platform::json::JsonWriter& w, const std::optional<KDateTime>& date);
void WriteJson(platform::json::JsonWriter& w, const DecisionEffect& effect);
void WriteJson(platform::json::JsonWriter& w, const CountryCaseInfo& info);
void WriteJson(platform::json::JsonWriter& w, const CountryHistory& history);
void WriteJson(platform::json::JsonWriter& w, const EconomicalInfo& info);
void WriteJson(platform::json::JsonWriter& w, const DecisionStateInfo& state);
void WriteJson(platform::json::JsonWriter& w, const AdmInfo& info);
void WriteJson(platform::json::JsonWriter& w, const GE_Decision& decision);
void WriteJson(platform::json::JsonWriter& w, const GE_Record& record);
void WriteJson(platform::json::JsonWriter& w, const PlayerInfo& info);

// Readers: fill a record from one JSON value (an object; null leaves the record as it is).
// They throw platform::json::ReadError for a value of the wrong kind, a number out of range,
// an enumeration value that names no enumerator or a date that is not one.
void ReadJson(platform::json::Value& v, std::optional<KDateTime>& date);
void ReadJson(platform::json::Value& v, DecisionEffect& effect);
void ReadJson(platform::json::Value& v, CountryCaseInfo& info);
void ReadJson(platform::json::Value& v, CountryHistory& history);
void ReadJson(platform::json::Value& v, EconomicalInfo& info);
void ReadJson(platform::json::Value& v, DecisionStateInfo& state);
void ReadJson(platform::json::Value& v, AdmInfo& info);
void ReadJson(platform::json::Value& v, GE_Decision& decision);
void ReadJson(platform::json::Value& v, GE_Record& record);
void ReadJson(platform::json::Value& v, PlayerInfo& info);

// The whole text of one record.
std::string ToJson(const PlayerInfo& info);
std::string ToJson(const CountryCaseInfo& info);
std::string ToJson(const GE_Record& record);

// A record read from a whole text: the record, or null text, or the fault.
template <typename T> struct ParsedJson
{
    std::optional<T> record; // set when the text held an object that reads as T
    bool isNull = false;     // the text is the JSON null
    std::string error;       // why the text is not a T (empty on success)
    bool ok() const { return error.empty(); }
};

// (The mode only matters to tests: both read every text alike. So does `apart`: a large text's
// country histories are read on other threads, or with false in order like the rest.)
ParsedJson<PlayerInfo> ParsePlayerInfo(std::string_view text,
                                       platform::json::ReadMode mode = platform::json::ReadMode::Fast,
                                       bool apart = true);
ParsedJson<CountryCaseInfo>
ParseCountryCaseInfo(std::string_view text, platform::json::ReadMode mode = platform::json::ReadMode::Fast);
ParsedJson<GE_Record> ParseGE_Record(std::string_view text,
                                     platform::json::ReadMode mode = platform::json::ReadMode::Fast);

// What a stored saved-game text holds.
struct StoredGame
{
    enum class Kind
    {
        NoGame,  // empty text, null, or a record without a selected country
        Game,    // a record with a selected country
        Invalid, // not JSON, or JSON that is not a player record
    };
    Kind kind = Kind::NoGame;
    std::optional<PlayerInfo> record; // for Game
    std::string error;                // for Invalid
};

// Reads a stored text: empty, null or without `selectedCountryId` is no game; text that does
// not read is Invalid with the reason. The version is not compared.
StoredGame ReadStoredGame(std::string_view text);
// The text to store: the empty text for no record, else the record's JSON.
std::string StoredGameText(const PlayerInfo* info);
// The same, but none (and why) for a record holding a NaN or an infinite number: the reader
// refuses such a text, so the text stored before is worth more than it.
std::optional<std::string> StorableGameText(const PlayerInfo* info, std::string& problem);

} // namespace game
