/*
 * Parses a JSON table of sound names and files, then hands out clips by name, reading a file when
 * its sound is first asked for. AudioClips holds the file names and loaded caches the clips; a
 * lookup tries the cache first. Parsing yields a table only when it adds no problem, and
 * LoadDefault turns a failure into an empty table, so its result is not null.
 */
#include "audio/ScriptableSounds.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClips.h"

#include <nlohmann/json.hpp>

namespace game
{

std::shared_ptr<ScriptableSounds> ScriptableSounds::FromJson(std::string_view text,
                                                             platform::DataProblems& problems)
{
    // The last argument turns exceptions off: bad text gives a discarded value, which is not an
    // object either, so one test below catches both cases.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
    {
        problems.Add("", json.is_discarded() ? "not valid JSON" : "expected an object");
        return nullptr;
    }
    auto clips = json.find("AudioClips");
    if (clips == json.end() || !clips->is_object() || clips->empty())
    {
        problems.Add("AudioClips", "must be an object of sound names and files");
        return nullptr;
    }
    // The caller's list may already hold problems, so only a rise during this call rejects the
    // table: 2 before and 3 after gives null.
    const int before = problems.Count();
    auto table = std::make_shared<ScriptableSounds>();
    for (auto& [name, file] : clips->items())
    {
        if (!file.is_string() || file.get<std::string>().empty())
            problems.Add("AudioClips." + name, "expected a file under assets/");
        else
            table->AudioClips[name] = file.get<std::string>();
    }
    if (auto csv = json.find("pathToCsv"); csv != json.end() && !csv->is_null())
    {
        if (csv->is_string())
            table->pathToCsv = csv->get<std::string>();
        else
            problems.Add("pathToCsv", "expected a string");
    }
    if (problems.Count() != before)
        return nullptr;
    return table;
}

std::shared_ptr<ScriptableSounds> ScriptableSounds::FromJson(std::string_view text, std::string_view source)
{
    platform::DataProblems problems(source);
    return FromJson(text, problems);
}

std::shared_ptr<ScriptableSounds> ScriptableSounds::LoadDefault()
{
    if (auto text = platform::Resources::LoadText(kResourcePath))
        if (auto table = FromJson(*text, kResourcePath))
            return table;
    return std::make_shared<ScriptableSounds>();
}

void ScriptableSounds::SetClip(const std::string& name, std::shared_ptr<platform::AudioClip> clip)
{
    // A null clip leaves an empty file name, which makes GetAudioClip return null instead of
    // loading a file.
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
    // Only a successful load is cached; a failed one is tried again at the next request.
    loaded[std::string(name)] = clip;
    return clip;
}

} // namespace game
