// LanguageSystem: loads every language from the language file, keeps one active, answers the text of
// a key (or nullString) and the font of a language; persistent across scene changes.
#pragma once

#include "l10n/Language.h"
#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Singleton.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class LanguageSystem : public platform::Singleton<LanguageSystem>
{
public:
    // Resource path of the language file.
    static constexpr const char* FilePath = "LanguageFiles/languageFile";

    // Every lookup is written to the log.
    bool isTestMode = false;
    std::vector<Language> languages;
    int activeLanguageIndex = 0;
    FontIdPair fontIdPair;
    std::string nullString = "NaN";
    bool isReady = false;
    std::string version = "0.0.0";
    std::optional<std::string> currentLanguageKey;
    // Skips the remote version step.
    bool useLocalLanguageFile = false;
    platform::Signal<> OnLanguageSystemReady;
    platform::Signal<> OnLanguageChange;

    // The remote end of the version step. The game has none: the stand-ins answer the current
    // version after 1 ms, and an empty language text.
    std::function<platform::Task<std::string>()> remoteVersionSource;
    std::function<platform::Task<std::string>()> remoteFileSource;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    const Language* ActiveLanguage() const;
    const std::string& Version() const { return version; }
    bool UseLocalLanguageFile() const { return useLocalLanguageFile; }
    // The documents copy of the language file.
    static std::filesystem::path ExtendedFilePath();

    std::string GetLanguageValue(std::string_view key) const;
    void SelectLanguage(const std::string& languageKey);
    // Starts the load; with useLocalLanguageFile it has finished when this returns.
    void LoadLanguageFiles();
    std::vector<Language> GetAllLanguagesDeepCopy() const;
    // The font of a language's style; empty when the style has no font.
    std::string GetFontForLang(const Language& lang) const;
    std::string GetFontForLang(const std::string& langKey) const;
    // How a language writes numbers: its texts "Number_GroupSeparator", "Number_DecimalSeparator",
    // "Number_GroupFrom" (digits before grouping starts) and "Number_Percent" ("{} %"); the invariant
    // format for each one it does not have.
    static platform::NumberFormat NumberFormatOf(const Language& lang);
    platform::NumberFormat ActiveNumberFormat() const;

private:
    bool LoadLanguageFileFromLocale();
    void ReplaceLanguages(const LanguageList& list);
    void AfterVersion(const platform::Task<std::string>& answer, int generation);
    void Finish();
    void WriteDocumentsCopy(const std::string& text);
    void LoadFailed(const std::string& message);

    int loadGeneration = 0;
};

} // namespace game
