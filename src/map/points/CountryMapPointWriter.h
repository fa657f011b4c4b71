// Writing one country's map points back into the point data file: the other records stay byte for
// byte, numbers keep four decimals, and the file is replaced atomically (temporary file + rename).
#pragma once

#include "map/points/CountryMapPoint.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game
{

// A coordinate as the file writes it: rounded to four decimals, shortest form, always with a
// decimal point ("0.0", "-0.037", "1.0").
std::string FormatMapPointNumber(float value);
// One record as one compact JSON line: {"_id":...,"sprite":...,"points":[{"x":..,"y":..},...]}.
std::string FormatCountryMapPoint(const CountryMapPoint& record);

// The file's text with the record of the same id replaced (or inserted in id order when new).
// None, with the reason in `error`, when the text is not a point data file.
std::optional<std::string> ReplaceCountryMapPoint(std::string_view fileText, const CountryMapPoint& record,
                                                  std::string& error);

// Reads the file, replaces the record and writes the file again atomically; false with the reason.
bool SaveCountryMapPoint(const std::filesystem::path& file, const CountryMapPoint& record,
                         std::string& error);

} // namespace game
