// FlagManager: the flag pictures of countries and languages, and the country last chosen (kept in
// the preference store under "LastCountry"). Persistent across scene changes.
#pragma once

#include "map/CountryFlag.h"
#include "platform/core/Singleton.h"

#include <string>
#include <string_view>
#include <vector>

namespace game
{

inline constexpr std::string_view kLastCountryKey = "LastCountry";

class FlagManager : public platform::Singleton<FlagManager>
{
public:
    // Copied from the flag asset at creation when left empty.
    std::vector<CountryFlag> flagData;

    // Reads the flags and makes the manager persistent.
    void Awake() override;

    // The country's flag; none (logged as a warning) when the country has no record or picture.
    platform::SpritePtr GetCountryFlag(const std::string& countryId) const;
    // The flag of the country marked as its language's own; none when no record stands for it.
    platform::SpritePtr GetLanguageFlag(const std::string& languageKey) const;
    // Remembers the chosen country under "LastCountry".
    void StoreCountryFlag(const std::string& countryId);
    // The flag of the remembered country; none before any country was chosen.
    platform::SpritePtr GetStoredCountryFlag() const;
    // The remembered country's id; empty before any country was chosen.
    std::string StoredCountryId() const;

    const CountryFlag* FindCountry(const std::string& countryId) const;
    const CountryFlag* FindLanguage(const std::string& languageKey) const;
};

} // namespace game
