// ISaveLoad: where the saved game's text is kept.
#pragma once

#include <string>

namespace game
{

class ISaveLoad
{
public:
    virtual ~ISaveLoad() = default;
    // Stores the text; true when it is stored.
    virtual bool Save(std::string data) = 0;
    // The stored text, or the empty text when there is none.
    virtual std::string Load() = 0;
};

} // namespace game
