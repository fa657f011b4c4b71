// The tutorial's records: the step data (ids, tools, masks, delays) and the completion record stored
// under "TutorialRecord" as {"stepRecords":[{"tutorialId":"…","completed":true}]}.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

enum class TutorialType : int32_t
{
    BUTTON_CLICK = 0,
    IMAGE_CLICK = 1,
    COLLIDER_2D_RAYCAST_CLICK = 2,
    COLLIDER_RAYCAST_CLICK = 3,
    ANYWHERE_CLICK = 4,
};

enum class TutorialToolType : int32_t
{
    CLICK_HAND = 0,
    CLICK_TOOLTIP = 1,
};

enum class TutorialToolPosition : int32_t
{
    RIGHTBOTTOM = 0,
    LEFTBOTTOM = 1,
    RIGHTTOP = 2,
    LEFTTOP = 3,
};

struct TutorialToolInfo
{
    TutorialToolType toolType = TutorialToolType::CLICK_HAND;
    TutorialToolPosition position = TutorialToolPosition::RIGHTBOTTOM;
    // A text template (${key} tokens).
    std::string text;

    bool operator==(const TutorialToolInfo&) const = default;
};

struct TutorialStep
{
    std::string tutorialId;
    std::vector<TutorialToolInfo> toolInfos;
    // Darken the screen and lift the target above it.
    bool mask = false;
    // Seconds before the tracker activates.
    float delay = 0.0f;

    bool operator==(const TutorialStep&) const = default;
};

// The step-data asset: the steps in the order they run.
struct TutorialStepData
{
    std::vector<TutorialStep> steps;
};

struct TutorialStepRecord
{
    std::string tutorialId;
    bool completed = false;

    bool operator==(const TutorialStepRecord&) const = default;
    // The first of `steps` with this record's id; an empty step when there is none.
    game::TutorialStep TutorialStep(const std::vector<game::TutorialStep>& steps) const;
};

struct TutorialRecord
{
    static constexpr std::string_view kPreferenceKey = "TutorialRecord";

    std::vector<TutorialStepRecord> stepRecords;

    bool operator==(const TutorialRecord&) const = default;

    // One entry per step, in step order, none completed.
    static TutorialRecord FromSteps(const std::vector<game::TutorialStep>& steps);
    // {"stepRecords":[{"tutorialId":"…","completed":true}]}: members in this order, no spaces.
    std::string ToJson() const;
    // Parses a stored record; members may come in any order, unknown ones are ignored, a missing
    // list is empty and a missing flag false. Throws std::exception with a message when the text is
    // no such record.
    static TutorialRecord FromJson(std::string_view text);
};

} // namespace game
