// The stored form of the achievement tables: two compact JSON texts of serializable dictionaries
// ({"keys":[...],"values":[...]}), every value a string ("True"/"False", "dd-MM-yyyy", and numbers in
// the general form with up to 7 significant digits), read and written the same on every device.
#pragma once

#include "platform/core/SerializableDictionary.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace game
{

struct AchievementSaveValuesStruct
{
    std::string isUnlocked;
    std::string unlockedDate;
};

struct PropertySaveValuesStruct
{
    std::string val;
    std::string isActive;
};

using AchievementSaveDict = platform::SerializableDictionary<std::string, AchievementSaveValuesStruct>;
using PropertySaveDict = platform::SerializableDictionary<std::string, PropertySaveValuesStruct>;

// A stored text that is not such a record (its message says what and where).
class AchievementFormatError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "True" or "False".
std::string BoolText(bool value);
// "True" or "False" in any case; throws AchievementFormatError for anything else.
bool ParseBoolText(std::string_view text);
// The number form of the stored property values (3, 0.5, 1234567, 1.234568E+07).
std::string NumberText(float value);
// Reads that form; throws AchievementFormatError for text that is not one number.
float ParseNumberText(std::string_view text);

// The compact JSON text of a dictionary, in its order (fills keys and values first).
std::string ToJson(AchievementSaveDict& dict);
std::string ToJson(PropertySaveDict& dict);
// The dictionary of a stored text; throws AchievementFormatError or platform::SerializationError.
AchievementSaveDict AchievementSaveDictFromJson(std::string_view text);
PropertySaveDict PropertySaveDictFromJson(std::string_view text);

} // namespace game
