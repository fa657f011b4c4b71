/*
 * Maps sound names to files and loads each clip when it is first asked for. AudioClips holds the
 * file paths and the private map holds clips already in memory, which take precedence. SetClip
 * writes both maps so that they agree.
 */
#include "audio/ScriptableSounds.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClips.h"

#include <nlohmann/json.hpp>

namespace game
{

std::shared_ptr<ScriptableSounds> ScriptableSounds::FromJson(std::string_view text, std::string_view source)
{
    try
    {
        auto json = nlohmann::json::parse(text);
        auto table = std::make_shared<ScriptableSounds>();
        // A missing "AudioClips" key or a value that is not a string throws, which discards the
        // whole table instead of returning half of it.
        for (auto& [name, file] : json.at("AudioClips").items())
            table->AudioClips[name] = file.get<std::string>();
        if (json.contains("pathToCsv"))
            table->pathToCsv = json["pathToCsv"].get<std::string>();
        return table;
    }
    catch (const std::exception& e)
    {
        platform::Log::Error("{}: AudioClips: {}", source, e.what());
        return nullptr;
    }
}

// Never returns null, so callers can use the result without a check.
std::shared_ptr<ScriptableSounds> ScriptableSounds::LoadDefault()
{
    if (auto text = platform::Resources::LoadText(kResourcePath))
        if (auto table = FromJson(*text, kResourcePath))
            return table;
    return std::make_shared<ScriptableSounds>();
}

void ScriptableSounds::SetClip(const std::string& name, std::shared_ptr<platform::AudioClip> clip)
{
    // A null clip leaves an empty path and an empty cache entry, which GetAudioClip treats as an
    // unknown name.
    AudioClips[name] = clip ? clip->file : std::string();
    loaded[name] = std::move(clip);
}

std::shared_ptr<platform::AudioClip> ScriptableSounds::GetAudioClip(std::string_view name)
{
    if (auto it = loaded.find(name); it != loaded.end() && it->second)
        return it->second;
    auto entry = AudioClips.find(name);
    if (entry == AudioClips.end() || entry->second.empty())
    {
        platform::Log::Info("Fetching the clip from the sound table failed: no clip named \"{}\"", name);
        return nullptr;
    }
    auto clip =
        platform::AudioClips::LoadFile(platform::Resources::AssetRoot() / entry->second, std::string(name));
    if (!clip)
    {
        platform::Log::Info("Fetching the clip from the sound table failed: \"{}\" cannot be read",
                            entry->second);
        return nullptr;
    }
    // Only successful loads are kept, so a file that could not be read is tried again on the next
    // request.
    loaded[std::string(name)] = clip;
    return clip;
}

} // namespace game
