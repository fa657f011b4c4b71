// PreferenceSaveLoadUtils: keeps the saved game's text in the preference store under "USERDATA",
// under the save rule of a preference slot.
#pragma once

#include "platform/Component.h"
#include "platform/PreferenceSlot.h"
#include "state/ISaveLoad.h"

#include <string>
#include <string_view>

namespace game
{

// Sits on the backend's scene object, which finds it there. Nothing is saved before Load has
// read the stored text, and a text the backend rejects is kept byte for byte until the player
// replaces it (a new game, a clear). In debug mode each save and load is logged with its text.
class PreferenceSaveLoadUtils : public platform::Component, public ISaveLoad
{
public:
    static constexpr std::string_view KEY = "USERDATA";

    // Writes the text as one value once the stored one was read and taken; false (logged once)
    // when refused, false too when the store did not take it (the text stored before stays).
    bool Save(std::string data) override;
    std::string Load() override;
    void Reject(std::string why) override;
    bool Replace(std::string data) override;
    bool CanSave() const override { return slot.CanSave(); }
    // Writes the stored game's marker ("StoredGameMarker"), which the main menu reads instead of the game.
    void NoteStored(const TextFingerprint& text, const StoredGameFacts& facts) override;
    const platform::PreferenceSlot& Slot() const { return slot; }

    // The main menu's new game after the player agreed: clears the stored game whatever it holds
    // (and marks it as no game).
    static bool ClearStoredGame();

private:
    platform::PreferenceSlot slot{std::string(KEY)};
};

} // namespace game
