// ScriptableSounds: the sound table from sound names to clips (data asset "Data/ScriptableSounds").
#pragma once

#include "platform/DataProblem.h"
#include "platform/audio/AudioSource.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace game
{

class ScriptableSounds
{
public:
    static constexpr std::string_view kResourcePath = "Data/ScriptableSounds";

    // Sound name → clip; a clip is loaded from its file on first use.
    std::map<std::string, std::string, std::less<>> AudioClips;
    // Used only by the authoring tools.
    std::string pathToCsv;

    // Reads the table from its JSON text ({"AudioClips": {name: file under assets/}, "pathToCsv": ""});
    // none (and one logged error) when the text does not parse.
    static std::shared_ptr<ScriptableSounds> FromJson(std::string_view text, std::string_view source);
    // The same, reporting every problem to `problems` instead of the log.
    static std::shared_ptr<ScriptableSounds> FromJson(std::string_view text,
                                                      platform::DataProblems& problems);
    // The shipped table; an empty one when the asset is missing or broken.
    static std::shared_ptr<ScriptableSounds> LoadDefault();

    // Adds or replaces a clip under a name (tests and scene data).
    void SetClip(const std::string& name, std::shared_ptr<platform::AudioClip> clip);
    // The clip stored under the name, or none (with a debug line).
    std::shared_ptr<platform::AudioClip> GetAudioClip(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<platform::AudioClip>, std::less<>> loaded;
};

} // namespace game
