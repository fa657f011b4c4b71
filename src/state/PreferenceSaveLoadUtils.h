// PreferenceSaveLoadUtils: keeps the saved game's text in the preference store under "USERDATA".
#pragma once

#include "platform/Component.h"
#include "state/ISaveLoad.h"

#include <string>
#include <string_view>

namespace game
{

// Sits on the backend's scene object, which finds it there. In debug mode each save and load
// is logged with its text.
class PreferenceSaveLoadUtils : public platform::Component, public ISaveLoad
{
public:
    static constexpr std::string_view KEY = "USERDATA";

    // Writes the text as one value; false (with the store's error logged) when the store could
    // not write it, in which case the text stored before stays as it was. The empty text does
    // not replace a stored text that does not read as a saved game (it is kept, with a warning).
    bool Save(std::string data) override;
    std::string Load() override;
};

} // namespace game
