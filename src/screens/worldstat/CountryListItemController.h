// CountryListItemController: one row of the world statistics list: a country, its case record of the
// day, and the row's texts, flag and background (highlighted for the player's country).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "screens/worldstat/CountryListItemView.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"

namespace game
{

class CountryListItemController : public platform::Component
{
public:
    // Row background of the player's country and of the others.
    platform::Color activeColor = platform::Color::Hex(0x2A6FB0);
    platform::Color passiveColor = platform::Color::Hex(0x1A2029);
    CountryListItemView view;
    Country country;
    CountryCaseInfo caseInfo;

    const Country& GetCountry() const { return country; }
    // Shows the country's name and flag and colours the background.
    void SetCountry(const Country& value);
    const CountryCaseInfo& GetCaseInfo() const { return caseInfo; }
    // Shows the record's total cases, deaths and recoveries and colours the background again.
    void SetCaseInfo(const CountryCaseInfo& value);

    // Whether the row's country is the player's (its background is activeColor).
    bool IsActive() const;

private:
    void UpdateBackground();
};

} // namespace game
