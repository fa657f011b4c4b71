// CsvExport: the saved game's daily history as CSV text. "country.csv" holds the player's country, one
// row per game day with every case figure, money and adm; "world.csv" every country's case records, day
// by day. Columns are named as the saved game's members, dates are yyyy-MM-dd, enumerations their
// integers and every number the shortest text that reads back to the same float.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace game
{
class PlayerInfo;
}

namespace game::Insight
{

inline constexpr std::string_view kCountryCsvName = "country.csv";
inline constexpr std::string_view kWorldCsvName = "world.csv";

// The columns of country.csv: the case record's members, then the money record's and the adm record's
// figures of the same day.
inline constexpr std::array<std::string_view, 21> kCountryCsvColumns = {
    "day",
    "date",
    "phaseType",
    "increaseRate",
    "totalCaseCount",
    "deathCount",
    "recoveryCount",
    "activeCaseCount",
    "criticalCaseCount",
    "criticalCaseIncrement",
    "totalCaseIncrement",
    "deathIncrement",
    "recoveryIncrement",
    "totalMoney",
    "income",
    "expence",
    "vaccineResearch",
    "totalHealthCareCapacity",
    "upgratedRecoveryLevel",
    "admValue",
    "admIncrementValue",
};
// The columns of world.csv: the country's _id, then the case record's members.
inline constexpr std::array<std::string_view, 14> kWorldCsvColumns = {
    "_id",
    "day",
    "date",
    "phaseType",
    "increaseRate",
    "totalCaseCount",
    "deathCount",
    "recoveryCount",
    "activeCaseCount",
    "criticalCaseCount",
    "criticalCaseIncrement",
    "totalCaseIncrement",
    "deathIncrement",
    "recoveryIncrement",
};

// The two files' text. Rows of country.csv follow the game days (the money and adm records); those of
// world.csv follow the dates, each date's rows in the record's country order.
std::string CountryCsv(const PlayerInfo& record);
std::string WorldCsv(const PlayerInfo& record);

// The shortest text of a float that reads back to it ("0.1", "1000", "1e+07").
std::string FloatText(float value);

// Writes both files into `folder` (made when missing); each file is written whole under a temporary
// name and then renamed, so a failure leaves no half file. The error's text; empty on success.
std::string WriteCsvFiles(const PlayerInfo& record, const std::filesystem::path& folder);

} // namespace game::Insight
