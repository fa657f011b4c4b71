/*
 * Reads the steps of a colour scale from a JSON asset and finds the colour for a case count in
 * them. Awake loads the list of the chosen palette unless steps were already given; while enabled,
 * the manager listens to the game options and loads again when the palette changes, raising
 * OnScaleChanged after a successful load. GetColor leaves the search to ColorOfScale and logs an
 * empty scale or a too low count at most once each.
 */
#include "map/WorldMapColorManager.h"

#include "map/MapJson.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game
{

std::optional<std::vector<WorldMapColorGraphValuePair>>
ParseWorldMapColorData(std::string_view text, std::string_view file, std::string_view listName)
{
    platform::DataProblems problems(file);
    return ParseWorldMapColorData(text, problems, listName);
}

std::optional<std::vector<WorldMapColorGraphValuePair>>
ParseWorldMapColorData(std::string_view text, platform::DataProblems& problems, std::string_view listName)
{
    const std::string name(listName);
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
    {
        problems.Add("", "not a JSON object");
        return std::nullopt;
    }
    auto list = doc.find(name);
    if (list == doc.end() || !list->is_array())
    {
        problems.Add(name, "missing or not a list");
        return std::nullopt;
    }
    std::vector<WorldMapColorGraphValuePair> steps;
    // One unreadable step spoils the whole list, but the loop runs on so that the others are still
    // checked and reported in the same pass.
    bool ok = true;
    for (size_t i = 0; i < list->size(); ++i)
    {
        const auto& item = (*list)[i];
        std::string member = fmt::format("{}[{}]", name, i);
        WorldMapColorGraphValuePair step;
        auto value = item.is_object() ? item.find("caseValue") : item.end();
        if (value == item.end() || !value->is_number_integer())
        {
            problems.Add(fmt::format("{}.caseValue", member), "missing or not an integer");
            ok = false;
            continue;
        }
        step.caseValue = value->get<int64_t>();
        auto color = ReadMapColor(item, "color");
        if (!color)
        {
            problems.Add(fmt::format("{}.color", member), "missing or not an r, g, b, a object");
            ok = false;
            continue;
        }
        step.color = *color;
        if (auto desc = item.find("desc"); desc != item.end() && desc->is_string())
            step.desc = desc->get<std::string>();
        steps.push_back(std::move(step));
    }
    if (!ok)
        return std::nullopt;
    // This check and the next report without refusing the list. Ascending order matters because
    // ColorOfScale stops at the first step above the count.
    if (!steps.empty() && steps.front().caseValue != 0)
        problems.Add(name + "[0].caseValue", "the scale must start at 0");
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i].caseValue <= steps[i - 1].caseValue)
            problems.Add(fmt::format("{}[{}].caseValue", name, i), "not above the step before it");
    return steps;
}

platform::Color ColorOfScale(const std::vector<WorldMapColorGraphValuePair>& steps, int64_t caseValue,
                             bool* belowScale)
{
    if (belowScale)
        *belowScale = false;
    if (steps.empty())
        return platform::Color::White();
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The step before the first one that starts above the count holds it: with steps at 0, 100
        // and 1000, a count of 150 stops at 1000 and takes the colour of 100, as does exactly 100.
        if (steps[i].caseValue > caseValue)
        {
            if (i == 0)
            {
                if (belowScale)
                    *belowScale = true;
                return steps.front().color;
            }
            return steps[i - 1].color;
        }
    }
    // No step starts above the count, so the last one is open-ended: with steps at 0, 100 and
    // 1000, 5000 takes the colour of 1000.
    return steps.back().color;
}

std::string_view CasePaletteListName(CasePalette palette)
{
    return palette == CasePalette::Cividis ? "cividisColorToCaseValuePairList"
                                           : "worldMapColorToCaseValuePairList";
}

void WorldMapColorManager::Awake()
{
    // Steps set beforehand are kept, and loadedPalette stays empty, which also keeps the options
    // listener from replacing them.
    if (!worldMapColorToCaseValuePairList.empty())
        return;
    LoadPalette(GameOptionsManager::Current().casePalette);
}

void WorldMapColorManager::OnEnable()
{
    // A listener id of 0 means not subscribed, so enabling twice in a row does not add a second
    // listener.
    if (auto* options = GameOptionsManager::Instance(); options && !optionsListener)
    {
        optionsSource = options;
        optionsListener = options->OnOptionsChanged.Add(
            [this](const GameOptions& o)
            {
                if (loadedPalette && o.casePalette != *loadedPalette)
                    LoadPalette(o.casePalette);
            });
    }
}

void WorldMapColorManager::OnDisable()
{
    // Removal goes to the very object that was subscribed to, not to whatever Instance returns by
    // now.
    if (auto* options = optionsSource.get())
        options->OnOptionsChanged.Remove(optionsListener);
    optionsSource = {};
    optionsListener = 0;
}

void WorldMapColorManager::LoadPalette(CasePalette palette)
{
    auto text = platform::Resources::LoadText(dataPath);
    if (!text)
        return;
    auto steps = ParseWorldMapColorData(*text, DataAssetFileName(dataPath), CasePaletteListName(palette));
    // Without a usable list for another palette the reds are tried; when these fail too, the scale
    // in use stays as it was and no signal goes out.
    if (!steps && palette != CasePalette::Reds)
        steps = ParseWorldMapColorData(*text, DataAssetFileName(dataPath),
                                       CasePaletteListName(CasePalette::Reds));
    if (!steps)
        return;
    worldMapColorToCaseValuePairList = std::move(*steps);
    // Holds the palette asked for, even if the reds stood in, so option changes that leave the
    // palette alone do not read the asset again.
    loadedPalette = palette;
    OnScaleChanged.Raise();
}

platform::Color WorldMapColorManager::GetColor(int64_t caseValue) const
{
    if (worldMapColorToCaseValuePairList.empty())
    {
        if (!reportedEmpty)
            platform::Log::Error("The world map colour scale is empty; countries are drawn white");
        reportedEmpty = true;
        return platform::Color::White();
    }
    bool below = false;
    platform::Color color = ColorOfScale(worldMapColorToCaseValuePairList, caseValue, &below);
    if (below && !reportedBelowScale)
    {
        // Once per manager: the map is tinted every day and the line would repeat for every country.
        platform::Log::Warning(
            "World map colour scale: {} cases is below its first step ({}); using the first "
            "step's colour",
            caseValue, worldMapColorToCaseValuePairList.front().caseValue);
        reportedBelowScale = true;
    }
    return color;
}

} // namespace game
