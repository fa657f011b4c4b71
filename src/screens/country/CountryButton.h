// CountryButton: one country of the country selection (flag and name); a click opens its detail panel.
#pragma once

#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"
#include "sim/Country.h"
#include "ui/KButton.h"

#include <optional>

namespace game
{

class CountryButton : public platform::Component
{
public:
    platform::Ref<platform::Image> flag;
    platform::Ref<KText> text;
    // The toolkit button (the one on the same object when unset).
    platform::Ref<KelmGames::UI::KButton> button;
    std::optional<Country> country;

    void OnEnable() override;
    void OnDisable() override;

    const std::optional<Country>& GetCountry() const { return country; }
    // Shows the country's flag and name.
    void SetCountry(const Country& value);
    // Opens the country's detail panel through the country selection; nothing without a country.
    void OnClick();

private:
    platform::Ref<KelmGames::UI::KButton> wired;
    platform::ListenerId listener = 0;
};

// The country's flag: the flag manager's, else the picture named by the country record.
platform::SpritePtr CountryFlagSprite(const Country& country);

} // namespace game
