// DayController: drives the day-night look from the fraction of the current in-game day (the day clock)
// and picks the palette by the game's difficulty ("DOOMSDAY" for DOOMSDAY, "DEFAULT" otherwise) each
// time a player record loads. With reduced motion the look rests at restValue.
#pragma once

#include "map/day/DayControllers.h"
#include "state/PlayerInfoLoadedListener.h"

#include <string>

namespace game
{

class DayController : public platform::Component
{
public:
    static constexpr const char* kDefaultKey = "DEFAULT";
    static constexpr const char* kDoomsdayKey = "DOOMSDAY";

    float value = 0.0f;
    std::string key;
    // Where the look rests while decorative animation is off (late morning).
    float restValue = 0.35f;
    ControllerList<IValueController> valueControllers;
    ControllerList<IKeyController> keyControllers;

    // Fills both lists from the components at or below this one.
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;

    float Value() const { return value; }
    // Stores the fractional part and passes it on.
    void SetValue(float v);
    const std::string& Key() const { return key; }
    void SetKey(const std::string& k);

    void OnPlayerInfoLoaded(bool isLoaded);
    // The palette key of a difficulty.
    static const char* KeyFor(GameDifficulty difficulty);

private:
    PlayerInfoLoadedListener listener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
