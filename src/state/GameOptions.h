// GameOptions: the player's game options beyond sound and language (autosave interval and the
// others each feature adds), stored as one compact JSON record under "GameOptions". Members that a
// record lacks keep their defaults and unknown members are ignored, so older and newer records read.
#pragma once

#include "platform/PreferenceSlot.h"
#include "platform/Signal.h"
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

    bool operator==(const GameOptions&) const = default;

    std::string ToJson() const;
    // Throws std::exception with a message when the text is no such object or a member has the
    // wrong kind.
    static GameOptions FromJson(std::string_view text);
};

// Holds the options for the whole run (a persistent object): read when it is created, stored at
// once when the player changes them. A stored record that does not read is kept until the player
// changes an option.
class GameOptionsManager : public platform::Singleton<GameOptionsManager>
{
public:
    void Awake() override;
    void Start() override;

    const GameOptions& Options() const { return options; }
    // The player's change: applied and stored at once (false when the store did not take it).
    bool SetOptions(const GameOptions& value);
    // Raised after the options changed, with the new options.
    platform::Signal<const GameOptions&> OnOptionsChanged;

    // The live manager's options, or the defaults without one (headless games, tests).
    static GameOptions Current();
    // Whether decorative animation is off now (false without a manager).
    static bool ReducedMotion() { return Current().reducedMotion; }

private:
    // Puts the options that act on the engine into force (the UI scale).
    void Apply() const;
    GameOptions options;
    platform::PreferenceSlot slot{std::string(GameOptions::kPreferenceKey)};
};

} // namespace game
