/*
 * Looks flag records up by country id or language key with linear searches over one list that
 * Awake fills, and hands out the picture of the record found. The chosen country is kept as an id
 * alone in the preference store, so getting its flag reads the id back and runs the ordinary
 * country search.
 */
#include "map/FlagManager.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/core/DontDestroyOnLoadManager.h"

namespace game
{

void FlagManager::Awake()
{
    // A list filled beforehand wins over the asset; if the asset does not load, the list stays
    // empty and lookups find nothing.
    if (flagData.empty())
        if (auto data = LoadCountryFlagData())
            flagData = std::move(data->flags);
    if (gameObject())
        platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
}

const CountryFlag* FlagManager::FindCountry(const std::string& countryId) const
{
    for (const auto& f : flagData)
        if (f._id == countryId)
            return &f;
    return nullptr;
}

const CountryFlag* FlagManager::FindLanguage(const std::string& languageKey) const
{
    // Records may share a language key: unmarked ones are passed over and the first marked one
    // wins.
    for (const auto& f : flagData)
        if (f.isMainLanguageLand && f.languageId == languageKey)
            return &f;
    return nullptr;
}

platform::SpritePtr FlagManager::GetCountryFlag(const std::string& countryId) const
{
    const CountryFlag* record = FindCountry(countryId);
    if (!record)
    {
        platform::Log::Warning("There is no flag for the country {}", countryId);
        return nullptr;
    }
    if (!record->flag)
        platform::Log::Warning("The flag of the country {} has no picture", countryId);
    return record->flag;
}

platform::SpritePtr FlagManager::GetLanguageFlag(const std::string& languageKey) const
{
    const CountryFlag* record = FindLanguage(languageKey);
    return record ? record->flag : nullptr;
}

void FlagManager::StoreCountryFlag(const std::string& countryId)
{
    platform::PreferenceStore::Current().SetString(kLastCountryKey, countryId);
}

std::string FlagManager::StoredCountryId() const
{
    return platform::PreferenceStore::Current().GetString(kLastCountryKey);
}

platform::SpritePtr FlagManager::GetStoredCountryFlag() const
{
    std::string id = StoredCountryId();
    // Having no choice yet is a normal state, so this returns before GetCountryFlag could log a
    // warning.
    if (id.empty())
        return nullptr;
    return GetCountryFlag(id);
}

} // namespace game
