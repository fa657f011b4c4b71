// GameScreenFixture: the game scene with its screens as the window builds them, and a main menu that
// only counts its loads, for tests that drive the screens by keys.
#pragma once

#include "support/HeadlessFixture.h"

#include "app/game/GameScene.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "ui/Panel.h"

namespace testing_support
{

class GameScreenFixture : public HeadlessFixture
{
protected:
    int menuLoads = 0;

    // Loads the game scene; a country set before (app::SetPendingNewGame) starts a game in it.
    void LoadGameScene()
    {
        InstallUi();
        app::RegisterGameScene();
        platform::SceneManager::RegisterScene("MainMenuScene", [this](platform::Scene&) { ++menuLoads; });
        ASSERT_TRUE(platform::SceneManager::LoadSceneNow("GameScene"));
    }

    // A key pressed for one frame and released, then `settle` frames.
    void PressKey(platform::KeyCode key, int settle = 1)
    {
        platform::Input::QueueKey(key, true);
        Step();
        platform::Input::QueueKey(key, false);
        Step(settle);
    }

    static KelmGames::UI::Panel* PauseCard()
    {
        platform::GameObject* card = platform::SceneManager::Find("PauseCard");
        return card ? card->GetComponent<KelmGames::UI::Panel>() : nullptr;
    }
};

} // namespace testing_support
