/*
 * Fills a card with one country's data and reports the player's choice. SetCountry stores a copy
 * and writes each part of the view that is set; OnClick later hands that copy to the country
 * selection. The click listener is attached in OnEnable and removed in OnDisable, while showing
 * and hiding is left to the Panel.
 */
#include "screens/country/CountryPanel.h"
#include "platform/core/NumberFormat.h"

#include "platform/GameObject.h"
#include "platform/Numeric.h"
#include "platform/core/Utilities.h"
#include "screens/country/CountryButton.h"
#include "screens/menu/CountrySelectionController.h"
#include "sim/StaticStrings.h"

#include <string>

namespace game
{

void CountryPanel::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

void CountryPanel::OnEnable()
{
    if (auto* b = view.selectButton.get())
    {
        // Kept apart from view.selectButton, which may point to another button by the time
        // OnDisable removes the listener.
        wired = b;
        listener = b->OnClickEvent.Add([this] { OnClick(); });
    }
}

void CountryPanel::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(listener);
    wired = {};
}

platform::Color CountryPanel::DifficultyColor(CountryDifficulty difficulty) const
{
    switch (difficulty)
    {
    case CountryDifficulty::EASY:
        return easyColor;
    case CountryDifficulty::MEDIUM:
        return mediumColor;
    case CountryDifficulty::HARD:
        return hardColor;
    case CountryDifficulty::INSANE:
        return insaneColor;
    }
    // Reached for a value without a case above, so an unlisted rating still gets a colour.
    return otherColor;
}

std::string CountryPanel::IconRow(std::string_view icon, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
    {
        // Adds a backslash and the letter n, two characters and not a newline, just once: 7 icons
        // become a row of five and a row of two, and 12 become five and seven. A count of zero or
        // less gives an empty string.
        if (i == 5)
            out += "\\n";
        out += icon;
    }
    return out;
}

TextParams CountryPanel::DemographyParams(const CountryDemography& demography)
{
    // The icon before the percentage, which each language writes its own way ("24%", "%24", "24 %").
    auto part = [](std::string_view icon, float ratio)
    { return std::string(icon) + platform::PercentToken(platform::RoundedPercent(ratio)); };
    // Each share is rounded on its own, so the three need not add up to 100: equal thirds would
    // show as 33, 33 and 33.
    return {{"teen", part(StaticStrings::TEEN_ICON, demography.teenRatio)},
            {"adult", part(StaticStrings::ADULT_ICON, demography.adultRatio)},
            {"elder", part(StaticStrings::ELDER_ICON, demography.elderRatio)}};
}

void CountryPanel::SetCountry(const Country& value)
{
    country = value;
    // Each reference in the view may be unset; its part is then skipped and the rest is still
    // filled.
    if (auto* t = view.nameText.get())
        t->SetTextWithKey(value.info.name);
    if (auto* f = view.flag.get())
        f->sprite = CountryFlagSprite(value);
    if (auto* t = view.difficultyText.get())
    {
        CountryDifficulty d = value.pandemiInfo.difficulty;
        std::string_view name = ToString(d);
        // The name from ToString becomes part of the text key, so changing it there also changes
        // which entry is looked up.
        t->SetTextWithKey("${Difficulty_" + std::string(name) + "}");
        t->color = DifficultyColor(d);
    }
    if (auto* t = view.populationText.get())
        t->SetTextWithKey(platform::NumberToken(value.stats.population));
    if (auto* t = view.demographyText.get())
        t->SetTextWithKey("${CountryPanel_Demography}", DemographyParams(value.stats.demography));
    if (auto* t = view.administrationText.get())
        t->SetTextWithKey(IconRow(StaticStrings::ADM_ICON, value.stats.administrationLevel));
    if (auto* t = view.economyText.get())
        t->SetTextWithKey(IconRow(StaticStrings::MONEY_ICON, value.stats.economicalLevel));
    if (auto* t = view.healthCapacityText.get())
        t->SetTextWithKey(IconRow(StaticStrings::HEALTH_ICON, value.stats.healthCareLevel));
}

void CountryPanel::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void CountryPanel::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void CountryPanel::OnClick()
{
    // Comes before the check, so the button closes the card even when no country has been set.
    HidePanelAnimated();
    if (!country)
        return;
    if (auto* selection = CountrySelectionController::Instance())
        selection->SelectCountry(*country);
}

} // namespace game
