/*
 * Loads every named country in the background, waits one second, then replays each country that
 * has arrived to the chosen date and passes the results to the list and the map. Stepping a day
 * changes the date and repeats the replay over the same roster, without loading again. A
 * generation counter ties each load and timer callback to the call that started it.
 */
#include "state/world/TestCountries.h"

#include "platform/Dispatcher.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "sim/CountryExtensions.h"
#include "sim/DataAssets.h"
#include "state/world/WorldStatPanelController.h"

#include <utility>

namespace game
{

void TestCountries::Awake()
{
    if (!filler && gameObject())
        filler = gameObject()->GetComponent<IWorldStatList>();
    if (auto data = LoadPandemiSettingsData())
        pandemiSettings = data->pandemiSettings;
}

void TestCountries::OnEnable()
{
    LoadAllCountryData();
}

void TestCountries::OnDisable()
{
    // A callback still pending carries the old number, say 3, and no longer matches once the
    // counter is 4, so it cannot refill the roster emptied here.
    ++loadGeneration;
    countries.clear();
    if (filler)
        filler->Clear();
}

void TestCountries::SetDate(const KDateTime& value)
{
    date = value;
    if (dateText)
        dateText(date.ToString());
}

void TestCountries::LoadAllCountryData()
{
    uint64_t generation = ++loadGeneration;
    countries.clear();
    if (filler)
        filler->Clear();
    for (const auto& name : countryNames)
    {
        LoadCountryDataAsync(name, useTestFolder,
                             [this, token = LifeToken(), generation](std::optional<CountryData> data)
                             {
                                 // The life token is tested first because the counter is a member
                                 // and must not be read once the component is gone.
                                 if (!token.expired() && generation == loadGeneration && data)
                                     countries.push_back(std::move(data->country));
                             });
    }
    // A country that arrives after the timer has fired joins the roster but is drawn only by the
    // next SetCountriesCaseInfo.
    platform::Dispatcher::AddGameTimer(1.0,
                                       [this, token = LifeToken(), generation]
                                       {
                                           if (!token.expired() && generation == loadGeneration)
                                               SetCountriesCaseInfo();
                                       });
}

void TestCountries::GoNextDay()
{
    SetDate(date.AddDays(1));
    SetCountriesCaseInfo();
}

void TestCountries::GoPreviousDay()
{
    SetDate(date.AddDays(-1));
    SetCountriesCaseInfo();
}

void TestCountries::SetCountriesCaseInfo()
{
    UpdateDate();
    auto* scale = FindViewInScene<IWorldMapColorScale>();
    CountryColorMap colors;
    for (const auto& c : countries)
    {
        std::optional<CountryCaseInfo> replayed = CountryExtensions::CalculateCase(c, date, pandemiSettings);
        // Without a replayed record an empty one stands in: the country still gets its row and a
        // map colour, but no record reaches the list.
        CountryCaseInfo record = replayed ? *replayed : CountryCaseInfo{};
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
    if (auto* coloring = FindViewInScene<ICountryColoring>())
        coloring->SetColorCountries(colors);
}

} // namespace game
