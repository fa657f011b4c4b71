/*
 * Turns enumeration values into the names of their enumerators. Each ToString overload keeps its
 * own constant table and hands it to the shared NameOf, which does the range check and the lookup.
 * A name's position in the table is the enumerator's stored integer, so a new or renumbered
 * enumerator must be matched here and in EnumMaxValue of the header. The returned views point at
 * string literals and stay valid for the whole run.
 */
#include "sim/Enums.h"

#include <array>

namespace game
{
namespace
{
template <typename E, size_t N> std::string_view NameOf(E value, const std::array<std::string_view, N>& names)
{
    auto i = static_cast<int64_t>(value);
    // An enum object can hold an integer that no enumerator has, so both ends are checked before
    // indexing; the 64-bit signed type keeps a negative value negative in the comparison with N.
    if (i < 0 || i >= static_cast<int64_t>(N))
        return "?";
    return names[static_cast<size_t>(i)];
}
} // namespace

std::string_view ToString(GameDifficulty value)
{
    static constexpr std::array<std::string_view, 5> names{"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"};
    return NameOf(value, names);
}

std::string_view ToString(CountryDifficulty value)
{
    static constexpr std::array<std::string_view, 4> names{"EASY", "MEDIUM", "HARD", "INSANE"};
    return NameOf(value, names);
}

std::string_view ToString(PandemiPhaseType value)
{
    // STABLE is stored as 4 and so reads the fifth entry; the seven entries match
    // kPandemiPhaseTypeCount.
    static constexpr std::array<std::string_view, 7> names{"INCUBATION", "BOOM", "START",     "RISE",
                                                           "STABLE",     "FALL", "DISSAPPEAR"};
    return NameOf(value, names);
}

std::string_view ToString(GE_Type value)
{
    static constexpr std::array<std::string_view, 3> names{"GOOD", "BAD", "TROLL"};
    return NameOf(value, names);
}

std::string_view ToString(GE_DecisionCostType value)
{
    static constexpr std::array<std::string_view, 4> names{"NONE", "AD", "ADM", "MONEY"};
    return NameOf(value, names);
}

std::string_view ToString(GE_DecisionEffectType value)
{
    static constexpr std::array<std::string_view, 9> names{"NONE",
                                                           "CASE_INCREMENT",
                                                           "CASE_INCREMENT_PERCENTAGE",
                                                           "HEALTHCARE_CAPACITY_INCREMENT",
                                                           "HEALTHCARE_CAPACITY_PERCENTAGE",
                                                           "HEALTCARE_RECOVERY_LEVEL",
                                                           "VACCINE_RESEARCH_PERCENTAGE",
                                                           "ADM",
                                                           "MONEY"};
    return NameOf(value, names);
}

std::string_view ToString(ExchangeType value)
{
    static constexpr std::array<std::string_view, 2> names{"AdmToMoney", "MoneyToAdm"};
    return NameOf(value, names);
}

std::string_view ToString(Hemisphere value)
{
    static constexpr std::array<std::string_view, 2> names{"NORTH", "SOUTH"};
    return NameOf(value, names);
}

} // namespace game
