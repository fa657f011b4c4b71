/*
 * Turns strategy and difficulty names into values and back, and builds country lists from the data
 * assets. Parsing is an exact, case-sensitive search of a fixed table, and the validity checks
 * simply run the parser. The country lists are requested anew on every call, as nothing is cached
 * here.
 */
#include "AutoplayNames.h"

#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <nlohmann/json.hpp>

#include <array>

namespace tool
{

namespace
{
// The position is the enum value, so the order must follow AutoplayStrategy.
constexpr std::array<const char*, 5> kStrategies{"passive", "sensible", "lockdown", "economy", "random"};
constexpr std::array<const char*, 5> kDifficulties{"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"};
} // namespace

std::optional<AutoplayStrategy> ParseStrategy(const std::string& name)
{
    for (size_t i = 0; i < kStrategies.size(); ++i)
        if (name == kStrategies[i])
            return static_cast<AutoplayStrategy>(i);
    return std::nullopt;
}

const char* StrategyName(AutoplayStrategy strategy)
{
    return kStrategies[static_cast<size_t>(strategy)];
}

bool IsStrategyName(const std::string& name)
{
    return ParseStrategy(name).has_value();
}

std::optional<int32_t> ParseDifficulty(const std::string& name)
{
    for (size_t i = 0; i < kDifficulties.size(); ++i)
        if (name == kDifficulties[i])
            return static_cast<int32_t>(i);
    return std::nullopt;
}

const char* DifficultyName(int32_t difficulty)
{
    // Takes a plain integer, hence the range check: 3 gives "INSANE", while -1 or 5 gives
    // "UNKNOWN", which ParseDifficulty does not accept back.
    return difficulty >= 0 && difficulty < 5 ? kDifficulties[static_cast<size_t>(difficulty)] : "UNKNOWN";
}

bool IsDifficultyName(const std::string& name)
{
    return ParseDifficulty(name).has_value();
}

std::vector<std::string> AllCountries()
{
    std::vector<std::string> out;
    const std::string prefix = "Data/CountryData/";
    // Strips the folder only where the path starts with it; other paths stay whole.
    for (auto& path : platform::Resources::ListAssets("Data/CountryData"))
        out.push_back(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path);
    return out;
}

std::vector<std::string> NamesOf(std::string_view resourcePath, const char* member)
{
    std::vector<std::string> names;
    auto text = platform::Resources::TryLoadText(resourcePath);
    if (!text)
        return names;
    platform::DataProblems problems(game::DataAssetFileName(resourcePath));
    // `names` is still empty here, so a failed parse looks the same to the caller as a missing
    // asset.
    return game::ParseCountryNameList(*text, member, problems).value_or(names);
}

std::vector<std::string> RosterCountries()
{
    return game::LoadCountryRoster();
}

std::vector<std::string> FeaturedCountries()
{
    auto names = NamesOf(game::kFeaturedCountriesPath, "featuredCountries");
    return names.empty() ? RosterCountries() : names;
}

} // namespace tool
