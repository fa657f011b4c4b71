#include "state/SaveFormat.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

namespace game
{
using platform::json::JsonWriter;
using platform::json::ReadError;
using platform::json::Value;

namespace
{
constexpr size_t kKeepReaderBuffersBelow = size_t{4} << 20;

template <typename E> void WriteEnum(JsonWriter& w, platform::json::Name name, E value)
{
    w.Field(name);
    w.Int(ToInt(value));
}

template <typename E> E ReadEnum(Value& v, const char* enumName)
{
    int64_t raw = v.GetInt64();
    auto value = EnumFromInt<E>(raw);
    if (!value)
        throw ReadError(fmt::format("{} is not a value of {}", raw, enumName));
    return *value;
}

// Reads a list member: null or a missing member gives an empty list.
template <typename T> void ReadList(Value& v, std::vector<T>& list)
{
    list.clear();
    list.reserve(v.ElementCountHint());
    v.ForEachElementOrNull([&](Value& element) { ReadJson(element, list.emplace_back()); });
}

template <typename T> void WriteList(JsonWriter& w, platform::json::Name name, const std::vector<T>& list)
{
    w.Field(name);
    w.BeginArray();
    for (const auto& item : list)
        WriteJson(w, item);
    w.EndArray();
}

void Put2(char* p, unsigned value)
{
    p[0] = static_cast<char>('0' + value / 10 % 10);
    p[1] = static_cast<char>('0' + value % 10);
}

// The index of a member name in a record's list of names, or -1. The name after the last one
// found is tried first, so a text in written order costs one comparison per member.
template <size_t N>
int FindMember(const std::array<std::string_view, N>& names, std::string_view name, size_t& next)
{
    if (next < N && names[next] == name)
        return static_cast<int>(next++);
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
        {
            next = i + 1;
            return static_cast<int>(i);
        }
    return -1;
}

template <typename T, typename Read>
ParsedJson<T> ParseWhole(std::string_view text, platform::json::ReadMode mode, Read read)
{
    ParsedJson<T> out;
    T record{};
    auto result = platform::json::ReadDocument(
        text,
        [&](Value& root)
        {
            record = T{}; // a second reading starts afresh
            read(root, record);
        },
        mode);
    if (!result)
        out.error = result.error;
    else if (result.isNull)
        out.isNull = true;
    else
        out.record = std::move(record);
    return out;
}
} // namespace

// ---- writing ----

void WriteJson(JsonWriter& w, const KDateTime& date)
{
    std::chrono::year_month_day ymd{date.dateTime};
    int year = static_cast<int>(ymd.year());
    if (year < 0 || year > 9999)
    {
        w.BeginObject();
        w.MemberString("dateTime", date.ToIsoString());
        w.EndObject();
        return;
    }
    char text[] = R"({"dateTime":"0000-00-00T00:00:00"})";
    Put2(text + 13, static_cast<unsigned>(year / 100));
    Put2(text + 15, static_cast<unsigned>(year % 100));
    Put2(text + 18, static_cast<unsigned>(ymd.month()));
    Put2(text + 21, static_cast<unsigned>(ymd.day()));
    w.Raw(std::string_view(text, sizeof text - 1));
}

void WriteJson(JsonWriter& w, const std::optional<KDateTime>& date)
{
    if (date)
        WriteJson(w, *date);
    else
        w.Null();
}

void WriteJson(JsonWriter& w, const DecisionEffect& effect)
{
    w.BeginObject();
    w.Member("pmEffect", effect.pmEffect);
    w.Member("economicalEffect", effect.economicalEffect);
    w.Member("healthCapacityEffect", effect.healthCapacityEffect);
    w.EndObject();
}

void WriteJson(JsonWriter& w, const CountryCaseInfo& info)
{
    w.BeginObject();
    w.MemberStringOrNull("_id", info._id);
    w.Member("day", info.day);
    w.Field("date");
    WriteJson(w, info.date);
    WriteEnum(w, "phaseType", info.phaseType);
    w.Member("increaseRate", info.increaseRate);
    w.Member("totalCaseCount", info.totalCaseCount);
    w.Member("deathCount", info.deathCount);
    w.Member("recoveryCount", info.recoveryCount);
    w.Member("activeCaseCount", info.activeCaseCount);
    w.Member("criticalCaseCount", info.criticalCaseCount);
    w.Member("criticalCaseIncrement", info.criticalCaseIncrement);
    w.Member("totalCaseIncrement", info.totalCaseIncrement);
    w.Member("deathIncrement", info.deathIncrement);
    w.Member("recoveryIncrement", info.recoveryIncrement);
    w.EndObject();
}

void WriteJson(JsonWriter& w, const CountryHistory& history)
{
    w.BeginObject();
    w.MemberStringOrNull("_id", history._id);
    WriteList(w, "olderCaseInfos", history.olderCaseInfos.Records());
    w.EndObject();
}

void WriteJson(JsonWriter& w, const EconomicalInfo& info)
{
    w.BeginObject();
    w.MemberStringOrNull("countryId", info.countryId);
    w.Member("days", info.days);
    w.Field("date");
    WriteJson(w, info.date);
    w.Member("totalMoney", info.totalMoney);
    w.Member("income", info.income);
    w.Member("expence", info.expence);
    w.Member("vaccineResearch", info.vaccineResearch);
    w.Member("totalHealthCareCapacity", info.totalHealthCareCapacity);
    w.Member("upgratedRecoveryLevel", info.upgratedRecoveryLevel);
    w.EndObject();
}

void WriteJson(JsonWriter& w, const DecisionStateInfo& state)
{
    w.BeginObject();
    w.MemberStringOrNull("decisionId", state.decisionId);
    w.Member("isOn", state.isOn);
    w.Member("isOnBefore", state.isOnBefore);
    w.EndObject();
}

void WriteJson(JsonWriter& w, const AdmInfo& info)
{
    w.BeginObject();
    w.MemberStringOrNull("countryId", info.countryId);
    w.Member("days", info.days);
    w.Field("date");
    WriteJson(w, info.date);
    w.Member("admValue", info.admValue);
    w.Member("admIncrementValue", info.admIncrementValue);
    w.Field("overalDecisionEffect");
    WriteJson(w, info.overalDecisionEffect);
    WriteList(w, "decisionStates", info.decisionStates);
    w.EndObject();
}

void WriteJson(JsonWriter& w, const GE_Decision& decision)
{
    w.BeginObject();
    w.MemberStringOrNull("title", decision.title);
    WriteEnum(w, "cost", decision.cost);
    w.Member("costAmount", decision.costAmount);
    WriteEnum(w, "effect", decision.effect);
    w.Member("effectCount", decision.effectCount);
    w.Member("effectPercentage", decision.effectPercentage);
    w.Member("isEffectBuff", decision.isEffectBuff);
    w.Member("buffDayCount", decision.buffDayCount);
    // Derived properties, written for readers of the text and ignored when read back.
    w.Member("EffectAmount", decision.EffectAmount());
    w.Member("IsCostAmountless", decision.IsCostAmountless());
    w.Member("IsEffectNone", decision.IsEffectNone());
    w.Member("IsCostNone", decision.IsCostNone());
    w.Member("IsEffectPercentage", decision.IsEffectPercentage());
    w.EndObject();
}

void WriteJson(JsonWriter& w, const GE_Record& record)
{
    w.BeginObject();
    w.MemberStringOrNull("geId", record.geId);
    w.Field("selectedDecision");
    WriteJson(w, record.selectedDecision);
    w.Field("date");
    WriteJson(w, record.date);
    w.Field("EndDate");
    WriteJson(w, record.EndDate());
    w.Member("IsBuff", record.IsBuff());
    w.EndObject();
}

void WriteJson(JsonWriter& w, const PlayerInfo& info)
{
    w.BeginObject();
    w.MemberStringOrNull("selectedCountryId", info.selectedCountryId);
    WriteEnum(w, "difficulty", info.difficulty);
    w.MemberStringOrNull("version", info.version);
    WriteList(w, "countryHistories", info.countryHistories);
    WriteList(w, "economicalInfoHistory", info.economicalInfoHistory);
    WriteList(w, "admInfoHistory", info.admInfoHistory);
    WriteList(w, "gameEventHistory", info.gameEventHistory);
    w.Field("date");
    WriteJson(w, info.date);
    w.EndObject();
}

// ---- reading ----

void ReadJson(Value& v, std::optional<KDateTime>& date)
{
    if (v.IsNull())
    {
        date.reset();
        return;
    }
    KDateTime value; // an object without dateTime holds the minimum date
    v.ForEachMember(
        [&](std::string_view name, Value& m)
        {
            if (name != "dateTime")
                return m.Skip();
            std::string_view text = m.GetStringView();
            auto parsed = KDateTime::FromIsoString(text);
            if (!parsed)
                throw ReadError(fmt::format("\"{}\" is not a date", text.substr(0, 40)));
            value = *parsed;
        });
    date = value;
}

void ReadJson(Value& v, DecisionEffect& effect)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "pmEffect")
                effect.pmEffect = m.GetFloat();
            else if (name == "economicalEffect")
                effect.economicalEffect = m.GetFloat();
            else if (name == "healthCapacityEffect")
                effect.healthCapacityEffect = m.GetFloat();
            else
                m.Skip();
        });
}

void ReadJson(Value& v, CountryCaseInfo& info)
{
    // The bulk of a save: names are matched against the written order first.
    static constexpr std::array<std::string_view, 14> names = {"_id",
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
                                                               "recoveryIncrement"};
    size_t next = 0;
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            switch (FindMember(names, name, next))
            {
            case 0:
                info._id = m.GetStringOrNull();
                break;
            case 1:
                info.day = m.GetInt32();
                break;
            case 2:
                ReadJson(m, info.date);
                break;
            case 3:
                info.phaseType = ReadEnum<PandemiPhaseType>(m, "PandemiPhaseType");
                break;
            case 4:
                info.increaseRate = m.GetFloat();
                break;
            case 5:
                info.totalCaseCount = m.GetFloat();
                break;
            case 6:
                info.deathCount = m.GetFloat();
                break;
            case 7:
                info.recoveryCount = m.GetFloat();
                break;
            case 8:
                info.activeCaseCount = m.GetFloat();
                break;
            case 9:
                info.criticalCaseCount = m.GetFloat();
                break;
            case 10:
                info.criticalCaseIncrement = m.GetFloat();
                break;
            case 11:
                info.totalCaseIncrement = m.GetFloat();
                break;
            case 12:
                info.deathIncrement = m.GetFloat();
                break;
            case 13:
                info.recoveryIncrement = m.GetFloat();
                break;
            default:
                m.Skip();
            }
        });
}

void ReadJson(Value& v, CountryHistory& history)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "_id")
                history._id = m.GetStringOrNull();
            else if (name == "olderCaseInfos")
            {
                std::vector<CountryCaseInfo> list;
                ReadList(m, list);
                history.olderCaseInfos = CaseHistory(std::move(list));
            }
            else
                m.Skip();
        });
}

void ReadJson(Value& v, EconomicalInfo& info)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "countryId")
                info.countryId = m.GetStringOrNull();
            else if (name == "days")
                info.days = m.GetInt32();
            else if (name == "date")
                ReadJson(m, info.date);
            else if (name == "totalMoney")
                info.totalMoney = m.GetFloat();
            else if (name == "income")
                info.income = m.GetFloat();
            else if (name == "expence")
                info.expence = m.GetFloat();
            else if (name == "vaccineResearch")
                info.vaccineResearch = m.GetFloat();
            else if (name == "totalHealthCareCapacity")
                info.totalHealthCareCapacity = m.GetFloat();
            else if (name == "upgratedRecoveryLevel")
                info.upgratedRecoveryLevel = m.GetFloat();
            else
                m.Skip();
        });
}

void ReadJson(Value& v, DecisionStateInfo& state)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "decisionId")
                state.decisionId = m.GetStringOrNull();
            else if (name == "isOn")
                state.isOn = m.GetBool();
            else if (name == "isOnBefore")
                state.isOnBefore = m.GetBool();
            else
                m.Skip();
        });
}

void ReadJson(Value& v, AdmInfo& info)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "countryId")
                info.countryId = m.GetStringOrNull();
            else if (name == "days")
                info.days = m.GetInt32();
            else if (name == "date")
                ReadJson(m, info.date);
            else if (name == "admValue")
                info.admValue = m.GetFloat();
            else if (name == "admIncrementValue")
                info.admIncrementValue = m.GetFloat();
            else if (name == "overalDecisionEffect")
                ReadJson(m, info.overalDecisionEffect);
            else if (name == "decisionStates")
                ReadList(m, info.decisionStates);
            else
                m.Skip();
        });
}

void ReadJson(Value& v, GE_Decision& decision)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "title")
                decision.title = m.GetStringOrNull();
            else if (name == "cost")
                decision.cost = ReadEnum<GE_DecisionCostType>(m, "GE_DecisionCostType");
            else if (name == "costAmount")
                decision.costAmount = m.GetFloat();
            else if (name == "effect")
                decision.effect = ReadEnum<GE_DecisionEffectType>(m, "GE_DecisionEffectType");
            else if (name == "effectCount")
                decision.effectCount = m.GetFloat();
            else if (name == "effectPercentage")
                decision.effectPercentage = m.GetFloat();
            else if (name == "isEffectBuff")
                decision.isEffectBuff = m.GetBool();
            else if (name == "buffDayCount")
                decision.buffDayCount = m.GetInt32();
            else
                m.Skip(); // EffectAmount, IsCostAmountless, IsEffectNone, IsCostNone, IsEffectPercentage
        });
}

void ReadJson(Value& v, GE_Record& record)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "geId")
                record.geId = m.GetStringOrNull();
            else if (name == "selectedDecision")
                ReadJson(m, record.selectedDecision);
            else if (name == "date")
                ReadJson(m, record.date);
            else
                m.Skip(); // EndDate, IsBuff
        });
}

void ReadJson(Value& v, PlayerInfo& info)
{
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            if (name == "selectedCountryId")
                info.selectedCountryId = m.GetStringOrNull();
            else if (name == "difficulty")
                info.difficulty = ReadEnum<GameDifficulty>(m, "GameDifficulty");
            else if (name == "version")
                info.version = m.GetStringOrNull();
            else if (name == "countryHistories")
                ReadList(m, info.countryHistories);
            else if (name == "economicalInfoHistory")
                ReadList(m, info.economicalInfoHistory);
            else if (name == "admInfoHistory")
                ReadList(m, info.admInfoHistory);
            else if (name == "gameEventHistory")
                ReadList(m, info.gameEventHistory);
            else if (name == "date")
                ReadJson(m, info.date);
            else
                m.Skip();
        });
}

// ---- whole texts ----

std::string ToJson(const PlayerInfo& info)
{
    // A case record takes about 380 bytes, an adm record 80 per decision; reserving them
    // spares the buffer's regrowth.
    size_t bytes = 4096 + info.economicalInfoHistory.size() * 320 + info.gameEventHistory.size() * 600;
    for (const auto& history : info.countryHistories)
        bytes += 64 + history.olderCaseInfos.size() * 400;
    for (const auto& adm : info.admInfoHistory)
        bytes += 320 + adm.decisionStates.size() * 80;
    JsonWriter w(bytes);
    WriteJson(w, info);
    return w.Take();
}

std::string ToJson(const CountryCaseInfo& info)
{
    JsonWriter w(512);
    WriteJson(w, info);
    return w.Take();
}

std::string ToJson(const GE_Record& record)
{
    JsonWriter w(1024);
    WriteJson(w, record);
    return w.Take();
}

ParsedJson<PlayerInfo> ParsePlayerInfo(std::string_view text, platform::json::ReadMode mode)
{
    return ParseWhole<PlayerInfo>(text, mode,
                                  [](Value& root, PlayerInfo& record) { ReadJson(root, record); });
}

ParsedJson<CountryCaseInfo> ParseCountryCaseInfo(std::string_view text, platform::json::ReadMode mode)
{
    return ParseWhole<CountryCaseInfo>(text, mode,
                                       [](Value& root, CountryCaseInfo& record) { ReadJson(root, record); });
}

ParsedJson<GE_Record> ParseGE_Record(std::string_view text, platform::json::ReadMode mode)
{
    return ParseWhole<GE_Record>(text, mode, [](Value& root, GE_Record& record) { ReadJson(root, record); });
}

StoredGame ReadStoredGame(std::string_view text)
{
    StoredGame out;
    if (text.empty())
        return out;
    auto parsed = ParsePlayerInfo(text);
    // A game is loaded once per game scene: the reader's buffers for a large save (several
    // times its size) are not worth keeping until the next load.
    if (text.size() > kKeepReaderBuffersBelow)
        platform::json::ReleaseThreadBuffers();
    if (!parsed.ok())
    {
        out.kind = StoredGame::Kind::Invalid;
        out.error = std::move(parsed.error);
        return out;
    }
    if (parsed.isNull || !parsed.record->HasGame())
        return out;
    out.kind = StoredGame::Kind::Game;
    out.record = std::move(parsed.record);
    return out;
}

std::string StoredGameText(const PlayerInfo* info)
{
    return info ? ToJson(*info) : std::string();
}

} // namespace game
