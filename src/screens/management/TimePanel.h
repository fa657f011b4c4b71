// TimePanel: the clock controls beside the management screen: pause, play (which cycles the game
// speeds), and in test mode next-day and previous-day buttons instead. Steps the game at each day end.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Signal.h"
#include "platform/render/Sprite.h"
#include "ui/KButton.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game
{

class TimeController;

// One speed of the play button: its picture and the day clock's time scale.
struct ForwardButton
{
    platform::SpritePtr sprite;
    float timeScale = 1.0f;
};

class TimePanel : public platform::Component
{
public:
    static constexpr const char* kPauseKey = "TimePanel";
    static constexpr const char* kTestModeKey = "TimePanelTestMode";

    bool isTestMode = false;
    // At least one entry.
    std::vector<ForwardButton> forwardButtons;
    int32_t currentForwardButtonIndex = 0;
    platform::Color pauseColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    platform::Color resumeColor = platform::Color::White();
    bool isPaused = false;
    platform::Ref<KelmGames::UI::KButton> pauseButton;
    platform::Ref<KelmGames::UI::KButton> playButton;
    platform::Ref<KelmGames::UI::KButton> nextButton;
    platform::Ref<KelmGames::UI::KButton> previousButton;
    // Raised after the speed changed, with the new index.
    platform::Signal<int32_t> OnSpeedChanged;

    void Awake() override;
    void OnEnable() override;
    // Retries the clock subscription when the clock woke after this panel.
    void Start() override;
    void OnDisable() override;

    bool IsTestMode() const { return isTestMode; }
    void IsTestMode(bool value);
    int32_t CurrentForwardButtonIndex() const { return currentForwardButtonIndex; }
    // Stores k modulo the number of speeds, shows its sprite and sets the clock's time scale.
    void CurrentForwardButtonIndex(int32_t k);
    // The player's choice of a speed: applied, and kept in the game options for the next game.
    void ChooseSpeed(int32_t k);
    bool IsPaused() const { return isPaused; }

    // The play button: resumes when paused by this panel, else goes to the next speed.
    void OnPlayButtonClick();
    // The pause button: toggles this panel's pause.
    void OnPauseButtonClick();
    void OnNextButtonClick();
    void OnPreviousButtonClick();

private:
    void SubscribeClock();
    void OnClockPause();
    void OnClockResume();
    void OnDayEnd();
    void ShowTestButtons();

    bool speedApplied = false;
    platform::Ref<TimeController> clock;
    std::vector<platform::ListenerId> clockListeners;
    struct Wire
    {
        platform::Ref<KelmGames::UI::KButton> button;
        platform::ListenerId id = 0;
    };
    std::vector<Wire> wires;
};

} // namespace game
