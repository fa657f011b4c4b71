/*
 * Gathers the running game's data for the insight screens and formats their numbers.
 * CurrentGameInsight hands out pointers into the live singletons, so a result is meant for use at
 * once and not for keeping. The text functions work on their arguments alone.
 */
#include "screens/insight/GameInsight.h"

#include "platform/Application.h"
#include "platform/Numeric.h"
#include "platform/PreferenceStore.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Utilities.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/DecisionRules.h"
#include "state/world/WorldStatPanelController.h"

#include <cmath>

namespace game
{

std::optional<GameInsight> CurrentGameInsight()
{
    auto* system = PlayerInfoSystem::Instance();
    auto* world = WorldStatPanelController::Instance();
    auto* decisions = DecisionRules::Instance();
    if (!system || !system->IsLoaded() || !world || !decisions)
        return std::nullopt;
    const Country* country = system->SelectedCountry();
    if (!country)
        return std::nullopt;
    GameInsight g;
    g.record = system->CurrentPlayerInfo();
    g.country = country;
    g.settings = &world->pandemiSettings;
    g.decisions = &decisions->decisions;
    // The ledger is not checked here, unlike the other parts; Sources passes it on as a pointer
    // while it dereferences the rest.
    g.ledger = system->Ledger();
    return g;
}

std::string TitleTemplate(const std::string& title)
{
    if (title.empty() || title.find("${") != std::string::npos)
        return title;
    return "${" + title + "}";
}

std::string FigureText(float value)
{
    return platform::NumberToken(platform::FloatToInt32(value));
}

std::string SignedFigureText(float value)
{
    int32_t v = platform::FloatToInt32(value);
    // A small value that truncates to 0 keeps its direction: −0.4 gives "-0" instead of a bare
    // zero.
    if (v == 0 && value != 0.0f)
        return value < 0 ? "-0" : "+0";
    return platform::SignedNumberToken(v);
}

std::string DetailedFigureText(float value)
{
    // Values that are not finite go to the integer path; NaN needs the separate test because its
    // comparison with 100 is false.
    if (std::fabs(value) >= 100.0f || !std::isfinite(value))
        return FigureText(value);
    return platform::DecimalToken(value, 1);
}

std::string SignedDetailedFigureText(float value)
{
    if (std::fabs(value) >= 100.0f || !std::isfinite(value))
        return SignedFigureText(value);
    std::string text = platform::DecimalToken(value, 1);
    return value > 0 ? platform::Utilities::Prefixed("+", text) : text;
}

std::string SignedPercentText(float share)
{
    float scaled = share * 100.0f;
    // Half is added away from zero before the truncation: 0.055 becomes 5.5, then 6.0 and 6;
    // −0.204 becomes −20.4, then −20.9 and −20.
    return platform::PercentToken(platform::FloatToInt32(scaled > 0 ? scaled + 0.5f : scaled - 0.5f), true);
}

std::filesystem::path GameDataFolder()
{
    // A bare file name has no parent path and falls through to the application's data folder.
    if (auto* sqlite = dynamic_cast<platform::SqlitePreferenceStore*>(&platform::PreferenceStore::Current()))
        if (!sqlite->File().empty() && sqlite->File().has_parent_path())
            return std::filesystem::absolute(sqlite->File()).parent_path();
    return platform::Application::persistentDataPath();
}

} // namespace game
