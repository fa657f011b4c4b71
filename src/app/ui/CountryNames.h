// The English country names of the language file, for development scenes that show plain text.
#pragma once

#include <map>
#include <string>

namespace app
{

// Country id -> English name ("TUR" -> "Türkiye"); empty when the file is missing or unreadable.
std::map<std::string, std::string> EnglishCountryNames();

} // namespace app
