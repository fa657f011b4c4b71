// GameInsight: what the insight screens read of the running game (the record, the player's country,
// the pandemic settings, the country's decisions and the ledger of the day's actions), and the number
// texts they share.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/PandemiSettings.h"
#include "state/ActionLedger.h"
#include "state/PlayerInfo.h"
#include "state/insight/DayBreakdown.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game
{

struct GameInsight
{
    const PlayerInfo* record = nullptr;
    const Country* country = nullptr;
    const PandemiSettings* settings = nullptr;
    const std::vector<AdmDecision>* decisions = nullptr;
    const ActionLedger* ledger = nullptr;

    Insight::BreakdownSources Sources() const { return {*record, *country, *settings, *decisions, ledger}; }
};

// The running game's parts; none without a game, a roster or the decision list.
std::optional<GameInsight> CurrentGameInsight();

// The template of a title from the game's data: one that holds a ${key} token stands as it is, a bare
// key is made a token ("Decision_dec05_Title" -> "${Decision_dec05_Title}"), an empty one stays empty.
std::string TitleTemplate(const std::string& title);

// The comma format of a figure truncated to an integer ("12,345"), and with its sign ("+1,200").
std::string FigureText(float value);
std::string SignedFigureText(float value);
// The same with one decimal below 100 ("20.4", "+5.3"), so that small terms still add up to the eye.
std::string DetailedFigureText(float value);
std::string SignedDetailedFigureText(float value);
// A share as a signed rounded percent ("-20%").
std::string SignedPercentText(float share);

// Where the game writes what the player takes away: the folder of the preference store's file (the
// game's data folder), else the application's data folder.
std::filesystem::path GameDataFolder();

} // namespace game
