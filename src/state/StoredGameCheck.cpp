#include "state/StoredGameCheck.h"

#include "platform/PreferenceStore.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace game
{

namespace
{
// Whether the text stops inside an object, an array or a string.
bool EndsEarly(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
            --depth;
    }
    return inString || depth > 0;
}

// The member the reader names in its message ("… (at economicalInfoHistory[2].totalMoney)").
std::string MemberOf(const std::string& error)
{
    auto at = error.rfind(" (at ");
    if (at == std::string::npos || error.back() != ')')
        return {};
    return error.substr(at + 5, error.size() - at - 6);
}

StoredGameCheck Kept(StoredGameProblem problem, std::string detail, std::string technical)
{
    StoredGameCheck out;
    out.kind = StoredGameCheck::Kind::Kept;
    out.problem = problem;
    out.detail = std::move(detail);
    out.technical = std::move(technical);
    return out;
}

// The dotted numbers of a version; none when it is not written so.
std::optional<std::vector<long>> VersionNumbers(std::string_view version)
{
    std::vector<long> parts;
    while (true)
    {
        long value = 0;
        auto r = std::from_chars(version.data(), version.data() + version.size(), value);
        if (r.ec != std::errc() || value < 0)
            return std::nullopt;
        parts.push_back(value);
        version.remove_prefix(static_cast<size_t>(r.ptr - version.data()));
        if (version.empty())
            return parts;
        if (version.front() != '.')
            return std::nullopt;
        version.remove_prefix(1);
    }
}
} // namespace

const char* ToString(StoredGameProblem problem)
{
    switch (problem)
    {
    case StoredGameProblem::None:
        return "none";
    case StoredGameProblem::CutShort:
        return "cut short";
    case StoredGameProblem::Damaged:
        return "damaged";
    case StoredGameProblem::PartsMissing:
        return "parts missing";
    case StoredGameProblem::UnknownCountry:
        return "unknown country";
    case StoredGameProblem::NewerVersion:
        return "newer version";
    }
    return "unknown";
}

bool IsNewerSaveVersion(std::string_view version)
{
    if (version.empty() || version == PlayerInfoSystem::PlayerInfoVersion)
        return false;
    auto theirs = VersionNumbers(version);
    auto ours = VersionNumbers(PlayerInfoSystem::PlayerInfoVersion);
    if (!theirs || !ours)
        return true;
    return std::lexicographical_compare(ours->begin(), ours->end(), theirs->begin(), theirs->end());
}

StoredGameCheck CheckStoredGame(std::string_view text,
                                const std::function<bool(const std::string&)>& isKnownCountry)
{
    StoredGame stored = ReadStoredGame(text);
    switch (stored.kind)
    {
    case StoredGame::Kind::NoGame:
        return {};
    case StoredGame::Kind::Invalid:
        if (EndsEarly(text))
            return Kept(StoredGameProblem::CutShort, {}, "the text ends early: " + stored.error);
        return Kept(StoredGameProblem::Damaged, MemberOf(stored.error), stored.error);
    case StoredGame::Kind::Game:
        break;
    }
    const PlayerInfo& record = *stored.record;
    // Written back by this version, a newer record would lose what this version does not know.
    if (IsNewerSaveVersion(record.version))
        return Kept(StoredGameProblem::NewerVersion, record.version,
                    "it was saved by version " + record.version + " of the save format");
    // The queries and the day step need a date, today's adm and economical records and the
    // player's case history.
    if (!record.date)
        return Kept(StoredGameProblem::PartsMissing, "date", "it has no date");
    if (record.admInfoHistory.empty() || record.economicalInfoHistory.empty())
        return Kept(StoredGameProblem::PartsMissing,
                    record.admInfoHistory.empty() ? "admInfoHistory" : "economicalInfoHistory",
                    "it has no adm or economical record");
    if (isKnownCountry && !isKnownCountry(record.selectedCountryId))
        return Kept(StoredGameProblem::UnknownCountry, record.selectedCountryId,
                    "its country " + record.selectedCountryId + " is not one of the game's countries");
    const CountryHistory* mine = record.FindCountryHistory(record.selectedCountryId);
    if (!mine || mine->olderCaseInfos.empty())
        return Kept(StoredGameProblem::PartsMissing, "countryHistories",
                    "it has no case history of its country " + record.selectedCountryId);
    StoredGameCheck out;
    out.kind = StoredGameCheck::Kind::Playable;
    out.record = std::move(stored.record);
    return out;
}

StoredGameCheck CheckTheStoredGame()
{
    auto found = platform::PreferenceStore::Current().Find(PreferenceSaveLoadUtils::KEY);
    if (found.result == platform::PreferenceStore::Lookup::Result::Failed)
        return Kept(StoredGameProblem::Damaged, {}, "the preference store could not read it: " + found.error);
    std::string text = found.result == platform::PreferenceStore::Lookup::Result::Found &&
                               found.entry.type == platform::PrefType::String
                           ? std::move(found.entry.value)
                           : std::string();
    std::vector<std::string> roster = LoadCountryRoster();
    if (roster.empty())
        return CheckStoredGame(text);
    return CheckStoredGame(text, [&](const std::string& id)
                           { return std::find(roster.begin(), roster.end(), id) != roster.end(); });
}

} // namespace game
