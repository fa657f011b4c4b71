// Development components of the world map: CountryCenterPointTest puts its element on the centre of
// "LSO"; MovementTest swings its object along x and tints every country a random red on its button.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/ui/Selectable.h"

#include <string>

namespace game
{

class CountryCenterPointTest : public platform::Component
{
public:
    std::string countryId = "LSO";
    void Start() override;
};

class MovementTest : public platform::Component
{
public:
    platform::Ref<platform::Button> button;

    void Start() override;
    void OnDestroy() override;
    // Every registered country shape gets its own red (red uniform in 0..1, green and blue 0, opaque).
    void TintRandomRed();

private:
    platform::Ref<platform::Button> listenedButton;
    platform::ListenerId listener = 0;
};

} // namespace game
