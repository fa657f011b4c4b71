// TestCountries: a development variant of the world case table that replays every country from
// its start for a freely chosen date and hands the records to the statistics list and the map.
#pragma once

#include "platform/Component.h"
#include "sim/Country.h"
#include "sim/KDateTime.h"
#include "sim/PandemiSettings.h"
#include "state/world/WorldStatViews.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class TestCountries : public platform::Component
{
public:
    // Receives the date's text; may be absent.
    std::function<void(const std::string&)> dateText;
    KDateTime date = KDateTime::FromString("01-01-2020");
    bool useTestFolder = false;
    std::vector<Country> countries;
    // The statistics list on the same object (found at creation); may be absent.
    ViewRef<IWorldStatList> filler;
    PandemiSettings pandemiSettings;
    std::vector<std::string> countryNames;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const KDateTime& Date() const { return date; }
    // Sets the date and writes its text into dateText.
    void SetDate(const KDateTime& value);
    bool IsCountriesLoaded() const { return !countries.empty(); }
    // Re-applies the date to refresh its text.
    void UpdateDate() { SetDate(date); }

    // Starts the loads and, one second later, SetCountriesCaseInfo once (whatever has loaded).
    void LoadAllCountryData();
    void GoNextDay();
    void GoPreviousDay();
    // Replays every loaded country to the date and hands the records to the list and the map.
    void SetCountriesCaseInfo();

private:
    uint64_t loadGeneration = 0;
};

} // namespace game
