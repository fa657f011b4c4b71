// SettingsManager: holds the player's settings, applies them to the mixer and the language system,
// opens the first-time language screen, and stores them at pause, quit and destruction.
#pragma once

#include "platform/SceneManager.h"
#include "settings/Settings.h"
#include "platform/core/Singleton.h"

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

    // Replaces the record in memory (stored at the next save).
    void SetSettings(const std::string& languageKey, bool musicOn, bool effectsOn);
    const std::string& GetLanguageSetting() const { return settings.activeLanguageString; }
    bool GetMusicSoundOnSetting() const { return settings.musicSoundOn; }
    bool GetEffectSoundOnSetting() const { return settings.effectSoundOn; }
    void SaveSettings();
    void LoadSettings();
    // Mutes or unmutes the channels and selects the language.
    void ApplySettings();

private:
    void OnSceneChanged(const std::string& scene);
    platform::ListenerId sceneListener = 0;
    bool listening = false;
    bool saved = false;
};

} // namespace game
