/*
 * Condenses a player record into facts and keeps them in the preference store as a small JSON
 * text, together with the fingerprint of the text they describe. MarkerText and ParseMarker must
 * agree on the member names and on which members each kind carries, as a marker lacking one is
 * refused. A marker that is absent, unreadable or about another text yields none, which leaves the
 * caller to read the text itself.
 */
#include "state/StoredGameMarker.h"

#include "platform/PreferenceSlot.h"

#include <nlohmann/json.hpp>
#include <xxhash.h>

#include <charconv>

namespace game
{

StoredGameFacts FactsOf(const PlayerInfo* record)
{
    StoredGameFacts facts;
    if (!record || !record->HasGame())
        return facts;
    facts.kind = StoredGameFacts::Kind::Game;
    facts.country = record->selectedCountryId;
    facts.version = record->version;
    facts.hasDate = record->date.has_value();
    facts.hasAdmInfo = !record->admInfoHistory.empty();
    facts.hasEconomicalInfo = !record->economicalInfoHistory.empty();
    // Null when the record has no history for its own country, which counts the same as an empty
    // one.
    const CountryHistory* mine = record->FindCountryHistory(record->selectedCountryId);
    facts.hasOwnCases = mine && !mine->olderCaseInfos.empty();
    return facts;
}

TextFingerprint FingerprintOf(std::string_view text)
{
    // No seed is used, so the same bytes give the same hash in a later run.
    return {text.size(), XXH3_64bits(text.data(), text.size())};
}

namespace
{
std::string Hex(uint64_t value)
{
    // 64 bits at 4 bits a digit need at most 16 characters. to_chars writes no terminator, so the
    // end pointer sets the length: 255 gives "ff".
    char text[16];
    auto end = std::to_chars(text, text + sizeof text, value, 16).ptr;
    return std::string(text, end);
}

std::optional<uint64_t> FromHex(std::string_view text)
{
    uint64_t value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // The whole text must be digits: "ffz" stops at the z and is refused, as are an empty text and
    // a value over 64 bits.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}
} // namespace

std::string MarkerText(const TextFingerprint& text, const StoredGameFacts& facts)
{
    nlohmann::ordered_json j;
    j["size"] = text.size;
    // Written as a string, the hash keeps all its bits even in a reader that holds JSON numbers as
    // doubles, exact only up to 2^53.
    j["hash"] = Hex(text.hash);
    j["kind"] = static_cast<int>(facts.kind);
    if (facts.kind == StoredGameFacts::Kind::Invalid)
    {
        j["error"] = facts.error;
        j["endsEarly"] = facts.endsEarly;
    }
    if (facts.kind == StoredGameFacts::Kind::Game)
    {
        j["country"] = facts.country;
        j["version"] = facts.version;
        j["hasDate"] = facts.hasDate;
        j["hasAdmInfo"] = facts.hasAdmInfo;
        j["hasEconomicalInfo"] = facts.hasEconomicalInfo;
        j["hasOwnCases"] = facts.hasOwnCases;
    }
    // Replacement characters keep a reason with bytes that are not UTF-8 writable.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<StoredGameMarker> ParseMarker(std::string_view text)
{
    // parse, `at` and `get` throw for bad JSON, a missing member and a wrong type; the one handler
    // turns them all into none.
    try
    {
        auto j = nlohmann::json::parse(text);
        StoredGameMarker marker;
        marker.text.size = j.at("size").get<uint64_t>();
        auto hash = FromHex(j.at("hash").get<std::string>());
        if (!hash)
            return std::nullopt;
        marker.text.hash = *hash;
        int kind = j.at("kind").get<int>();
        // Checked before the cast, so 3 is refused while 0 to 2 pass. The stored number is the
        // enumerator's position: reordering Kind changes what stored markers mean, and one added
        // after Invalid needs this bound moved.
        if (kind < 0 || kind > static_cast<int>(StoredGameFacts::Kind::Invalid))
            return std::nullopt;
        StoredGameFacts& facts = marker.facts;
        facts.kind = static_cast<StoredGameFacts::Kind>(kind);
        if (facts.kind == StoredGameFacts::Kind::Invalid)
        {
            facts.error = j.at("error").get<std::string>();
            facts.endsEarly = j.at("endsEarly").get<bool>();
        }
        if (facts.kind == StoredGameFacts::Kind::Game)
        {
            facts.country = j.at("country").get<std::string>();
            facts.version = j.at("version").get<std::string>();
            facts.hasDate = j.at("hasDate").get<bool>();
            facts.hasAdmInfo = j.at("hasAdmInfo").get<bool>();
            facts.hasEconomicalInfo = j.at("hasEconomicalInfo").get<bool>();
            facts.hasOwnCases = j.at("hasOwnCases").get<bool>();
        }
        return marker;
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
}

// `text` must be the fingerprint of the very text the facts came from; the two are not compared
// here.
void WriteStoredGameMarker(const TextFingerprint& text, const StoredGameFacts& facts)
{
    // Read first, as every stored record is; a marker that the store cannot read stays as it is and
    // is passed over (it describes no text), so the menu reads the game itself.
    platform::PreferenceSlot slot{std::string(kStoredGameMarkerKey)};
    slot.Read();
    slot.Save(MarkerText(text, facts));
}

std::optional<StoredGameFacts> StoredGameMarkerFor(std::string_view text)
{
    auto stored = platform::PreferenceStore::Current().Read(kStoredGameMarkerKey);
    if (!stored || stored->type != platform::PrefType::String)
        return std::nullopt;
    auto marker = ParseMarker(stored->value);
    // The size first: a text of another size is told apart without hashing it.
    if (!marker || marker->text.size != text.size() || marker->text != FingerprintOf(text))
        return std::nullopt;
    return std::move(marker->facts);
}

} // namespace game
