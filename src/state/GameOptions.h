// GameOptions: the player's game options beyond sound and language (autosave interval and the
// others each feature adds), stored as one compact JSON record under "GameOptions". Members that a
// record lacks keep their defaults and unknown members are ignored, so older and newer records read.
#pragma once

#include "platform/PreferenceSlot.h"
#include "platform/Signal.h"
#include "platform/WindowControl.h"
#include "platform/core/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game
{

// The colour scale of cases on the silhouette, the world map and the legends.
enum class CasePalette
{
    // Light to dark red as the cases grow.
    Reds = 0,
    // Cividis, light yellow to dark blue: perceptually uniform and readable with every common
    // colour-vision deficiency.
    Cividis = 1,
};

struct GameOptions
{
    static constexpr std::string_view kPreferenceKey = "GameOptions";

    // Game days between two automatic saves of the running game; 0 turns them off.
    int32_t autosaveDays = 7;
    // Stored as "reds" or "cividis".
    CasePalette casePalette = CasePalette::Reds;
    // Decorative animation (the day-night cycle, the menu map's dots, coin bursts, spinning and pulsing
    // ornaments) stands still.
    bool reducedMotion = false;
    // Game events are written to the local analytics file; off: nothing is written.
    bool analyticsEnabled = true;
    // The game speed the player chose last (0: ×1, 1: ×2, 2: ×4); a new or continued game starts at it.
    int32_t gameSpeed = 0;
    // The size of the interface in percent (80 … 150): the reference canvas is scaled by it, so panels and
    // their text grow on a big screen.
    int32_t uiScalePercent = 100;
    static constexpr int32_t kMinUiScalePercent = 80;
    static constexpr int32_t kMaxUiScalePercent = 150;
    // The window as the player left it: its size when not in full screen, and whether it was in full
    // screen. The next start opens it so (made to fit the display).
    int32_t windowWidth = 1280;
    int32_t windowHeight = 720;
    bool fullscreen = false;

    bool operator==(const GameOptions&) const = default;

    std::string ToJson() const;
    // Throws std::exception with a message when the text is no such object or a member has the
    // wrong kind. The window members are the exception: one that is not a sane size or switch is
    // left at its default with a log line, as a window of 3×90000 pixels is no reason to lose the
    // other options.
    static GameOptions FromJson(std::string_view text);
    // The window members of a stored record, read as FromJson reads them (the defaults when the text
    // is no JSON object); never throws.
    static platform::WindowState StoredWindow(std::string_view text);

    platform::WindowState Window() const { return {windowWidth, windowHeight, fullscreen}; }
    void SetWindow(const platform::WindowState& window);
};

// Holds the options for the whole run (a persistent object): read when it is created, stored at
// once when the player changes them. A stored record that does not read is kept until the player
// changes an option.
class GameOptionsManager : public platform::Singleton<GameOptionsManager>
{
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    const GameOptions& Options() const { return options; }
    // The player's change: applied and stored at once (false when the store did not take it).
    bool SetOptions(const GameOptions& value);
    // Raised after the options changed, with the new options.
    platform::Signal<const GameOptions&> OnOptionsChanged;

    // The live manager's options, or the defaults without one (headless games, tests).
    static GameOptions Current();
    // Whether decorative animation is off now (false without a manager).
    static bool ReducedMotion() { return Current().reducedMotion; }

    // Real seconds a changed window waits before it is stored (a drag of its border resizes it every
    // frame).
    static constexpr double kWindowStoreDelay = 0.5;

private:
    // Puts the options that act on the engine into force (the UI scale).
    void Apply() const;
    // The window was resized or switched to or from full screen (by the player, F11 or the settings).
    void OnWindowChanged(const platform::WindowState& window);
    // Stores a window change that is still waiting.
    void StoreWindow();
    GameOptions options;
    platform::PreferenceSlot slot{std::string(GameOptions::kPreferenceKey)};
    platform::ListenerId windowListener = 0;
    bool windowPending = false;
    double windowChangedAt = 0;
};

} // namespace game
