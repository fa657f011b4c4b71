// SettingsManager: holds the player's settings, applies them to the mixer and the language system,
// opens the first-time language screen, and stores them at pause, quit and destruction.
#pragma once

#include "platform/PreferenceSlot.h"
#include "platform/SceneManager.h"
#include "platform/core/Singleton.h"
#include "settings/Settings.h"

#include <string>

namespace game
{

class SettingsManager : public platform::Singleton<SettingsManager>
{
public:
    Settings settings;
    // Template of the first-time language screen.
    platform::ObjectTemplate setLanguagePanel;
    std::string mainMenuScene = "MainMenuScene";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // The player's choice: replaces the record in memory, and at the next save the stored record even
    // when that one could not be read.
    void SetSettings(const std::string& languageKey, bool musicOn, bool effectsOn);
    const std::string& GetLanguageSetting() const { return settings.activeLanguageString; }
    bool GetMusicSoundOnSetting() const { return settings.musicSoundOn; }
    bool GetEffectSoundOnSetting() const { return settings.effectSoundOn; }
    // Stores the record; nothing is stored before the stored record was read, and a stored record that
    // could not be read is kept until the player chooses settings.
    void SaveSettings();
    void LoadSettings();
    const platform::PreferenceSlot& Slot() const { return slot; }
    // Mutes or unmutes the channels and selects the language.
    void ApplySettings();

private:
    void OnSceneChanged(const std::string& scene);
    platform::ListenerId sceneListener = 0;
    // Set while the language system is still loading: its end selects its own stored language, so
    // the player's is selected again then.
    platform::ListenerId languageReadyListener = 0;
    bool listening = false;
    bool chosen = false;
    platform::PreferenceSlot slot{std::string(Settings::kPreferenceKey)};
};

} // namespace game
