// Save goals on the one-year game of the autoplay tool (the full roster, 365 days, about 23 MB): our
// writer and our cold reader against nlohmann/json doing the same work, a save at pause (text + store
// commit, the record changed before each) against a plain write + fsync of the same bytes, and the
// store's size on disk against the save's. The two sides of each ratio run interleaved in one run.
#include "platform/PreferenceStore.h"
#include "state/SaveFormat.h"

#include "goal/GoalSupport.h"
#include "platform/json/JsonReader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <unistd.h>

// The same record layout written and read with nlohmann/json, as a game would with it.
namespace game
{
// Converts the game's record types to and from nlohmann::json and runs four benchmarks on one
// shared year-long game. nlohmann finds the conversions by argument-dependent lookup, so they must
// stand in the namespace of the record types. Year loads the game once, and the benchmarks take
// its text or its record from there. The write and cold-read benchmarks time both libraries in
// each iteration. The pause and size benchmarks run the same SaveAtPause session on a changing
// copy of the record and report different results of it.
void to_json(nlohmann::json& j, const KDateTime& d)
{
    j = nlohmann::json{{"dateTime", d.ToIsoString()}};
}
// An empty date is written as null, which the matching from_json turns back into an empty
// optional. Lookup reaches this overload although std::optional is not a game type, because the
// namespaces of template arguments are searched too.
void to_json(nlohmann::json& j, const std::optional<KDateTime>& d)
{
    // Both branches of the conditional must have the same type. to_json returns void, so the
    // assignment is cast to void as well.
    d ? to_json(j, *d) : void(j = nullptr);
}
// The null case resets d explicitly, since d may already hold a date when get_to fills an existing
// record. Otherwise the value must be an object with a dateTime string, and get_ref reads that
// string without copying it.
void from_json(const nlohmann::json& j, std::optional<KDateTime>& d)
{
    if (j.is_null())
        d.reset();
    else
        d = KDateTime::FromIsoString(j.at("dateTime").get_ref<const std::string&>());
}
// Reads a string field that may be null: null gives an empty string, where get<std::string> alone
// would throw a type_error. Any other type that is not a string still throws.
std::string Text(const nlohmann::json& j)
{
    return j.is_null() ? std::string() : j.get<std::string>();
}

void to_json(nlohmann::json& j, const CountryCaseInfo& c)
{
    // nlohmann makes an object of this list because each element is a pair that starts with a
    // string; one element of another shape would turn the whole into an array. The default json
    // type keeps its keys sorted, so the order written here does not show in the dumped text.
    j = nlohmann::json{{"_id", c._id},
                       {"day", c.day},
                       {"date", c.date},
                       {"phaseType", ToInt(c.phaseType)},
                       {"increaseRate", c.increaseRate},
                       {"totalCaseCount", c.totalCaseCount},
                       {"deathCount", c.deathCount},
                       {"recoveryCount", c.recoveryCount},
                       {"activeCaseCount", c.activeCaseCount},
                       {"criticalCaseCount", c.criticalCaseCount},
                       {"criticalCaseIncrement", c.criticalCaseIncrement},
                       {"totalCaseIncrement", c.totalCaseIncrement},
                       {"deathIncrement", c.deathIncrement},
                       {"recoveryIncrement", c.recoveryIncrement}};
}
// Every field is required: at throws out_of_range for a missing key instead of leaving a default.
// A field added to one of the two conversions therefore has to be added to the other, under the
// same key.
void from_json(const nlohmann::json& j, CountryCaseInfo& c)
{
    c._id = Text(j.at("_id"));
    c.day = j.at("day").get<int32_t>();
    j.at("date").get_to(c.date);
    // The phase is stored as the integer ToInt gave, so it is read as an integer and cast back to
    // the enum.
    c.phaseType = static_cast<PandemiPhaseType>(j.at("phaseType").get<int32_t>());
    c.increaseRate = j.at("increaseRate").get<float>();
    c.totalCaseCount = j.at("totalCaseCount").get<float>();
    c.deathCount = j.at("deathCount").get<float>();
    c.recoveryCount = j.at("recoveryCount").get<float>();
    c.activeCaseCount = j.at("activeCaseCount").get<float>();
    c.criticalCaseCount = j.at("criticalCaseCount").get<float>();
    c.criticalCaseIncrement = j.at("criticalCaseIncrement").get<float>();
    c.totalCaseIncrement = j.at("totalCaseIncrement").get<float>();
    c.deathIncrement = j.at("deathIncrement").get<float>();
    c.recoveryIncrement = j.at("recoveryIncrement").get<float>();
}
void to_json(nlohmann::json& j, const CountryHistory& h)
{
    j = nlohmann::json{{"_id", h._id}, {"olderCaseInfos", h.olderCaseInfos.Records()}};
}
void from_json(const nlohmann::json& j, CountryHistory& h)
{
    h._id = Text(j.at("_id"));
    // CaseHistory has no conversion of its own here, so the records pass through a plain vector in
    // both directions. Building the CaseHistory falls within nlohmann's timed part, which thus
    // ends with the same record type as the game's reader.
    h.olderCaseInfos = game::CaseHistory(j.at("olderCaseInfos").get<std::vector<game::CountryCaseInfo>>());
}
void to_json(nlohmann::json& j, const EconomicalInfo& e)
{
    j = nlohmann::json{{"countryId", e.countryId},
                       {"days", e.days},
                       {"date", e.date},
                       {"totalMoney", e.totalMoney},
                       {"income", e.income},
                       {"expence", e.expence},
                       {"vaccineResearch", e.vaccineResearch},
                       {"totalHealthCareCapacity", e.totalHealthCareCapacity},
                       {"upgratedRecoveryLevel", e.upgratedRecoveryLevel}};
}
void from_json(const nlohmann::json& j, EconomicalInfo& e)
{
    e.countryId = Text(j.at("countryId"));
    e.days = j.at("days").get<int32_t>();
    j.at("date").get_to(e.date);
    e.totalMoney = j.at("totalMoney").get<float>();
    e.income = j.at("income").get<float>();
    e.expence = j.at("expence").get<float>();
    e.vaccineResearch = j.at("vaccineResearch").get<float>();
    e.totalHealthCareCapacity = j.at("totalHealthCareCapacity").get<float>();
    e.upgratedRecoveryLevel = j.at("upgratedRecoveryLevel").get<float>();
}
void to_json(nlohmann::json& j, const DecisionStateInfo& s)
{
    j = nlohmann::json{{"decisionId", s.decisionId}, {"isOn", s.isOn}, {"isOnBefore", s.isOnBefore}};
}
void from_json(const nlohmann::json& j, DecisionStateInfo& s)
{
    s.decisionId = Text(j.at("decisionId"));
    s.isOn = j.at("isOn").get<bool>();
    s.isOnBefore = j.at("isOnBefore").get<bool>();
}
void to_json(nlohmann::json& j, const DecisionEffect& e)
{
    j = nlohmann::json{{"pmEffect", e.pmEffect},
                       {"economicalEffect", e.economicalEffect},
                       {"healthCapacityEffect", e.healthCapacityEffect}};
}
void from_json(const nlohmann::json& j, DecisionEffect& e)
{
    e.pmEffect = j.at("pmEffect").get<float>();
    e.economicalEffect = j.at("economicalEffect").get<float>();
    e.healthCapacityEffect = j.at("healthCapacityEffect").get<float>();
}
// The nested effect and the list of decision states go through the DecisionEffect and
// DecisionStateInfo overloads above; nlohmann handles the list itself and calls the overload for
// each element.
void to_json(nlohmann::json& j, const AdmInfo& a)
{
    j = nlohmann::json{{"countryId", a.countryId},
                       {"days", a.days},
                       {"date", a.date},
                       {"admValue", a.admValue},
                       {"admIncrementValue", a.admIncrementValue},
                       {"overalDecisionEffect", a.overalDecisionEffect},
                       {"decisionStates", a.decisionStates}};
}
void from_json(const nlohmann::json& j, AdmInfo& a)
{
    a.countryId = Text(j.at("countryId"));
    a.days = j.at("days").get<int32_t>();
    j.at("date").get_to(a.date);
    a.admValue = j.at("admValue").get<float>();
    a.admIncrementValue = j.at("admIncrementValue").get<float>();
    j.at("overalDecisionEffect").get_to(a.overalDecisionEffect);
    j.at("decisionStates").get_to(a.decisionStates);
}
void to_json(nlohmann::json& j, const GE_Decision& d)
{
    // The last five entries are results of methods, not stored fields. They are written so that
    // the text carries them, and from_json passes over them because the methods give them again
    // from the fields it does read.
    j = nlohmann::json{{"title", d.title},
                       {"cost", ToInt(d.cost)},
                       {"costAmount", d.costAmount},
                       {"effect", ToInt(d.effect)},
                       {"effectCount", d.effectCount},
                       {"effectPercentage", d.effectPercentage},
                       {"isEffectBuff", d.isEffectBuff},
                       {"buffDayCount", d.buffDayCount},
                       {"EffectAmount", d.EffectAmount()},
                       {"IsCostAmountless", d.IsCostAmountless()},
                       {"IsEffectNone", d.IsEffectNone()},
                       {"IsCostNone", d.IsCostNone()},
                       {"IsEffectPercentage", d.IsEffectPercentage()}};
}
void from_json(const nlohmann::json& j, GE_Decision& d)
{
    d.title = Text(j.at("title"));
    d.cost = static_cast<GE_DecisionCostType>(j.at("cost").get<int32_t>());
    d.costAmount = j.at("costAmount").get<float>();
    d.effect = static_cast<GE_DecisionEffectType>(j.at("effect").get<int32_t>());
    d.effectCount = j.at("effectCount").get<float>();
    d.effectPercentage = j.at("effectPercentage").get<float>();
    d.isEffectBuff = j.at("isEffectBuff").get<bool>();
    d.buffDayCount = j.at("buffDayCount").get<int32_t>();
}
void to_json(nlohmann::json& j, const GE_Record& r)
{
    j = nlohmann::json{{"geId", r.geId},
                       {"selectedDecision", r.selectedDecision},
                       {"date", r.date},
                       {"EndDate", r.EndDate()},
                       {"IsBuff", r.IsBuff()}};
}
// EndDate and IsBuff are written but not read back, since GE_Record answers both through methods.
// Just the id, the chosen decision and the date are restored.
void from_json(const nlohmann::json& j, GE_Record& r)
{
    r.geId = Text(j.at("geId"));
    j.at("selectedDecision").get_to(r.selectedDecision);
    j.at("date").get_to(r.date);
}
void to_json(nlohmann::json& j, const PlayerInfo& p)
{
    j = nlohmann::json{{"selectedCountryId", p.selectedCountryId},
                       {"difficulty", ToInt(p.difficulty)},
                       {"version", p.version},
                       {"countryHistories", p.countryHistories},
                       {"economicalInfoHistory", p.economicalInfoHistory},
                       {"admInfoHistory", p.admInfoHistory},
                       {"gameEventHistory", p.gameEventHistory},
                       {"date", p.date}};
}
// The top of the record: each get_to below fills a whole branch through the overloads above. An
// exception from any nested field leaves p partly filled, so the record is usable only when this
// returns normally.
void from_json(const nlohmann::json& j, PlayerInfo& p)
{
    p.selectedCountryId = Text(j.at("selectedCountryId"));
    p.difficulty = static_cast<GameDifficulty>(j.at("difficulty").get<int32_t>());
    p.version = Text(j.at("version"));
    j.at("countryHistories").get_to(p.countryHistories);
    j.at("economicalInfoHistory").get_to(p.economicalInfoHistory);
    j.at("admInfoHistory").get_to(p.admInfoHistory);
    j.at("gameEventHistory").get_to(p.gameEventHistory);
    j.at("date").get_to(p.date);
}
} // namespace game

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Wall time of one call, in seconds. Time that f spends waiting for another thread counts, which
// the store commits rely on. Locals of f are destroyed before the second clock reading, so freeing
// them counts as well.
template <typename F> double Seconds(F&& f)
{
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The one-year game of the autoplay tool (the full roster, 365 days), as the game stores it.
struct YearSave
{
    // The text and the record are the same game: the readers are fed the text, the writers the
    // record parsed from it.
    std::string text;
    game::PlayerInfo record;
};
// Loads the game on the first call and keeps it for the rest of the process, so its preparation
// falls outside every timed loop. On failure it returns null with the error already set on state,
// and the caller just returns. The cache then stays empty and the next benchmark tries again.
const YearSave* Year(benchmark::State& state)
{
    static std::optional<YearSave> year;
    if (!year)
    {
        std::string error;
        auto store = goal::SaveStore(365, error);
        if (!store)
        {
            state.SkipWithError(error.c_str());
            return nullptr;
        }
        platform::SqlitePreferenceStore prefs(*store);
        YearSave y;
        y.text = prefs.GetString("USERDATA");
        auto stored = game::ReadStoredGame(y.text);
        if (stored.kind != game::StoredGame::Kind::Game)
        {
            state.SkipWithError("the one-year save does not read");
            return nullptr;
        }
        y.record = std::move(*stored.record);
        // Set last, after the text has been read and judged a game, so a save that failed on the
        // way is never kept.
        year = std::move(y);
    }
    return &*year;
}

// A change of the record as a day of play makes it: today's figures differ each time.
void Touch(game::PlayerInfo& info, int round)
{
    // back needs at least one entry, here and in each country's history below.
    auto& eco = info.economicalInfoHistory.back();
    eco.totalMoney = eco.totalMoney + 1.0f;
    for (auto& h : info.countryHistories)
    {
        // The last day is copied, changed and put back with Set at the same index. The number of
        // days stays as it was, so repeated saves remain about the same size.
        game::CountryCaseInfo last = h.olderCaseInfos.back();
        // Adds 1 to 7 in turn: round 0 adds 1, round 6 adds 7, round 7 adds 1 again. The addition
        // is never zero and builds on the current figure.
        last.totalCaseCount = last.totalCaseCount + static_cast<float>(round % 7 + 1);
        h.olderCaseInfos.Set(h.olderCaseInfos.size() - 1, last);
    }
}

void SaveWrite(benchmark::State& state)
{
    const YearSave* year = Year(state);
    if (!year)
        return;
    double ours = 0, theirs = 0;
    size_t bytes = 0;
    for (auto _ : state)
    {
        // Only this time goes to SetIterationTime; nlohmann's time is kept for the counters and
        // the ratio.
        double o = Seconds(
            [&]
            {
                std::string text = game::ToJson(year->record);
                bytes = text.size();
                benchmark::DoNotOptimize(text.data());
            });
        double t = Seconds(
            [&]
            {
                // nlohmann's write has two steps, building the json tree from the record and
                // dumping it, and both are timed along with the freeing of the tree.
                nlohmann::json j = year->record;
                std::string text = j.dump();
                benchmark::DoNotOptimize(text.data());
            });
        ours += o;
        theirs += t;
        state.SetIterationTime(o);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["nlohmann_ms"] = theirs / n * 1e3;
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
    // Both sums cover the same iterations, so their ratio equals the ratio of the means. For
    // instance, 50 ms against 600 ms gives 1/12, the figure passed beside it; a smaller ratio is
    // better for our writer.
    goal::Report(state, ours / theirs, 1.0 / 12.0);
}

// Cold, as the game reads a stored game once per game scene: the reader starts without kept buffers
// and frees them afterwards (ReadStoredGame); nlohmann parses the same text into the same record.
void SaveReadCold(benchmark::State& state)
{
    const YearSave* year = Year(state);
    if (!year)
        return;
    double ours = 0, theirs = 0;
    for (auto _ : state)
    {
        // Stands outside the timed call, so giving back buffers left by earlier reads is not
        // charged to our reader, and each iteration starts cold.
        platform::json::ReleaseThreadBuffers();
        double o = Seconds(
            [&]
            {
                auto stored = game::ReadStoredGame(year->text);
                if (stored.kind != game::StoredGame::Kind::Game)
                    state.SkipWithError("our reader failed");
                benchmark::DoNotOptimize(stored.record);
            });
        double t = Seconds(
            [&]
            {
                // The parsed tree is a temporary that dies at the end of this statement, and the
                // record dies with the lambda. Parsing, conversion and freeing are thus all in
                // nlohmann's time.
                auto info = nlohmann::json::parse(year->text).get<game::PlayerInfo>();
                benchmark::DoNotOptimize(info);
            });
        ours += o;
        theirs += t;
        state.SetIterationTime(o);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n * 1e3;
    state.counters["nlohmann_ms"] = theirs / n * 1e3;
    goal::Report(state, ours / theirs, 1.0 / 12.0);
}

// Save at pause: the changed record's text stored in the SQLite preference store (one committed
// transaction) against a plain write + fsync of the same bytes; the record changes before each save,
// so every commit writes new pages.
struct PauseSaves
{
    // Sums in seconds over the timed saves, except firstSaves, which covers the two saves before
    // them. ours already contains text, so the store's own part is ours minus text.
    double ours = 0, text = 0, plain = 0, firstSaves = 0;
    // bytes is the size of the latest text, not a sum.
    size_t saves = 0, bytes = 0;
    uintmax_t storeBytes = 0;
};
// One session of saves, shared by two benchmarks that each give a directory of their own. The
// directory must hold nothing else, as it is wiped first; its files remain afterwards. Returns
// nullopt when there is no game to save, with the error already on state.
std::optional<PauseSaves> SaveAtPause(benchmark::State& state, const fs::path& dir)
{
    const YearSave* year = Year(state);
    if (!year)
        return std::nullopt;
    fs::remove_all(dir);
    fs::create_directories(dir);
    // A copy, because Touch changes it and the cached game also serves the other benchmarks.
    game::PlayerInfo info = year->record;
    PauseSaves out;
    {
        // The store stays open until its files have been measured at the end of this block. SQLite
        // removes the log and shared memory files when the last connection closes cleanly, so a
        // later measurement would miss them.
        platform::SqlitePreferenceStore store(dir / "prefs.sqlite3");
        const auto plainFile = dir / "plain.json";
        // A player's store has been saved into before: the first two saves make the two files the
        // saved game is written into in turn (reported apart).
        for (int first = 0; first < 2; ++first)
        {
            Touch(info, first);
            std::string text = game::StoredGameText(&info);
            out.firstSaves += Seconds(
                [&]
                {
                    store.Write("USERDATA", platform::PrefType::String, text);
                    store.Flush();
                });
        }
        for (auto _ : state)
        {
            // The round starts again at 0 after the two first saves. The record still differs each
            // time, because Touch adds to the figures the last save left.
            Touch(info, static_cast<int>(out.saves));
            // Declared outside the timed call, since the plain write below needs the same bytes.
            std::string text;
            double made = Seconds([&] { text = game::StoredGameText(&info); });
            std::string handed = text; // untimed: the game hands its text over without a copy
            double o =
                made + Seconds(
                           [&]
                           {
                               if (!store.Write("USERDATA", platform::PrefType::String, std::move(handed)))
                                   state.SkipWithError("store write failed");
                               // The writer thread commits; the save counts once it is on disk.
                               store.Flush();
                               // Asked after Flush: the commit happens on the writer thread, so
                               // the result of Write cannot tell how it ended.
                               if (!store.Status().ok())
                                   state.SkipWithError("store commit failed");
                           });
            // Runs once Flush has returned, so the store's commit does not compete with the plain
            // write for the disk.
            double p = Seconds(
                [&]
                {
                    // O_TRUNC empties the file each time, so the baseline writes the full text
                    // anew. Opening and closing are part of its time.
                    int fd = ::open(plainFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                    size_t done = 0;
                    while (fd >= 0 && done < text.size())
                    {
                        // write may take fewer bytes than asked, so the loop goes on from where it
                        // stopped: if 6 of 10 bytes were taken, the next call starts at byte 6 and
                        // asks for 4. Zero or an error ends the loop.
                        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
                        if (n <= 0)
                            break;
                        done += static_cast<size_t>(n);
                    }
                    if (fd >= 0)
                    {
                        ::fsync(fd);
                        ::close(fd);
                    }
                });
            out.ours += o;
            out.text += made;
            out.plain += p;
            out.bytes = text.size();
            ++out.saves;
            state.SetIterationTime(o);
        }
        // Every file of the store: the database, its log and index, the files of its big values.
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().rfind("prefs.sqlite3", 0) == 0)
                out.storeBytes += entry.file_size();
    }
    return out;
}

void SaveOnPause(benchmark::State& state)
{
    auto r = SaveAtPause(state, goal::ScratchDir() / "pause");
    // Without a finished save the divisions below would be by zero.
    if (!r || r->saves == 0)
        return;
    state.counters["ours_ms"] = r->ours / static_cast<double>(r->saves) * 1e3;
    state.counters["text_ms"] = r->text / static_cast<double>(r->saves) * 1e3;
    // The store's own part (the hand-over and the commit) against the plain write + fsync.
    state.counters["commit_ratio"] = (r->ours - r->text) / r->plain;
    // Halved because firstSaves is the sum of exactly two saves; the making of their text is not
    // in it.
    state.counters["first_commits_ms"] = r->firstSaves / 2 * 1e3;
    state.counters["write_fsync_ms"] = r->plain / static_cast<double>(r->saves) * 1e3;
    // The whole save, text included, over the plain write. With sums of 0.8 s for ours, 0.16 s for
    // text and 0.5 s for plain, this is 1.6, while commit_ratio is 0.64 / 0.5 = 1.28.
    goal::Report(state, r->ours / r->plain, 2.0);
}

// The store's files on disk (database, WAL, shared memory) after the saves of a session, against the
// save's own size.
void StoreSize(benchmark::State& state)
{
    // A directory apart from the pause benchmark's. The times of this session go unused except as
    // the iteration time; the sizes are what count.
    auto r = SaveAtPause(state, goal::ScratchDir() / "size");
    if (!r || r->saves == 0)
        return;
    state.counters["save_MB"] = static_cast<double>(r->bytes) / 1e6;
    state.counters["store_MB"] = static_cast<double>(r->storeBytes) / 1e6;
    // Compares the files after the last save with that one save's text, not with all the bytes
    // saved. For a save of 23 MB, the figure 2.5 stands for 57.5 MB on disk.
    goal::Report(state, static_cast<double>(r->storeBytes) / static_cast<double>(r->bytes), 2.5);
}

// Manual time is needed because each iteration runs both sides, and the library's own clock would
// add them together.
BENCHMARK(SaveWrite)
    ->Name("Goal/SaveWriteOverNlohmann")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveReadCold)
    ->Name("Goal/SaveReadColdOverNlohmann")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOnPause)
    ->Name("Goal/SaveOnPauseOverWriteFsync")
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
// The fixed count also fixes what is measured: the size is taken after ten saves in every run, the
// two first ones and these eight.
BENCHMARK(StoreSize)
    ->Name("Goal/StoreSizeOverSave")
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);
} // namespace
