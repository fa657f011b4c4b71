// StoredGameMarker: a small record beside the saved game ("StoredGameMarker") that holds what the
// continue check needs to know of the stored text (StoredGameFacts) and which text it describes (its
// size and hash), so that the main menu judges the stored game without parsing it.
#pragma once

#include "state/PlayerInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// What the continue check judges of a stored text; the same facts from a parse of the text or from
// the record the text was written from.
struct StoredGameFacts
{
    enum class Kind
    {
        NoGame,  // empty text, null, or a record without a selected country
        Game,    // a record with a selected country
        Invalid, // not JSON, or JSON that is not a player record
    };
    Kind kind = Kind::NoGame;
    // For Invalid: the reader's reason, and whether the text stops inside a value.
    std::string error;
    bool endsEarly = false;
    // For Game.
    std::string country;
    std::string version;
    bool hasDate = false;
    bool hasAdmInfo = false;
    bool hasEconomicalInfo = false;
    bool hasOwnCases = false; // a non-empty case history of its own country

    bool operator==(const StoredGameFacts&) const = default;
};

// The facts of a record (null: no game) as its text would give them.
StoredGameFacts FactsOf(const PlayerInfo* record);

// Which text a marker describes: its size and a 64-bit hash of its bytes.
struct TextFingerprint
{
    uint64_t size = 0;
    uint64_t hash = 0;
    bool operator==(const TextFingerprint&) const = default;
};
TextFingerprint FingerprintOf(std::string_view text);

// The marker's key in the preference store.
inline constexpr std::string_view kStoredGameMarkerKey = "StoredGameMarker";

// The marker's text and its reading (none for a text that is not a marker).
std::string MarkerText(const TextFingerprint& text, const StoredGameFacts& facts);
struct StoredGameMarker
{
    TextFingerprint text;
    StoredGameFacts facts;
};
std::optional<StoredGameMarker> ParseMarker(std::string_view text);

// Stores the marker of a stored text in the current preference store. The marker is made from the
// stored text or the record it was written from, so it replaces any marker stored before.
void WriteStoredGameMarker(const TextFingerprint& text, const StoredGameFacts& facts);
// The facts the stored marker holds when it describes exactly `text`; none when there is no marker,
// it does not read, or it describes another text (written by a version without markers, or a save
// whose marker did not reach the disk).
std::optional<StoredGameFacts> StoredGameMarkerFor(std::string_view text);

} // namespace game
