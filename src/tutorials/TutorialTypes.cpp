/*
 * Turns the tutorial's step list into a completion record and converts that record to and from
 * JSON text. A record starts from the steps through FromSteps, or comes back from stored text
 * through FromJson. An entry carries only a step's id and flag, so the step's data is looked up
 * again by that id. Storage is left to the caller, which passes text in and gets text out.
 */
#include "tutorials/TutorialTypes.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{

TutorialStep TutorialStepRecord::TutorialStep(const std::vector<game::TutorialStep>& steps) const
{
    for (const auto& step : steps)
        if (step.tutorialId == tutorialId)
            return step;
    return {};
}

TutorialRecord TutorialRecord::FromSteps(const std::vector<game::TutorialStep>& steps)
{
    TutorialRecord record;
    for (const auto& step : steps)
        record.stepRecords.push_back({step.tutorialId, false});
    return record;
}

std::string TutorialRecord::ToJson() const
{
    // The ordered type keeps members in insertion order; plain json sorts its keys and would write
    // "completed" before "tutorialId".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& entry : stepRecords)
    {
        nlohmann::ordered_json item;
        item["tutorialId"] = entry.tutorialId;
        item["completed"] = entry.completed;
        list.push_back(std::move(item));
    }
    nlohmann::ordered_json doc;
    doc["stepRecords"] = std::move(list);
    return doc.dump();
}

TutorialRecord TutorialRecord::FromJson(std::string_view text)
{
    // Malformed or empty text throws the library's parse_error, which derives from std::exception.
    auto json = nlohmann::json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("the tutorial record is not a JSON object");
    TutorialRecord record;
    auto list = json.find("stepRecords");
    if (list == json.end() || list->is_null())
        return record;
    if (!list->is_array())
        throw std::runtime_error("stepRecords is not a list");
    // One bad entry rejects the whole text: the throw discards the entries read so far.
    for (const auto& item : *list)
    {
        if (!item.is_object())
            throw std::runtime_error("an entry of stepRecords is not an object");
        TutorialStepRecord entry;
        // A missing or null id does not drop the entry; it is kept with an empty id.
        if (auto id = item.find("tutorialId"); id != item.end() && !id->is_null())
        {
            if (!id->is_string())
                throw std::runtime_error("a tutorialId is not a text");
            entry.tutorialId = id->get<std::string>();
        }
        if (auto done = item.find("completed"); done != item.end() && !done->is_null())
        {
            if (!done->is_boolean())
                throw std::runtime_error("a completed flag is not true or false");
            entry.completed = done->get<bool>();
        }
        record.stepRecords.push_back(std::move(entry));
    }
    return record;
}

} // namespace game
