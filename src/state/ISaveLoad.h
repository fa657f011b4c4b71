// ISaveLoad: where the saved game's text is kept, and the save rule for it.
#pragma once

#include "state/StoredGameMarker.h"

#include <string>

namespace game
{

class ISaveLoad
{
public:
    virtual ~ISaveLoad() = default;
    // Stores the text; true when it is stored. Refused (false) while the stored text has not been
    // loaded, or after it was rejected: nothing is saved over a game that was not read.
    virtual bool Save(std::string data) = 0;
    // The stored text, or the empty text when there is none.
    virtual std::string Load() = 0;
    // The loaded text is not a game that can be played: it is kept as it is, and Save refuses,
    // until Replace.
    virtual void Reject(std::string why) { (void)why; }
    // The player's choice (a new game, a clear at the end of a game): replaces whatever is stored.
    virtual bool Replace(std::string data) { return Save(std::move(data)); }
    // Whether Save would store now.
    virtual bool CanSave() const { return true; }
    // After a Save or Replace that stored the text of a record: which text it was and what the
    // record holds (the preference storage keeps them as the stored game's marker).
    virtual void NoteStored(const TextFingerprint& text, const StoredGameFacts& facts)
    {
        (void)text;
        (void)facts;
    }
};

} // namespace game
