/*
 * Builds the record of a finished game, converts lists of such records to and from JSON, and keeps
 * the player's list in a preference slot. Load fills the list from the slot through FromJson; text
 * that does not read is rejected on the slot, and Add then refuses to record until Clear replaces
 * it. Add loads first when nothing has been read yet, skips duplicates, trims the oldest games and
 * writes the whole list back. BestScore and IsNewBest look at the list in memory, so they know no
 * stored games before a Load.
 */
#include "state/PastGames.h"

#include "platform/Log.h"
#include "state/PlayerInfo.h"
#include "state/insight/HistorySeries.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace game
{

namespace
{
// A missing member and one of the wrong kind fail alike. The kind is checked first because get
// converts between number types: with is_number_integer a stored 3.0 is refused instead of
// silently becoming 3.
template <typename T>
T Member(const nlohmann::json& j, const char* name, bool (nlohmann::json::*isKind)() const noexcept)
{
    auto it = j.find(name);
    if (it == j.end() || !((*it).*isKind)())
        throw std::runtime_error(std::string("a game record has no ") + name + " of the right kind");
    return it->get<T>();
}
} // namespace

PastGameRecord RecordOfFinishedGame(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                                    int32_t outcome, float score)
{
    PastGameRecord g;
    g.country = record.selectedCountryId;
    g.difficulty = static_cast<int32_t>(record.difficulty);
    g.outcome = outcome;
    g.score = score;
    // The stored day index counts from 0: a last record with days 6 means 7 days played.
    g.days = record.economicalInfoHistory.empty() ? 0 : record.economicalInfoHistory.back().days + 1;
    g.endDate = record.date ? record.date->ToString() : std::string();
    if (const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId))
        if (!mine->olderCaseInfos.empty())
            g.deaths = mine->olderCaseInfos.back().deathCount;
    g.peakLoad = Insight::PeakHospitalLoad(record, decisions);
    return g;
}

std::string PastGamesBook::ToJson(const std::vector<PastGameRecord>& games)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& g : games)
    {
        nlohmann::ordered_json j;
        j["country"] = g.country;
        j["difficulty"] = g.difficulty;
        j["days"] = g.days;
        j["outcome"] = g.outcome;
        j["score"] = g.score;
        j["peakLoad"] = g.peakLoad;
        // Written for true alone. FromJson takes its absence as false, so an older record keeps
        // its meaning when the list is stored again.
        if (g.peakLoadWithEffects)
            j["peakLoadWithEffects"] = true;
        j["deaths"] = g.deaths;
        j["endDate"] = g.endDate;
        list.push_back(std::move(j));
    }
    nlohmann::ordered_json root;
    root["games"] = std::move(list);
    return root.dump();
}

std::vector<PastGameRecord> PastGamesBook::FromJson(std::string_view text)
{
    auto root = nlohmann::json::parse(text);
    if (!root.is_object() || !root.contains("games") || !root["games"].is_array())
        throw std::runtime_error("the past games record is not an object with a list of games");
    std::vector<PastGameRecord> out;
    for (const auto& j : root["games"])
    {
        if (!j.is_object())
            throw std::runtime_error("a game record is not an object");
        PastGameRecord g;
        g.country = Member<std::string>(j, "country", &nlohmann::json::is_string);
        g.difficulty = Member<int32_t>(j, "difficulty", &nlohmann::json::is_number_integer);
        g.days = Member<int32_t>(j, "days", &nlohmann::json::is_number_integer);
        g.outcome = Member<int32_t>(j, "outcome", &nlohmann::json::is_number_integer);
        g.score = Member<float>(j, "score", &nlohmann::json::is_number);
        g.peakLoad = Member<float>(j, "peakLoad", &nlohmann::json::is_number);
        // A record without the member was stored when the peak was measured against the base capacity.
        g.peakLoadWithEffects = j.contains("peakLoadWithEffects") &&
                                Member<bool>(j, "peakLoadWithEffects", &nlohmann::json::is_boolean);
        g.deaths = Member<float>(j, "deaths", &nlohmann::json::is_number);
        if (j.contains("endDate"))
            g.endDate = Member<std::string>(j, "endDate", &nlohmann::json::is_string);
        // One bad record fails the whole list instead of being dropped, so Load rejects the text
        // and a later Add cannot store a shortened list over it.
        if (g.difficulty < 0 || g.difficulty > 4 || g.outcome < 0 || g.outcome > 2)
            throw std::runtime_error("a game record has a difficulty or an outcome that names none");
        out.push_back(std::move(g));
    }
    return out;
}

void PastGamesBook::Load()
{
    games.clear();
    std::optional<std::string> text = slot.Read();
    if (!text)
        return;
    try
    {
        games = FromJson(*text);
    }
    catch (const std::exception& e)
    {
        slot.Reject(e.what());
    }
}

std::optional<float> PastGamesBook::BestScore(int32_t difficulty) const
{
    std::optional<float> best;
    for (const auto& g : games)
        if (g.IsWin() && g.difficulty == difficulty && (!best || g.score > *best))
            best = g.score;
    return best;
}

bool PastGamesBook::IsNewBest(int32_t difficulty, float score) const
{
    auto best = BestScore(difficulty);
    // An equal score is no new best: after a win with 500, 500 gives false and 501 gives true. Ask
    // before Add, since a win already added is compared with itself.
    return !best || score > *best;
}

bool PastGamesBook::Add(const PastGameRecord& record)
{
    if (!IsLoaded())
        Load();
    if (!slot.CanSave())
    {
        platform::Log::Warning("The finished game is not recorded: the stored past games did not read ({})",
                               slot.Reason());
        return false;
    }
    // Equality covers every field, so reporting the same finished game twice succeeds without a
    // second write.
    if (std::find(games.begin(), games.end(), record) != games.end())
        return true;
    games.push_back(record);
    // New games go to the end, so the oldest are at the front: with 201 games the first one is
    // erased.
    if (games.size() > kMaxGames)
        games.erase(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(games.size() - kMaxGames));
    if (slot.Save(ToJson(games)))
        return true;
    platform::Log::Warning("Saving the past games to the preference store failed");
    return false;
}

bool PastGamesBook::Clear()
{
    games.clear();
    // Replace, unlike Save, also goes through after a rejected read. The stored text becomes
    // {"games":[]}.
    return slot.Replace(ToJson(games));
}

} // namespace game
