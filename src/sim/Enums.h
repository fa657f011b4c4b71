// Enumerations of the simulation with their stored integer values, and their enumerator names.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace game
{

enum class GameDifficulty : int32_t
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    INSANE = 3,
    DOOMSDAY = 4,
};

// A country's own rating, used for ordering and display.
enum class CountryDifficulty : int32_t
{
    EASY = 0,
    MEDIUM = 1,
    HARD = 2,
    INSANE = 3,
};

enum class PandemiPhaseType : int32_t
{
    INCUBATION = 0,
    BOOM = 1,
    START = 2,
    RISE = 3,
    STABLE = 4,
    FALL = 5,
    DISSAPPEAR = 6,
};

// The number of phase types; the phase model walks this many phases.
constexpr int32_t kPandemiPhaseTypeCount = 7;

enum class GE_Type : int32_t
{
    GOOD = 0,
    BAD = 1,
    TROLL = 2,
};

enum class GE_DecisionCostType : int32_t
{
    NONE = 0,
    AD = 1,
    ADM = 2,
    MONEY = 3,
};

enum class GE_DecisionEffectType : int32_t
{
    NONE = 0,
    CASE_INCREMENT = 1,
    CASE_INCREMENT_PERCENTAGE = 2,
    HEALTHCARE_CAPACITY_INCREMENT = 3,
    HEALTHCARE_CAPACITY_PERCENTAGE = 4,
    HEALTCARE_RECOVERY_LEVEL = 5,
    VACCINE_RESEARCH_PERCENTAGE = 6,
    ADM = 7,
    MONEY = 8,
};

// The kind of an adm-money exchange, from the signs of its two amounts.
enum class ExchangeType : int32_t
{
    AdmToMoney = 0,
    MoneyToAdm = 1,
};

// The half of the globe a country lies in; seasonal events use it (the southern seasons come six
// months after the northern ones).
enum class Hemisphere : int32_t
{
    NORTH = 0,
    SOUTH = 1,
};

// Level of a case log line (the engine's log types: error, assert, warning, log, exception).
enum class LogType : int32_t
{
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

// Enumerator names ("RISE", "DOOMSDAY"); "?" for a value outside the enumeration.
std::string_view ToString(GameDifficulty value);
std::string_view ToString(CountryDifficulty value);
std::string_view ToString(PandemiPhaseType value);
std::string_view ToString(GE_Type value);
std::string_view ToString(GE_DecisionCostType value);
std::string_view ToString(GE_DecisionEffectType value);
std::string_view ToString(ExchangeType value);
std::string_view ToString(Hemisphere value);

// The highest stored integer of each enumeration (all start at 0), for range checks on data.
template <typename E> constexpr int32_t EnumMaxValue();
template <> constexpr int32_t EnumMaxValue<GameDifficulty>()
{
    return 4;
}
template <> constexpr int32_t EnumMaxValue<CountryDifficulty>()
{
    return 3;
}
template <> constexpr int32_t EnumMaxValue<PandemiPhaseType>()
{
    return 6;
}
template <> constexpr int32_t EnumMaxValue<GE_Type>()
{
    return 2;
}
template <> constexpr int32_t EnumMaxValue<GE_DecisionCostType>()
{
    return 3;
}
template <> constexpr int32_t EnumMaxValue<GE_DecisionEffectType>()
{
    return 8;
}
template <> constexpr int32_t EnumMaxValue<ExchangeType>()
{
    return 1;
}
template <> constexpr int32_t EnumMaxValue<Hemisphere>()
{
    return 1;
}

// The enumerator of a stored integer; none when the integer names no enumerator.
template <typename E> constexpr std::optional<E> EnumFromInt(int64_t value)
{
    if (value < 0 || value > EnumMaxValue<E>())
        return std::nullopt;
    return static_cast<E>(value);
}

template <typename E> constexpr int32_t ToInt(E value)
{
    return static_cast<int32_t>(value);
}

} // namespace game
