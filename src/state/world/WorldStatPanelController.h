// WorldStatPanelController: the game scene's country roster and pandemic settings, and the world
// case table handed to the statistics list, its top bar and the map colouring on every new record.
#pragma once

#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "platform/ui/PanelSignals.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/PandemiSettings.h"
#include "state/PlayerInfoLoadedListener.h"
#include "state/world/WorldStatViews.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class PlayerInfoSystem;

class WorldStatPanelController : public platform::Singleton<WorldStatPanelController>
{
public:
    // Load "Data/TestData/TESTCOUNTRY" for every name instead of the country's own asset.
    bool useTestFolder = false;
    // Receives the world totals and the date; may be absent.
    ViewRef<IWorldStatTopBar> topbar;
    // The roster, in the order the loads completed.
    std::vector<Country> countries;
    // The statistics list on the same object (found at creation); may be absent.
    ViewRef<IWorldStatList> filler;
    // The one working copy of the pandemic settings the whole game reads.
    PandemiSettings pandemiSettings;
    // Raised once every name of countryNames has loaded.
    platform::Signal<> OnCountriesLoaded;
    // The map's colour scale and country shapes; when not set, the first of each in the scene.
    ViewRef<IWorldMapColorScale> colorScale;
    ViewRef<ICountryColoring> coloring;
    // The panel that shows the statistics; taken from the same object when not set.
    ViewRef<platform::IPanelSignals> panel;
    // The asset names of the countries, one per country.
    std::vector<std::string> countryNames;
    // How the panel's "return to menu" reaches the management screen (scene data sets it); when
    // empty, returning does nothing.
    std::function<void()> returnMainMenu;

    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    // The first roster country that is the player's; nullptr when there is none.
    const Country* ActiveCountry() const;
    // True once the first load has completed (before the whole roster may be in).
    bool IsCountriesLoaded() const { return !countries.empty(); }

    // Starts loading every country of countryNames in the background.
    void LoadAllCountryData();
    // The panel's show and hide events; none without a panel.
    platform::Signal<>* OnShowPanel();
    platform::Signal<>* OnHidePanel();
    // Scrolls the list to its top, then shows the panel animated.
    void ShowPanelAnimated();
    void HidePanelAnimated();
    // Asks the management screen to return to the main menu, when there is one.
    void ReturnMainMenu();
    // Recomputes the world totals of the list's rows and hands them and the date to the top bar.
    void UpdateTopBar();
    // Development buttons: step the game a day forward or back.
    void GoNextDay();
    void GoPreviousDay();
    // Subscribed to the player info system's OnPlayerInfoLoaded.
    void OnPlayerInfoLoaded(bool isLoaded);

    // The world totals of a list of rows: each value truncated to int32 before it is added; a sum
    // beyond the int32 bounds stays at the bound.
    struct Totals
    {
        int32_t totalCase = 0;
        int32_t death = 0;
        int32_t recovery = 0;
    };
    static Totals SumRows(const std::vector<CountryCaseInfo>& rows);

private:
    platform::IPanelSignals* FindPanel();

    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
    // Loads of an earlier activation are ignored when they complete.
    uint64_t loadGeneration = 0;
    size_t completedLoads = 0;
};

} // namespace game
