// PlayerInfo: the whole state of a running game, with the case history of every country.
#pragma once

#include "sim/CaseHistory.h"
#include "sim/CountryCaseInfo.h"
#include "sim/EconomyRecords.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

// A value record: the day-by-day records of one country, oldest first; the last one is the
// record of the current date. The records find a day's and a date's record without a scan.
struct CountryHistory
{
    std::string _id;
    CaseHistory olderCaseInfos;

    friend bool operator==(const CountryHistory&, const CountryHistory&) = default;
};

// The player record (a shared object: the backend and the player info system hold the same
// one). A fresh record has empty lists, no country, no version and no date; an empty string
// stands for an absent one.
class PlayerInfo
{
public:
    // The player's country (`_id`); a record without it counts as no game.
    std::string selectedCountryId;
    GameDifficulty difficulty = GameDifficulty::EASY;
    // The save-format version written at creation.
    std::string version;
    // One per country of the roster at creation, in roster order.
    std::vector<CountryHistory> countryHistories;
    // One per game day, oldest first; the last one is the current day (both lists alike).
    std::vector<EconomicalInfo> economicalInfoHistory;
    std::vector<AdmInfo> admInfoHistory;
    // Answered game events in answer order.
    std::vector<GE_Record> gameEventHistory;
    // The current game date.
    std::optional<KDateTime> date;

    // Whether the record holds a game (a selected country).
    bool HasGame() const { return !selectedCountryId.empty(); }
    // The history of a country; null when there is none.
    CountryHistory* FindCountryHistory(std::string_view countryId);
    const CountryHistory* FindCountryHistory(std::string_view countryId) const;

    friend bool operator==(const PlayerInfo&, const PlayerInfo&) = default;
};

} // namespace game
