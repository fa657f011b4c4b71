// The saved game's cost on a record of 180 countries × 365 days: our writer and reader against
// nlohmann/json doing the same work, and a save at pause (text + store commit) against a plain
// file write + fsync of the same bytes. Each ratio is measured in one run, the two sides
// interleaved, and reported as counters.
#include "platform/PreferenceStore.h"
#include "state/SaveFormat.h"

#include "../tests/state/SamplePlayerInfo.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// The same record layout written and read with nlohmann/json, as a game would with it.
namespace game
{
void to_json(nlohmann::json& j, const KDateTime& d)
{
    j = nlohmann::json{{"dateTime", d.ToIsoString()}};
}
void to_json(nlohmann::json& j, const std::optional<KDateTime>& d)
{
    d ? to_json(j, *d) : void(j = nullptr);
}
void from_json(const nlohmann::json& j, std::optional<KDateTime>& d)
{
    if (j.is_null())
        d.reset();
    else
        d = KDateTime::FromIsoString(j.at("dateTime").get_ref<const std::string&>());
}
std::string Text(const nlohmann::json& j)
{
    return j.is_null() ? std::string() : j.get<std::string>();
}

void to_json(nlohmann::json& j, const CountryCaseInfo& c)
{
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
void from_json(const nlohmann::json& j, CountryCaseInfo& c)
{
    c._id = Text(j.at("_id"));
    c.day = j.at("day").get<int32_t>();
    j.at("date").get_to(c.date);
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
using Clock = std::chrono::steady_clock;

const game::PlayerInfo& Record()
{
    static const game::PlayerInfo info = testing_support::MakeSamplePlayerInfo(180, 365);
    return info;
}

template <typename F> double Seconds(F&& f)
{
    auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs ours and the baseline one after the other in every iteration; the iteration time is
// ours, the counters give both means and baseline/ours.
template <typename Ours, typename Base>
void Compare(benchmark::State& state, Ours&& ours, Base&& base, const char* baseName)
{
    // One untimed run of each first, so that neither pays for first-touch memory in the count.
    ours();
    base();
    double oursTotal = 0;
    double baseTotal = 0;
    for (auto _ : state)
    {
        double o = Seconds(ours);
        double b = Seconds(base);
        oursTotal += o;
        baseTotal += b;
        state.SetIterationTime(o);
    }
    auto n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursTotal / n * 1e3;
    state.counters[std::string(baseName) + "_ms"] = baseTotal / n * 1e3;
    state.counters[std::string(baseName) + "/ours"] = baseTotal / oursTotal;
}

void BM_SaveWrite(benchmark::State& state)
{
    const auto& info = Record();
    size_t bytes = 0;
    Compare(
        state,
        [&]
        {
            std::string text = game::ToJson(info);
            bytes = text.size();
            benchmark::DoNotOptimize(text.data());
        },
        [&]
        {
            nlohmann::json j = info;
            std::string text = j.dump();
            benchmark::DoNotOptimize(text.data());
        },
        "nlohmann");
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveWrite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveRead(benchmark::State& state)
{
    const std::string text = game::ToJson(Record());
    Compare(
        state,
        [&]
        {
            auto parsed = game::ParsePlayerInfo(text);
            if (!parsed.record)
                state.SkipWithError("our reader failed");
            benchmark::DoNotOptimize(parsed.record);
        },
        [&]
        {
            auto info = nlohmann::json::parse(text).get<game::PlayerInfo>();
            benchmark::DoNotOptimize(info);
        },
        "nlohmann");
}
BENCHMARK(BM_SaveRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Save at pause: the record's text stored in the SQLite preference store (one committed
// transaction) against writing the same bytes to a file and fsyncing it.
void BM_SaveOnPause(benchmark::State& state)
{
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        platform::SqlitePreferenceStore store(dir / "prefs.sqlite3");
        const auto& info = Record();
        const std::string bytes = game::ToJson(info);
        const auto plain = dir / "plain.json";
        Compare(
            state,
            [&]
            {
                if (!store.Write("USERDATA", platform::PrefType::String, game::StoredGameText(&info)))
                    state.SkipWithError("store write failed");
            },
            [&]
            {
                int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                size_t done = 0;
                while (fd >= 0 && done < bytes.size())
                {
                    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                    if (n <= 0)
                        break;
                    done += static_cast<size_t>(n);
                }
                if (fd >= 0)
                {
                    ::fsync(fd);
                    ::close(fd);
                }
            },
            "write_fsync");
        // Reported the other way round: how many times the plain write ours takes.
        state.counters["ours/write_fsync"] = state.counters["ours_ms"] / state.counters["write_fsync_ms"];
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveOnPause)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
