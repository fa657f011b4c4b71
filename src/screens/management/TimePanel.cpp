/*
 * Connects the pause, play and day buttons to the clock, and the clock's day end to the management
 * screen, which does the actual stepping. The chosen speed is an index into forwardButtons that
 * decides the play button's picture and the clock's time scale. Pausing by button and pausing for
 * test mode use separate keys. The clock is subscribed in OnEnable or, failing that, in Start, and
 * released in OnDisable.
 */
#include "screens/management/TimePanel.h"

#include "clock/TimeController.h"
#include "platform/Log.h"
#include "screens/management/ManagementPanelController.h"
#include "state/GameOptions.h"

namespace game
{
using namespace platform;

void TimePanel::Awake()
{
    if (!forwardButtons.empty())
        CurrentForwardButtonIndex(0);
    // Remembers whether there was a list to apply, so Start can make up for it.
    speedApplied = !forwardButtons.empty();
}

void TimePanel::OnEnable()
{
    SubscribeClock();
    auto wire = [this](const Ref<KelmGames::UI::KButton>& button, void (TimePanel::*action)())
    {
        if (auto* b = button.get())
            wires.push_back({button, b->OnClickEvent.Add([this, action] { (this->*action)(); })});
    };
    wire(pauseButton, &TimePanel::OnPauseButtonClick);
    wire(playButton, &TimePanel::OnPlayButtonClick);
    wire(nextButton, &TimePanel::OnNextButtonClick);
    wire(previousButton, &TimePanel::OnPreviousButtonClick);
    ShowTestButtons();
}

// The stored option wins even over a speed Awake has already applied. Without an options manager,
// the current index is applied only if the list was still empty in Awake.
void TimePanel::Start()
{
    SubscribeClock();
    // The scene may fill the speeds after creation. The game starts at the speed the player chose last.
    if (auto* options = GameOptionsManager::Instance(); options && !forwardButtons.empty())
        CurrentForwardButtonIndex(options->Options().gameSpeed);
    else if (!speedApplied && !forwardButtons.empty())
        CurrentForwardButtonIndex(currentForwardButtonIndex);
    speedApplied = true;
}

void TimePanel::OnDisable()
{
    if (auto* c = clock.get())
    {
        c->OnDayEnd.Remove(clockListeners[0]);
        c->OnPause.Remove(clockListeners[1]);
        c->OnResume.Remove(clockListeners[2]);
    }
    // SubscribeClock returns early while this is set, so it must be emptied for the next OnEnable
    // to subscribe again.
    clock = {};
    clockListeners.clear();
    for (auto& w : wires)
        if (auto* b = w.button.get())
            b->OnClickEvent.Remove(w.id);
    wires.clear();
}

void TimePanel::SubscribeClock()
{
    if (clock)
        return;
    auto* c = TimeController::Instance();
    if (!c)
        return;
    clock = Ref<TimeController>(c);
    // The order matters: OnDisable removes day end, pause and resume by the positions 0, 1 and 2.
    clockListeners = {c->OnDayEnd.Add([this] { OnDayEnd(); }), c->OnPause.Add([this] { OnClockPause(); }),
                      c->OnResume.Add([this] { OnClockResume(); })};
}

void TimePanel::IsTestMode(bool value)
{
    isTestMode = value;
    ShowTestButtons();
    if (auto* c = TimeController::Instance())
    {
        if (value)
            c->PauseWithKey(kTestModeKey);
        else
            c->ResumeWithKey(kTestModeKey);
    }
}

void TimePanel::ShowTestButtons()
{
    auto show = [](const Ref<KelmGames::UI::KButton>& button, bool visible)
    {
        if (auto* b = button.get())
            b->gameObject()->SetActive(visible);
    };
    show(pauseButton, !isTestMode);
    show(playButton, !isTestMode);
    show(nextButton, isTestMode);
    show(previousButton, isTestMode);
}

// With 3 speeds, 3 becomes 0, -1 becomes 2, and a stored option of 5 becomes 2, so an index from a
// longer list still selects an entry.
void TimePanel::CurrentForwardButtonIndex(int32_t k)
{
    if (forwardButtons.empty())
    {
        Log::Error("TimePanel: the speed list is empty");
        return;
    }
    const auto n = static_cast<int32_t>(forwardButtons.size());
    // Kept in [0, n) for negative values too.
    currentForwardButtonIndex = ((k % n) + n) % n;
    const ForwardButton& speed = forwardButtons[static_cast<size_t>(currentForwardButtonIndex)];
    if (auto* b = playButton.get())
    {
        b->BackgroundSprite = speed.sprite;
        b->SetGraphic();
    }
    if (auto* c = TimeController::Instance())
        c->SetTimeScale(speed.timeScale);
    OnSpeedChanged.Raise(currentForwardButtonIndex);
}

void TimePanel::ChooseSpeed(int32_t k)
{
    CurrentForwardButtonIndex(k);
    auto* manager = GameOptionsManager::Instance();
    // Compares the wrapped index, not k, and skips the write when the stored choice is already the
    // same.
    if (!manager || manager->Options().gameSpeed == currentForwardButtonIndex)
        return;
    // Works on a copy of all options, so that setting them back changes only the speed.
    GameOptions options = manager->Options();
    options.gameSpeed = currentForwardButtonIndex;
    manager->SetOptions(options);
}

// The first click after a pause only resumes and keeps the speed; the next one moves on. From the
// last speed the index wraps round to the first.
void TimePanel::OnPlayButtonClick()
{
    if (isPaused)
    {
        isPaused = false;
        if (auto* c = TimeController::Instance())
            c->ResumeWithKey(kPauseKey);
        return;
    }
    // The index is below the count, so the increment cannot overflow.
    ChooseSpeed(currentForwardButtonIndex + 1);
}

void TimePanel::OnPauseButtonClick()
{
    // The flag changes even without a clock, as it records this panel's own pause and not the
    // clock's state.
    isPaused = !isPaused;
    if (auto* c = TimeController::Instance())
    {
        if (isPaused)
            c->PauseWithKey(kPauseKey);
        else
            c->ResumeWithKey(kPauseKey);
    }
}

void TimePanel::OnNextButtonClick()
{
    if (auto* screen = ManagementPanelController::Instance())
        screen->GoNextDay();
}

void TimePanel::OnPreviousButtonClick()
{
    if (auto* screen = ManagementPanelController::Instance())
        screen->GoPreviousDay();
}

// Takes the same path as the next-day button, so the day sound plays here too.
void TimePanel::OnDayEnd()
{
    if (auto* screen = ManagementPanelController::Instance())
        screen->GoNextDay();
}

// The colour follows the clock's signal and not isPaused, so it does not depend on which key
// caused the pause.
void TimePanel::OnClockPause()
{
    if (auto* b = pauseButton.get())
        if (auto* bg = b->BackgroundImage.get())
            bg->color = pauseColor;
}

void TimePanel::OnClockResume()
{
    if (auto* b = pauseButton.get())
        if (auto* bg = b->BackgroundImage.get())
            bg->color = resumeColor;
}

} // namespace game
