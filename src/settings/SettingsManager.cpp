/*
 * Keeps one settings record in memory and moves it between the preference slot, the audio mixer
 * and the language system. Start loads the record and then applies it; later changes arrive
 * through SetSettings, which only alters memory and flags the record as chosen by the player.
 * Pause, quit and destruction write it out, and that flag decides how the slot is written. On each
 * change of the active scene the language is selected again, or the first-time screen is opened in
 * the main menu when no language is stored.
 */
#include "settings/SettingsManager.h"

#include "audio/AudioManager.h"
#include "l10n/LanguageSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/core/DontDestroyOnLoadManager.h"

namespace game
{
using namespace platform;

void SettingsManager::Start()
{
    // Made persistent at start rather than at creation: moving a root while its scene wakes up would
    // leave the next root of that scene asleep.
    platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(gameObject());
    // Loading comes first because ApplySettings works from the record in memory.
    LoadSettings();
    ApplySettings();
}

void SettingsManager::OnEnable()
{
    if (listening)
        return;
    listening = true;
    sceneListener = SceneManager::activeSceneChanged().Add(
        [this](const std::string&, const std::string& scene) { OnSceneChanged(scene); });
}

void SettingsManager::OnDisable()
{
    // An id of 0 means that no ready listener is pending.
    if (languageReadyListener != 0)
        if (auto* ls = LanguageSystem::Instance())
            ls->OnLanguageSystemReady.Remove(languageReadyListener);
    languageReadyListener = 0;
    if (!listening)
        return;
    listening = false;
    SceneManager::activeSceneChanged().Remove(sceneListener);
}

void SettingsManager::OnDestroy()
{
    SaveSettings();
}

void SettingsManager::OnApplicationPause(bool paused)
{
    if (paused)
        SaveSettings();
}

void SettingsManager::OnApplicationQuit()
{
    SaveSettings();
}

void SettingsManager::SetSettings(const std::string& languageKey, bool musicOn, bool effectsOn)
{
    settings.activeLanguageString = languageKey;
    settings.musicSoundOn = musicOn;
    settings.effectSoundOn = effectsOn;
    // Makes the next save use Replace instead of Save; it stays set until a save succeeds.
    chosen = true;
}

void SettingsManager::SaveSettings()
{
    std::string text = settings.ToJson();
    // Replace is for a record the player chose, Save for one that merely came from loading or
    // defaults. A failed Replace leaves `chosen` set, so the next pause, quit or destruction tries
    // again. The warning is left out when the slot refuses saving and the player chose nothing,
    // since that refusal is expected.
    bool stored = chosen ? slot.Replace(std::move(text)) : slot.Save(std::move(text));
    if (stored)
        chosen = false;
    else if (slot.CanSave() || chosen)
        Log::Warning("Saving the settings to the preference store failed: the preference store did not take "
                     "the value");
}

void SettingsManager::LoadSettings()
{
    std::optional<std::string> text = slot.Read();
    if (!text)
    {
        // Defaults are taken only when the slot is really empty; in its other states the record in
        // memory stays as it is.
        if (slot.GetState() == PreferenceSlot::State::Empty)
            settings = Settings{};
        return;
    }
    try
    {
        // If parsing throws, the assignment never happens and the previous record survives; the
        // slot is told to reject the text.
        settings = Settings::FromJson(*text);
    }
    catch (const std::exception& e)
    {
        Log::Warning(std::string("Loading the settings from the preference store failed: ") + e.what());
        slot.Reject(e.what());
    }
}

void SettingsManager::ApplySettings()
{
    if (auto* audio = AudioManager::Instance())
    {
        if (settings.musicSoundOn)
            audio->UnMuteMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
        else
            audio->MuteMixerGroup(AudioMixerGroupEnum::MUSIC_GROUP);
        if (settings.effectSoundOn)
            audio->UnMuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
        else
            audio->MuteMixerGroup(AudioMixerGroupEnum::SFX_GROUP);
    }
    auto* ls = LanguageSystem::Instance();
    if (!ls || settings.activeLanguageString.empty())
        return;
    // Selected at once, and once more by the listener below if the language system isn't ready
    // yet. The id check keeps repeated calls from adding a second listener.
    ls->SelectLanguage(settings.activeLanguageString);
    if (!ls->isReady && languageReadyListener == 0)
        languageReadyListener = ls->OnLanguageSystemReady.Add(
            [this]
            {
                auto* system = LanguageSystem::Instance();
                if (!system)
                    return;
                // Runs once: it removes itself and resets the id, so OnDisable has nothing left to
                // remove.
                system->OnLanguageSystemReady.Remove(languageReadyListener);
                languageReadyListener = 0;
                if (!settings.activeLanguageString.empty())
                    system->SelectLanguage(settings.activeLanguageString);
            });
}

void SettingsManager::OnSceneChanged(const std::string& scene)
{
    // An empty key means the player has not chosen yet, so there is nothing to select here, even
    // when no panel template is set.
    if (scene == mainMenuScene && settings.activeLanguageString.empty())
    {
        if (setLanguagePanel)
        {
            GameObject* parent = SceneManager::FindWithTag("MainCanvas");
            SceneManager::Instantiate(setLanguagePanel, parent, "SetLanguagePanel");
        }
        return;
    }
    if (auto* ls = LanguageSystem::Instance())
        ls->SelectLanguage(settings.activeLanguageString);
}

} // namespace game
