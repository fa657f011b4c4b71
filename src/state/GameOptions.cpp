#include "state/GameOptions.h"

#include "platform/Log.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/ui/Canvas.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{

std::string GameOptions::ToJson() const
{
    nlohmann::ordered_json j;
    j["autosaveDays"] = autosaveDays;
    j["casePalette"] = casePalette == CasePalette::Cividis ? "cividis" : "reds";
    j["reducedMotion"] = reducedMotion;
    j["analyticsEnabled"] = analyticsEnabled;
    j["gameSpeed"] = gameSpeed;
    j["uiScalePercent"] = uiScalePercent;
    return j.dump();
}

GameOptions GameOptions::FromJson(std::string_view text)
{
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("the options record is not a JSON object");
    GameOptions o;
    if (auto it = json.find("autosaveDays"); it != json.end())
    {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 3650)
            throw std::runtime_error("autosaveDays must be a whole number of days from 0 to 3650");
        o.autosaveDays = it->get<int32_t>();
    }
    if (auto it = json.find("casePalette"); it != json.end())
    {
        if (!it->is_string() || (*it != "reds" && *it != "cividis"))
            throw std::runtime_error("casePalette must be \"reds\" or \"cividis\"");
        o.casePalette = *it == "cividis" ? CasePalette::Cividis : CasePalette::Reds;
    }
    auto readBool = [&json](const char* name, bool& member)
    {
        auto it = json.find(name);
        if (it == json.end())
            return;
        if (!it->is_boolean())
            throw std::runtime_error(std::string(name) + " must be true or false");
        member = it->get<bool>();
    };
    if (auto it = json.find("gameSpeed"); it != json.end())
    {
        if (!it->is_number_integer() || it->get<int64_t>() < 0 || it->get<int64_t>() > 15)
            throw std::runtime_error("gameSpeed must be the index of a speed from 0 to 15");
        o.gameSpeed = it->get<int32_t>();
    }
    readBool("reducedMotion", o.reducedMotion);
    readBool("analyticsEnabled", o.analyticsEnabled);
    if (auto it = json.find("uiScalePercent"); it != json.end())
    {
        if (!it->is_number_integer() || it->get<int64_t>() < kMinUiScalePercent ||
            it->get<int64_t>() > kMaxUiScalePercent)
            throw std::runtime_error("uiScalePercent must be a whole number from 80 to 150");
        o.uiScalePercent = it->get<int32_t>();
    }
    return o;
}

void GameOptionsManager::Awake()
{
    std::optional<std::string> text = slot.Read();
    if (text)
        try
        {
            options = GameOptions::FromJson(*text);
        }
        catch (const std::exception& e)
        {
            slot.Reject(e.what());
        }
    Apply();
}

void GameOptionsManager::Apply() const
{
    platform::Canvas::SetUiScale(static_cast<float>(options.uiScalePercent) / 100.0f);
}

void GameOptionsManager::Start()
{
    // Made persistent at start rather than at creation, as the other persistent objects are.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

bool GameOptionsManager::SetOptions(const GameOptions& value)
{
    const bool changed = !(options == value);
    options = value;
    Apply();
    const bool stored = slot.Replace(options.ToJson());
    if (!stored)
        platform::Log::Warning("Saving the game options to the preference store failed");
    if (changed)
        OnOptionsChanged.Raise(options);
    return stored;
}

GameOptions GameOptionsManager::Current()
{
    if (auto* manager = Instance())
        return manager->options;
    return {};
}

} // namespace game
