/*
 * Shows a country's flag and name and passes a click on to the country selection. SetCountry keeps
 * its own copy of the country for OnClick to use later, and the click listener is attached only
 * between OnEnable and OnDisable.
 */
#include "screens/country/CountryButton.h"

#include "flow/GameManager.h"
#include "map/FlagManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "screens/menu/CountrySelectionController.h"

namespace game
{

platform::SpritePtr CountryFlagSprite(const Country& country)
{
    // A manager that lacks the country, or has it without a flag, falls through to the picture
    // file.
    if (auto* flags = FlagManager::Instance())
        if (const auto* record = flags->FindCountry(country._id); record && record->flag)
            return record->flag;
    if (country.info.flag.empty())
        return nullptr;
    auto path = platform::Resources::AssetRoot() / country.info.flag;
    return platform::SpriteLibrary::FromFile(path);
}

void CountryButton::OnEnable()
{
    if (!button)
        button = gameObject()->GetComponent<KelmGames::UI::KButton>();
    if (auto* b = button.get())
    {
        // Remembers which button was subscribed to: the public button field may be changed before
        // OnDisable, and the id would then be removed from the wrong signal. The listener captures
        // this, so it must not outlive the component.
        wired = b;
        listener = b->OnClickEvent.Add([this] { OnClick(); });
    }
}

void CountryButton::OnDisable()
{
    if (auto* b = wired.get())
        b->OnClickEvent.Remove(listener);
    wired = {};
}

void CountryButton::SetCountry(const Country& value)
{
    country = value;
    if (auto* f = flag.get())
        f->sprite = CountryFlagSprite(value);
    if (auto* t = text.get())
        t->SetTextWithKey(value.info.name);
}

void CountryButton::OnClick()
{
    if (!country)
        return;
    if (GameManager::IsDebugMode())
        platform::Log::Warning(country->_id + " selected");
    if (auto* selection = CountrySelectionController::Instance())
        selection->ShowCountryPanel(*country);
}

} // namespace game
