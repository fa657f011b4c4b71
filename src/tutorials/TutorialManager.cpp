/*
 * Runs the tutorial one step at a time, following the stored record of completed steps. Check
 * finds the first open entry, matches it to a step and a registered tracker, and arms that
 * tracker; its signals then lead to ActivateStep, which shows the mask and tools, and to
 * CompleteStep, which stores the progress, takes them down and schedules the next Check. What a
 * step has on screen is kept in runs under the step's index. Start must load the steps before the
 * record, since a fresh record is built from them. Update repeats Check while a target is hidden.
 */
#include "tutorials/TutorialManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tutorials/TutorialStepData.h"
#include "tutorials/TutorialTools.h"

#include <algorithm>

namespace game
{
using namespace platform;

namespace
{
// Where a tool goes, in the local space of its parent (the main canvas): the point of the target's
// rectangle the tool asks for, or, outside the UI, the window point the camera shows the target at.
Vector2 ToolPoint(const TutorialToolBase& tool, ITutorialTracker& tracker, GameObject* canvas)
{
    Vector2 pixel;
    platform::Component* watched = tracker.Component();
    GameObject* target = watched ? watched->gameObject() : nullptr;
    if (!target)
        return {};
    auto* targetRect = target->GetComponent<RectTransform>();
    if (tracker.IsUIElement() && targetRect)
    {
        // The anchor is a fraction of the rectangle: with x = -50, width 100 and anchor 0.5 the
        // point is -50 + 100 * 0.5 = 0, the horizontal middle.
        const Rect r = targetRect->rect();
        const Vector2 a = tool.TargetAnchor();
        pixel = targetRect->LocalToWindow().Apply({r.x + r.width * a.x, r.y + r.height * a.y});
    }
    else
        pixel = Camera::WorldToScreenPoint(target->position());
    // Without a canvas rectangle the window point is returned unconverted.
    auto* canvasRect = canvas ? canvas->GetComponent<RectTransform>() : nullptr;
    return canvasRect ? canvasRect->WindowToLocal(pixel) : pixel;
}
} // namespace

void TutorialManager::DebugLine(const std::string& line) const
{
    if (isDebugMode)
        Log::Info("{}", line);
}

void TutorialManager::Start()
{
    if (!data)
        data = LoadTutorialStepData();
    // An independent copy: the data asset is never changed by a running tutorial.
    steps = data ? data->steps : std::vector<TutorialStep>{};
    LoadRecord();
    Check();
    // Goes through the setter, so listeners hear the initial state even though the value does not
    // change.
    IsActive(isActive);
}

void TutorialManager::LoadRecord()
{
    std::optional<std::string> text = slot.Read();
    if (!text || text->empty())
    {
        // Nothing stored yet: one open entry per step, stored at the first completion or pause.
        record = TutorialRecord::FromSteps(steps);
        return;
    }
    try
    {
        record = TutorialRecord::FromJson(*text);
    }
    catch (const std::exception& e)
    {
        // Kept as it is in the store until the player asks for the tutorial again; meanwhile no step
        // runs.
        Log::Warning(std::string("Loading the tutorial record from the preference store failed: ") +
                     e.what());
        slot.Reject(e.what());
        // An empty record has no open entry, so Check starts nothing, and with isStart still false
        // it raises no end signal either.
        record = TutorialRecord{};
    }
}

// An object in the scene counts as shown when it is active; a UI element must also have a combined
// group alpha above 0.01, so a faded-out panel that is still active counts as hidden.
bool TutorialManager::TargetShown(ITutorialTracker& tracker)
{
    platform::Component* watched = tracker.Component();
    GameObject* target = watched ? watched->gameObject() : nullptr;
    if (!target || !target->activeInHierarchy())
        return false;
    return !tracker.IsUIElement() || CombinedGroupState(target).alpha > 0.01f;
}

void TutorialManager::Update()
{
    FollowMaskedTargets();
    // Nothing signals that a hidden target has appeared, so it is polled each frame, except while
    // a scheduled check is pending.
    if (waitingForTarget && checkAtFrame < 0)
        Check();
    if (checkAtFrame >= 0 && Time::frameCount() >= checkAtFrame)
    {
        // Cleared before Check, so that a step completed within that call can schedule the next
        // check without having it wiped here.
        checkAtFrame = -1;
        Check();
    }
}

// Hides the mask while its target is off screen, for instance when the player closes the panel in
// mid-step, so the mask does not cover a screen with nothing to touch; it returns with the target.
void TutorialManager::FollowMaskedTargets()
{
    for (auto& [index, run] : runs)
    {
        GameObject* mask = run.mask.get();
        platform::Component* watched = run.tracker ? run.tracker->Component() : nullptr;
        if (!mask || !watched)
            continue;
        const bool visible = TargetShown(*run.tracker);
        if (mask->activeSelf() != visible)
            mask->SetActive(visible);
    }
}

void TutorialManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveRecord();
}

// In debug mode nothing is written, so a test run leaves the player's stored progress as it was.
void TutorialManager::SaveRecord()
{
    // Before start (a pause that comes first) there is no record of this run to store yet.
    if (isDebugMode || slot.GetState() == PreferenceSlot::State::Unread)
        return;
    slot.Save(record.ToJson());
}

void TutorialManager::ClearStoredRecord()
{
    // A running manager starts over too, so it cannot write the old record back.
    if (auto* manager = Instance())
    {
        manager->slot.Erase();
        manager->record = TutorialRecord::FromSteps(manager->steps);
        return;
    }
    // With no manager running, a temporary slot on the same key is enough to erase the entry.
    PreferenceSlot slot{std::string(TutorialRecord::kPreferenceKey)};
    slot.Erase();
}

// Check runs before the signal, so a tutorial that starts here raises OnTutorialStart ahead of
// OnIsActiveStateChange. Switching off stops the search for further steps but leaves a step
// already on screen in place.
void TutorialManager::IsActive(bool value)
{
    isActive = value;
    Check();
    OnIsActiveStateChange.Raise(value);
    DebugLine("OnIsActiveStateChange");
}

void TutorialManager::Register(ITutorialTracker* tracker)
{
    if (!tracker || std::find(registeredTutorials.begin(), registeredTutorials.end(), tracker) !=
                        registeredTutorials.end())
        return;
    registeredTutorials.push_back(tracker);
    // Kept in parallel with registeredTutorials, index for index; both lists must be changed
    // together.
    registeredTutorialNames.push_back(tracker->ObjectName());
    OnTutorialTrackerRegistered.Raise(tracker);
    DebugLine("OnTutorialTrackerRegistered" + tracker->ObjectName());
    // The open step may have been waiting for exactly this tracker.
    Check();
}

void TutorialManager::Unregister(ITutorialTracker* tracker)
{
    auto it = std::find(registeredTutorials.begin(), registeredTutorials.end(), tracker);
    if (it == registeredTutorials.end())
        return;
    // Index and name are taken before the erase, which invalidates the iterator.
    const auto index = static_cast<size_t>(it - registeredTutorials.begin());
    const std::string name = registeredTutorialNames[index];
    registeredTutorials.erase(it);
    // Drops the raw pointer from the runs, so FollowMaskedTargets cannot call a tracker that has
    // gone. The loop's index hides the outer one, which is used again below.
    for (auto& [index, run] : runs)
        if (run.tracker == tracker)
            run.tracker = nullptr;
    registeredTutorialNames.erase(registeredTutorialNames.begin() + static_cast<std::ptrdiff_t>(index));
    OnTutorialTrackerUnregistered.Raise(tracker);
    DebugLine("OnTutorialTrackerUnregistered" + name);
}

// An id that is not in the record counts as not complete.
bool TutorialManager::IsTutorialStepComplete(const std::string& tutorialId) const
{
    for (const auto& entry : record.stepRecords)
        if (entry.tutorialId == tutorialId)
            return entry.completed;
    return false;
}

int32_t TutorialManager::GetTutorialStepIndex(const std::string& tutorialId) const
{
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].tutorialId == tutorialId)
            return static_cast<int32_t>(i);
    return -1;
}

// Safe to call repeatedly: it leaves early while the tutorial is off, no tracker fits, or the
// tracker is already armed. Steps run strictly in record order: with a completed and b and c open,
// b is chosen, and c waits even if its tracker is registered.
void TutorialManager::Check()
{
    if (!isActive)
        return;
    auto open = std::find_if(record.stepRecords.begin(), record.stepRecords.end(),
                             [](const TutorialStepRecord& e) { return !e.completed; });
    if (open == record.stepRecords.end())
    {
        // A record that was already complete when loaded never set isStart, so it raises no end
        // signal.
        if (isStart)
        {
            OnTutorialEnd.Raise();
            DebugLine("OnTutorialEnd");
        }
        return;
    }
    if (!isStart)
    {
        isStart = true;
        OnTutorialStart.Raise();
        DebugLine("OnTutorialStart");
    }
    const auto recordIndex = static_cast<size_t>(open - record.stepRecords.begin());
    const int32_t stepIndex = GetTutorialStepIndex(open->tutorialId);
    // An entry without a step has no id a tracker could carry: it blocks the tutorial.
    if (stepIndex < 0)
        return;
    const TutorialStep& step = steps[static_cast<size_t>(stepIndex)];
    ITutorialTracker* tracker = nullptr;
    // The first registered tracker with the id wins; trackers with an empty id are passed over.
    for (ITutorialTracker* t : registeredTutorials)
        if (!t->TutorialId().empty() && t->TutorialId() == step.tutorialId)
        {
            tracker = t;
            break;
        }
    // An active tracker already has its handlers; going on would subscribe them a second time.
    if (!tracker || tracker->IsActive())
        return;
    // A step never points at something hidden (an element of a closed panel): it waits until the
    // player has it on screen.
    waitingForTarget = !TargetShown(*tracker);
    if (waitingForTarget)
        return;
    const auto index = static_cast<size_t>(stepIndex);
    // Lifts the target above the mask. If tutorialObjectSortingOrder were 100, the mask would be
    // drawn at 99, the target at 100 and the tools at 101. The old order is remembered for
    // CompleteStep to restore.
    if (step.mask)
    {
        runs[index].rememberedOrder = tracker->SortingOrder();
        tracker->SortingOrder(tutorialObjectSortingOrder);
    }
    // The handlers live in the tracker's signals and may outlast the manager, so they hold a
    // reference that turns empty rather than a bare this.
    Ref<TutorialManager> self(this);
    tracker->OnActivate().Add(
        [self, index, tracker]
        {
            if (auto* m = self.get())
                m->ActivateStep(index, tracker);
        });
    // Both indices are captured because the record's order need not match that of the steps.
    tracker->OnComplete().Add(
        [self, recordIndex, index, tracker]
        {
            if (auto* m = self.get())
                m->CompleteStep(recordIndex, index, tracker);
        });
    // Writing IsActive starts the delay, so the delay and both handlers must be in place first.
    tracker->Delay(step.delay);
    tracker->IsActive(true);
}

void TutorialManager::ActivateStep(size_t stepIndex, ITutorialTracker* tracker)
{
    if (stepIndex >= steps.size())
        return;
    const TutorialStep& step = steps[stepIndex];
    OnTutorialTrackerActivate.Raise(tracker);
    DebugLine("OnTutorialTrackerActivate: " + tracker->TutorialId());
    StepRun& run = runs[stepIndex];
    // From here on FollowMaskedTargets can follow the target.
    run.tracker = tracker;
    GameObject* canvas = SceneManager::FindWithTag("MainCanvas");
    if (step.mask && tutorialMaskTemplate)
    {
        GameObject* mask = SceneManager::Instantiate(tutorialMaskTemplate, canvas, "TutorialMask");
        auto* maskCanvas = mask->GetComponent<Canvas>();
        if (!maskCanvas)
            maskCanvas = mask->AddComponent<Canvas>();
        maskCanvas->overrideSorting = true;
        maskCanvas->sortingOrder = tutorialObjectSortingOrder - 1;
        run.mask = mask;
    }
    for (size_t i = 0; i < step.toolInfos.size(); ++i)
    {
        const TutorialToolInfo& info = step.toolInfos[i];
        const auto type = static_cast<size_t>(info.toolType);
        // A tool type without a template is skipped and the step's other tools still appear; a
        // negative type turns into a huge index and is caught by the same test.
        if (type >= toolTemplates.size() || !toolTemplates[type])
            continue;
        GameObject* object = SceneManager::Instantiate(
            toolTemplates[type], canvas, "TutorialTool_" + step.tutorialId + "_" + std::to_string(i));
        auto* tool = object->GetComponentInChildren<TutorialToolBase>(true);
        if (!tool)
        {
            // Without a tool component the object could not be entered in run.tools, and
            // CompleteStep would have no way to reach it.
            platform::Destroy(object);
            continue;
        }
        tool->PositionType(info.position);
        tool->SortingOrder(tutorialObjectSortingOrder + 1);
        if (tool->ktext)
            tool->SetText(info.text);
        tool->tutorialId = step.tutorialId;
        if (auto* rt = tool->gameObject()->GetComponent<RectTransform>())
            rt->SetAnchoredPosition(ToolPoint(*tool, *tracker, canvas));
        run.tools.emplace_back(tool);
        OnTutorialToolShow.Raise(tool);
        DebugLine("OnTutorialToolShow" + tool->gameObject()->name);
    }
}

void TutorialManager::CompleteStep(size_t recordIndex, size_t stepIndex, ITutorialTracker* tracker)
{
    OnTutorialTrackerComplete.Raise(tracker);
    DebugLine("OnTutorialTrackerComplete: " + tracker->TutorialId());
    // ClearStoredRecord can replace the record while a step is on screen, so the index captured in
    // Check is tested again.
    if (recordIndex < record.stepRecords.size())
        record.stepRecords[recordIndex].completed = true;
    // Stored before the visuals are taken down, so the progress is already handed to the slot when
    // the hide signals run.
    SaveRecord();
    StepRun& run = runs[stepIndex];
    if (stepIndex < steps.size() && steps[stepIndex].mask)
    {
        tracker->SortingOrder(run.rememberedOrder);
        if (GameObject* mask = run.mask.get())
            platform::Destroy(mask);
        run.mask = {};
    }
    for (auto& ref : run.tools)
    {
        TutorialToolBase* tool = ref.get();
        // A tool may have been destroyed in the meantime, for instance along with its canvas; its
        // reference is then empty.
        if (!tool)
            continue;
        if (auto* p = tool->panel.get())
            p->HidePanelAnimated();
        OnTutorialToolHide.Raise(tool);
        DebugLine("OnTutorialToolHide: " + tool->gameObject()->name);
    }
    run.tools.clear();
    run.tracker = nullptr;
    // The next step is looked for one frame later.
    checkAtFrame = Time::frameCount() + 1;
}

std::vector<TutorialToolBase*> TutorialManager::ShownTools(size_t stepIndex) const
{
    std::vector<TutorialToolBase*> out;
    // Uses find because indexing would insert an empty run, which a const method cannot do; a step
    // that has not run gives an empty list.
    if (auto it = runs.find(stepIndex); it != runs.end())
        for (const auto& ref : it->second.tools)
            if (auto* tool = ref.get())
                out.push_back(tool);
    return out;
}

} // namespace game
