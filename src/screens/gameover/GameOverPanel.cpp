/*
 * Shows how a game ended and carries out the player's way out of it: stepping back some days after
 * an advertisement, or returning to the main menu. SetGameOverInfo fills the win or loss view,
 * while Subscribe and OnDisable attach and detach the buttons and ad signals. The shared flag
 * state is true until a way out has been taken; the button handlers and the ad callbacks for
 * stepping back test it, so a second action has no effect. Leaving clears the running game first
 * and changes the scene afterwards, and OnDestroy does the clearing when the panel goes without an
 * action.
 */
#include "screens/gameover/GameOverPanel.h"
#include "platform/core/NumberFormat.h"

#include "ads/AdManager.h"
#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneManager.h"
#include "platform/core/Utilities.h"
#include "screens/explain/OutcomeTexts.h"
#include "screens/management/ManagementPanelController.h"
#include "sim/Enums.h"
#include "sim/StaticStrings.h"
#include "state/PastGames.h"
#include "state/PlayerInfoSystem.h"
#include "state/PreferenceSaveLoadUtils.h"

#include <fmt/format.h>

#include <algorithm>

namespace game
{

namespace
{
std::string Comma(float value)
{
    return platform::NumberToken(platform::FloatToInt32(value));
}

// The texts are optional: a layout that leaves one unset just does not show that figure.
void Show(KText* text, const std::string& content)
{
    if (text)
        text->SetTextWithKey(content);
}

void SetSprite(platform::Image* image, const platform::SpritePtr& sprite)
{
    if (image)
        image->sprite = sprite;
}
} // namespace

void GameOverPanel::SetEnabled(KelmGames::UI::KButton* button, bool enabled)
{
    if (!button)
        return;
    // The flag is written before SetGraphic, so the button's look can follow its new state.
    if (auto* b = button->Button())
        b->interactable = enabled;
    button->SetGraphic();
}

// A panel assigned beforehand wins. The lookup may still find nothing, which is why the methods
// that use panel check it.
void GameOverPanel::Awake()
{
    if (!panel)
        panel = gameObject()->GetComponent<KelmGames::UI::Panel>();
}

// Fills one of two views. The win case fills its own texts and returns; both loss cases set their
// title and picture, then break to the part they share. The copy kept in gameOverInfo later
// decides whether a win or a loss action is reported.
void GameOverPanel::SetGameOverInfo(const GameOverInfo& value)
{
    gameOverInfo = value;
    const CountryCaseInfo& c = value.caseInfo;
    if (auto* record = recordText.get())
    {
        // The past games as they stand before this game joins them (it is recorded when the player leaves).
        PastGamesBook book;
        book.Load();
        std::string text;
        // Unreadable records are reported after a loss too, and no best score is claimed then, as
        // there is nothing reliable to compare with. Otherwise the line appears for a win that
        // beats the book, and its object is hidden when the text is empty.
        if (book.IsUnreadable())
            text = "${GameOver_RecordsUnreadable}";
        else if (value.isSuccess && book.IsNewBest(static_cast<int32_t>(value.difficulty), value.score))
            text = "${GameOver_NewBest}";
        record->SetTextWithKey(text);
        record->gameObject()->SetActive(!text.empty());
    }
    switch (value.reason)
    {
    case GameOverReason::VaccineResearchCompleted:
    {
        Show(titleText.get(), "${GameOver_Success}");
        Show(descriptionText.get(), "${GameOver_VaccineResearchCompleted}");
        // The flagSprite callback comes first, then the management screen. If the source asked
        // yields no flag, the stock picture is used; a callback that returns none does not lead on
        // to the screen.
        platform::SpritePtr flag;
        if (flagSprite)
            flag = flagSprite();
        else if (auto* screen = ManagementPanelController::Instance())
            flag = screen->FlagSprite();
        SetSprite(image.get(), flag ? flag : vaccineResearchCompletedSprite);
        SetSprite(emojiImage.get(), goodFace);
        // A won game cannot be stepped back, so the holders around both ad buttons are hidden, not
        // just the buttons.
        for (auto* button : {intersitialButton.get(), rewardedButton.get()})
            if (button && button->gameObject()->parent())
                button->gameObject()->parent()->SetActive(false);
        if (auto* stats = statPanelParent.get())
            stats->SetActive(true);
        if (auto* loss = lossStatPanel.get())
            loss->SetActive(false);
        Show(totalCaseText.get(), Comma(c.totalCaseCount));
        Show(deathText.get(), Comma(c.deathCount));
        Show(recoveryText.get(), Comma(c.recoveryCount));
        Show(scoreText.get(), Comma(value.score));
        if (auto* terms = scoreTermsPanel.get())
            terms->SetActive(true);
        ScoreTermTexts terms = OutcomeTexts::ScoreTerms(value.scoreTerms);
        if (auto* caption = termDifficultyCaption.get())
            caption->SetTextWithKey(terms.difficultyCaption.templ, terms.difficultyCaption.params);
        Show(termDifficultyText.get(), terms.difficulty);
        Show(termRecoveredText.get(), terms.recovered);
        Show(termCasesText.get(), terms.cases);
        Show(termStrengthText.get(), terms.strength);
        if (auto* caption = termPaceCaption.get())
            caption->SetTextWithKey(terms.paceCaption.templ, terms.paceCaption.params);
        Show(termPaceText.get(), terms.pace);
        if (auto* d = difficultyText.get())
        {
            // Doubled braces print as single ones, so a difficulty named X becomes the key
            // ${Difficulty_X}.
            d->SetTextWithKey(fmt::format("${{Difficulty_{}}}", ToString(value.difficulty)));
            d->color =
                value.difficulty == GameDifficulty::DOOMSDAY ? doomsdayDifficultyColor : difficultyColor;
        }
        // A missing date leaves its place empty and the day number still shows. The day counts
        // from 0, so day 41 is written as 42.
        std::string date = c.date ? c.date->ToString() : std::string();
        Show(dateText.get(), fmt::format("{} (${{Day}} {})", date, platform::NumberToken(c.day + 1)));
        return;
    }
    case GameOverReason::EconomicalSystemCrashed:
        Show(titleText.get(), "${GameOver_Fail}");
        Show(descriptionText.get(), "${GameOver_EconomicalSystemCrashed}");
        SetSprite(image.get(), economicalSystemCrashedSprite);
        break;
    case GameOverReason::HealthSystemCrashed:
        Show(titleText.get(), "${GameOver_Fail}");
        Show(descriptionText.get(), "${GameOver_HealthSystemCrashed}");
        SetSprite(image.get(), healthSystemCrashedSprite);
        break;
    }
    // From here on both kinds of loss are handled alike: the win's panels are hidden and the loss
    // figures filled.
    SetSprite(emojiImage.get(), badFace);
    if (auto* stats = statPanelParent.get())
        stats->SetActive(false);
    if (auto* terms = scoreTermsPanel.get())
        terms->SetActive(false);
    Show(lossMoneyText.get(), Comma(value.economy.totalMoney) + std::string(StaticStrings::MONEY_ICON));
    Show(lossPeakLoadText.get(), OutcomeTexts::LoadText(value.economy.peakHospitalLoad));
    if (auto* cause = lossCauseText.get())
    {
        ExplainText why = OutcomeTexts::LossCause(value);
        cause->SetTextWithKey(why.templ, why.params);
    }
    // What the game came to: the player sees the figures of the day it was lost.
    if (auto* loss = lossStatPanel.get())
        loss->SetActive(true);
    std::string date = c.date ? c.date->ToString() : std::string();
    Show(lossDateText.get(), fmt::format("{} (${{Day}} {})", date, platform::NumberToken(c.day + 1)));
    Show(lossTotalCaseText.get(), Comma(c.totalCaseCount));
    Show(lossCriticalCaseText.get(), Comma(c.criticalCaseCount));
    Show(lossDeathText.get(), Comma(c.deathCount));
    auto* ads = AdManager::Instance();
    // Asking for one day tests whether any earlier day exists. A loss on the first day gives 0 and
    // keeps both buttons disabled, whatever advertisements are ready.
    bool canGoBack = StepBackDays(1) > 0;
    SetEnabled(intersitialButton.get(), canGoBack && ads && ads->IsIntersitialReady());
    SetEnabled(rewardedButton.get(), canGoBack && ads && ads->IsRewardedReady());
}

void GameOverPanel::SetPanelOpeningSound(const std::string& sound)
{
    if (auto* p = panel.get())
        p->OpenPanelSoundEffect = sound;
}

void GameOverPanel::ShowPanelAnimated()
{
    if (auto* p = panel.get())
        p->ShowPanelAnimated();
}

void GameOverPanel::HidePanelAnimated()
{
    if (auto* p = panel.get())
        p->HidePanelAnimated();
}

void GameOverPanel::OnEnable()
{
    Subscribe();
}

// Runs Subscribe again after OnEnable, to pick up an ad manager or a button that was not there
// yet. Links already made are skipped.
void GameOverPanel::Start()
{
    Subscribe();
}

// Can be called repeatedly: a filled binding or adSubscribed marks a link as made, so a click or
// ad signal is not handled twice. The listeners capture this, so OnDisable has to remove them.
void GameOverPanel::Subscribe()
{
    auto bind = [this](Binding& binding, KelmGames::UI::KButton* button, void (GameOverPanel::*action)())
    {
        if (!button || binding.button)
            return;
        binding.button = button;
        binding.id = button->OnClickEvent.Add([this, action] { (this->*action)(); });
    };
    bind(intersitialBinding, intersitialButton.get(), &GameOverPanel::ShowIntersitialVideo);
    bind(rewardedBinding, rewardedButton.get(), &GameOverPanel::ShowRewardedVideo);
    bind(returnBinding, returnButton.get(), &GameOverPanel::ReturnMainMenu);
    if (auto* ads = AdManager::Instance(); ads && !adSubscribed)
    {
        adSubscribed = true;
        subscribedAdManager = ads;
        intersitialLoadedId = ads->OnIntersitialVideoLoaded.Add([this] { OnIntersitialVideoLoaded(); });
        rewardedLoadedId =
            ads->OnRewardedVideoAvailabilityChanged.Add([this](bool ready) { OnRewardedVideoLoaded(ready); });
    }
}

// Listeners are removed from the objects remembered at subscription, not from the current fields
// or ad manager instance, because the ids belong to those objects. Resetting the bindings lets the
// next OnEnable attach again.
void GameOverPanel::OnDisable()
{
    for (Binding* binding : {&intersitialBinding, &rewardedBinding, &returnBinding})
    {
        if (auto* button = binding->button.get())
            button->OnClickEvent.Remove(binding->id);
        binding->button = {};
    }
    if (auto* ads = static_cast<AdManager*>(subscribedAdManager.get()))
    {
        ads->OnIntersitialVideoLoaded.Remove(intersitialLoadedId);
        ads->OnRewardedVideoAvailabilityChanged.Remove(rewardedLoadedId);
    }
    subscribedAdManager = {};
    adSubscribed = false;
}

// Explains a continue button that is already disabled. Having no earlier day comes first, since no
// advertisement could help there; otherwise a missing advertisement is assumed without asking the
// ad manager.
ExplainText GameOverPanel::ContinueReason() const
{
    if (StepBackDays(1) <= 0)
        return {"${Reason_NoEarlierDay}", {}};
    return {"${Reason_NoAd}", {}};
}

void GameOverPanel::OnIntersitialVideoLoaded()
{
    SetEnabled(intersitialButton.get(), StepBackDays(1) > 0);
}

// Availability can also be withdrawn, so the button is switched off again when ready is false.
void GameOverPanel::OnRewardedVideoLoaded(bool ready)
{
    SetEnabled(rewardedButton.get(), ready && StepBackDays(1) > 0);
}

void GameOverPanel::RaiseLateAction(GameOverLateAction action) const
{
    if (auto* manager = GameOverManager::Instance())
        manager->OnLateGameOverActionEvent.Raise(action);
}

// Cuts a request down to the days that exist. The request must not be negative, as the clamp needs
// its upper bound at 0 or above. Without loaded player info it is returned unchanged.
int32_t GameOverPanel::StepBackDays(int32_t requested)
{
    // The backend ends the game (no record) when asked to go back past the first day, so a loss
    // on day 2 goes back 2 days, not 3.
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return requested;
    // The history includes the current day, hence the minus one: 3 entries leave 2 earlier days,
    // so a request for 3 gives 2. An empty history gives -1, which the clamp raises to 0.
    auto earlier = static_cast<int32_t>(system->CurrentPlayerInfo()->economicalInfoHistory.size()) - 1;
    return std::clamp(earlier, 0, requested);
}

// Leaves state true when there is no day to go back to. The ad callbacks read it afterwards to
// learn whether the step was made.
void GameOverPanel::StepBack(int32_t requested)
{
    int32_t dayCount = StepBackDays(requested);
    if (dayCount <= 0)
        return; // lost on the first day: nothing to go back to, the panel stays
    state = false;
    // Exactly one route is taken: the callback if set, else the management screen, else the player
    // info system directly.
    if (goPreviousDay)
        goPreviousDay(dayCount);
    else if (auto* screen = ManagementPanelController::Instance())
        screen->GoPreviousDay(dayCount);
    else if (auto* system = PlayerInfoSystem::Instance())
        system->GoPreviousDay(dayCount);
    HidePanelAnimated();
}

void GameOverPanel::ShowIntersitialVideo()
{
    if (!state)
        return; // an action has been taken already
    auto* ads = AdManager::Instance();
    if (!ads)
    {
        StepBack(kIntersitialStepBackDays);
        return;
    }
    // The panel may be destroyed while the advertisement runs, so the callback holds a Ref and
    // checks it instead of capturing this.
    platform::Ref<GameOverPanel> self(this);
    ads->ShowIntersitialVideo({},
                              [self]
                              {
                                  // state is tested again because another action may have been
                                  // taken since the button was pressed.
                                  auto* p = self.get();
                                  if (!p || !p->state)
                                      return;
                                  p->StepBack(kIntersitialStepBackDays);
                                  // The late action is raised when the step really happened; with
                                  // no earlier day state is still true and nothing is reported.
                                  if (!p->state && !p->gameOverInfo.isSuccess)
                                      p->RaiseLateAction(GameOverLateAction::LOSE_WATCH_INTERSITIAL_AD);
                              });
}

// Works like ShowIntersitialVideo, with its own number of days and its own late action. Without an
// ad manager the step is made at once.
void GameOverPanel::ShowRewardedVideo()
{
    if (!state)
        return;
    auto* ads = AdManager::Instance();
    if (!ads)
    {
        StepBack(kRewardedStepBackDays);
        return;
    }
    platform::Ref<GameOverPanel> self(this);
    ads->ShowRewardedVideo(
        [self]
        {
            auto* p = self.get();
            if (!p || !p->state)
                return;
            p->StepBack(kRewardedStepBackDays);
            if (!p->state && !p->gameOverInfo.isSuccess)
                p->RaiseLateAction(GameOverLateAction::LOSE_WATCH_REWARDED_AD);
        },
        {});
}

void GameOverPanel::ReturnMainMenu()
{
    if (!state)
        return;
    // Cleared before the advertisement starts, so further presses are ignored and OnDestroy does
    // not report the same ending again.
    state = false;
    RaiseLateAction(gameOverInfo.isSuccess ? GameOverLateAction::WIN_RETURN_MAIN_MENU
                                           : GameOverLateAction::LOSE_RETURN_MAIN_MENU);
    // A won game goes straight back: no advertisement right after a victory.
    auto* ads = AdManager::Instance();
    if (ads && ads->IsIntersitialReady() && !gameOverInfo.isSuccess)
    {
        platform::Ref<GameOverPanel> self(this);
        auto finish = [self]
        {
            if (auto* p = self.get())
                p->FinishGame();
        };
        // The same closure serves as both callbacks, so the game is finished whichever of them is
        // called.
        ads->ShowIntersitialVideo(finish, finish);
        return;
    }
    FinishGame();
}

// Clears the stored player first and leaves once that task has completed, so the main menu is not
// loaded while the clearing still runs. Without a player info system it leaves straight away.
void GameOverPanel::FinishGame()
{
    platform::Ref<GameOverPanel> self(this);
    auto leave = [self]
    {
        // Leaving is queued on the dispatcher instead of running inside the task's continuation.
        // The panel can be gone by then, so the Ref is resolved inside the queued call.
        platform::Dispatcher::EnqueueLate(
            [self]
            {
                auto* p = self.get();
                if (!p)
                    return; // the panel went with its scene: the scene is being left already
                p->HidePanelAnimated();
                // Same order as in StepBack: callback, management screen, then loading the scene
                // directly.
                if (p->returnMainMenu)
                    p->returnMainMenu();
                else if (auto* screen = ManagementPanelController::Instance())
                    screen->ReturnMainMenu();
                else
                    platform::SceneManager::LoadScene("MainMenuScene");
            });
    };
    auto* system = PlayerInfoSystem::Instance();
    if (!system)
    {
        leave();
        return;
    }
    system->ClearPlayer().Then([leave](const platform::Task<>&) { leave(); });
}

// Handles a panel that closes with no action taken. It counts as a return to the main menu, so the
// late action is still raised, once, with win or loss taken from gameOverInfo.
void GameOverPanel::OnDestroy()
{
    if (!state)
        return;
    state = false;
    RaiseLateAction(gameOverInfo.isSuccess ? GameOverLateAction::WIN_RETURN_MAIN_MENU
                                           : GameOverLateAction::LOSE_RETURN_MAIN_MENU);
    // The scene is usually being left: its backend has stored the running game already and will
    // not hear a clear request any more, so the stored game is cleared here as well.
    if (auto* system = PlayerInfoSystem::Instance())
        system->ClearPlayer();
    platform::PreferenceStore::Current().SetString(PreferenceSaveLoadUtils::KEY, "");
    platform::Log::Info("GameOverPanel: the ended game was cleared as its panel closed without an action");
}

} // namespace game
