/*
 * Loads the country roster in the background and, on each report of loaded player info, looks up
 * every roster country's record for the current date. The records go to the statistics list, the
 * colours derived from them to the map, and the list's sums to the top bar. Enabling clears the
 * roster, subscribes and starts the loads; disabling clears it again and unsubscribes. A
 * generation counter shared by both keeps loads of an earlier activation out of the roster. The
 * views are optional, and each is checked before use.
 */
#include "state/world/WorldStatPanelController.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "sim/CountryExtensions.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace game
{

void WorldStatPanelController::Awake()
{
    FindPanel();
    if (!filler && gameObject())
        filler = gameObject()->GetComponent<IWorldStatList>();
    // A copy read fresh from the asset: later changes never touch it (defaults when it is missing).
    if (auto data = LoadPandemiSettingsData())
        pandemiSettings = data->pandemiSettings;
}

void WorldStatPanelController::OnEnable()
{
    // Cleared before the loads start, because LoadAllCountryData appends to the roster and does
    // not empty it.
    countries.clear();
    if (filler)
        filler->Clear();
    playerInfoListener.Listen();
    LoadAllCountryData();
}

void WorldStatPanelController::Start()
{
    playerInfoListener.Listen();
}

void WorldStatPanelController::OnDisable()
{
    countries.clear();
    if (filler)
        filler->Clear();
    ++loadGeneration; // loads still running belong to this activation
    playerInfoListener.Stop();
}

// The pointer goes into the countries vector, so a load that completes later or a disable can
// invalidate it; use it at once and do not store it.
const Country* WorldStatPanelController::ActiveCountry() const
{
    for (const auto& c : countries)
        if (CountryExtensions::IsActiveCountry(c))
            return &c;
    return nullptr;
}

void WorldStatPanelController::LoadAllCountryData()
{
    uint64_t generation = ++loadGeneration;
    // Reset before the first request, so that a load which completes at once is already counted
    // for this generation.
    completedLoads = 0;
    size_t expected = countryNames.size();
    for (const auto& name : countryNames)
    {
        LoadCountryDataAsync(
            name, useTestFolder,
            [this, token = LifeToken(), generation, expected, name](std::optional<CountryData> data)
            {
                // The token is tested first: once the component is gone, reading loadGeneration
                // through this would touch freed memory.
                if (token.expired() || generation != loadGeneration)
                    return;
                // A country that does not load is left out of the roster (the loader logged which file
                // and member); the others still make a roster, so the game scene can play.
                if (data)
                    countries.push_back(std::move(data->country));
                else
                    platform::Log::Error(
                        "World case table: the country {} is left out: its asset does not load", name);
                // Failed loads count too, or one broken asset would hold the signal back for good:
                // with three names and one failure the count still reaches 3 and the signal is
                // raised with two countries. An empty countryNames makes no request and raises
                // nothing.
                ++completedLoads;
                if (completedLoads == expected)
                    OnCountriesLoaded.Raise();
            });
    }
}

void WorldStatPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* system = PlayerInfoSystem::Instance();
    // Without a date there is no record to look up, so list, map and top bar stay as they are.
    if (!system || !system->IsLoaded() || !system->CurrentPlayerInfo()->date)
        return;
    KDateTime date = system->Date();
    IWorldMapColorScale* scale = colorScale ? colorScale.get() : FindViewInScene<IWorldMapColorScale>();
    CountryColorMap colors;
    static const CountryCaseInfo none;
    const PlayerInfo& info = *system->CurrentPlayerInfo();
    for (const auto& c : countries)
    {
        // The record of the date, found through the history's date lookup (no copy, no scan).
        const CountryCaseInfo* found = &none;
        // A country with no history, or none for this date, falls back to the empty record: its
        // row is created but not notified, and its colour is that of a zero count.
        if (const CountryHistory* history = info.FindCountryHistory(c._id))
            if (int64_t i = history->olderCaseInfos.FirstIndexOfDate(date); i >= 0)
                found = &history->olderCaseInfos[static_cast<size_t>(i)];
        const CountryCaseInfo& record = *found;
        if (filler)
        {
            filler->CreateIfNotExist(c);
            if (!record._id.empty())
                filler->Notify(record);
        }
        platform::Color color =
            scale ? scale->GetColor(CaseColorValue(record.totalCaseCount)) : platform::Color::Black();
        SetCountryColor(colors, c._id, color);
    }
    if (auto* map = coloring ? coloring.get() : FindViewInScene<ICountryColoring>())
        map->SetColorCountries(colors);
    // Comes last because the totals are summed from the rows notified in the loop above.
    UpdateTopBar();
}

WorldStatPanelController::Totals WorldStatPanelController::SumRows(const std::vector<CountryCaseInfo>& rows)
{
    // Summed wide and saturated at the int32 bounds, so a huge world total never wraps negative.
    int64_t total = 0, death = 0, recovery = 0;
    for (const auto& r : rows)
    {
        total += platform::FloatToInt32(r.totalCaseCount);
        death += platform::FloatToInt32(r.deathCount);
        recovery += platform::FloatToInt32(r.recoveryCount);
    }
    // Two rows of 2,000,000,000 sum to 4,000,000,000 in 64 bits and come out as 2,147,483,647.
    auto clamp = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return {clamp(total), clamp(death), clamp(recovery)};
}

void WorldStatPanelController::UpdateTopBar()
{
    // Without a list the totals are zeros, and the bar still gets them; the date follows only when
    // loaded player info has one.
    Totals totals = filler ? SumRows(filler->WorldStatList()) : Totals{};
    if (!topbar)
        return;
    topbar->UpdateView(totals.totalCase, totals.death, totals.recovery);
    auto* system = PlayerInfoSystem::Instance();
    if (system && system->IsLoaded() && system->CurrentPlayerInfo()->date)
        topbar->UpdateView(system->Date());
}

// Looks the panel up on the first call that needs it and keeps the reference, so a panel set
// beforehand wins and one added after Awake is still found.
platform::IPanelSignals* WorldStatPanelController::FindPanel()
{
    if (!panel && gameObject())
        panel = gameObject()->GetComponent<platform::IPanelSignals>();
    return panel.get();
}

platform::Signal<>* WorldStatPanelController::OnShowPanel()
{
    auto* p = FindPanel();
    return p ? &p->ShownSignal() : nullptr;
}

platform::Signal<>* WorldStatPanelController::OnHidePanel()
{
    auto* p = FindPanel();
    return p ? &p->HiddenSignal() : nullptr;
}

void WorldStatPanelController::ShowPanelAnimated()
{
    // Done before the panel is shown, so the list does not visibly jump while the panel animates
    // in.
    if (filler)
        filler->ScrollTop();
    if (auto* p = FindPanel())
        p->ShowAnimated();
}

void WorldStatPanelController::HidePanelAnimated()
{
    if (auto* p = FindPanel())
        p->HideAnimated();
}

void WorldStatPanelController::ReturnMainMenu()
{
    if (returnMainMenu)
        returnMainMenu();
}

void WorldStatPanelController::GoNextDay()
{
    if (auto* system = PlayerInfoSystem::Instance())
        system->GoNextDay();
}

void WorldStatPanelController::GoPreviousDay()
{
    if (auto* system = PlayerInfoSystem::Instance())
        system->GoPreviousDay(1);
}

} // namespace game
