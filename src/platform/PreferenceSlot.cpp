/*
 * Guards one stored preference with a small state machine. Read and Reject decide the state, Save
 * writes only when that state allows it, and Replace and Erase act in any state and open the way
 * for later saves. Forget closes it again without touching the store.
 */
#include "platform/PreferenceSlot.h"

#include "platform/Log.h"

namespace platform
{

std::optional<std::string> PreferenceSlot::Read(PrefType type)
{
    auto entry = PreferenceStore::Current().Read(key);
    reason.clear();
    refusalLogged = false;
    if (!entry)
    {
        state = State::Empty;
        return std::nullopt;
    }
    if (entry->type != type)
    {
        Reject("it is stored as another kind of value");
        return std::nullopt;
    }
    state = State::Read;
    return std::move(entry->value);
}

void PreferenceSlot::Reject(std::string why)
{
    state = State::Unreadable;
    // The text is moved into the member first, so the log line below must use reason, not why.
    reason = std::move(why);
    Log::Warning("The stored \"{}\" could not be read ({}); it is kept as it is", key, reason);
}

bool PreferenceSlot::Save(std::string value, PrefType type)
{
    if (!CanSave())
    {
        // One message per refusal period: repeated saves stay quiet until Read, Replace, Erase or
        // Forget resets the flag.
        if (!refusalLogged)
        {
            refusalLogged = true;
            // Expected when a pause arrives before the owner has started (the window reports hidden
            // while it is being created): nothing is at risk, so it is not a warning.
            if (state == State::Unread)
                Log::Info("Not saving \"{}\": its stored value has not been read yet", key);
            else
                Log::Warning("Not saving \"{}\": its stored value could not be read and is kept", key);
        }
        return false;
    }
    return PreferenceStore::Current().Write(key, type, std::move(value));
}

bool PreferenceSlot::Replace(std::string value, PrefType type)
{
    // State changes only after the write succeeds, so a failed replacement of an unreadable value
    // leaves saves refused.
    if (!PreferenceStore::Current().Write(key, type, std::move(value)))
        return false;
    state = State::Read;
    reason.clear();
    refusalLogged = false;
    return true;
}

void PreferenceSlot::Erase()
{
    PreferenceStore::Current().DeleteKey(key);
    state = State::Empty;
    reason.clear();
    refusalLogged = false;
}

void PreferenceSlot::Forget()
{
    state = State::Unread;
    reason.clear();
    refusalLogged = false;
}

} // namespace platform
