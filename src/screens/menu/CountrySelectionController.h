// CountrySelectionController: the country selection of a new game in the game scene: shown when there
// is no saved game, one button per roster country in the alphabetical order of the current language,
// the search that filters them, the map that lights the hovered and the chosen country, the detail
// panel and the choice that creates the new game.
#pragma once

#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "sim/Country.h"
#include "ui/KTextField.h"
#include "ui/Panel.h"

#include <string>
#include <vector>

namespace game
{

class CountryButton;
class CountryPanel;
class CountryMapSelection;
class PlayerInfoSystem;
class LanguageSystem;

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
    // Optional: the world map above the list, and the chosen country's map on the card.
    platform::Ref<CountryMapSelection> worldMap;
    platform::Ref<CountryMapSelection> cardMap;
    // Optional: the search field; typing in it filters the list.
    platform::Ref<KelmGames::UI::KTextField> searchField;
    // The selection panel (the one on the same object, looked up on first use, when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    // In display order (the shown ones first, alphabetically, then the ones the search hides).
    std::vector<platform::Ref<CountryButton>> coutryButtonList;
    bool isLoaded = false;
    CountryPanelEvent OnCountryPanelShow;
    // The list was ordered or filtered again (a search, a language change, the buttons made).
    platform::Signal<> OnListChanged;
    platform::Ref<platform::ScrollRect> scrollRect;
    platform::Ref<platform::Image> leftArrow;
    platform::Ref<platform::Image> rightArrow;

    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;
    // Gives the search field the keyboard while the list is open with no popup over it; Return then
    // opens the card of the first country found.
    void LateUpdate() override;

    // Hides the selection when a player record exists; else shows it and makes the buttons shortly after.
    void OnPlayerInfoLoaded(bool isLoaded);
    void ShowCountryPanel(const Country& country);
    // Starts the new game with the country (once per selection).
    void SelectCountry(const Country& country);
    // Makes the buttons once, in alphabetical order.
    void PrepareCountrySelectionButtons();
    // Filters the list by the search (the field shows it too) and scrolls back to its start.
    void SetSearchText(const std::string& text);
    const std::string& SearchText() const { return searchText; }
    // Orders the buttons by the names in the current language and shows those the search matches.
    void ApplyOrderAndSearch();
    // The buttons the search shows.
    int ShownCount() const { return shownCount; }
    // Counts every ordering, so that the layout knows when to place the buttons again.
    int ListRevision() const { return listRevision; }
    // The country under the pointer, lit on the world map; empty for none.
    void HoverCountry(const std::string& countryId);
    // The back key with no popup open: clears a search first, else goes back to the main menu.
    void Back();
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
    // The country's name in the current language.
    static std::string LocalizedName(const Country& country, LanguageSystem* languages);
    bool IsSelecting() const { return selecting; }

private:
    void Subscribe();
    // The search gives the keyboard back at once (the list hides, the card opens), not a frame later.
    void ReleaseKeyboard();
    platform::Ref<PlayerInfoSystem> subscribed;
    platform::ListenerId loadedListener = 0;
    platform::Ref<platform::ScrollRect> wiredScroll;
    platform::ListenerId scrollListener = 0;
    platform::Ref<KelmGames::UI::Panel> wiredPanel;
    platform::ListenerId showListener = 0;
    platform::Ref<LanguageSystem> languageSubscribed;
    platform::ListenerId languageListener = 0;
    platform::Ref<KelmGames::UI::KTextField> wiredField;
    platform::ListenerId fieldListener = 0;
    std::string searchText;
    int shownCount = 0;
    int listRevision = 0;
    platform::Tween prepareTimer;
    platform::Tween selectTimer;
    bool selecting = false;
};

} // namespace game
