// CountrySelectionController: the country selection of a new game in the game scene: shown when there
// is no saved game, one button per roster country sorted by the country's difficulty, the detail panel
// and the choice that creates the new game.
#pragma once

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "sim/Country.h"
#include "ui/Panel.h"

#include <vector>

namespace game
{

class CountryButton;
class CountryPanel;
class CountryMapSelection;
class PlayerInfoSystem;

using CountryPanelEvent = platform::Signal<CountryPanel*>;

class CountrySelectionController : public platform::Singleton<CountrySelectionController>
{
public:
    static constexpr float kPrepareDelay = 0.1f;
    static constexpr float kSelectDelay = 0.05f;
    static constexpr float kArrowAlpha = 0.75f;

    // Makes one country button (an object with a CountryButton).
    platform::ObjectTemplate countryButtonTemplate;
    platform::ObjectRef countryButtonsParent;
    platform::ObjectRef countryPanelParent;
    platform::Ref<CountryPanel> countryPanel;
    // Optional.
    platform::Ref<CountryMapSelection> worldMap;
    // The selection panel (the one on the same object, looked up on first use, when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    std::vector<platform::Ref<CountryButton>> coutryButtonList;
    bool isLoaded = false;
    CountryPanelEvent OnCountryPanelShow;
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::Image> leftArrow;
    platform::Ref<platform::Image> rightArrow;

    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    // Hides the selection when a player record exists; else shows it and makes the buttons shortly after.
    void OnPlayerInfoLoaded(bool isLoaded);
    void ShowCountryPanel(const Country& country);
    // Starts the new game with the country (once per selection).
    void SelectCountry(const Country& country);
    // Makes the buttons once, sorted by the country's difficulty, roster order among equals.
    void PrepareCountrySelectionButtons();
    // Destroys the buttons that still exist and empties the list.
    void ClearMess();
    void ShowPanelAnimated();
    void HidePanelAnimated();
    void ScrollTop();
    void OnScrolled(platform::Vector2 position);
    // Back to the main menu.
    void ReturnMainMenu();
    // The selection panel finished showing: back to the start of the list.
    void OnShowPanel();

    KelmGames::UI::Panel* Panel();
    // The roster sorted as the buttons are.
    static std::vector<Country> SortedCountries(const std::vector<Country>& roster);
    bool IsSelecting() const { return selecting; }

private:
    void Subscribe();
    platform::Ref<PlayerInfoSystem> subscribed;
    platform::ListenerId loadedListener = 0;
    platform::Ref<platform::ScrollRect> wiredScroll;
    platform::ListenerId scrollListener = 0;
    platform::Ref<KelmGames::UI::Panel> wiredPanel;
    platform::ListenerId showListener = 0;
    platform::Tween prepareTimer;
    platform::Tween selectTimer;
    bool selecting = false;
};

} // namespace game
