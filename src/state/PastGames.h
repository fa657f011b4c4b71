// PastGames: the short records of the player's finished games (won or lost), kept in the preference
// store as one JSON list under "PastGames", with the best score of each difficulty. The stored list is
// read before anything is saved, and a list that does not read is kept (new games are not recorded)
// until the player clears it.
#pragma once

#include "platform/PreferenceSlot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

// A value record: one finished game.
struct PastGameRecord
{
    std::string country;    // the country's _id
    int32_t difficulty = 0; // GameDifficulty
    int32_t days = 0;       // game days played (the day the game ended on, counted from 1)
    int32_t outcome = 0;    // GameOverReason (2: won)
    float score = 0.0f;     // 0 for a loss
    // The highest hospital load of a day (Insight::PeakHospitalLoad, as the game over panel showed it).
    float peakLoad = 0.0f;
    // False for a record stored before the load took in the capacity effects: its peak is measured
    // against the base capacity (what the list showed then), and it is kept as it was.
    bool peakLoadWithEffects = true;
    float deaths = 0.0f;
    std::string endDate; // the game date it ended on, dd-MM-yyyy

    bool IsWin() const { return outcome == 2; }
    friend bool operator==(const PastGameRecord&, const PastGameRecord&) = default;
};

class PlayerInfo;
struct AdmDecision;

// The record of a game that ended with `outcome` (a GameOverReason) and `score`, from its history and
// the decision catalogue (for the capacity effects of the measures in force).
PastGameRecord RecordOfFinishedGame(const PlayerInfo& record, const std::vector<AdmDecision>& decisions,
                                    int32_t outcome, float score);

class PastGamesBook
{
public:
    static constexpr std::string_view kPreferenceKey = "PastGames";
    // The list keeps the latest games only.
    static constexpr size_t kMaxGames = 200;

    // Reads the stored list (an absent one is empty).
    void Load();
    bool IsLoaded() const { return slot.GetState() != platform::PreferenceSlot::State::Unread; }
    // The stored list could not be read; it is kept as it is.
    bool IsUnreadable() const { return slot.GetState() == platform::PreferenceSlot::State::Unreadable; }
    const std::vector<PastGameRecord>& Games() const { return games; }

    // The best score among the won games of a difficulty; none before the first win.
    std::optional<float> BestScore(int32_t difficulty) const;
    // A win whose score is above every stored win of its difficulty (the first win of it too).
    bool IsNewBest(int32_t difficulty, float score) const;

    // Records a finished game and stores the list (a record equal to a stored one is not added again).
    // False when the stored list did not read or the store did not take it.
    bool Add(const PastGameRecord& record);
    // The player's choice: empties the list, an unreadable one too.
    bool Clear();

    static std::string ToJson(const std::vector<PastGameRecord>& games);
    // Throws std::exception with a message when the text is not such a list.
    static std::vector<PastGameRecord> FromJson(std::string_view text);

private:
    platform::PreferenceSlot slot{std::string(kPreferenceKey)};
    std::vector<PastGameRecord> games;
};

} // namespace game
