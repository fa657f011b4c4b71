// CountryPanel: the detail card of a country in the country selection (flag, difficulty, population,
// age groups, administration, economy and health-care levels) with the button that starts the game.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "screens/country/CountryPanelView.h"
#include "sim/Country.h"
#include "ui/Panel.h"

#include <optional>
#include <string>
#include <string_view>

namespace game
{

class CountryPanel : public platform::Component
{
public:
    CountryPanelView view;
    std::optional<Country> country;
    // The panel on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    // Colours of the difficulty text by the country's rating.
    platform::Color easyColor{0.0f, 1.0f, 0.0f, 1.0f};
    platform::Color mediumColor{1.0f, 0.92f, 0.016f, 1.0f};
    platform::Color hardColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Color insaneColor{0.5f, 0.5f, 0.5f, 1.0f};
    platform::Color otherColor = platform::Color::White();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    const std::optional<Country>& GetCountry() const { return country; }
    // Fills every text of the view from the country.
    void SetCountry(const Country& value);
    void ShowPanelAnimated();
    void HidePanelAnimated();
    // The confirm button: hides the panel and starts the new game with the country.
    void OnClick();

    platform::Color DifficultyColor(CountryDifficulty difficulty) const;
    // The icon repeated `count` times, with a line break before the sixth.
    static std::string IconRow(std::string_view icon, int count);
    // The parameters of the age-group template: each group's icon and rounded percent.
    static TextParams DemographyParams(const CountryDemography& demography);

private:
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId listener = 0;
};

} // namespace game
