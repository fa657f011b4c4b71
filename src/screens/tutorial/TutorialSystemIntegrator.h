// TutorialSystemIntegrator: attaches the first game's trackers to the screens when the country
// selection hides (a game starts), and holds the day clock while a tutorial tool shows.
#pragma once

#include "platform/GameObject.h"
#include "platform/Signal.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialTracker.h"

#include <string>

namespace KelmGames::UI
{
class Panel;
}

namespace game
{

class TutorialToolBase;

class TutorialSystemIntegrator : public platform::Component
{
public:
    // The tracker attached last (none until the first game starts).
    platform::Ref<TutorialTracker> lastTracker;

    void OnEnable() override;
    // Subscribes now when the tutorial manager woke after this component.
    void Start() override;
    void OnDisable() override;

    // A new tracker of kind T on `object` for the step, unless the step is complete (or there is no
    // manager or object); it registers itself one frame later.
    template <typename T> T* AddTracker(const std::string& tutorialId, platform::GameObject* object)
    {
        auto* manager = TutorialManager::Instance();
        if (!manager || !object || manager->IsTutorialStepComplete(tutorialId))
            return nullptr;
        T* tracker = object->AddComponent<T>();
        lastTracker = tracker;
        tracker->TutorialId(tutorialId);
        return tracker;
    }

    // A tool shows: the day clock stands still while its panel is shown.
    void OnTutorialToolShow(TutorialToolBase* tool);
    // Listens to the country selection's hide while the tutorial is active.
    void OnIsActiveStateChange(bool state);
    // A game starts: completes a tracker still waiting from before, then attaches the open steps'.
    void CountrySelectionController_OnHidePanel();

private:
    void Subscribe();
    platform::Ref<TutorialManager> manager;
    platform::ListenerId toolListener = 0;
    platform::ListenerId stateListener = 0;
    platform::Ref<KelmGames::UI::Panel> selectionPanel;
    platform::ListenerId hideListener = 0;
};

} // namespace game
