/*
 * Turns the JSON text of a game data asset into its typed record, or into a list of problems that
 * each name the file and the member at fault. ParseDataAsset picks the root member and the read
 * function for the asset type, and Parse runs the shared steps: parse the text, find the root,
 * read, then hand over the value. A Reader walks the tree with a growing member path and appends
 * to one problem list instead of stopping at the first mistake. Range and consistency checks run
 * after reading, since they look at the finished record, and their findings pass through
 * CheckUnreported except for events. A record is returned only while that shared list is empty;
 * broken events go to a separate list, so the remaining ones survive.
 */
#include "sim/DataAssetParser.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <set>

namespace game
{
namespace
{
// Fractional numbers are read straight into floats, so that every decimal text gives its nearest
// float (reading a double first and rounding it again can miss by one in rare long texts).
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Gives the words for the "found" half of a type message. Signed and unsigned integers share one
// text because the library splits them by sign alone, which means nothing to someone editing the
// data.
std::string_view TypeName(const Json& j)
{
    switch (j.type())
    {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    // Reached by the library's remaining kinds, binary and discarded values, which JSON text does
    // not produce in a successful parse.
    default:
        return "an unknown value";
    }
}

// Builds the dotted member path shown in problems. An empty path adds no dot, so a top-level
// member reads "pandemiId" and a nested one "country.stats.population". CheckUnreported compares
// these texts, so the separators used here and in Index must match the ones it looks for.
std::string Join(const std::string& path, std::string_view name)
{
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

// Adds a zero-based element number: the third event is "events[2]".
std::string Index(const std::string& path, size_t i)
{
    return fmt::format("{}[{}]", path, i);
}

// Reads values and members, appending a problem for each one that cannot be used.
class Reader
{
public:
    // Keeps a view of the file name and a reference to the caller's list, so both must outlive the
    // reader. Problems land in that list at once, which lets Parse judge success by whether it is
    // still empty.
    Reader(std::string_view file, std::vector<DataProblem>& problems) : file(file), problems(problems) {}

    // Copies the file name into the record, because the problem list is returned to the caller
    // while the reader holds only a view.
    void Problem(const std::string& path, std::string message)
    {
        problems.push_back({std::string(file), path, std::move(message)});
    }
    // Reports a value of the wrong kind, for example "expected a number, found a string".
    void Expected(const std::string& path, std::string_view what, const Json& found)
    {
        Problem(path, fmt::format("expected {}, found {}", what, TypeName(found)));
    }

    // The member, or null when it is missing or JSON null (both keep the default).
    static const Json* Member(const Json& obj, std::string_view name)
    {
        auto it = obj.find(name);
        if (it == obj.end() || it->is_null())
            return nullptr;
        // The pointer refers into the parsed document and holds only as long as that document
        // does.
        return &*it;
    }

    // The value readers from here to DateValue share one contract: on success they write `out` and
    // return true, on failure they report one problem, return false and leave `out` untouched. The
    // member readers rely on this to keep defaults after a bad value.
    bool FloatValue(const Json& j, const std::string& path, float& out)
    {
        if (!j.is_number())
        {
            Expected(path, "a number", j);
            return false;
        }
        // Integers convert to the nearest float, fractions are floats already.
        float f = j.is_number_float()      ? j.get<float>()
                  : j.is_number_unsigned() ? static_cast<float>(j.get<uint64_t>())
                                           : static_cast<float>(j.get<int64_t>());
        // Integers cannot fail here, since even the largest 64-bit one, about 1.8e19, lies well
        // inside the float range.
        if (!std::isfinite(f))
        {
            Problem(path, fmt::format("{} is outside the range of a 32-bit float", j.dump()));
            return false;
        }
        out = f;
        return true;
    }

    // Accepts the three ways the library stores a number and brings them to int64 before the
    // inclusive range test. With the range 1 to 12, 5 and 5.0 both give 5, 5.5 is reported as not
    // whole, and 13 as out of range.
    bool IntValue(const Json& j, const std::string& path, int64_t min, int64_t max, int64_t& out)
    {
        int64_t v = 0;
        // is_number_integer is also true for unsigned values, so they are excluded here and take
        // the next branch with its overflow test.
        if (j.is_number_integer() && !j.is_number_unsigned())
            v = j.get<int64_t>();
        else if (j.is_number_unsigned())
        {
            auto u = j.get<uint64_t>();
            // Values above the int64 maximum are refused before the cast, which would otherwise
            // turn them negative and give a misleading range message.
            if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            {
                Problem(path, fmt::format("{} is out of range", j.dump()));
                return false;
            }
            v = static_cast<int64_t>(u);
        }
        else if (j.is_number_float())
        {
            // Numbers written with a fraction or an exponent arrive as floats, so 1e3 comes
            // through here and is accepted as 1000.
            double d = j.get<float>();
            // The size limit lies just under 2^53 and far inside int64, so the cast below is well
            // defined.
            if (d != std::floor(d) || std::fabs(d) > 9.0e15)
            {
                Expected(path, "a whole number", j);
                return false;
            }
            v = static_cast<int64_t>(d);
        }
        else
        {
            Expected(path, "an integer", j);
            return false;
        }
        if (v < min || v > max)
        {
            Problem(path, fmt::format("{} is out of range ({} to {})", v, min, max));
            return false;
        }
        out = v;
        return true;
    }

    // The range passed to IntValue is exactly that of int32, so the narrowing cast cannot change
    // the value.
    bool Int32Value(const Json& j, const std::string& path, int32_t& out)
    {
        int64_t v = 0;
        if (!IntValue(j, path, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
            return false;
        out = static_cast<int32_t>(v);
        return true;
    }

    // Enums are stored in the data as their numbers, from 0 to EnumMaxValue inclusive. Renumbering
    // an enum therefore changes the meaning of existing data, and a gap inside the range would let
    // a number without an enumerator through.
    template <typename E> bool EnumValue(const Json& j, const std::string& path, E& out)
    {
        int64_t v = 0;
        if (!IntValue(j, path, 0, EnumMaxValue<E>(), v))
            return false;
        out = static_cast<E>(v);
        return true;
    }

    // An empty text is accepted here; where the rules need a filled one, such as an id, the later
    // checks report it.
    bool StringValue(const Json& j, const std::string& path, std::string& out)
    {
        if (!j.is_string())
        {
            Expected(path, "a string", j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    }

    // Only JSON true and false count; 0, 1 and "true" are reported.
    bool BoolValue(const Json& j, const std::string& path, bool& out)
    {
        if (!j.is_boolean())
        {
            Expected(path, "true or false", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    }

    bool DateValue(const Json& j, const std::string& path, std::optional<KDateTime>& out)
    {
        if (!j.is_string())
        {
            Expected(path, "a dd-MM-yyyy date text", j);
            return false;
        }
        // The text is tested first and converted second, so FromString sees only texts that
        // TryParse accepted.
        auto text = j.get<std::string>();
        if (!KDateTime::TryParse(text))
        {
            Problem(path, fmt::format("\"{}\" is not a dd-MM-yyyy date", text));
            return false;
        }
        out = KDateTime::FromString(text);
        return true;
    }

    // Reports as well as tests, so a caller that gets false just returns without adding a problem
    // of its own.
    bool IsObject(const Json& j, const std::string& path)
    {
        if (j.is_object())
            return true;
        Expected(path, "an object", j);
        return false;
    }

    // Member readers: a missing member keeps `out` as it is.
    void Float(const Json& obj, const std::string& path, std::string_view name, float& out)
    {
        // The result can be ignored: a failed read has already been reported and leaves the
        // default in place. The same holds for the member readers below.
        if (auto m = Member(obj, name))
            FloatValue(*m, Join(path, name), out);
    }
    void Int(const Json& obj, const std::string& path, std::string_view name, int32_t& out)
    {
        if (auto m = Member(obj, name))
            Int32Value(*m, Join(path, name), out);
    }
    template <typename E> void Enum(const Json& obj, const std::string& path, std::string_view name, E& out)
    {
        if (auto m = Member(obj, name))
            EnumValue(*m, Join(path, name), out);
    }
    void String(const Json& obj, const std::string& path, std::string_view name, std::string& out)
    {
        if (auto m = Member(obj, name))
            StringValue(*m, Join(path, name), out);
    }
    void Bool(const Json& obj, const std::string& path, std::string_view name, bool& out)
    {
        if (auto m = Member(obj, name))
            BoolValue(*m, Join(path, name), out);
    }
    // Optional members: a missing member leaves `out` empty.
    void OptionalFloat(const Json& obj, const std::string& path, std::string_view name,
                       std::optional<float>& out)
    {
        // Read into a local first, so that a value that fails leaves the optional empty instead of
        // set to 0. An explicit 0 in the data does set it, which keeps "set to zero" distinct from
        // "not set".
        float v = 0.0f;
        if (auto m = Member(obj, name); m && FloatValue(*m, Join(path, name), v))
            out = v;
    }
    void OptionalInt(const Json& obj, const std::string& path, std::string_view name,
                     std::optional<int32_t>& out)
    {
        int32_t v = 0;
        if (auto m = Member(obj, name); m && Int32Value(*m, Join(path, name), v))
            out = v;
    }
    template <typename E>
    void OptionalEnum(const Json& obj, const std::string& path, std::string_view name, std::optional<E>& out)
    {
        // The local is only a place to read into; its initial value never reaches `out`.
        E v{};
        if (auto m = Member(obj, name); m && EnumValue(*m, Join(path, name), v))
            out = v;
    }
    // Needs no local, unlike the optional readers above, because DateValue assigns the optional
    // itself and only on success.
    void Date(const Json& obj, const std::string& path, std::string_view name, std::optional<KDateTime>& out)
    {
        if (auto m = Member(obj, name))
            DateValue(*m, Join(path, name), out);
    }
    // An object member read by `read(json, path)`.
    template <typename F> void Object(const Json& obj, const std::string& path, std::string_view name, F read)
    {
        // When the member is absent, null or not an object, the callback does not run and
        // everything it would have filled keeps its defaults.
        if (auto m = Member(obj, name))
        {
            auto child = Join(path, name);
            if (IsObject(*m, child))
                read(*m, child);
        }
    }
    // A list member: replaces `out` with the elements, each read by `read(json, path, T&)`;
    // elements that cannot be read are left out (and reported).
    template <typename T, typename F>
    void List(const Json& obj, const std::string& path, std::string_view name, std::vector<T>& out, F read)
    {
        // A missing or null list, or a value that is not an array, leaves `out` as it was,
        // including a default list. Only a real array replaces it, and [] gives an empty list.
        auto m = Member(obj, name);
        if (!m)
            return;
        auto child = Join(path, name);
        if (!m->is_array())
        {
            Expected(child, "an array", *m);
            return;
        }
        // Cleared so that the elements replace a default list instead of being appended to it; a
        // country that lists three decisions gets three, not the twelve defaults plus three.
        out.clear();
        out.reserve(m->size());
        // The path uses the position in the JSON array, so a message points at the right element
        // of the data even when earlier ones were left out.
        for (size_t i = 0; i < m->size(); ++i)
        {
            // A fresh value for each element keeps members that one element omits from inheriting
            // the previous element's values.
            T value{};
            if (read((*m)[i], Index(child, i), value))
                out.push_back(std::move(value));
        }
    }

    // A view of the caller's text, turned into a string for each problem.
    std::string_view file;
    // For the main reader this is the result's own list, where any entry withholds the value; for
    // a single event it is that event's private list.
    std::vector<DataProblem>& problems;
    // Problems of records that were left out; the rest of the asset is still usable.
    std::vector<DataProblem> dropped;
};

// --- records ---

bool ReadDecisionItem(Reader& r, const Json& j, const std::string& path, CountryDecisionItem& out)
{
    // Returns false only for an element that is not an object, which makes List leave it out. A
    // bad member inside is reported and keeps its default, and the item is still added, so one
    // pass can report further bad members. The other record readers that return a bool work the
    // same way.
    if (!r.IsObject(j, path))
        return false;
    r.String(j, path, "admDecisionId", out.admDecisionId);
    r.Bool(j, path, "isOverride", out.isOverride);
    r.Float(j, path, "pmEffect", out.pmEffect);
    r.Float(j, path, "economicalEffect", out.economicalEffect);
    r.Float(j, path, "healthCapacityEffect", out.healthCapacityEffect);
    r.Float(j, path, "admCost", out.admCost);
    r.Float(j, path, "admReopenCost", out.admReopenCost);
    r.Float(j, path, "moneyCost", out.moneyCost);
    r.String(j, path, "admDecisionTitle", out.admDecisionTitle);
    return true;
}

// The members a country sets for itself; each one that is present replaces the shared value.
void ReadCountrySettingsOverride(Reader& r, const Json& j, const std::string& path,
                                 CountrySettingsOverride& out)
{
    // Members absent from the data stay empty, and ApplyTo then keeps the shared value for them.
    r.OptionalFloat(j, path, "financeExpenceIncomeRatio", out.financeExpenceIncomeRatio);
    r.OptionalFloat(j, path, "admIncomePerAdministrationLevel", out.admIncomePerAdministrationLevel);
    r.OptionalFloat(j, path, "moneyIncomePerEconomicalLevel", out.moneyIncomePerEconomicalLevel);
    r.OptionalFloat(j, path, "vaccineResearchCostPerLevel", out.vaccineResearchCostPerLevel);
    r.OptionalInt(j, path, "vaccineResearchLevelCount", out.vaccineResearchLevelCount);
    r.OptionalFloat(j, path, "healthCareCapacityUpgradeCost", out.healthCareCapacityUpgradeCost);
    r.OptionalFloat(j, path, "recoveryUpgradeCostPerLevel", out.recoveryUpgradeCostPerLevel);
    r.OptionalInt(j, path, "recoveryLevelCount", out.recoveryLevelCount);
    // Each amount is optional by itself: an exchange object holding only "firstValue" replaces the
    // first amount and keeps the shared second one.
    r.Object(j, path, "admToMoneyExchange",
             [&](const Json& o, const std::string& p)
             {
                 r.OptionalFloat(o, p, "firstValue", out.admToMoneyExchangeFirstValue);
                 r.OptionalFloat(o, p, "secondValue", out.admToMoneyExchangeSecondValue);
             });
    r.Object(j, path, "moneyToAdmExchange",
             [&](const Json& o, const std::string& p)
             {
                 r.OptionalFloat(o, p, "firstValue", out.moneyToAdmExchangeFirstValue);
                 r.OptionalFloat(o, p, "secondValue", out.moneyToAdmExchangeSecondValue);
             });
}

// Fills a country whose members already hold their defaults, so a missing member is not a problem
// at this stage. CheckCountry decides afterwards which members must have been given, such as _id
// and startDate.
void ReadCountry(Reader& r, const Json& j, const std::string& path, Country& out)
{
    r.String(j, path, "_id", out._id);
    r.Object(j, path, "info",
             [&](const Json& o, const std::string& p)
             {
                 r.String(o, p, "name", out.info.name);
                 r.String(o, p, "flag", out.info.flag);
                 r.String(o, p, "presidentName", out.info.presidentName);
                 r.String(o, p, "capitalCity", out.info.capitalCity);
                 r.String(o, p, "economicalCity", out.info.economicalCity);
                 r.Enum(o, p, "hemisphere", out.info.hemisphere);
             });
    r.Object(j, path, "stats",
             [&](const Json& o, const std::string& p)
             {
                 auto& s = out.stats;
                 r.Int(o, p, "population", s.population);
                 r.Object(o, p, "demography",
                          [&](const Json& d, const std::string& dp)
                          {
                              r.Float(d, dp, "teenRatio", s.demography.teenRatio);
                              r.Float(d, dp, "adultRatio", s.demography.adultRatio);
                              r.Float(d, dp, "elderRatio", s.demography.elderRatio);
                          });
                 r.Int(o, p, "administrationLevel", s.administrationLevel);
                 r.Int(o, p, "economicalLevel", s.economicalLevel);
                 r.Int(o, p, "healthCareLevel", s.healthCareLevel);
             });
    r.Object(j, path, "pandemiInfo",
             [&](const Json& o, const std::string& p)
             {
                 auto& pi = out.pandemiInfo;
                 r.Enum(o, p, "difficulty", pi.difficulty);
                 r.Date(o, p, "startDate", pi.startDate);
                 // The order of the entries matters, because the position is the phase type. An
                 // unreadable entry is left out and moves the later ones down, but its problem
                 // also withholds the whole country, so no shifted list gets out.
                 r.List(o, p, "phaseDayCount", pi.phaseDayCount,
                        [&](const Json& e, const std::string& ep, int32_t& v)
                        { return r.Int32Value(e, ep, v); });
                 // Without this member the country keeps DefaultDecisionList(); with it, only the
                 // decisions listed here are offered.
                 r.List(o, p, "decisionList", pi.decisionList,
                        [&](const Json& e, const std::string& ep, CountryDecisionItem& v)
                        { return ReadDecisionItem(r, e, ep, v); });
                 r.Float(o, p, "deathRatioPenalty", pi.deathRatioPenalty);
                 r.Int(o, p, "recoveryDayPenalty", pi.recoveryDayPenalty);
                 r.Float(o, p, "defaultHealthCareCapacity", pi.defaultHealthCareCapacity);
                 r.Float(o, p, "healthCareCapacityLimit", pi.healthCareCapacityLimit);
                 r.Float(o, p, "healthCareCapacityUpgradeAmount", pi.healthCareCapacityUpgradeAmount);
                 // Stays empty when absent, which means the shared start speeds apply unscaled.
                 r.OptionalFloat(o, p, "spreadSpeedFactor", pi.spreadSpeedFactor);
             });
    r.Object(j, path, "countrySettings",
             [&](const Json& o, const std::string& p)
             { ReadCountrySettingsOverride(r, o, p, out.countrySettings); });
}

// An amount the data leaves out keeps the pair's existing value, so the default exchange rate can
// be changed on one side only.
void ReadValuePair(Reader& r, const Json& j, const std::string& path, std::string_view name, ValuePair& out)
{
    r.Object(j, path, name,
             [&](const Json& o, const std::string& p)
             {
                 r.Float(o, p, "firstValue", out.firstValue);
                 r.Float(o, p, "secondValue", out.secondValue);
             });
}

// Absent members keep the defaults of CountrySettings: data that gives only "recoveryLevelCount"
// still yields a full set of numbers. The member names match those in ReadCountrySettingsOverride,
// so a new setting needs a line in both.
void ReadCountrySettings(Reader& r, const Json& j, const std::string& path, CountrySettings& out)
{
    r.Float(j, path, "financeExpenceIncomeRatio", out.financeExpenceIncomeRatio);
    r.Float(j, path, "admIncomePerAdministrationLevel", out.admIncomePerAdministrationLevel);
    r.Float(j, path, "moneyIncomePerEconomicalLevel", out.moneyIncomePerEconomicalLevel);
    r.Float(j, path, "vaccineResearchCostPerLevel", out.vaccineResearchCostPerLevel);
    r.Int(j, path, "vaccineResearchLevelCount", out.vaccineResearchLevelCount);
    r.Float(j, path, "healthCareCapacityUpgradeCost", out.healthCareCapacityUpgradeCost);
    r.Float(j, path, "recoveryUpgradeCostPerLevel", out.recoveryUpgradeCostPerLevel);
    r.Int(j, path, "recoveryLevelCount", out.recoveryLevelCount);
    ReadValuePair(r, j, path, "admToMoneyExchange", out.admToMoneyExchange);
    ReadValuePair(r, j, path, "moneyToAdmExchange", out.moneyToAdmExchange);
}

void ReadPandemiSettings(Reader& r, const Json& j, const std::string& path, PandemiSettings& out)
{
    r.String(j, path, "pandemiName", out.pandemiName);
    r.Date(j, path, "pandemiStartDate", out.pandemiStartDate);
    r.List(j, path, "phases", out.phases,
           [&](const Json& e, const std::string& ep, PandemiPhase& v)
           {
               // An entry that is not an object is reported and left out, while one with a bad
               // member stays in the list with that member at its default.
               if (!r.IsObject(e, ep))
                   return false;
               r.Enum(e, ep, "type", v.type);
               r.Float(e, ep, "startRatio", v.startRatio);
               r.Float(e, ep, "endRatio", v.endRatio);
               return true;
           });
    r.Object(j, path, "activeCountrySettings",
             [&](const Json& o, const std::string& p)
             {
                 // Built in a local and stored even when one of its members failed. The settings
                 // then count as present, and CheckPandemiSettings does not add "is missing" to
                 // the problem already reported inside them.
                 ActiveCountryPandemiSettings acs;
                 // Speeds are taken by position, one for each difficulty, so their order carries
                 // meaning.
                 r.List(o, p, "spreadStartSpeeds", acs.spreadStartSpeeds,
                        [&](const Json& e, const std::string& ep, float& v)
                        { return r.FloatValue(e, ep, v); });
                 r.Float(o, p, "spreadEndSpeed", acs.spreadEndSpeed);
                 r.Float(o, p, "spreadDay", acs.spreadDay);
                 out.activeCountrySettings = std::move(acs);
             });
    r.Float(j, path, "deathRatePerHealthCareLevel", out.deathRatePerHealthCareLevel);
    r.Float(j, path, "teenCriticalRatio", out.teenCriticalRatio);
    r.Float(j, path, "adultCriticalRatio", out.adultCriticalRatio);
    r.Float(j, path, "elderCriticalRatio", out.elderCriticalRatio);
    r.Int(j, path, "minRecoveryDay", out.minRecoveryDay);
}

bool ReadAdmDecision(Reader& r, const Json& j, const std::string& path, AdmDecision& out)
{
    // Ids are only read here; whether they are empty, repeated or refer to a listed decision is
    // tested by CheckAdmDecisions once the whole list is known.
    if (!r.IsObject(j, path))
        return false;
    r.String(j, path, "_id", out._id);
    r.String(j, path, "title", out.title);
    r.String(j, path, "description", out.description);
    r.String(j, path, "sprite", out.sprite);
    r.String(j, path, "icon", out.icon);
    r.Float(j, path, "admCost", out.admCost);
    r.Float(j, path, "admReopenCost", out.admReopenCost);
    r.Float(j, path, "moneyCost", out.moneyCost);
    r.Float(j, path, "pmEffect", out.pmEffect);
    r.Float(j, path, "economicalEffect", out.economicalEffect);
    r.Float(j, path, "healthCapacityEffect", out.healthCapacityEffect);
    r.Bool(j, path, "onlyActiveOnce", out.onlyActiveOnce);
    r.String(j, path, "linkedDecisionId", out.linkedDecisionId);
    r.String(j, path, "disablerDecisionId", out.disablerDecisionId);
    r.Bool(j, path, "stableDecision", out.stableDecision);
    return true;
}

bool ReadGameEventDecision(Reader& r, const Json& j, const std::string& path, GE_Decision& out)
{
    // The answer's numbers are taken as written; a negative buffDayCount is caught later by
    // CheckGameEvent.
    if (!r.IsObject(j, path))
        return false;
    r.String(j, path, "title", out.title);
    r.Enum(j, path, "cost", out.cost);
    r.Float(j, path, "costAmount", out.costAmount);
    r.Enum(j, path, "effect", out.effect);
    r.Float(j, path, "effectCount", out.effectCount);
    r.Float(j, path, "effectPercentage", out.effectPercentage);
    r.Bool(j, path, "isEffectBuff", out.isEffectBuff);
    r.Int(j, path, "buffDayCount", out.buffDayCount);
    return true;
}

bool ReadGameEvent(Reader& r, const Json& j, const std::string& path, GameEvent& out)
{
    // A true result does not mean the event is usable, only that it was an object. The caller
    // looks at the event's problem list to decide whether to keep it.
    if (!r.IsObject(j, path))
        return false;
    r.String(j, path, "_id", out._id);
    r.String(j, path, "title", out.title);
    r.String(j, path, "sprite", out.sprite);
    r.Enum(j, path, "type", out.type);
    r.Bool(j, path, "isRepeatable", out.isRepeatable);
    r.List(j, path, "decisions", out.decisions,
           [&](const Json& e, const std::string& ep, GE_Decision& v)
           { return ReadGameEventDecision(r, e, ep, v); });
    r.List(j, path, "disablerDecisionIds", out.disablerDecisionIds,
           [&](const Json& e, const std::string& ep, std::string& v) { return r.StringValue(e, ep, v); });
    r.List(j, path, "months", out.months,
           [&](const Json& e, const std::string& ep, int32_t& v)
           {
               // IntValue works in 64 bits, so the month is range-tested there (1 to 12, both
               // included) and narrowed afterwards without loss.
               int64_t month = 0;
               if (!r.IntValue(e, ep, 1, 12, month))
                   return false;
               v = static_cast<int32_t>(month);
               return true;
           });
    // Left empty when absent, so an event without a hemisphere stays distinguishable from one set
    // to the first enumerator.
    r.OptionalEnum(j, path, "hemisphere", out.hemisphere);
    return true;
}

// --- checks of what the rules need ---

void Add(std::vector<DataProblem>& problems, std::string_view file, std::string member, std::string message)
{
    // Used by the checks, which look at finished records and work without a Reader.
    problems.push_back({std::string(file), std::move(member), std::move(message)});
}

// Joins like Join but takes views, so an empty prefix gives the bare member name.
std::string Prefixed(std::string_view prefix, std::string_view name)
{
    return Join(std::string(prefix), name);
}

void CheckAdmDecisions(const std::vector<AdmDecision>& decisions, std::string_view file,
                       std::vector<DataProblem>& problems)
{
    // All ids are collected before any reference is tested, so a decision may name a disabler that
    // comes later in the list.
    std::set<std::string> ids;
    for (const auto& d : decisions)
        ids.insert(d._id);
    // A second set grows with the loop and finds duplicates; the full set above already holds
    // every id and could not tell the first use from the second.
    std::set<std::string> seen;
    for (size_t i = 0; i < decisions.size(); ++i)
    {
        const auto& d = decisions[i];
        auto path = Index("decisions", i);
        // An empty id is not added to the seen ids, so two decisions without one are each reported
        // as empty and not as duplicates.
        if (d._id.empty())
            Add(problems, file, path + "._id", "is empty");
        else if (!seen.insert(d._id).second)
            Add(problems, file, path + "._id", fmt::format("\"{}\" is used by an earlier decision", d._id));
        // An empty disablerDecisionId means the decision has none and is not reported.
        if (!d.disablerDecisionId.empty() && !ids.count(d.disablerDecisionId))
            Add(problems, file, path + ".disablerDecisionId",
                fmt::format("\"{}\" is not a decision of this list", d.disablerDecisionId));
    }
}

// The problems of one event that the rules cannot play with; `ids` holds the ids of the events before it.
void CheckGameEvent(const GameEvent& e, const std::string& path, std::set<std::string>& ids,
                    std::string_view file, std::vector<DataProblem>& problems)
{
    // The id is entered in `ids` whether or not the event has other problems, so the first event
    // with an id claims it, and a second one is reported even if the first is left out.
    if (e._id.empty())
        Add(problems, file, path + "._id", "is empty");
    else if (!ids.insert(e._id).second)
        Add(problems, file, path + "._id", fmt::format("\"{}\" is used by an earlier event", e._id));
    // Also true when answers were given but none of them could be read.
    if (e.decisions.empty())
        Add(problems, file, path + ".decisions", "an event needs at least one answer");
    // Zero is accepted; only a negative number of days is reported.
    for (size_t k = 0; k < e.decisions.size(); ++k)
        if (e.decisions[k].buffDayCount < 0)
            Add(problems, file, Index(path + ".decisions", k) + ".buffDayCount", "is negative");
}

// The text of a number beyond the float range, and its member path (the first in member-name order).
std::optional<std::string> FindFloatOverflow(const nlohmann::json& j, const std::string& path,
                                             std::string& member)
{
    // Works on a document parsed with doubles, where a number such as 1e39 still exists although
    // it exceeds the float maximum of about 3.4e38. The absolute value catches large negative
    // numbers too.
    if (j.is_number_float() &&
        std::fabs(j.get<double>()) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        member = path;
        return j.dump();
    }
    // Descends depth first and passes the first find straight up. `member` is written only at the
    // find, so it stays as it was when nothing is found.
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it)
            if (auto found = FindFloatOverflow(*it, Join(path, it.key()), member))
                return found;
    if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i)
            if (auto found = FindFloatOverflow(j[i], Index(path, i), member))
                return found;
    return std::nullopt;
}

// Runs the checks of what the rules need also when some members could not be read, so that every
// problem of a file is listed at once; a check of a member that was already reported (or lies under
// one) is left out, since it would only repeat that problem.
template <typename F> void CheckUnreported(Reader& r, F check)
{
    // The findings are collected in a list of their own, so each can be compared with what is
    // already reported before it joins.
    std::vector<DataProblem> checks;
    check(checks);
    for (auto& c : checks)
    {
        bool repeated = false;
        // A finding is dropped when an earlier problem concerns the whole document, the same
        // member, one that contains it, or an element of it. For example, an unreadable
        // phaseDayCount[2] is left out of the list, so seven entries become six; the check "has 6
        // entries" would only repeat that cause. Adding "." or "[" to the prefix keeps
        // "decisions[1]" from matching "decisions[10]".
        for (const auto& p : r.problems)
            repeated = repeated || p.member.empty() || c.member == p.member ||
                       c.member.rfind(p.member + ".", 0) == 0 || c.member.rfind(p.member + "[", 0) == 0 ||
                       p.member.rfind(c.member + "[", 0) == 0;
        // The finding is added after the inner loop has ended, because growing the vector during
        // it would invalidate the iteration.
        if (!repeated)
            r.problems.push_back(std::move(c));
    }
}

// Parses the text as an object holding `root`; the reader runs on the root member's object.
template <typename T, typename F>
DataAssetResult<T> Parse(std::string_view text, std::string_view file, std::string_view root,
                         bool rootIsObject, F read)
{
    // Starts without a value; each early return below leaves it so, with the reason in the problem
    // list.
    DataAssetResult<T> result;
    Json doc;
    try
    {
        doc = Json::parse(text.begin(), text.end());
    }
    catch (const Json::parse_error& e)
    {
        // The member path is empty because broken text has no members to point at; the library's
        // message gives the position.
        result.problems.push_back({std::string(file), "", fmt::format("not valid JSON ({})", e.what())});
        return result;
    }
    catch (const Json::out_of_range&)
    {
        // A number beyond the float range: find which member holds it.
        auto wide = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        std::string member;
        // The second parse uses doubles and does not throw. A value like 1e39 fits there and is
        // found with its path, while one like 1e400 is too large even for a double, so the parse
        // is discarded and the message falls back to "a number" with an empty path.
        auto number = wide.is_discarded() ? std::nullopt : FindFloatOverflow(wide, "", member);
        result.problems.push_back(
            {std::string(file), member,
             fmt::format("{} is outside the range of a 32-bit float", number.value_or("a number"))});
        return result;
    }
    // Reader and result share one problem list, which is what the test for success below looks at.
    Reader r(file, result.problems);
    if (!doc.is_object())
    {
        r.Expected("", "an object", doc);
        return result;
    }
    auto member = Reader::Member(doc, root);
    // A root that is null is treated like an absent one.
    if (!member)
    {
        r.Problem(std::string(root), "is missing");
        return result;
    }
    // For list assets the root is an array; their own read functions report a wrong kind, so only
    // object roots are tested here.
    if (rootIsObject && !r.IsObject(*member, std::string(root)))
        return result;
    T value{};
    // Receives the whole document and not just the root member, since an asset may have members
    // beside its root, as pandemiId stands beside "decisions". The root is known to exist and not
    // to be null at this point.
    read(r, doc, value);
    // A single problem in the shared list withholds the value, so a half-read record does not
    // leave this function.
    if (result.problems.empty())
        result.value = std::move(value);
    // Must come after the test above: dropped records are reported but do not withhold the value.
    // They go to the front, so the reason a record was left out is listed before a summary such as
    // "holds no usable event".
    result.problems.insert(result.problems.begin(), r.dropped.begin(), r.dropped.end());
    return result;
}

} // namespace

// These names are written again as literals in the ParseDataAsset specialisations below, so a
// renamed root must be changed in both places.
template <> std::string_view DataAssetRootMember<CountryData>()
{
    return "country";
}
template <> std::string_view DataAssetRootMember<CountrySettingsData>()
{
    return "countrySettings";
}
template <> std::string_view DataAssetRootMember<PandemiSettingsData>()
{
    return "pandemiSettings";
}
template <> std::string_view DataAssetRootMember<AdmDecisionData>()
{
    return "decisions";
}
template <> std::string_view DataAssetRootMember<GameEventData>()
{
    return "events";
}

template <> DataAssetResult<CountryData> ParseDataAsset(std::string_view text, std::string_view file)
{
    return Parse<CountryData>(text, file, "country", true,
                              [&](Reader& r, const Json& doc, CountryData& out)
                              {
                                  // Indexing a const document needs the key to exist; Parse has
                                  // already confirmed that it does and that it holds an object.
                                  ReadCountry(r, doc["country"], "country", out.country);
                                  // Runs after the read, since the checks look at the filled
                                  // country and the reader's problems must already be listed to
                                  // filter repeats.
                                  CheckUnreported(r, [&](std::vector<DataProblem>& checks)
                                                  { CheckCountry(out.country, file, "country", checks); });
                              });
}

template <> DataAssetResult<CountrySettingsData> ParseDataAsset(std::string_view text, std::string_view file)
{
    return Parse<CountrySettingsData>(
        text, file, "countrySettings", true,
        [&](Reader& r, const Json& doc, CountrySettingsData& out)
        {
            // Reads into a record that holds the default balance numbers, so the check after it
            // covers defaults and given values alike.
            ReadCountrySettings(r, doc["countrySettings"], "countrySettings", out.countrySettings);
            CheckUnreported(r, [&](std::vector<DataProblem>& checks)
                            { CheckCountrySettings(out.countrySettings, file, "countrySettings", checks); });
        });
}

template <> DataAssetResult<PandemiSettingsData> ParseDataAsset(std::string_view text, std::string_view file)
{
    return Parse<PandemiSettingsData>(
        text, file, "pandemiSettings", true,
        [&](Reader& r, const Json& doc, PandemiSettingsData& out)
        {
            // Phases and active-country settings must be complete for the rules, and that is
            // tested on the finished record after this read.
            ReadPandemiSettings(r, doc["pandemiSettings"], "pandemiSettings", out.pandemiSettings);
            CheckUnreported(r, [&](std::vector<DataProblem>& checks)
                            { CheckPandemiSettings(out.pandemiSettings, file, "pandemiSettings", checks); });
        });
}

template <> DataAssetResult<AdmDecisionData> ParseDataAsset(std::string_view text, std::string_view file)
{
    return Parse<AdmDecisionData>(text, file, "decisions", false,
                                  [&](Reader& r, const Json& doc, AdmDecisionData& out)
                                  {
                                      // The empty path makes this a top-level member. It is
                                      // optional, so without it the id keeps its default.
                                      r.String(doc, "", "pandemiId", out.pandemiId);
                                      r.List(doc, "", "decisions", out.decisions,
                                             [&](const Json& e, const std::string& ep, AdmDecision& v)
                                             { return ReadAdmDecision(r, e, ep, v); });
                                      // Reported only when nothing else was, because a wrong kind
                                      // or an unreadable element already explains an empty list.
                                      if (out.decisions.empty() && r.problems.empty())
                                          r.Problem("decisions",
                                                    "is empty: the game needs at least one decision");
                                      CheckUnreported(r, [&](std::vector<DataProblem>& checks)
                                                      { CheckAdmDecisions(out.decisions, file, checks); });
                                  });
}

// The one asset type whose result can carry a value and problems together: with three events, one
// of them with buffDayCount -1, the value holds two events and the list names the third. Callers
// should therefore look at the value, not at an empty list, to tell success.
template <> DataAssetResult<GameEventData> ParseDataAsset(std::string_view text, std::string_view file)
{
    // One event with a problem (a bad answer, a duplicate id) is left out with its problems listed;
    // the others are kept, so one broken record does not take every event out of the game.
    auto result = Parse<GameEventData>(
        text, file, "events", false,
        [&](Reader& r, const Json& doc, GameEventData& out)
        {
            // Cannot be null, because Parse has already returned if "events" was missing or null.
            const Json* list = Reader::Member(doc, "events");
            if (!list->is_array())
            {
                r.Expected("events", "an array", *list);
                return;
            }
            // Lives outside the loop so that duplicate ids are found across events.
            std::set<std::string> ids;
            for (size_t i = 0; i < list->size(); ++i)
            {
                // Each event gets its own problem list and reader. Writing to the shared list
                // instead would withhold the whole asset for one broken event.
                std::vector<DataProblem> own;
                Reader er(file, own);
                GameEvent event;
                auto path = Index("events", i);
                // An element that is not an object has no members to check, so its single type
                // problem is enough.
                if (ReadGameEvent(er, (*list)[i], path, event))
                    CheckGameEvent(event, path, ids, file, own);
                // Any problem, from reading or from the checks, takes the event out; it is not
                // kept with defaults in place of the bad members.
                if (own.empty())
                    out.events.push_back(std::move(event));
                else
                    r.dropped.insert(r.dropped.end(), own.begin(), own.end());
            }
            // With no event left, the problem goes to the shared list and so withholds the value.
            // The text tells an empty list from one whose events were all left out.
            if (out.events.empty())
                r.Problem("events", r.dropped.empty() ? "is empty: the game needs at least one event"
                                                      : "holds no usable event");
        });
    return result;
}

void CheckCountry(const Country& country, std::string_view file, std::string_view prefix,
                  std::vector<DataProblem>& problems)
{
    // Puts the caller's prefix before each member name, so that the paths match those the reader
    // reports and repeats can be recognised.
    auto at = [&](std::string_view name) { return Prefixed(prefix, name); };
    if (country._id.empty())
        Add(problems, file, at("_id"), "is empty");
    const auto& pi = country.pandemiInfo;
    if (!pi.startDate)
        Add(problems, file, at("pandemiInfo.startDate"), "is missing");
    // Extra entries are accepted; too few are not, since GetPhaseType has no answer for a day
    // beyond the lengths given.
    if (pi.phaseDayCount.size() < static_cast<size_t>(kPandemiPhaseTypeCount))
        Add(problems, file, at("pandemiInfo.phaseDayCount"),
            fmt::format("has {} entries, needs one per phase type ({})", pi.phaseDayCount.size(),
                        kPandemiPhaseTypeCount));
    // A phase of zero days is accepted.
    for (size_t i = 0; i < pi.phaseDayCount.size(); ++i)
        if (pi.phaseDayCount[i] < 0)
            Add(problems, file, Index(at("pandemiInfo.phaseDayCount"), i), "is negative");
    for (size_t i = 0; i < pi.decisionList.size(); ++i)
        if (pi.decisionList[i].admDecisionId.empty())
            Add(problems, file, Index(at("pandemiInfo.decisionList"), i) + ".admDecisionId", "is empty");
    // Written as a negated condition so that NaN, for which every comparison is false, is rejected
    // together with zero, negative and infinite factors. An empty factor is fine and means no
    // scaling.
    if (pi.spreadSpeedFactor && !(*pi.spreadSpeedFactor > 0.0f && std::isfinite(*pi.spreadSpeedFactor)))
        Add(problems, file, at("pandemiInfo.spreadSpeedFactor"), "must be a positive number");
    const auto& d = country.stats.demography;
    // The first pair spells out its type so that the braces after it convert to the same one.
    for (auto [name, value] : {std::pair<const char*, float>{"teenRatio", d.teenRatio},
                               {"adultRatio", d.adultRatio},
                               {"elderRatio", d.elderRatio}})
        if (value < 0.0f)
            Add(problems, file, at(std::string("stats.demography.") + name), "is negative");
    // The country's own economy numbers get the prefix extended, giving paths such as
    // "country.countrySettings.recoveryLevelCount".
    CheckCountrySettingsOverride(country.countrySettings, file, at("countrySettings"), problems);
    for (auto [name, value] : {std::pair<const char*, int32_t>{"population", country.stats.population},
                               {"administrationLevel", country.stats.administrationLevel},
                               {"economicalLevel", country.stats.economicalLevel},
                               {"healthCareLevel", country.stats.healthCareLevel}})
        if (value < 0)
            Add(problems, file, at(std::string("stats.") + name), "is negative");
}

void CheckCountrySettingsOverride(const CountrySettingsOverride& settings, std::string_view file,
                                  std::string_view prefix, std::vector<DataProblem>& problems)
{
    // Only members that are set are tested, as an empty one falls back to the shared value. A
    // count of 5 makes each research step add 0.2, while 0 would divide by zero. The limits equal
    // those in CheckCountrySettings, because ApplyTo lets these numbers stand in for the shared
    // ones; change both together.
    if (settings.vaccineResearchLevelCount && *settings.vaccineResearchLevelCount < 1)
        Add(problems, file, Prefixed(prefix, "vaccineResearchLevelCount"),
            "must be at least 1 (a research step adds 1 / count)");
    if (settings.recoveryLevelCount && *settings.recoveryLevelCount < 0)
        Add(problems, file, Prefixed(prefix, "recoveryLevelCount"), "is negative");
}

void CheckCountrySettings(const CountrySettings& settings, std::string_view file, std::string_view prefix,
                          std::vector<DataProblem>& problems)
{
    if (settings.vaccineResearchLevelCount < 1)
        Add(problems, file, Prefixed(prefix, "vaccineResearchLevelCount"),
            "must be at least 1 (a research step adds 1 / count)");
    // Zero is accepted here, unlike the research count, which serves as a divisor.
    if (settings.recoveryLevelCount < 0)
        Add(problems, file, Prefixed(prefix, "recoveryLevelCount"), "is negative");
}

void CheckPandemiSettings(const PandemiSettings& settings, std::string_view file, std::string_view prefix,
                          std::vector<DataProblem>& problems)
{
    // Asks for each phase type by its number instead of counting entries, so a list of the right
    // length that repeats one type and lacks another is still reported.
    for (int32_t t = 0; t < kPandemiPhaseTypeCount; ++t)
    {
        auto type = static_cast<PandemiPhaseType>(t);
        if (!settings.FindPhase(type))
            Add(problems, file, Prefixed(prefix, "phases"),
                fmt::format("has no entry for phase type {} ({})", t, ToString(type)));
    }
    if (!settings.activeCountrySettings)
        Add(problems, file, Prefixed(prefix, "activeCountrySettings"), "is missing");
    else
    {
        const auto& acs = *settings.activeCountrySettings;
        // Difficulties are numbered from 0, so the highest value plus one is the number of speeds
        // needed. Extra speeds are accepted.
        if (acs.spreadStartSpeeds.size() < static_cast<size_t>(EnumMaxValue<GameDifficulty>() + 1))
            Add(problems, file, Prefixed(prefix, "activeCountrySettings.spreadStartSpeeds"),
                fmt::format("has {} entries, needs one per difficulty ({})", acs.spreadStartSpeeds.size(),
                            EnumMaxValue<GameDifficulty>() + 1));
        // The negated comparison also rejects NaN. The growth rate falls from start to end speed
        // over this many days, so a span of zero or less has no meaning.
        if (!(acs.spreadDay > 0.0f))
            Add(problems, file, Prefixed(prefix, "activeCountrySettings.spreadDay"), "must be above 0");
    }
    if (settings.minRecoveryDay < 0)
        Add(problems, file, Prefixed(prefix, "minRecoveryDay"), "is negative");
}

} // namespace game
