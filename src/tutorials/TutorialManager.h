// TutorialManager: the first game's guide. Runs the steps of the step data one at a time: the first
// incomplete step waits for a tracker of its id, activates it after the step's delay, darkens the
// screen with the target lifted when the step asks for a mask, places the pointing tools, and on
// completion records and stores the step, hides the tools and looks for the next step a frame later.
#pragma once

#include "platform/PreferenceSlot.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "tutorials/ITutorialTracker.h"
#include "tutorials/TutorialTypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class TutorialToolBase;

using TutorialManagerStateEvent = platform::Signal<bool>;
using TutorialToolEvent = platform::Signal<TutorialToolBase*>;
using TutorialTrackerEvent = platform::Signal<ITutorialTracker*>;

class TutorialManager : public platform::Singleton<TutorialManager>
{
public:
    // Writes a log line for every signal and never stores the record.
    bool isDebugMode = false;
    // The tutorial runs only while true.
    bool isActive = true;
    // Drawing order of a masked step's target; the mask is drawn one below, the tools one above.
    int32_t tutorialObjectSortingOrder = 99;
    // A full-screen element with a canvas of its own.
    platform::ObjectTemplate tutorialMaskTemplate;
    // The steps, copied from the data at start.
    std::vector<TutorialStep> steps;
    TutorialRecord record;
    // Indexed by TutorialToolType (0 hand, 1 speech bubble).
    std::vector<platform::ObjectTemplate> toolTemplates;
    // The registered trackers and the names of their watched objects, in registration order.
    std::vector<std::string> registeredTutorialNames;
    std::vector<ITutorialTracker*> registeredTutorials;

    TutorialManagerStateEvent OnIsActiveStateChange;
    TutorialToolEvent OnTutorialToolShow;
    TutorialToolEvent OnTutorialToolHide;
    TutorialTrackerEvent OnTutorialTrackerRegistered;
    TutorialTrackerEvent OnTutorialTrackerUnregistered;
    TutorialTrackerEvent OnTutorialTrackerActivate;
    TutorialTrackerEvent OnTutorialTrackerComplete;
    platform::Signal<> OnTutorialStart;
    platform::Signal<> OnTutorialEnd;
    bool isStart = false;

    // The step data; the first step-data asset under "Data" when the scene sets none.
    std::optional<TutorialStepData> data;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    bool IsActive() const { return isActive; }
    // Stores the value, runs Check() and raises OnIsActiveStateChange.
    void IsActive(bool value);
    void UpdateIsActive() { IsActive(isActive); }

    void Register(ITutorialTracker* tracker);
    void Unregister(ITutorialTracker* tracker);
    bool IsTutorialStepComplete(const std::string& tutorialId) const;
    // Index of the first step with the id; -1 when there is none.
    int32_t GetTutorialStepIndex(const std::string& tutorialId) const;
    // Starts the first incomplete step when its tracker is registered and its object can be seen.
    void Check();

    // Stores the record (never in debug mode); nothing is stored before the stored record was read,
    // and a stored record that could not be read is kept.
    void SaveRecord();
    const platform::PreferenceSlot& Slot() const { return slot; }
    // The player's choice to see the tutorial again: removes the stored record, so the next game
    // builds it afresh from the steps.
    static void ClearStoredRecord();

    // The tools shown for the step with this index (empty when none).
    std::vector<TutorialToolBase*> ShownTools(size_t stepIndex) const;

private:
    struct StepRun
    {
        std::vector<platform::Ref<TutorialToolBase>> tools;
        platform::ObjectRef mask;
        int32_t rememberedOrder = 0;
        // The activated step's tracker (until the step completes).
        ITutorialTracker* tracker = nullptr;
    };

    // A mask stands only while its target can be seen: a target hidden with its panel (closed by the
    // back key) cannot be used, and the mask would leave nothing else to use.
    void FollowMaskedTargets();

    void LoadRecord();
    // Whether the tracker's object can be seen (active, and not faded out when it is a UI element).
    static bool TargetShown(ITutorialTracker& tracker);
    void ActivateStep(size_t stepIndex, ITutorialTracker* tracker);
    void CompleteStep(size_t recordIndex, size_t stepIndex, ITutorialTracker* tracker);
    void DebugLine(const std::string& line) const;

    platform::PreferenceSlot slot{std::string(TutorialRecord::kPreferenceKey)};
    std::map<size_t, StepRun> runs;
    int64_t checkAtFrame = -1;
    // The current step's tracker is registered but its object is hidden: looked at again every frame.
    bool waitingForTarget = false;
};

} // namespace game
