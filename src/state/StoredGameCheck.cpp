/*
 * Reduces a stored text to a few facts and then judges those facts, so a verdict can come from a
 * full parse or from a marker stored earlier. CheckStoredGame parses, judges and hands over the
 * record of a playable game; CheckTheStoredGame fetches the text from the preference store and
 * parses it only when the marker does not describe it. Both end in JudgeStoredGame, where the
 * first test that fails names the problem.
 */
#include "state/StoredGameCheck.h"

#include "platform/PreferenceStore.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"
#include "state/StoredGameMarker.h"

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
    // Kinds of bracket are not told apart, only counted: {"a":[1 ends at depth 2 and counts as
    // early, while {"a":1}x ends at 0 and does not.
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            // Skipping the escaped character keeps \" from closing the string. A backslash at the
            // very end moves past the text with the string still open, which counts as early.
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
    // The last match is taken, as the member stands at the end of the message. `back()` is reached
    // only after a match, so the message is not empty there.
    auto at = error.rfind(" (at ");
    if (at == std::string::npos || error.back() != ')')
        return {};
    // 5 is the length of " (at " and 6 adds the closing bracket: for "bad (at x)", size 10 and
    // match at 3, this takes 1 character from 8, "x".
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
    // "1.12" gives {1, 12}. "1." and the empty text fail because a number must follow, "1.2b"
    // because only a dot may.
    std::vector<long> parts;
    while (true)
    {
        long value = 0;
        auto r = std::from_chars(version.data(), version.data() + version.size(), value);
        // from_chars accepts a minus sign, hence the test for negatives; a number too large for
        // long comes back as an error.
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
    // A record without a version counts as not newer, and an equal version needs no parsing.
    if (version.empty() || version == PlayerInfoSystem::PlayerInfoVersion)
        return false;
    auto theirs = VersionNumbers(version);
    auto ours = VersionNumbers(PlayerInfoSystem::PlayerInfoVersion);
    if (!theirs || !ours)
        return true;
    // Compared number by number, not as text: 1.10 is newer than 1.9. A longer version with the
    // same start is newer too, so 1.2.0 counts as newer than 1.2.
    return std::lexicographical_compare(ours->begin(), ours->end(), theirs->begin(), theirs->end());
}

StoredGameFacts ReadStoredGameFacts(std::string_view text, std::optional<PlayerInfo>* record)
{
    StoredGame stored = ReadStoredGame(text);
    StoredGameFacts facts;
    switch (stored.kind)
    {
    case StoredGame::Kind::NoGame:
        return facts;
    case StoredGame::Kind::Invalid:
        facts.kind = StoredGameFacts::Kind::Invalid;
        // Scanned only once the reader has refused the text, to tell a cut text from a damaged
        // one.
        facts.endsEarly = EndsEarly(text);
        facts.error = std::move(stored.error);
        return facts;
    case StoredGame::Kind::Game:
        break;
    }
    // The facts are taken before the record is moved out below. For the other kinds the caller's
    // `record` is left untouched.
    facts = FactsOf(&*stored.record);
    if (record)
        *record = std::move(stored.record);
    return facts;
}

// The order decides which problem is reported when several apply: a newer record without a date is
// reported as newer, since its missing parts may be due to its format.
StoredGameCheck JudgeStoredGame(const StoredGameFacts& facts,
                                const std::function<bool(const std::string&)>& isKnownCountry)
{
    switch (facts.kind)
    {
    case StoredGameFacts::Kind::NoGame:
        return {};
    case StoredGameFacts::Kind::Invalid:
        if (facts.endsEarly)
            return Kept(StoredGameProblem::CutShort, {}, "the text ends early: " + facts.error);
        return Kept(StoredGameProblem::Damaged, MemberOf(facts.error), facts.error);
    case StoredGameFacts::Kind::Game:
        break;
    }
    // Written back by this version, a newer record would lose what this version does not know.
    if (IsNewerSaveVersion(facts.version))
        return Kept(StoredGameProblem::NewerVersion, facts.version,
                    "it was saved by version " + facts.version + " of the save format");
    // The queries and the day step need a date, today's adm and economical records and the
    // player's case history.
    if (!facts.hasDate)
        return Kept(StoredGameProblem::PartsMissing, "date", "it has no date");
    // With both records missing, the adm one is named.
    if (!facts.hasAdmInfo || !facts.hasEconomicalInfo)
        return Kept(StoredGameProblem::PartsMissing,
                    !facts.hasAdmInfo ? "admInfoHistory" : "economicalInfoHistory",
                    "it has no adm or economical record");
    // Asked before the case history, so a country outside the roster is reported as such even when
    // its cases are missing too.
    if (isKnownCountry && !isKnownCountry(facts.country))
        return Kept(StoredGameProblem::UnknownCountry, facts.country,
                    "its country " + facts.country + " is not one of the game's countries");
    if (!facts.hasOwnCases)
        return Kept(StoredGameProblem::PartsMissing, "countryHistories",
                    "it has no case history of its country " + facts.country);
    StoredGameCheck out;
    out.kind = StoredGameCheck::Kind::Playable;
    return out;
}

StoredGameCheck CheckStoredGame(std::string_view text,
                                const std::function<bool(const std::string&)>& isKnownCountry)
{
    std::optional<PlayerInfo> record;
    StoredGameCheck out = JudgeStoredGame(ReadStoredGameFacts(text, &record), isKnownCountry);
    // A record can read well and still be kept, for example one of a newer version; it is then
    // dropped here, so a caller finds a record only with Playable.
    if (out.kind == StoredGameCheck::Kind::Playable)
        out.record = std::move(record);
    return out;
}

StoredGameCheck CheckTheStoredGame()
{
    auto found = platform::PreferenceStore::Current().Find(PreferenceSaveLoadUtils::KEY);
    // A failed lookup is not the same as nothing stored: it is reported as kept, and returns
    // before the marker is read or replaced.
    if (found.result == platform::PreferenceStore::Lookup::Result::Failed)
        return Kept(StoredGameProblem::Damaged, {}, "the preference store could not read it: " + found.error);
    // A missing entry or one that is not a string becomes the empty text, which is judged as no
    // game.
    std::string text = found.result == platform::PreferenceStore::Lookup::Result::Found &&
                               found.entry.type == platform::PrefType::String
                           ? std::move(found.entry.value)
                           : std::string();
    // The marker answers for the text it describes; any other text is read once and marked.
    std::optional<StoredGameFacts> facts = StoredGameMarkerFor(text);
    if (!facts)
    {
        facts = ReadStoredGameFacts(text, nullptr);
        WriteStoredGameMarker(FingerprintOf(text), *facts);
    }
    // The marker holds facts and no verdict, so the roster and the version are compared anew at
    // each check, and a marker stays usable when either changes.
    std::vector<std::string> roster = LoadCountryRoster();
    // An empty roster would make every country unknown, so the country test is left out instead.
    if (roster.empty())
        return JudgeStoredGame(*facts);
    return JudgeStoredGame(*facts, [&](const std::string& id)
                           { return std::find(roster.begin(), roster.end(), id) != roster.end(); });
}

} // namespace game
