/*
 * Checks the game's data files by running a reader over each and then comparing what the readers
 * noted. A table of kinds gives paths, flags and read functions; ReadKind loads the files of one
 * kind and calls its function, which reports problems and fills a shared DataCheckFacts.
 * ValidateData runs every kind and then CrossCheck over the facts, while CheckDataToStart runs
 * just the kinds marked neededToStart and drops the problems of files that are still usable. Table
 * order matters, because the achievement check uses the featured countries read before it.
 */
#include "content/DataCheck.h"

#include "achievements/AchievementDataValidation.h"
#include "achievements/AchievementTableData.h"
#include "audio/ScriptableSounds.h"
#include "flow/GameEventManagerData.h"
#include "l10n/Language.h"
#include "l10n/LanguageSystem.h"
#include "map/CountryFlag.h"
#include "map/MapShapes.h"
#include "map/WorldMapColorManager.h"
#include "map/points/CountryMapPoint.h"
#include "platform/Resources.h"
#include "platform/audio/AudioClips.h"
#include "sim/DataAssets.h"
#include "tutorials/TutorialStepData.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>

namespace game
{
namespace
{
namespace fs = std::filesystem;
using platform::DataProblems;

// The problems of a simulation asset go to `problems`; true when the record came out.
template <typename T> std::optional<T> ReadAsset(std::string_view text, DataProblems& problems)
{
    auto result = ParseDataAsset<T>(text, problems.File());
    for (auto& p : result.problems)
        problems.Add(std::move(p.member), std::move(p.message));
    // The value is handed on whether or not problems were added, so callers judge a file by the
    // value and not by the problem count.
    return std::move(result.value);
}

std::string Stem(const std::string& resourcePath)
{
    // Resource paths carry no extension, so the last path element is already the bare name:
    // "Data/CountryData/TUR" gives "TUR".
    return fs::path(resourcePath).filename().string();
}

// Scans the raw text instead of the parsed record, so a token counts in whatever field it stands.
// A key used twice is noted twice; CrossCheck reports it once per language.
void NoteKeys(std::string_view text, const std::string& file, DataCheckFacts& facts)
{
    for (auto& key : FindTextKeys(text))
        if (!TextParameterNames().count(key))
            facts.usedKeys.emplace_back(std::move(key), file);
}

bool ReadCountry(std::string_view text, const std::string& path, DataProblems& problems,
                 DataCheckFacts& facts)
{
    auto data = ReadAsset<CountryData>(text, problems);
    if (!data)
        return false;
    // rfind from position 0 can match only at the start, so this is a prefix test. A country read
    // from outside the folder stays out of the facts for the roster, id and decision checks, but
    // its flag and text keys are still noted.
    if (path.rfind(kCountryDataFolder, 0) == 0)
    {
        auto name = Stem(path);
        facts.countryFileOfAssetName[name] = problems.File();
        facts.countryIdOfAssetName[name] = data->country._id;
        auto& ids = facts.decisionIdsOfCountry[problems.File()];
        for (const auto& d : data->country.pandemiInfo.decisionList)
            ids.push_back(d.admDecisionId);
    }
    if (!data->country.info.flag.empty())
        facts.assetFiles.emplace_back(data->country.info.flag, problems.File() + ": country.info.flag");
    NoteKeys(text, problems.File(), facts);
    return true;
}

bool ReadNames(std::string_view text, DataProblems& problems, const char* member,
               std::vector<std::string>& out)
{
    auto names = ParseCountryNameList(text, member, problems);
    if (!names)
        return false;
    // Written only on success, so a list that cannot be read leaves the facts as they were.
    out = std::move(*names);
    return true;
}

bool ReadLanguages(std::string_view text, DataProblems& problems,
                   std::map<std::string, std::set<std::string>>& out, bool countryNamesOnly)
{
    auto list = LanguageList::Read(text, problems);
    if (!list)
        return false;
    for (const auto& r : list->result)
    {
        // Creates the language's entry even if no text is kept below, so CrossCheck still visits
        // that language and reports what it lacks.
        auto& keys = out[r.lang.langKey];
        for (const auto& [key, value] : r.lang.result)
        {
            // An empty text counts as no text: the key is left out and CrossCheck reports it as
            // missing.
            if (value.empty())
                continue;
            if (!countryNamesOnly)
                keys.insert(key);
            else if (key.rfind("Country_", 0) == 0)
                keys.insert(key.substr(8));
        }
    }
    return true;
}

// A sound file the mixer can play: a WAV or Ogg Vorbis file, read with the game's own reader.
void CheckSound(const std::string& member, const std::string& file, DataProblems& problems)
{
    auto path = platform::Resources::AssetRoot() / file;
    // With an error code the lookup returns false instead of throwing, so a path that cannot be
    // examined is reported as missing. Testing this first keeps a missing file apart from one that
    // is there but does not decode.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        problems.Add(member, fmt::format("the sound {} is missing", file));
    else if (!platform::AudioClips::LoadFile(path, member))
        problems.Add(member, fmt::format("{} is not a readable WAV or Ogg Vorbis file", file));
}

// Each row follows the field order of DataFileKind: name, path, required, neededToStart, reader.
// So "true, false" means that validation reports a missing file but the game starts without it. A
// reader sees one file at a time; links to files read later have to wait for CrossCheck.
std::vector<DataFileKind> MakeKinds()
{
    using Facts = DataCheckFacts;
    using Text = std::string_view;
    using Path = const std::string&;
    std::vector<DataFileKind> k;
    k.push_back({"country roster", std::string(kCountryRosterPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     f.rosterFile = p.File();
                     return ReadNames(t, p, "countryNames", f.roster);
                 }});
    k.push_back({"featured countries", std::string(kFeaturedCountriesPath), false, false,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 { return ReadNames(t, p, "featuredCountries", f.featured); }});
    k.push_back({"countries", std::string(kCountryDataFolder), true, false, ReadCountry});
    k.push_back({"pandemic settings", std::string(kPandemiSettingsDataPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ReadAsset<PandemiSettingsData>(t, p).has_value(); }});
    k.push_back({"economy settings", std::string(kCountrySettingsDataPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ReadAsset<CountrySettingsData>(t, p).has_value(); }});
    k.push_back({"decision catalogue", std::string(kAdmDecisionDataPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     auto data = ReadAsset<AdmDecisionData>(t, p);
                     if (!data)
                         return false;
                     // Set only after the catalogue was read. CrossCheck skips the decision links
                     // while this is empty, so a broken catalogue does not make every country's
                     // decisions look unknown.
                     f.decisionFile = p.File();
                     for (size_t i = 0; i < data->decisions.size(); ++i)
                     {
                         const auto& d = data->decisions[i];
                         f.decisionIds.insert(d._id);
                         // The place is written as "file: member" because CrossCheck splits it at
                         // the first ": " to fill the two fields of a problem.
                         for (const auto* picture : {&d.sprite, &d.icon})
                             if (!picture->empty())
                                 f.assetFiles.emplace_back(*picture,
                                                           fmt::format("{}: decisions[{}]", p.File(), i));
                     }
                     NoteKeys(t, p.File(), f);
                     return true;
                 }});
    k.push_back({"game events", std::string(kGameEventDataPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     auto data = ReadAsset<GameEventData>(t, p);
                     if (!data)
                         return false;
                     for (const auto& e : data->events)
                         if (!e.sprite.empty())
                             f.assetFiles.emplace_back(e.sprite,
                                                       fmt::format("{}: event {}", p.File(), e._id));
                     NoteKeys(t, p.File(), f);
                     return true;
                 }});
    // The achievement table: its own checks, its text keys and icons with the others' (after the
    // featured countries, whose achievements it must hold).
    k.push_back({"achievement table", std::string(AchievementTableData::kResourcePath), true, false,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     AchievementTableResult table = ParseAchievementTable(t, p.File());
                     AchievementTableReferences references;
                     for (auto& problem : CheckAchievementTable(table, f.featured, references))
                         p.Add(std::move(problem.member), std::move(problem.message));
                     // The check has gathered the keys itself, so NoteKeys is not used here; names
                     // that callers fill in are dropped in the same way.
                     for (auto& [key, member] : references.textKeys)
                         if (!TextParameterNames().count(key))
                             f.usedKeys.emplace_back(std::move(key), p.File());
                     for (auto& [icon, member] : references.icons)
                         f.assetFiles.emplace_back(std::move(icon), p.File() + ": " + member);
                     // Failed checks are reported above but do not count here: the table is usable
                     // once its file was read.
                     return table.fileRead;
                 }});
    k.push_back({"tutorial steps", std::string(kTutorialStepDataPath), true, false,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     if (!ReadAsset<TutorialStepData>(t, p))
                         return false;
                     NoteKeys(t, p.File(), f);
                     return true;
                 }});
    k.push_back({"event timing", std::string(kGameEventManagerDataPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ParseGameEventManagerData(t, p).has_value(); }});
    k.push_back({"world map", std::string(kWorldMapPath), true, true,
                 [](Text t, Path, DataProblems& p, Facts&) { return ParseWorldMap(t, p).has_value(); }});
    k.push_back({"country silhouettes", std::string(kCountrySilhouetteFolder), true, false,
                 [](Text t, Path path, DataProblems& p, Facts& f)
                 {
                     auto s = ParseCountrySilhouette(t, p);
                     if (!s)
                         return false;
                     auto id = Stem(path);
                     // An absent _id is accepted, and a different one is reported without making
                     // the file unusable. The file name is what goes into the facts, since
                     // CrossCheck looks a silhouette up by country id.
                     if (!s->_id.empty() && s->_id != id)
                         p.Add("_id",
                               fmt::format("\"{}\" is not the country of the file name ({})", s->_id, id));
                     f.silhouettes.insert(id);
                     return true;
                 }});
    k.push_back({"map points", std::string(kCountryMapPointDataPath), true, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ParseCountryMapPointData(t, p).has_value(); }});
    k.push_back({"case explosion rates", std::string(kCaseExplosionRateDataPath), true, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ParseCaseExplosionRates(t, p).has_value(); }});
    k.push_back({"map colours", std::string(kWorldMapColorDataPath), true, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 {
                     // Both palettes the settings offer.
                     bool reds =
                         ParseWorldMapColorData(t, p, CasePaletteListName(CasePalette::Reds)).has_value();
                     // Parsed into its own variable even if the first palette failed; joining the
                     // two calls with && would skip this one and hide its problems.
                     bool cividis =
                         ParseWorldMapColorData(t, p, CasePaletteListName(CasePalette::Cividis)).has_value();
                     return reds && cividis;
                 }});
    k.push_back({"flags", std::string(kCountryFlagDataPath), true, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ParseCountryFlagData(t, p).has_value(); }});
    k.push_back({"sounds", std::string(ScriptableSounds::kResourcePath), true, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 {
                     auto table = ScriptableSounds::FromJson(t, p);
                     if (!table)
                         return false;
                     // Reached only when FromJson found no problem at all, so one bad entry in the
                     // table puts off the check of every sound file. A missing or unreadable sound
                     // is reported but leaves the table usable.
                     for (const auto& [name, file] : table->AudioClips)
                         CheckSound("AudioClips." + name, file, p);
                     return true;
                 }});
    k.push_back({"language file", LanguageSystem::FilePath, true, true,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 {
                     // Can be set before reading: if the read fails, texts stays empty and
                     // CrossCheck has no language to report on.
                     f.languageFile = p.File();
                     return ReadLanguages(t, p, f.texts, false);
                 }});
    k.push_back({"country names", "LanguageFiles/countryNames", true, false,
                 [](Text t, Path, DataProblems& p, Facts& f)
                 { return ReadLanguages(t, p, f.countryNames, true); }});
    // The test mode's country and settings (the world table's test folder, the tool's replays).
    k.push_back({"test country", std::string(kTestCountryPath), false, false, ReadCountry});
    k.push_back({"test pandemic settings", "Data/TestData/TestPandemiSettingsData", false, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ReadAsset<PandemiSettingsData>(t, p).has_value(); }});
    k.push_back({"test economy settings", "Data/TestData/TestCountrySettingsData", false, false,
                 [](Text t, Path, DataProblems& p, Facts&)
                 { return ReadAsset<CountrySettingsData>(t, p).has_value(); }});
    return k;
}

bool IsFolder(const DataFileKind& kind)
{
    // The closing slash is the only mark of a folder kind. The empty test comes first because
    // back() on an empty string is undefined.
    return !kind.path.empty() && kind.path.back() == '/';
}

// Resource paths of a kind's files: the folder's JSON files, or the one file when it exists.
std::vector<std::string> FilesOf(const DataFileKind& kind)
{
    // The folder is listed without its closing slash: "Data/Maps/" becomes "Data/Maps".
    if (IsFolder(kind))
        return platform::Resources::ListAssets(kind.path.substr(0, kind.path.size() - 1));
    if (platform::Resources::Resolve(kind.path))
        return {kind.path};
    return {};
}

// Reads every file of a kind; `onlyUnusable` keeps only the problems of files the game cannot use.
int ReadKind(const DataFileKind& kind, DataCheckFacts& facts, std::vector<platform::DataProblem>& out,
             bool onlyUnusable)
{
    auto files = FilesOf(kind);
    // For a folder kind this means that no file was found in it. Only a single file gets ".json"
    // added, as the table's paths leave it out.
    if (files.empty() && kind.required)
        out.push_back({IsFolder(kind) ? kind.path : kind.path + ".json", "",
                       fmt::format("is missing (the {})", kind.name)});
    for (const auto& path : files)
    {
        // Each file gets its own list, because whether its problems are kept is known only after
        // the reader has returned.
        std::vector<platform::DataProblem> own;
        DataProblems problems(DataAssetFileName(path), &own);
        auto text = platform::Resources::TryLoadText(path);
        bool usable = false;
        // Text that cannot be loaded or holds only white space never reaches the reader. usable
        // then stays false, so these problems are kept in both modes.
        if (!text)
            problems.Add("", "cannot be read");
        else if (text->find_first_not_of(" \t\r\n") == std::string::npos)
            problems.Add("", "is empty");
        else
            usable = kind.read(*text, path, problems, facts);
        // In the start check, a file with problems that its reader still accepts adds nothing, so
        // small faults do not keep the game from starting. Validation passes false and keeps
        // everything.
        if (!onlyUnusable || !usable)
            out.insert(out.end(), own.begin(), own.end());
    }
    // Counts the files found, including those that could not be read.
    return static_cast<int>(files.size());
}

constexpr const char* kFonts[] = {"fonts/NotoSans-Regular.ttf", "fonts/NotoSans-Bold.ttf"};

// A TrueType or OpenType font file (its first four bytes).
void CheckFonts(std::vector<platform::DataProblem>& out)
{
    for (const char* font : kFonts)
    {
        auto path = platform::Resources::AssetRoot() / font;
        auto bytes = platform::Resources::ReadFile(path);
        // The length 4 given to the string below is needed: the literal begins with a zero byte,
        // and without a length the string would end there and be empty. The size test comes first,
        // so a shorter file is rejected before its bytes are compared.
        if (!bytes)
            out.push_back({path.string(), "", "is missing (the font of every text)"});
        else if (bytes->size() < 4 ||
                 (bytes->compare(0, 4, std::string("\0\1\0\0", 4)) != 0 && bytes->compare(0, 4, "OTTO") != 0))
            out.push_back({path.string(), "", "is not a TrueType or OpenType font"});
    }
}

bool FolderExists(const fs::path& folder, const char* what, std::vector<platform::DataProblem>& out)
{
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        return true;
    out.push_back({folder.string(), "", fmt::format("the {} folder does not exist", what)});
    return false;
}

// Needs the facts of every kind, so it runs after the last read. Several tests below look for
// empty facts first, so that one file that failed to read does not set off a row of false reports
// about the files that refer to it.
void CrossCheck(const DataCheckFacts& f, std::vector<platform::DataProblem>& out)
{
    auto add = [&](std::string file, std::string member, std::string message) {
        out.push_back({std::move(file), std::move(member), std::move(message)});
    };
    for (size_t i = 0; i < f.roster.size(); ++i)
    {
        const auto& name = f.roster[i];
        auto member = fmt::format("countryNames[{}]", i);
        // The roster names files, while silhouettes and translated names go by the _id inside the
        // file, so the name is turned into an id first. If "TUR" has the _id "TR", the silhouette
        // looked for is "TR".
        auto id = f.countryIdOfAssetName.find(name);
        if (id == f.countryIdOfAssetName.end())
        {
            if (!platform::Resources::Resolve(std::string(kCountryDataFolder) + name))
                add(f.rosterFile, member, fmt::format("{}{}.json is missing", kCountryDataFolder, name));
            continue; // a country file that does not read is reported with it
        }
        if (!f.silhouettes.count(id->second))
            add(f.rosterFile, member,
                fmt::format("{}: {}{}.json is missing", name, kCountrySilhouetteFolder, id->second));
        for (const auto& [lang, ids] : f.countryNames)
            if (!ids.count(id->second))
                add("LanguageFiles/countryNames.json", lang,
                    fmt::format("no name for the country {} (Country_{})", id->second, id->second));
    }
    // An empty roster gives nothing to compare with; without the test below, every featured
    // country would be reported as unknown.
    std::set<std::string> roster(f.roster.begin(), f.roster.end());
    for (size_t i = 0; i < f.featured.size(); ++i)
        if (!roster.empty() && !roster.count(f.featured[i]))
            add(DataAssetFileName(kFeaturedCountriesPath), fmt::format("featuredCountries[{}]", i),
                fmt::format("\"{}\" is not in the roster", f.featured[i]));
    // Country ids key the saved game's case histories: one country per id.
    std::map<std::string, std::string> fileOfId;
    // The map runs in name order, so the first file keeps the id and later ones are reported. If
    // "AAA" and "BBB" share an id, the problem is put on the file of BBB and names that of AAA.
    for (const auto& [name, id] : f.countryIdOfAssetName)
    {
        // ReadCountry fills both maps under the same name, so at() finds its entry. A new fact
        // with this pairing must be set there too.
        const auto& file = f.countryFileOfAssetName.at(name);
        auto [it, inserted] = fileOfId.emplace(id, file);
        if (!inserted)
            add(file, "country._id", fmt::format("\"{}\" is also the id of {}", id, it->second));
    }
    if (!f.decisionFile.empty())
        for (const auto& [file, ids] : f.decisionIdsOfCountry)
            for (size_t i = 0; i < ids.size(); ++i)
                if (!f.decisionIds.count(ids[i]))
                    add(file, fmt::format("country.pandemiInfo.decisionList[{}].admDecisionId", i),
                        fmt::format("\"{}\" is not in the decision catalogue {}", ids[i], f.decisionFile));
    std::error_code ec;
    for (const auto& [file, usedBy] : f.assetFiles)
        if (!fs::is_regular_file(platform::Resources::AssetRoot() / file, ec))
        {
            // "Data/Events.json: event 7" becomes the file "Data/Events.json" and the member
            // "event 7". With no separator, at is npos, so substr keeps the whole text as the file
            // and the member is empty.
            auto at = usedBy.find(": ");
            add(usedBy.substr(0, at), at == std::string::npos ? "" : usedBy.substr(at + 2),
                fmt::format("the picture {} is missing", file));
        }
    // Every text key of the data and the code has a text in every language of the file.
    if (!f.languageFile.empty())
    {
        // A copy, since the facts are const here. Keys from the code are appended after those from
        // the data, so a missing key used by both is reported with the data file as its user.
        std::vector<std::pair<std::string, std::string>> keys = f.usedKeys;
        for (const auto& [key, file] : CodeTextKeys())
            if (!TextParameterNames().count(key))
                keys.emplace_back(key, file);
        for (const auto& [lang, texts] : f.texts)
        {
            // Starts anew for each language, so a missing key gives one problem per language
            // however often it is used. insert is reached only for missing keys, and its second is
            // true only the first time.
            std::set<std::string> reported;
            for (const auto& [key, usedBy] : keys)
                if (!texts.count(key) && reported.insert(key).second)
                    add(f.languageFile, lang + "." + key, fmt::format("no text (used by {})", usedBy));
        }
    }
}
} // namespace

const std::vector<DataFileKind>& DataFileKinds()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and both checks share one table.
    static const std::vector<DataFileKind> kinds = MakeKinds();
    return kinds;
}

DataCheckReport ValidateData()
{
    DataCheckReport report;
    // Stops at this one problem; going on would report each required kind as missing as well.
    if (!FolderExists(platform::Resources::DataRoot(), "data", report.problems))
        return report;
    DataCheckFacts facts;
    std::set<std::string> read;
    for (const auto& kind : DataFileKinds())
    {
        report.filesChecked += ReadKind(kind, facts, report.problems, false);
        // Notes the paths that a kind claims, whether or not they could be read, for the count of
        // unclaimed files below.
        for (const auto& path : FilesOf(kind))
            read.insert(path);
    }
    // If "Data/A" and "Data/B" are listed and only "Data/A" is claimed by a kind, filesNotRead is
    // 1. Such files are counted but are not problems.
    for (const auto& path : platform::Resources::ListAssets(""))
        if (!read.count(path))
            ++report.filesNotRead;
    if (FolderExists(platform::Resources::AssetRoot(), "asset", report.problems))
        CheckFonts(report.problems);
    CrossCheck(facts, report.problems);
    return report;
}

std::vector<platform::DataProblem> CheckDataToStart()
{
    std::vector<platform::DataProblem> out;
    // The result is kept instead of returning at once, so a missing data folder and missing fonts
    // show up in the same report.
    bool data = FolderExists(platform::Resources::DataRoot(), "data", out);
    if (FolderExists(platform::Resources::AssetRoot(), "asset", out))
        CheckFonts(out);
    if (!data)
        return out;
    DataCheckFacts facts;
    // CrossCheck is not run here: with only some of the kinds read, its facts would be incomplete
    // and it would report files that are fine.
    for (const auto& kind : DataFileKinds())
        if (kind.neededToStart)
            ReadKind(kind, facts, out, true);
    // One country that does not load is left out of the game; none at all leaves nothing to play.
    bool anyCountry = false;
    // Country files are only looked up, not parsed, so one that resolves is enough even if it
    // would not read. The roster itself was filled by its own kind, which is needed to start.
    for (const auto& name : facts.roster)
        anyCountry = anyCountry || platform::Resources::Resolve(std::string(kCountryDataFolder) + name);
    // With an empty roster no country was looked for, so nothing is said about the folder.
    if (!facts.roster.empty() && !anyCountry)
        out.push_back({std::string(kCountryDataFolder), "", "holds none of the roster's countries"});
    return out;
}

std::vector<std::string> FindTextKeys(std::string_view text)
{
    std::vector<std::string> keys;
    // In "Hi ${day}!" at is 3, end moves from 5 to the brace at 8, and the key is the 3 characters
    // from 5, "day". The next search starts right after "${", so "${a ${b}" still gives "b"
    // although its first token is never closed.
    for (size_t at = text.find("${"); at != std::string_view::npos; at = text.find("${", at + 2))
    {
        size_t end = at + 2;
        // The cast is needed because isalnum is undefined for negative values, which the bytes of
        // non-ASCII text can have where char is signed.
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
            ++end;
        // Leaves out "${}", which has no name, and tokens cut off by the end of the text or by
        // another character, such as "${a-b}".
        if (end > at + 2 && end < text.size() && text[end] == '}')
            keys.emplace_back(text.substr(at + 2, end - at - 2));
    }
    return keys;
}

// A name listed here is no longer checked as a key in any language, wherever it is used, so a real
// text key must not share one. Case counts, which is why "key" and "Key" both appear.
const std::set<std::string>& TextParameterNames()
{
    static const std::set<std::string> names = {"totalCaseEffect",
                                                "economicalEffect",
                                                "healthCapacityEffect",
                                                "day",
                                                "teen",
                                                "adult",
                                                "elder",
                                                "p",
                                                "A",
                                                "name",
                                                "key",
                                                "Key"};
    return names;
}

} // namespace game
