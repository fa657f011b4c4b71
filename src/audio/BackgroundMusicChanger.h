// BackgroundMusicChanger: plays the game scene's or the main menu's music when the active scene changes.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"

#include <string>

namespace game
{

class BackgroundMusicChanger : public platform::Component
{
public:
    std::string mainSceneName = "GameScene";
    std::string gameSceneBackgroundMusicName = "Background";
    std::string mainMenuSceneName = "MainMenuScene";
    std::string mainMenuBackgroundMusicName = "MainMenuMusic";

    void OnEnable() override;
    void OnDisable() override;
    // Plays the music of that scene; other scenes keep the current music.
    void OnSceneChanged(const std::string& sceneName);

private:
    platform::ListenerId listener = 0;
    bool listening = false;
};

} // namespace game
