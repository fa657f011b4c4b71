// StoredGameCheck: what the stored game is to the player: none, a game that can be continued, or
// one that is kept as it is but cannot be continued, with the reason in a form the screens put
// into words. The backend and the main menu judge a stored text by the same check.
#pragma once

#include "state/PlayerInfo.h"
#include "state/StoredGameMarker.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// Why a stored game cannot be continued.
enum class StoredGameProblem
{
    None,
    CutShort,       // the text ends before the record does
    Damaged,        // not a saved game: not JSON, a value of the wrong kind or out of range
    PartsMissing,   // it reads, but lacks what a game needs (a date, today's records, its country's cases)
    UnknownCountry, // its country is not one of this version's countries
    NewerVersion,   // it was saved by a newer version of the game
};

const char* ToString(StoredGameProblem problem);

struct StoredGameCheck
{
    enum class Kind
    {
        NoGame,   // nothing stored (empty, null, or a record without a country)
        Playable, // a game that can be continued
        Kept,     // something that cannot be continued: kept until the player replaces it
    };
    Kind kind = Kind::NoGame;
    StoredGameProblem problem = StoredGameProblem::None;
    // What the player is shown with the reason: the member at fault, the country id, the version.
    std::string detail;
    // The full reason for the log.
    std::string technical;
    // The record, for Playable.
    std::optional<PlayerInfo> record;
};

// Judges a stored text. `isKnownCountry` tells whether a country id is one of the game's (not
// asked when empty).
StoredGameCheck CheckStoredGame(std::string_view text,
                                const std::function<bool(const std::string&)>& isKnownCountry = {});
// The stored "USERDATA" judged against the roster of the data assets (the main menu's check), from
// the stored marker when it describes the stored text; otherwise the text is read and the marker
// written. The record is not filled in.
StoredGameCheck CheckTheStoredGame();

// The two halves of the check: what a text holds (and its record, when asked for and it is a game),
// and the judgement of those facts.
StoredGameFacts ReadStoredGameFacts(std::string_view text, std::optional<PlayerInfo>* record);
StoredGameCheck JudgeStoredGame(const StoredGameFacts& facts,
                                const std::function<bool(const std::string&)>& isKnownCountry = {});

// Whether a record's version is newer than the one this game writes (a version that is not
// dotted numbers counts as newer: this game cannot know what it holds).
bool IsNewerSaveVersion(std::string_view version);

} // namespace game
