// PreferenceSlot: one key of the preference store that its owner reads once and saves later. It holds
// the save rule in one place: a stored value is replaced only by a value the program read or made on
// purpose. Nothing is saved before the stored value was read, and a stored value that could not be
// read is kept (saves are refused) until the player chooses to replace it.
#pragma once

#include "platform/PreferenceStore.h"

#include <optional>
#include <string>

namespace platform
{

class PreferenceSlot
{
public:
    enum class State
    {
        Unread,     // nothing read yet: saves are refused
        Empty,      // read, nothing was stored: saves are allowed
        Read,       // read and taken by the owner: saves are allowed
        Unreadable, // read but not understood: kept, saves are refused until Replace
    };

    explicit PreferenceSlot(std::string key) : key(std::move(key)) {}

    const std::string& Key() const { return key; }
    State GetState() const { return state; }
    // Why the stored value could not be read (empty unless Unreadable).
    const std::string& Reason() const { return reason; }
    bool CanSave() const { return state == State::Empty || state == State::Read; }

    // Reads the stored value (none when the key is missing, holds another type or cannot be read).
    // The slot is then Empty or Read, or Unreadable when the store could not read the key or it
    // holds another type; the owner calls Reject when it cannot use what was read.
    std::optional<std::string> Read(PrefType type = PrefType::String);
    // The value read is not understood: it is kept and saves are refused (logged once).
    void Reject(std::string why);

    // Saves the owner's current value; refused (false, with a warning the first time) while the
    // stored value is unread or unreadable. False too when the store could not write.
    bool Save(std::string value, PrefType type = PrefType::String);
    // Replaces whatever is stored because the player chose to (a new game, a clear, a reset); allowed
    // in every state, after which saves are allowed.
    bool Replace(std::string value, PrefType type = PrefType::String);
    // Removes the stored value on the player's choice; saves are allowed afterwards.
    void Erase();

    // Forgets what was read (the owner will read again before saving), as when it is reset.
    void Forget();

private:
    std::string key;
    State state = State::Unread;
    std::string reason;
    bool refusalLogged = false;
};

} // namespace platform
