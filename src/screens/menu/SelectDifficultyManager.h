// SelectDifficultyManager: the difficulty panel of the main menu: one button per difficulty, the
// unlocking rule (each difficulty needs the win achievement of the one below), the locked-description
// popup, and Play / Close.
#pragma once

#include "map/MenuMapAnimation.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Signal.h"
#include "platform/core/Singleton.h"
#include "platform/tween/Tween.h"
#include "screens/menu/DifficultyButton.h"
#include "sim/Enums.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game
{

class AchievementManager;

class SelectDifficultyManager : public platform::Singleton<SelectDifficultyManager>
{
public:
    static constexpr int kDifficultyCount = 5;
    static constexpr float kDescriptionSeconds = 1.0f;

    bool difficultyLockSystemActive = true;
    // Makes one difficulty button (an object with a KButton and a DifficultyButton).
    platform::ObjectTemplate difficultyButtonTemplate;
    // Makes one locked-description popup (an object with a Panel and a KText below it).
    platform::ObjectTemplate lockedDescriptionTemplate;
    platform::ObjectRef difficultyButtonParent;
    // One per difficulty in enumeration order (the index is the difficulty's value).
    std::vector<platform::Ref<DifficultyButton>> difficultyButtons;
    // The menu's world picture, tinted by the difficulty being looked at (optional).
    platform::Ref<MenuMapAnimation> menuMapAnimation;
    platform::Ref<KelmGames::UI::KButton> playButton;
    platform::Ref<KelmGames::UI::KButton> closeButton;
    // The panel on the same object (taken at creation when unset).
    platform::Ref<KelmGames::UI::Panel> panel;
    std::function<void()> OnPlayAction;
    std::function<void()> OnCloseAction;
    GameDifficulty difficulty = GameDifficulty::EASY;
    platform::Ref<KelmGames::UI::Panel> lastDescription;
    // Whether the achievement with this title is unlocked; unset: the achievement manager's state
    // (never unlocked without one).
    std::function<bool(const std::string& title)> achievementUnlockedState;

    // Makes the buttons, applies the locks and selects the stored difficulty (EASY when locked).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool DifficultyLockSystemActive() const { return difficultyLockSystemActive; }
    void SetDifficultyLockSystemActive(bool value);
    void UpdateDifficultyLockSystemActive() { UpdateDifficultyButtonInteractable(); }
    void UpdateDifficultyButtonInteractable();
    // Called when an achievement is unlocked (or the achievements were reset): the locks are evaluated
    // again, and a selection that has become locked falls back to EASY.
    void OnAchievementUnlocked();

    // The "difficulty" key of the preference store (default 0).
    static int32_t GetStoredGameDifficulty();
    static void SetStoredGameDifficulty(int32_t value);
    // The achievement title that unlocks the difficulty (empty for EASY).
    static std::string UnlockAchievementTitle(GameDifficulty d);
    // Whether the achievement with this title is unlocked (achievementUnlockedState, else the manager).
    bool IsAchievementUnlocked(const std::string& title) const;

    void OnClick(int index);
    void SetDifficulty(int index);
    void SetDifficultyButtonTextsAndView(int index);
    void ShowDescriptionPanel(int index);
    void Play();
    void Close();

    void ShowPanelAnimated();
    void HidePanelAnimated();
    void ShowPanel();
    void HidePanel();

    DifficultyButton* ButtonAt(int index) const;

private:
    KelmGames::UI::Panel* Panel();
    void CreateButtons();
    struct Wire
    {
        platform::Signal<>* signal = nullptr;
        std::weak_ptr<void> token;
        platform::ListenerId id = 0;
    };
    void Bind(platform::Component* owner, platform::Signal<>* signal, std::function<void()> fn);
    std::vector<Wire> wires;
    platform::Ref<KelmGames::UI::Panel> wiredPanel;
    platform::ListenerId showListener = 0;
    platform::Ref<AchievementManager> listenedAchievements;
    platform::ListenerId unlockListener = 0;
    platform::ListenerId resetListener = 0;
    platform::Tween descriptionTimer;
};

} // namespace game
