// GameOverPanel: the popup of an ended game: the win with its statistics and score, or the loss
// with its reason and the two continues (3 days back after an interstitial, 10 after a rewarded
// advertisement); the return to the main menu clears the game.
#pragma once

#include "flow/GameOverManager.h"
#include "l10n/KText.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "screens/explain/OutcomeTexts.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game
{

class GameOverPanel : public platform::Component
{
public:
    static constexpr int32_t kIntersitialStepBackDays = 3;
    static constexpr int32_t kRewardedStepBackDays = 10;

    platform::SpritePtr goodFace;
    platform::SpritePtr badFace;
    platform::SpritePtr vaccineResearchCompletedSprite;
    platform::SpritePtr healthSystemCrashedSprite;
    platform::SpritePtr economicalSystemCrashedSprite;
    platform::Ref<KText> descriptionText;
    platform::Ref<KText> titleText;
    // The win statistics block.
    platform::ObjectRef statPanelParent;
    platform::Ref<KText> difficultyText;
    platform::Ref<KText> dateText;
    platform::Ref<KText> totalCaseText;
    platform::Ref<KText> deathText;
    platform::Ref<KText> recoveryText;
    // Optional: without it the score is not shown.
    platform::Ref<KText> scoreText;
    // What a win's score is made of, one tile a term (optional): the difficulty's part, the recoveries,
    // the cases, the country's strength and the speed.
    platform::ObjectRef scoreTermsPanel;
    platform::Ref<KText> termDifficultyCaption;
    platform::Ref<KText> termDifficultyText;
    platform::Ref<KText> termRecoveredText;
    platform::Ref<KText> termCasesText;
    platform::Ref<KText> termStrengthText;
    platform::Ref<KText> termPaceCaption;
    platform::Ref<KText> termPaceText;
    // A loss's treasury, the highest hospital load of the game and what ended it (optional).
    platform::Ref<KText> lossMoneyText;
    platform::Ref<KText> lossPeakLoadText;
    platform::Ref<KText> lossCauseText;
    // A loss's figures: the day it ended, the cases, the critical cases and the deaths. Optional.
    platform::ObjectRef lossStatPanel;
    platform::Ref<KText> lossDateText;
    platform::Ref<KText> lossTotalCaseText;
    platform::Ref<KText> lossCriticalCaseText;
    platform::Ref<KText> lossDeathText;
    // "New best score" for a win above every stored win of its difficulty, or that the past games could
    // not be read and the game is not recorded (optional).
    platform::Ref<KText> recordText;
    platform::Ref<KelmGames::UI::KButton> intersitialButton;
    platform::Ref<KelmGames::UI::KButton> rewardedButton;
    platform::Ref<KelmGames::UI::KButton> returnButton;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::Image> emojiImage;
    // The panel; taken from the same object on creation when not set.
    platform::Ref<KelmGames::UI::Panel> panel;
    // True until the player has taken an action.
    bool state = true;

    // The difficulty's colour on a win.
    platform::Color doomsdayDifficultyColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Color difficultyColor{1.0f, 0.92f, 0.016f, 1.0f};

    // Overrides of the management screen's services; without them the management screen's step
    // back, return to the menu and flag are used, and without the screen the player info system's
    // step back, loading "MainMenuScene" and no flag.
    std::function<void(int32_t dayCount)> goPreviousDay;
    std::function<void()> returnMainMenu;
    std::function<platform::SpritePtr()> flagSprite;

    const GameOverInfo& GetGameOverInfo() const { return gameOverInfo; }
    // Fills the panel for the ended game.
    void SetGameOverInfo(const GameOverInfo& value);
    void SetPanelOpeningSound(const std::string& sound);
    void ShowPanelAnimated();
    void HidePanelAnimated();

    void Awake() override;
    void OnEnable() override;
    // Binds what the scene set after the panel was enabled.
    void Start() override;
    void OnDisable() override;
    // Clears the ended game when no action was taken (the scene left while the panel was open).
    void OnDestroy() override;

    // The three actions, bound to the buttons while enabled.
    void ShowIntersitialVideo();
    void ShowRewardedVideo();
    void ReturnMainMenu();

    // Why a continue button cannot be pressed: no earlier day to go back to, or no ad ready.
    ExplainText ContinueReason() const;

    // The ad manager's availability signals.
    void OnIntersitialVideoLoaded();
    void OnRewardedVideoLoaded(bool ready);

private:
    // Binds the buttons and the ad manager's signals that are not bound yet.
    void Subscribe();
    // The days that can be undone of those requested.
    static int32_t StepBackDays(int32_t requested);
    void StepBack(int32_t requested);
    void RaiseLateAction(GameOverLateAction action) const;
    // Clears the game; then, at the next late update and while this panel lives, hides it and
    // returns to the main menu.
    void FinishGame();
    static void SetEnabled(KelmGames::UI::KButton* button, bool enabled);

    GameOverInfo gameOverInfo;
    struct Binding
    {
        platform::Ref<KelmGames::UI::KButton> button;
        platform::ListenerId id = 0;
    };
    Binding intersitialBinding, rewardedBinding, returnBinding;
    bool adSubscribed = false;
    platform::ListenerId intersitialLoadedId = 0;
    platform::ListenerId rewardedLoadedId = 0;
    platform::Ref<platform::Component> subscribedAdManager;
};

} // namespace game
