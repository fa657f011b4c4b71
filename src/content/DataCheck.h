// The data check: one table of every data file the game reads and the reader the game reads it with.
// "outbreak-tool validate" runs all of it (every problem of every file, and the links between files);
// the game runs the part it cannot start without before it opens its first scene.
#pragma once

#include "platform/DataProblem.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

// What the readers note while they read, for the checks across files.
struct DataCheckFacts
{
    std::map<std::string, std::string> countryFileOfAssetName; // "TUR" -> "Data/CountryData/TUR.json"
    std::map<std::string, std::string> countryIdOfAssetName;   // "TUR" -> the country's _id
    std::map<std::string, std::vector<std::string>> decisionIdsOfCountry; // file -> admDecisionIds
    std::set<std::string> decisionIds;
    std::string decisionFile;
    std::string eventFile;
    std::vector<std::pair<std::string, std::string>> eventDisablerIds; // member -> decision id
    std::vector<std::string> roster;
    std::string rosterFile;
    std::vector<std::string> featured;
    std::set<std::string> silhouettes;                         // country ids with a silhouette file
    std::map<std::string, std::set<std::string>> countryNames; // language -> country ids named
    std::map<std::string, std::set<std::string>> texts;        // language -> keys with a text
    std::string languageFile;
    std::vector<std::pair<std::string, std::string>> usedKeys;   // key -> where it is used
    std::vector<std::pair<std::string, std::string>> assetFiles; // file under assets/ -> where named
};

struct DataFileKind
{
    std::string name;   // "countries", "pandemic settings" …
    std::string path;   // a resource path ("Data/PandemiSettingsData"), or a folder ending in '/'
    bool required;      // validate reports it when it is missing
    bool neededToStart; // the game shows its error screen when it is missing or cannot be used
    // Reads one file with the game's reader: true when the game can use it.
    std::function<bool(std::string_view text, const std::string& resourcePath,
                       platform::DataProblems& problems, DataCheckFacts& facts)>
        read;
};

// Every kind of data file the game reads, in the order they are checked.
const std::vector<DataFileKind>& DataFileKinds();

struct DataCheckReport
{
    int filesChecked = 0;
    int filesNotRead = 0; // JSON files under the data folder that no kind reads
    std::vector<platform::DataProblem> problems;
};

// Every kind, the links between files (roster, ids, decisions, texts, pictures, sounds, fonts).
DataCheckReport ValidateData();

// What the game cannot start without: the data and asset folders, the fonts and every kind that is
// needed to start. Empty when the game can start.
std::vector<platform::DataProblem> CheckDataToStart();

// Every whole "${Key}" token of a text.
std::vector<std::string> FindTextKeys(std::string_view text);

// Names that callers fill into a text ("${day}"), never looked up as keys.
const std::set<std::string>& TextParameterNames();

// The "${Key}" tokens written in the game's code, with their file (gathered when it is built).
const std::vector<std::pair<const char*, const char*>>& CodeTextKeys();

} // namespace game
