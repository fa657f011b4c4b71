/*
 * Ties background music to scene changes: while enabled it listens to the active-scene signal and
 * asks the AudioManager for the matching track.
 */
#include "audio/BackgroundMusicChanger.h"

#include "audio/AudioManager.h"
#include "platform/SceneManager.h"

namespace game
{

void BackgroundMusicChanger::OnEnable()
{
    // Guards against a second subscription, whose id would overwrite the first and leave that one
    // impossible to remove.
    if (listening)
        return;
    listening = true;
    listener = platform::SceneManager::activeSceneChanged().Add(
        [this](const std::string&, const std::string& scene) { OnSceneChanged(scene); });
}

void BackgroundMusicChanger::OnDisable()
{
    if (!listening)
        return;
    listening = false;
    // The listener captures this object, so it must not outlive the enabled state.
    platform::SceneManager::activeSceneChanged().Remove(listener);
}

void BackgroundMusicChanger::OnSceneChanged(const std::string& sceneName)
{
    auto* audio = AudioManager::Instance();
    if (!audio)
        return;
    if (sceneName == mainSceneName)
        audio->PlayBackgroundMusic(gameSceneBackgroundMusicName);
    else if (sceneName == mainMenuSceneName)
        audio->PlayBackgroundMusic(mainMenuBackgroundMusicName);
}

} // namespace game
