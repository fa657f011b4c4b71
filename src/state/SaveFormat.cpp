#include "state/SaveFormat.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace game
{
using platform::json::JsonWriter;
using platform::json::Name;
using platform::json::ReadError;
using platform::json::Value;

namespace
{
constexpr size_t kKeepReaderBuffersBelow = size_t{4} << 20;
// From this size on, a saved game's country histories are read on several threads.
constexpr size_t kSplitHistoriesFrom = size_t{256} << 10;

// Writes exactly two digits and no terminator: 7 gives "07". Anything above 99 loses its upper
// digits, 123 giving "23", so callers must pass 0 to 99.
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
    // Example with the case record's names: after "_id", next is 1. If the text leaves out "day"
    // and goes on with "date", this test fails, the loop below finds index 2 and sets next to 3,
    // and "phaseType" then matches here at once.
    if (next < N && names[next] == name)
        return static_cast<int>(next++);
    for (size_t i = 0; i < N; ++i)
        if (names[i] == name)
        {
            next = i + 1;
            return static_cast<int>(i);
        }
    // An unknown name leaves next where it was, so one extra member in the text doesn't spoil the
    // quick match for the member after it.
    return -1;
}

// ---- the descriptor tables ----

// A saved member of a record: its name in the file and the member it is written from and read into.
// The kind of value follows from the member's type: text (null when empty), int32, float, bool,
// enumeration (its integer), date, a nested record, or a list of records.
template <typename R, typename M> struct Field
{
    Name name;
    M R::*member;
};
// A read-only property of a record: written after the members for readers of the text, passed
// over when the text is read back.
template <typename R, typename V> struct Derived
{
    Name name;
    V (R::*get)() const;
};

template <typename R, typename M> constexpr Field<R, M> Member(Name name, M R::*member)
{
    return {name, member};
}
template <typename R, typename V> constexpr Derived<R, V> Property(Name name, V (R::*get)() const)
{
    return {name, get};
}

// One table per saved record; the members are written in table order, and read in any order.
template <typename R> struct SaveTable;

template <> struct SaveTable<DecisionEffect>
{
    static constexpr std::tuple fields{
        Member("pmEffect", &DecisionEffect::pmEffect),
        Member("economicalEffect", &DecisionEffect::economicalEffect),
        Member("healthCapacityEffect", &DecisionEffect::healthCapacityEffect),
    };
};

template <> struct SaveTable<CountryCaseInfo>
{
    static constexpr std::tuple fields{
        Member("_id", &CountryCaseInfo::_id),
        Member("day", &CountryCaseInfo::day),
        Member("date", &CountryCaseInfo::date),
        Member("phaseType", &CountryCaseInfo::phaseType),
        Member("increaseRate", &CountryCaseInfo::increaseRate),
        Member("totalCaseCount", &CountryCaseInfo::totalCaseCount),
        Member("deathCount", &CountryCaseInfo::deathCount),
        Member("recoveryCount", &CountryCaseInfo::recoveryCount),
        Member("activeCaseCount", &CountryCaseInfo::activeCaseCount),
        Member("criticalCaseCount", &CountryCaseInfo::criticalCaseCount),
        Member("criticalCaseIncrement", &CountryCaseInfo::criticalCaseIncrement),
        Member("totalCaseIncrement", &CountryCaseInfo::totalCaseIncrement),
        Member("deathIncrement", &CountryCaseInfo::deathIncrement),
        Member("recoveryIncrement", &CountryCaseInfo::recoveryIncrement),
    };
};

template <> struct SaveTable<CountryHistory>
{
    static constexpr std::tuple fields{
        Member("_id", &CountryHistory::_id),
        Member("olderCaseInfos", &CountryHistory::olderCaseInfos),
    };
};

template <> struct SaveTable<EconomicalInfo>
{
    static constexpr std::tuple fields{
        Member("countryId", &EconomicalInfo::countryId),
        Member("days", &EconomicalInfo::days),
        Member("date", &EconomicalInfo::date),
        Member("totalMoney", &EconomicalInfo::totalMoney),
        Member("income", &EconomicalInfo::income),
        Member("expence", &EconomicalInfo::expence),
        Member("vaccineResearch", &EconomicalInfo::vaccineResearch),
        Member("totalHealthCareCapacity", &EconomicalInfo::totalHealthCareCapacity),
        Member("upgratedRecoveryLevel", &EconomicalInfo::upgratedRecoveryLevel),
    };
};

template <> struct SaveTable<DecisionStateInfo>
{
    static constexpr std::tuple fields{
        Member("decisionId", &DecisionStateInfo::decisionId),
        Member("isOn", &DecisionStateInfo::isOn),
        Member("isOnBefore", &DecisionStateInfo::isOnBefore),
    };
};

template <> struct SaveTable<AdmInfo>
{
    static constexpr std::tuple fields{
        Member("countryId", &AdmInfo::countryId),
        Member("days", &AdmInfo::days),
        Member("date", &AdmInfo::date),
        Member("admValue", &AdmInfo::admValue),
        Member("admIncrementValue", &AdmInfo::admIncrementValue),
        Member("overalDecisionEffect", &AdmInfo::overalDecisionEffect),
        Member("decisionStates", &AdmInfo::decisionStates),
    };
};

template <> struct SaveTable<GE_Decision>
{
    static constexpr std::tuple fields{
        Member("title", &GE_Decision::title),
        Member("cost", &GE_Decision::cost),
        Member("costAmount", &GE_Decision::costAmount),
        Member("effect", &GE_Decision::effect),
        Member("effectCount", &GE_Decision::effectCount),
        Member("effectPercentage", &GE_Decision::effectPercentage),
        Member("isEffectBuff", &GE_Decision::isEffectBuff),
        Member("buffDayCount", &GE_Decision::buffDayCount),
        Property("EffectAmount", &GE_Decision::EffectAmount),
        Property("IsCostAmountless", &GE_Decision::IsCostAmountless),
        Property("IsEffectNone", &GE_Decision::IsEffectNone),
        Property("IsCostNone", &GE_Decision::IsCostNone),
        Property("IsEffectPercentage", &GE_Decision::IsEffectPercentage),
    };
};

template <> struct SaveTable<GE_Record>
{
    static constexpr std::tuple fields{
        Member("geId", &GE_Record::geId),       Member("selectedDecision", &GE_Record::selectedDecision),
        Member("date", &GE_Record::date),       Property("EndDate", &GE_Record::EndDate),
        Property("IsBuff", &GE_Record::IsBuff),
    };
};

template <> struct SaveTable<PlayerInfo>
{
    static constexpr std::tuple fields{
        Member("selectedCountryId", &PlayerInfo::selectedCountryId),
        Member("difficulty", &PlayerInfo::difficulty),
        Member("version", &PlayerInfo::version),
        Member("countryHistories", &PlayerInfo::countryHistories),
        Member("economicalInfoHistory", &PlayerInfo::economicalInfoHistory),
        Member("admInfoHistory", &PlayerInfo::admInfoHistory),
        Member("gameEventHistory", &PlayerInfo::gameEventHistory),
        Member("date", &PlayerInfo::date),
    };
};

template <typename R> constexpr const auto& Table()
{
    return SaveTable<R>::fields;
}

// The member names of a table, in table order, for the reader's look-up.
template <typename Tuple> constexpr auto NamesOf(const Tuple& table)
{
    return std::apply(
        [](const auto&... field)
        {
            return std::array<std::string_view, sizeof...(field)>{
                std::string_view(field.name.text, field.name.size)...};
        },
        table);
}

// The name of an enumeration in the reader's messages.
constexpr const char* EnumName(PandemiPhaseType)
{
    return "PandemiPhaseType";
}
constexpr const char* EnumName(GameDifficulty)
{
    return "GameDifficulty";
}
constexpr const char* EnumName(GE_DecisionCostType)
{
    return "GE_DecisionCostType";
}
constexpr const char* EnumName(GE_DecisionEffectType)
{
    return "GE_DecisionEffectType";
}

// Writing one value by its kind.
void WriteValue(JsonWriter& w, const std::string& text)
{
    w.StringOrNull(text);
}
void WriteValue(JsonWriter& w, int32_t value)
{
    w.Int(value);
}
void WriteValue(JsonWriter& w, float value)
{
    w.Float(value);
}
void WriteValue(JsonWriter& w, bool value)
{
    w.Bool(value);
}
template <typename E>
requires std::is_enum_v<E>
void WriteValue(JsonWriter& w, E value)
{
    w.Int(ToInt(value));
}
void WriteValue(JsonWriter& w, const std::optional<KDateTime>& date)
{
    WriteJson(w, date);
}
template <typename R>
requires requires(const R& r)
{
    WriteJson(std::declval<JsonWriter&>(), r);
}
void WriteValue(JsonWriter& w, const R& record)
{
    WriteJson(w, record);
}
template <typename T> void WriteValue(JsonWriter& w, const std::vector<T>& list)
{
    w.BeginArray();
    for (const auto& item : list)
        WriteValue(w, item);
    w.EndArray();
}
// A country's case history is a list of case records in the file.
void WriteValue(JsonWriter& w, const CaseHistory& history)
{
    WriteValue(w, history.Records());
}

// A large game's country histories (nearly all of its text) are written on several threads, each into
// a text of its own, and joined in order: the same bytes as one writer writes.
constexpr size_t kWriteHistoriesApartFrom = 20000; // case records in all the histories
void WriteValue(JsonWriter& w, const std::vector<CountryHistory>& list)
{
    size_t records = 0;
    for (const auto& history : list)
        records += history.olderCaseInfos.size();
    unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    if (records < kWriteHistoriesApartFrom || helpers < 2 || list.size() < 2)
    {
        w.BeginArray();
        for (const auto& history : list)
            WriteJson(w, history);
        w.EndArray();
        return;
    }
    struct Piece
    {
        std::string text;
        size_t nonFinite = 0;
    };
    std::vector<Piece> pieces(list.size());
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto work = [&]
    {
        try
        {
            for (size_t i; (i = next.fetch_add(1)) < list.size();)
            {
                JsonWriter piece(64 + list[i].olderCaseInfos.size() * 400);
                WriteJson(piece, list[i]);
                pieces[i].nonFinite = piece.NonFiniteCount();
                pieces[i].text = piece.Take();
            }
        }
        catch (...)
        {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = list.size();
        }
    };
    std::vector<std::thread> threads;
    try
    {
        for (unsigned t = 1; t < helpers; ++t)
            threads.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // Fewer threads: this one writes what the others do not.
    }
    work();
    for (auto& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
    w.BeginArray();
    for (const Piece& piece : pieces)
        w.Raw(piece.text, piece.nonFinite);
    w.EndArray();
}

template <typename R, typename M> void WriteField(JsonWriter& w, const R& record, const Field<R, M>& field)
{
    w.Field(field.name);
    WriteValue(w, record.*field.member);
}
template <typename R, typename V> void WriteField(JsonWriter& w, const R& record, const Derived<R, V>& field)
{
    w.Field(field.name);
    WriteValue(w, (record.*field.get)());
}

// Writes the record as one object: its table's members and properties in table order.
template <typename R> void WriteRecord(JsonWriter& w, const R& record)
{
    w.BeginObject();
    std::apply([&](const auto&... field) { (WriteField(w, record, field), ...); }, Table<R>());
    w.EndObject();
}

// Every number of a saved game is read here.
void ReadNumber(Value& v, float& out)
{
    out = v.GetFloat();
}
void ReadNumber(Value& v, int32_t& out)
{
    out = v.GetInt32();
}

// Reading one value by its kind.
void ReadValue(Value& v, std::string& text)
{
    text = v.GetStringOrNull();
}
void ReadValue(Value& v, int32_t& value)
{
    ReadNumber(v, value);
}
void ReadValue(Value& v, float& value)
{
    ReadNumber(v, value);
}
void ReadValue(Value& v, bool& value)
{
    value = v.GetBool();
}
template <typename E>
requires std::is_enum_v<E>
void ReadValue(Value& v, E& value)
{
    int64_t raw = v.GetInt64();
    auto read = EnumFromInt<E>(raw);
    if (!read)
        throw ReadError(fmt::format("{} is not a value of {}", raw, EnumName(E{})));
    value = *read;
}
void ReadValue(Value& v, std::optional<KDateTime>& date)
{
    ReadJson(v, date);
}
template <typename R>
requires requires(R& r)
{
    ReadJson(std::declval<Value&>(), r);
}
void ReadValue(Value& v, R& record)
{
    ReadJson(v, record);
}
// A list: null or a missing member gives an empty list.
template <typename T> void ReadValue(Value& v, std::vector<T>& list)
{
    list.clear();
    list.reserve(v.ElementCountHint());
    v.ForEachElementOrNull([&](Value& element) { ReadValue(element, list.emplace_back()); });
}
void ReadValue(Value& v, CaseHistory& history)
{
    std::vector<CountryCaseInfo> list;
    ReadValue(v, list);
    history = CaseHistory(std::move(list));
}

// A large saved game's country histories (nearly all of its text) are read on several threads,
// each history from its own text, when the reading of the whole text allows it (splitHistories).
// Any fault there makes the whole text be read again in order, which names the fault as always.
thread_local bool splitHistories = false;
// A history lies in the root's list of histories.
constexpr int kHistoryDepth = 2;

// The histories' texts, handed to the reading threads as the list is gone through, and the
// histories read from them (a deque: a history's place stays put while more are added).
struct HistoriesApart
{
    std::mutex mutex;
    std::condition_variable more;
    std::vector<std::string_view> texts;
    std::deque<CountryHistory> read;
    size_t next = 0;
    bool listed = false; // every text is in
    bool failed = false;
};

void ReadHistoriesOnThisThread(HistoriesApart& apart) noexcept
{
    try
    {
        for (;;)
        {
            std::string_view text;
            CountryHistory* history = nullptr;
            {
                std::unique_lock lock(apart.mutex);
                apart.more.wait(lock, [&]
                                { return apart.failed || apart.next < apart.texts.size() || apart.listed; });
                if (apart.failed || apart.next == apart.texts.size())
                    return;
                text = apart.texts[apart.next];
                history = &apart.read[apart.next];
                ++apart.next;
            }
            auto result = platform::json::ReadDocumentPart(
                text,
                [&](Value& root)
                {
                    *history = CountryHistory{};
                    ReadJson(root, *history);
                },
                kHistoryDepth);
            if (!result)
            {
                std::lock_guard lock(apart.mutex);
                apart.failed = true;
                apart.more.notify_all();
                return;
            }
        }
    }
    catch (...)
    {
        std::lock_guard lock(apart.mutex);
        apart.failed = true;
        apart.more.notify_all();
    }
}

void ReadValue(Value& v, std::vector<CountryHistory>& list)
{
    list.clear();
    if (splitHistories)
    {
        if (v.IsNull())
            return;
        // The reading thread's own buffers hold the whole text: the histories go to other
        // threads, which start on the first while the rest are found.
        HistoriesApart apart;
        std::vector<std::thread> threads;
        unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
        try
        {
            for (unsigned i = 0; i < helpers; ++i)
                threads.emplace_back([&apart] { ReadHistoriesOnThisThread(apart); });
        }
        catch (const std::system_error&)
        {
            apart.failed = true;
        }
        bool listed = false;
        try
        {
            listed = v.ForEachElementText(
                [&](std::string_view text)
                {
                    std::lock_guard lock(apart.mutex);
                    apart.texts.push_back(text);
                    apart.read.emplace_back();
                    apart.more.notify_one();
                });
        }
        catch (...)
        {
            std::lock_guard lock(apart.mutex);
            apart.failed = true;
        }
        {
            std::lock_guard lock(apart.mutex);
            apart.listed = true;
            if (!listed)
                apart.failed = true;
            apart.more.notify_all();
        }
        for (auto& thread : threads)
            thread.join();
        if (apart.failed)
            throw ReadError("a country's history does not read on its own");
        list.assign(std::make_move_iterator(apart.read.begin()), std::make_move_iterator(apart.read.end()));
        return;
    }
    list.reserve(v.ElementCountHint());
    v.ForEachElementOrNull([&](Value& element) { ReadValue(element, list.emplace_back()); });
}

template <typename R, typename M> bool ReadField(Value& v, R& record, const Field<R, M>& field)
{
    ReadValue(v, record.*field.member);
    return true;
}
template <typename R, typename V> bool ReadField(Value&, R&, const Derived<R, V>&)
{
    return false; // a derived property is passed over
}

// Reads the record from one object (null leaves it as it is): each member of the table is read,
// every other member (unknown ones, derived properties) passed over. Names are matched against
// the table order first, so a text in written order costs one comparison per member.
template <typename R> void ReadRecord(Value& v, R& record)
{
    static constexpr auto names = NamesOf(Table<R>());
    size_t next = 0;
    v.ForEachMemberOrNull(
        [&](std::string_view name, Value& m)
        {
            const int index = FindMember(names, name, next);
            bool read = false;
            std::apply(
                [&](const auto&... field)
                {
                    int i = 0;
                    ((i++ == index ? (read = ReadField(m, record, field), true) : false) || ...);
                },
                Table<R>());
            if (!read)
                m.Skip();
        });
}

// Shared by the three Parse functions. The outcome has three forms: an error, a null document, or
// a record. Read is the callback that fills the record from the root value.
template <typename T, typename Read>
ParsedJson<T> ParseWhole(std::string_view text, platform::json::ReadMode mode, Read read)
{
    ParsedJson<T> out;
    // Filled apart from the result and moved there only after the whole document has been read, so
    // a record left half filled by an error never reaches the caller.
    T record{};
    auto result = platform::json::ReadDocument(
        text,
        [&](Value& root)
        {
            record = T{}; // a second reading starts afresh
            read(root, record);
        },
        mode);
    // The error is tested first; only a document that was read without one can count as null or
    // give a record.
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
    // The calendar date is taken from a count of whole days, which is why the template below can
    // keep its time of day fixed at zero.
    std::chrono::year_month_day ymd{date.dateTime};
    int year = static_cast<int>(ymd.year());
    // The template has room for four year digits. Year 10000 would be split into 100 and 0, and
    // Put2 would turn both into "00", storing year 0000; such years take the general formatter
    // instead.
    if (year < 0 || year > 9999)
    {
        w.BeginObject();
        w.MemberString("dateTime", date.ToIsoString());
        w.EndObject();
        return;
    }
    // The opening {"dateTime":" is 13 characters long, so the year starts at 13, the month at 18
    // and the day at 21. Changing the member name or the layout shifts these offsets. For 9 March
    // 2020 the four calls write 20, 20, 03 and 09.
    char text[] = R"({"dateTime":"0000-00-00T00:00:00"})";
    Put2(text + 13, static_cast<unsigned>(year / 100));
    Put2(text + 15, static_cast<unsigned>(year % 100));
    Put2(text + 18, static_cast<unsigned>(ymd.month()));
    Put2(text + 21, static_cast<unsigned>(ymd.day()));
    // Raw gets a complete JSON object, braces and quotes included, so the template itself must
    // stay valid JSON. The minus 1 leaves out the terminating zero of the array.
    w.Raw(std::string_view(text, sizeof text - 1));
}

// An absent date is written as null rather than as some special date, and the reader turns null
// back into an absent one.
void WriteJson(JsonWriter& w, const std::optional<KDateTime>& date)
{
    if (date)
        WriteJson(w, *date);
    else
        w.Null();
}

void WriteJson(JsonWriter& w, const DecisionEffect& effect)
{
    WriteRecord(w, effect);
}

void WriteJson(JsonWriter& w, const CountryCaseInfo& info)
{
    WriteRecord(w, info);
}

void WriteJson(JsonWriter& w, const CountryHistory& history)
{
    WriteRecord(w, history);
}

void WriteJson(JsonWriter& w, const EconomicalInfo& info)
{
    WriteRecord(w, info);
}

void WriteJson(JsonWriter& w, const DecisionStateInfo& state)
{
    WriteRecord(w, state);
}

void WriteJson(JsonWriter& w, const AdmInfo& info)
{
    WriteRecord(w, info);
}

void WriteJson(JsonWriter& w, const GE_Decision& decision)
{
    WriteRecord(w, decision);
}

void WriteJson(JsonWriter& w, const GE_Record& record)
{
    WriteRecord(w, record);
}

void WriteJson(JsonWriter& w, const PlayerInfo& info)
{
    WriteRecord(w, info);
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
    // The result goes to the caller's date only after the whole object has been read, so a bad
    // text leaves that date unchanged. If dateTime occurs twice, the last one counts.
    v.ForEachMember(
        [&](std::string_view name, Value& m)
        {
            if (name != "dateTime")
                return m.Skip();
            std::string_view text = m.GetStringView();
            auto parsed = KDateTime::FromIsoString(text);
            if (!parsed)
                throw ReadError(fmt::format("\"{}\" is not a date", text.substr(0, 40)));
            // Reached only with a date that parsed. The error above quotes at most 40 characters
            // of the text, which keeps the message short when the value is a long string.
            value = *parsed;
        });
    date = value;
}

void ReadJson(Value& v, DecisionEffect& effect)
{
    ReadRecord(v, effect);
}

void ReadJson(Value& v, CountryCaseInfo& info)
{
    ReadRecord(v, info);
}

void ReadJson(Value& v, CountryHistory& history)
{
    ReadRecord(v, history);
}

void ReadJson(Value& v, EconomicalInfo& info)
{
    ReadRecord(v, info);
}

void ReadJson(Value& v, DecisionStateInfo& state)
{
    ReadRecord(v, state);
}

void ReadJson(Value& v, AdmInfo& info)
{
    ReadRecord(v, info);
}

void ReadJson(Value& v, GE_Decision& decision)
{
    ReadRecord(v, decision);
}

void ReadJson(Value& v, GE_Record& record)
{
    ReadRecord(v, record);
}

void ReadJson(Value& v, PlayerInfo& info)
{
    ReadRecord(v, info);
}

// ---- whole texts ----

namespace
{
// The whole text of a record, and how many numbers in it are not finite.
std::string WholeText(const PlayerInfo& info, size_t& nonFinite)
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
    nonFinite = w.NonFiniteCount();
    return w.Take();
}
} // namespace

std::string ToJson(const PlayerInfo& info)
{
    size_t nonFinite = 0;
    return WholeText(info, nonFinite);
}

std::string ToJson(const CountryCaseInfo& info)
{
    // One case record takes about 380 bytes, so it normally fits without regrowth.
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

ParsedJson<PlayerInfo> ParsePlayerInfo(std::string_view text, platform::json::ReadMode mode, bool apart)
{
    // A large text is read on demand with its country histories on other threads (where the
    // machine has more than one): its tree would take longer to build than the histories to
    // read. A text that does not read so is read again in order, in the mode asked for, which
    // names the first fault as always.
    if (apart && text.size() >= kSplitHistoriesFrom && std::thread::hardware_concurrency() > 1)
    {
        auto out = ParseWhole<PlayerInfo>(text, platform::json::ReadMode::Exact,
                                          [](Value& root, PlayerInfo& record)
                                          {
                                              splitHistories = true;
                                              try
                                              {
                                                  ReadJson(root, record);
                                              }
                                              catch (...)
                                              {
                                                  splitHistories = false;
                                                  throw;
                                              }
                                              splitHistories = false;
                                          });
        if (out.ok())
            return out;
    }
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

// Sorts a stored text into three outcomes. Empty text, a JSON null and a record without a game all
// return the result as constructed; unreadable text gives Invalid with the error; the rest gives
// Game with the record. PreferenceSaveLoadUtils::Save relies on Invalid to keep a text from being
// overwritten by an empty one.
StoredGame ReadStoredGame(std::string_view text)
{
    StoredGame out;
    if (text.empty())
        return out;
    // The size check that follows comes before the test for success, so a large text that fails to
    // read gives its buffers back too.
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
    // The null test has to come first: for a null document ParseWhole sets no record, so there
    // would be nothing to call HasGame on.
    if (parsed.isNull || !parsed.record->HasGame())
        return out;
    out.kind = StoredGame::Kind::Game;
    out.record = std::move(parsed.record);
    return out;
}

// No record gives the empty text, which ReadStoredGame reads back as no game.
// PreferenceSaveLoadUtils::Save treats that empty text specially, so it must not be replaced by
// the text null.
std::string StoredGameText(const PlayerInfo* info)
{
    return info ? ToJson(*info) : std::string();
}

std::optional<std::string> StorableGameText(const PlayerInfo* info, std::string& problem)
{
    if (!info)
        return std::string();
    size_t nonFinite = 0;
    std::string text = WholeText(*info, nonFinite);
    if (nonFinite == 0)
        return text;
    problem = fmt::format("the record holds {} number(s) that are not finite (NaN or infinite)", nonFinite);
    return std::nullopt;
}

} // namespace game
