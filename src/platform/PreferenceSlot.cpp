#include "platform/PreferenceSlot.h"

#include "platform/Log.h"

namespace platform
{

std::optional<std::string> PreferenceSlot::Read(PrefType type)
{
    PreferenceStore::Lookup found = PreferenceStore::Current().Find(key);
    reason.clear();
    refusalLogged = false;
    switch (found.result)
    {
    case PreferenceStore::Lookup::Result::Missing:
        state = State::Empty;
        return std::nullopt;
    case PreferenceStore::Lookup::Result::Failed:
        // A value that could not be read may still be there: it is not saved over.
        Reject("the preference store could not read it: " + found.error);
        return std::nullopt;
    case PreferenceStore::Lookup::Result::Found:
        break;
    }
    if (found.entry.type != type)
    {
        Reject("it is stored as another kind of value");
        return std::nullopt;
    }
    state = State::Read;
    return std::move(found.entry.value);
}

void PreferenceSlot::Reject(std::string why)
{
    state = State::Unreadable;
    reason = std::move(why);
    Log::Warning("The stored \"{}\" could not be read ({}); it is kept as it is", key, reason);
}

bool PreferenceSlot::Save(std::string value, PrefType type)
{
    if (!CanSave())
    {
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
