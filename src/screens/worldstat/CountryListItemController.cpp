/*
 * Fills one list row from two separate records: SetCountry writes the name and flag, SetCaseInfo
 * the three counts. Both keep a copy of what they are given and finish by recolouring the
 * background. View elements that are not assigned are skipped.
 */
#include "screens/worldstat/CountryListItemController.h"
#include "platform/core/NumberFormat.h"

#include "map/FlagManager.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "platform/core/Utilities.h"
#include "platform/render/Sprite.h"
#include "sim/CountryExtensions.h"

#include <system_error>

namespace game
{
namespace
{
// The flag from the flag manager; else the picture the country record names; none when neither.
platform::SpritePtr FlagOf(const Country& country)
{
    // The manager's record wins only when it actually carries a flag; otherwise the picture file
    // is tried.
    if (auto* flags = FlagManager::Instance())
        if (const CountryFlag* record = flags->FindCountry(country._id); record && record->flag)
            return record->flag;
    if (country.info.flag.empty())
        return nullptr;
    auto file = platform::Resources::AssetRoot() / country.info.flag;
    // With an error code the check answers false for a missing or unreadable path instead of
    // throwing, so the row merely goes without a flag.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    return platform::SpriteLibrary::FromFile(file);
}

void SetCount(const platform::Ref<platform::Text>& text, float value)
{
    if (auto* t = text.get())
        t->SetTemplate(platform::NumberToken(platform::FloatToInt32(value)));
}
} // namespace

void CountryListItemController::SetCountry(const Country& value)
{
    country = value;
    if (auto* name = view.nameText.get())
        name->SetTextWithKey(country.info.name);
    if (auto* flag = view.flagImage.get())
    {
        flag->sprite = FlagOf(country);
        // A row without a flag keeps an empty frame rather than a white box.
        flag->color = flag->sprite ? platform::Color::White() : platform::Color::Clear();
    }
    UpdateBackground();
}

void CountryListItemController::SetCaseInfo(const CountryCaseInfo& value)
{
    caseInfo = value;
    SetCount(view.totalCaseText, caseInfo.totalCaseCount);
    SetCount(view.deathText, caseInfo.deathCount);
    SetCount(view.recoveryText, caseInfo.recoveryCount);
    UpdateBackground();
}

bool CountryListItemController::IsActive() const
{
    return CountryExtensions::IsActiveCountry(country);
}

void CountryListItemController::UpdateBackground()
{
    // IsActive is asked afresh here and not stored, so a change of the player's country reaches
    // the row at its next SetCountry or SetCaseInfo.
    if (auto* background = view.background.get())
        background->color = IsActive() ? activeColor : passiveColor;
}

} // namespace game
