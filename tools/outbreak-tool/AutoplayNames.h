// Names shared by "autoplay" and "balance": the scripted players, the difficulties and the
// country lists the matrix can be played on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tool
{

enum class AutoplayStrategy
{
    Passive,
    Sensible,
    Lockdown,
    Economy,
    Random,
};

std::optional<AutoplayStrategy> ParseStrategy(const std::string& name);
const char* StrategyName(AutoplayStrategy strategy);
bool IsStrategyName(const std::string& name);

// "EASY" … "DOOMSDAY" as the difficulty's integer value.
std::optional<int32_t> ParseDifficulty(const std::string& name);
const char* DifficultyName(int32_t difficulty);
bool IsDifficultyName(const std::string& name);

// The names of a list member of a small data asset ({"member": ["A", "B"]}); empty when missing.
std::vector<std::string> NamesOf(std::string_view resourcePath, const char* member);
// The game's roster ("Data/CountryRoster"), as the game scene reads it.
std::vector<std::string> RosterCountries();
// The featured countries ("Data/FeaturedCountries"); the roster when the data has none.
std::vector<std::string> FeaturedCountries();
// The id of every country asset under "Data/CountryData".
std::vector<std::string> AllCountries();

} // namespace tool
