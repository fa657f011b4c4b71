#include "app/game/GameSceneKeys.h"

#include "app/game/PauseCard.h"
#include "clock/TimeController.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/economical/EconomicalPanelController.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/management/TimePanel.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/BackKey.h"

#include <functional>

namespace app
{
using platform::Input;
using platform::KeyCode;

namespace
{
// The country selection shows over the management screen while there is no game yet: the screen's
// keys wait until a country is chosen.
bool CountrySelectionShowing()
{
    auto* selection = game::CountrySelectionController::Instance();
    return selection && selection->Panel() && selection->Panel()->isOpen();
}
} // namespace

void ManagementKeys::Update()
{
    if (CountrySelectionShowing())
        return;
    auto* s = screen.get();
    auto* panel = timePanel.get();
    if (panel && !panel->IsTestMode())
    {
        if (Input::GetKeyDown(KeyCode::Space))
        {
            auto* clock = game::TimeController::Instance();
            if (panel->IsPaused())
                panel->OnPlayButtonClick();
            else if (!clock || !clock->IsPaused())
                panel->OnPauseButtonClick();
            // Else a popup holds the clock (the paused badge says so): Space does not add a pause of
            // its own behind it, which would keep the days standing once the popup has closed.
        }
        const KeyCode speeds[] = {static_cast<KeyCode>('1'), static_cast<KeyCode>('2'),
                                  static_cast<KeyCode>('3')};
        for (int i = 0; i < 3; ++i)
            if (Input::GetKeyDown(speeds[i]) && i < static_cast<int>(panel->forwardButtons.size()))
                panel->ChooseSpeed(i);
    }
    if (s && Input::GetKeyDown(static_cast<KeyCode>('d')))
        s->ShowDecisionPanel();
    if (s && Input::GetKeyDown(static_cast<KeyCode>('e')))
        s->ShowEconomicalPanel();
}

void WorldStatHotkey::Update()
{
    auto* t = table.get();
    if (!t || CountrySelectionShowing() || !Input::GetKeyDown(static_cast<KeyCode>('w')))
        return;
    auto* panel = t->panel.get();
    if (panel && panel->IsPanelOpen())
        t->HidePanelAnimated();
    else
        t->ShowPanelAnimated();
}

namespace
{
using KelmGames::UI::BackKeyTarget;

// The popup's back-key target on its own object (a view that made one keeps its own).
void CloseWithBackKey(platform::GameObject* object, KelmGames::UI::Panel* panel,
                      std::function<void()> close = {})
{
    if (!object || !panel || object->GetComponent<BackKeyTarget>())
        return;
    auto* target = object->AddComponent<BackKeyTarget>();
    target->panel = panel;
    target->onBack = std::move(close);
}

platform::GameObject* Named(platform::GameObject* canvas, const char* name)
{
    return canvas ? canvas->FindDeep(name) : nullptr;
}

KelmGames::UI::Panel* PanelOf(platform::GameObject* object)
{
    return object ? object->GetComponent<KelmGames::UI::Panel>() : nullptr;
}
} // namespace

void InstallBackKeys(GameSceneContext& ctx)
{
    platform::GameObject* canvas = ctx.mainCanvas;
    if (!canvas)
        return;
    canvas->AddComponent<KelmGames::UI::BackKeyRouter>();

    // The popups, each closed as its own close button closes it.
    for (const auto& root : ctx.scene.Roots())
    {
        if (auto* decisions = root->GetComponentInChildren<game::DecisionPanelController>(true))
        {
            platform::Ref<game::DecisionPanelController> ref(decisions);
            if (auto* panel = decisions->panel.get())
                CloseWithBackKey(panel->gameObject(), panel,
                                 [ref]
                                 {
                                     if (auto* d = ref.get())
                                         d->HidePanelAnimated();
                                 });
            if (auto* info = decisions->decisionInfoPanel.get(); info && info->panel)
            {
                platform::Ref<game::DecisionInfoPanel> infoRef(info);
                CloseWithBackKey(info->panel->gameObject(), info->panel.get(),
                                 [infoRef]
                                 {
                                     if (auto* i = infoRef.get())
                                         i->HidePanelAnimated();
                                 });
            }
        }
        if (auto* economy = root->GetComponentInChildren<game::EconomicalPanelController>(true))
            if (auto* panel = economy->panel.get())
            {
                platform::Ref<game::EconomicalPanelController> ref(economy);
                CloseWithBackKey(panel->gameObject(), panel,
                                 [ref]
                                 {
                                     if (auto* e = ref.get())
                                         e->HidePanelAnimated();
                                 });
            }
    }
    if (auto* world = ctx.logic.world)
    {
        platform::Ref<game::WorldStatPanelController> ref(world);
        platform::GameObject* object = Named(canvas, "WorldStatPanel");
        CloseWithBackKey(object, PanelOf(object),
                         [ref]
                         {
                             if (auto* w = ref.get())
                                 w->HidePanelAnimated();
                         });
    }
    // With no popup open: the pause card, whose Main Menu leaves the game.
    platform::GameObject* screenObject = Named(canvas, "ManagementScreen");
    auto* screen = screenObject ? screenObject->GetComponent<game::ManagementPanelController>() : nullptr;
    if (!screen)
        return;
    platform::Ref<game::ManagementPanelController> screenRef(screen);
    auto* back = screenObject->AddComponent<BackKeyTarget>();
    back->kind = BackKeyTarget::Kind::Screen;
    back->onBack = [canvas, screenRef]
    {
        // The country selection, shown over the screen while there is no game, is a screen of a higher
        // priority (its target is asked first); this only guards against a key that reaches here.
        if (CountrySelectionShowing())
            return;
        ShowPauseCard(canvas,
                      [screenRef]
                      {
                          if (auto* s = screenRef.get())
                              s->ReturnMainMenu();
                      });
    };
}

} // namespace app
