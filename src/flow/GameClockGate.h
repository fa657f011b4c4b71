// GameClockGate: holds the day clock while there is no game (from the scene's start until a record
// is loaded, and again whenever the record goes), so no day is stepped on the country selection.
#pragma once

#include "platform/Component.h"
#include "state/PlayerInfoLoadedListener.h"

namespace game
{

class GameClockGate : public platform::Component
{
public:
    static constexpr const char* kPauseKey = "NoGame";

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Hold(bool hold);
    PlayerInfoLoadedListener listener{[this](bool isLoaded) { Hold(!isLoaded); }};
};

} // namespace game
