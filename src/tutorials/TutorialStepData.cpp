/*
 * Turns the text of a tutorial step asset into TutorialStepData, or into a list of what is wrong
 * with it. ParseDataAsset checks the document and its "steps" array, then StepReader reads each
 * step and its tools and appends faults to the result's shared problem list under a path to the
 * member. Reading goes on after a bad member, so one pass can report several faults. The data is
 * handed out only when that list is empty, so a half-read step never reaches the caller.
 */
#include "tutorials/TutorialStepData.h"

#include "sim/DataAssets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

namespace game
{
namespace
{
// Fractional numbers are read straight into floats, as the other data assets are.
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Keeps the file name as a view and the problem list by reference, so both have to outlive the
// reader.
class StepReader
{
public:
    StepReader(std::string_view file, std::vector<DataProblem>& problems) : file(file), problems(problems) {}

    void Problem(const std::string& member, std::string message)
    {
        problems.push_back({std::string(file), member, std::move(message)});
    }

    // A missing member and an explicit null both give nullptr, so for optional members either one
    // leaves the default in place. The pointer leads into the parsed document and is valid only as
    // long as that is.
    static const Json* Member(const Json& obj, std::string_view name)
    {
        auto it = obj.find(name);
        return it == obj.end() || it->is_null() ? nullptr : &*it;
    }

    // Writes to out only for a whole number from 0 to maxValue: with maxValue 3, 3 is stored and 4
    // is reported, and so is 1.0, which JSON parsing keeps as a float. The limit is passed by
    // hand, so a new enumerator is rejected until its caller raises it.
    template <typename E>
    void Enum(const Json& obj, const std::string& path, std::string_view name, int maxValue, E& out)
    {
        const Json* j = Member(obj, name);
        if (!j)
            return;
        const std::string member = path + "." + std::string(name);
        if (!j->is_number_integer() && !j->is_number_unsigned())
        {
            Problem(member, "expected an integer");
            return;
        }
        // An unsigned number too large for int64_t turns negative here and fails the range check:
        // 18446744073709551615 becomes -1.
        const auto value = j->get<int64_t>();
        if (value < 0 || value > maxValue)
        {
            Problem(member, fmt::format("{} is not one of 0 … {}", value, maxValue));
            return;
        }
        out = static_cast<E>(value);
    }

    TutorialToolInfo Tool(const Json& j, const std::string& path)
    {
        TutorialToolInfo info;
        if (!j.is_object())
        {
            Problem(path, "expected an object");
            return info;
        }
        Enum(j, path, "toolType", 1, info.toolType);
        Enum(j, path, "position", 3, info.position);
        if (const Json* text = Member(j, "text"))
        {
            if (text->is_string())
                info.text = text->get<std::string>();
            else
                Problem(path + ".text", "expected a string");
        }
        return info;
    }

    // Only tutorialId is required; a missing, null, empty or non-string id is a problem, while the
    // other members may be left out.
    TutorialStep Step(const Json& j, const std::string& path)
    {
        TutorialStep step;
        if (!j.is_object())
        {
            Problem(path, "expected an object");
            return step;
        }
        const Json* id = Member(j, "tutorialId");
        if (id && id->is_string() && !id->get<std::string>().empty())
            step.tutorialId = id->get<std::string>();
        else
            Problem(path + ".tutorialId", "expected a tutorial id");
        if (const Json* tools = Member(j, "toolInfos"))
        {
            // Paths nest, so a bad corner in the third step's first tool is reported as
            // steps[2].toolInfos[0].position.
            if (!tools->is_array())
                Problem(path + ".toolInfos", "expected an array");
            else
                for (size_t i = 0; i < tools->size(); ++i)
                    step.toolInfos.push_back(Tool((*tools)[i], fmt::format("{}.toolInfos[{}]", path, i)));
        }
        if (const Json* mask = Member(j, "mask"))
        {
            if (mask->is_boolean())
                step.mask = mask->get<bool>();
            else
                Problem(path + ".mask", "expected a boolean");
        }
        if (const Json* delay = Member(j, "delay"))
        {
            // Integers count as numbers too, so 2 and 2.5 both pass, while -0.5 is reported.
            if (!delay->is_number())
                Problem(path + ".delay", "expected a number");
            else if (float d = delay->get<float>(); !std::isfinite(d) || d < 0.0f)
                Problem(path + ".delay", "must be a number of seconds, 0 or more");
            else
                step.delay = d;
        }
        return step;
    }

private:
    std::string_view file;
    std::vector<DataProblem>& problems;
};
} // namespace

// The same name ParseDataAsset looks up, so a rename has to touch both.
template <> std::string_view DataAssetRootMember<TutorialStepData>()
{
    return "steps";
}

template <> DataAssetResult<TutorialStepData> ParseDataAsset(std::string_view text, std::string_view file)
{
    DataAssetResult<TutorialStepData> result;
    // With exceptions turned off, malformed text gives a discarded value instead of throwing, so
    // that is tested before anything else.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded())
    {
        result.problems.push_back({std::string(file), "", "not valid JSON"});
        return result;
    }
    StepReader reader(file, result.problems);
    if (!doc.is_object())
    {
        reader.Problem("", "expected an object with a \"steps\" list");
        return result;
    }
    const Json* steps = StepReader::Member(doc, "steps");
    if (!steps || !steps->is_array())
    {
        reader.Problem("steps", "expected an array");
        return result;
    }
    // An empty array is valid and gives data without steps.
    TutorialStepData data;
    for (size_t i = 0; i < steps->size(); ++i)
        data.steps.push_back(reader.Step((*steps)[i], fmt::format("steps[{}]", i)));
    if (result.problems.empty())
        result.value = std::move(data);
    return result;
}

std::optional<TutorialStepData> LoadTutorialStepData()
{
    // The game's own asset is looked at first, so the folder is searched only when it is missing.
    return LoadFirstDataAsset<TutorialStepData>(kDataFolder, kTutorialStepDataPath);
}

} // namespace game
