// The tools around the achievements: the table check of `outbreak-tool validate` (the shipped table
// passes, each kind of broken table is named), and `outbreak-tool achievements`, which lists what a
// store holds and never creates or changes it.
#include "achievements/AchievementFixture.h"

#include "achievements/AchievementDataValidation.h"
#include "content/DataCheck.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using namespace achievement_test;
namespace fs = std::filesystem;

namespace
{

// A folder of this test run's own (other runs of the suite may share the machine).
fs::path TempFolder(const std::string& name)
{
    // The process id is the same for the whole run, so two calls with one name give the same path.
    // Ids come round again, so a folder left by an older run can still be there, which is why the
    // tests remove it before use.
    return fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

// Runs the tool through the shell and returns all it printed. Error text is folded into the same
// string, so a test can search for messages wherever the tool writes them. The exit code is -1 if
// the pipe could not be opened or the command did not end normally. Paths inside the arguments
// must already be quoted by the caller.
std::string RunTool(const std::string& arguments, int& exitCode)
{
    std::string command = std::string("\"") + OUTBREAK_TOOL_PATH + "\" " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        out += buffer;
    // pclose gives a wait status, not the exit code itself, so it has to be unpacked with the
    // macros before a test can compare it with 0 or 1.
    int status = pipe ? pclose(pipe) : -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// A small language file: the keys given in every language, but `missingIn` lacks `missingKey`.
game::LanguageList Languages(const std::vector<std::string>& keys, const std::string& missingIn = "",
                             const std::string& missingKey = "")
{
    game::LanguageList list;
    for (const char* lang : {"en", "tr", "de", "es", "fr"})
    {
        game::LanguageResult entry;
        entry.lang.langKey = lang;
        // Each text is made from its key and language, such as "Achievement_3 en", so no two
        // entries are alike. The missing key is left out of the map altogether, not stored with an
        // empty text.
        for (const auto& k : keys)
            if (!(lang == missingIn && k == missingKey))
                entry.lang.result[k] = k + " " + lang;
        list.result.push_back(entry);
    }
    return list;
}

// A table that passes: the properties the game writes, the ids it relies on, one text key per title.
struct GoodTable
{
    game::AchievementTableResult table;
    // Text keys without the "${" and "}" around them, two a row: the title's and the
    // description's. Check builds its default languages from this list.
    std::vector<std::string> keys;
    fs::path assets;

    GoodTable()
    {
        // The table is made in memory, so the flag is set by hand for the check to take it as one
        // that was read.
        table.fileRead = true;
        // The names come from the code's own list of required properties, so the table keeps up
        // when that list changes. The country given here must match the one Check passes.
        for (const auto& name : game::RequiredAchievementPropertyNames({"TUR"}))
            table.data.properties.push_back(Prop(name, AtLeast, 1));
        // The real asset folder is used, so the icon named in the rows below has to exist there.
        assets = platform::Resources::AssetRoot();
        const char* difficulties[] = {"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"};
        // Makes ach00 to ach62 with each row's index equal to its id number; the broken cases rely
        // on this when they expect a member such as achievements[4]. The last five rows take
        // difficulty titles: n = 59 picks difficulties[1] and gives
        // Achievement_WinDifficultyMEDIUM.
        for (int n = 0; n <= 62; ++n)
        {
            std::string key = n >= 58 ? std::string("Achievement_WinDifficulty") + difficulties[n - 58]
                                      : "Achievement_" + std::to_string(n);
            game::AchievementRow row{fmt::format("ach{:02}", n),
                                     "${" + key + "}",
                                     "${" + key + "_Desc}",
                                     "images/achievements/ach00.svg",
                                     {"GameWin"}};
            table.data.achievements.push_back(row);
            keys.push_back(key);
            keys.push_back(key + "_Desc");
        }
    }

    // With no languages given, every key has a text in all five of them. The table is read at the
    // call, so a test must break it first.
    std::vector<game::DataProblem> Check(const game::LanguageList* languages = nullptr) const
    {
        auto all = Languages(keys);
        return game::ValidateAchievementTable(table, languages ? *languages : all, {"TUR"}, assets);
    }
};

// Both texts must be found in the same problem; a member from one and a message from another do
// not count. Both are substring matches, so a short member such as "achievements" also matches
// every longer path that contains it.
bool Names(const std::vector<game::DataProblem>& problems, const std::string& member, const std::string& text)
{
    for (const auto& p : problems)
        if (p.member.find(member) != std::string::npos && p.message.find(text) != std::string::npos)
            return true;
    return false;
}

TEST(AchievementDataValidation, TheShippedTablePassesAndAGoodTableHasNoProblem)
{
    auto report = game::ValidateData();
    // Each problem is added as a failure of its own, so one run shows all that is wrong with the
    // shipped data.
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem.ToString();
    EXPECT_TRUE(GoodTable().Check().empty());
}

// Every case starts from a passing table, makes one change and looks for one expected problem
// among those reported. It does not ask for exactly one, since a change can have further effects:
// giving row 3 the id ach02 also leaves the table without ach03.
TEST(AchievementDataValidation, EachBrokenTableIsNamed)
{
    struct Case
    {
        const char* name;
        std::function<void(GoodTable&)> breakIt;
        std::string member;
        std::string message;
    };
    const Case cases[] = {
        {"a repeated id", [](GoodTable& t) { t.table.data.achievements[3].id = "ach02"; },
         "achievements[3].id", "is the id of another achievement too"},
        {"an id of the wrong form", [](GoodTable& t) { t.table.data.achievements[4].id = "ach4"; },
         "achievements[4].id", "two digits"},
        {"a repeated title", [](GoodTable& t) { t.table.data.achievements[5].title = "${Achievement_1}"; },
         "achievements[5].title", "is the title of another achievement too"},
        {"a property that does not exist",
         [](GoodTable& t) {
             // The valid name stays first so that the expected index [1] shows the problem points
             // at the wrong entry and not just at the list.
             t.table.data.achievements[6].propertyNames = {"GameWin", "NoSuch"};
         },
         "achievements[6].propertyNames[1]", "\"NoSuch\" is not a property"},
        {"a property the game writes is missing",
         [](GoodTable& t)
         { std::erase_if(t.table.data.properties, [](auto& p) { return p.name == "BadEvents5Times"; }); },
         "properties", "has no property \"BadEvents5Times\""},
        {"a missing country property",
         [](GoodTable& t)
         { std::erase_if(t.table.data.properties, [](auto& p) { return p.name == "PlayingWithTUR"; }); },
         "properties", "\"PlayingWithTUR\""},
        {"a property defined twice",
         [](GoodTable& t) { t.table.data.properties.push_back(Prop("GameWin", Equal, 1)); }, "name",
         "is defined twice"},
        {"an id the migration needs is missing",
         [](GoodTable& t) { t.table.data.achievements.erase(t.table.data.achievements.begin() + 31); },
         "achievements", "has no achievement ach31"},
        {"a difficulty win under another title",
         [](GoodTable& t)
         {
             // The two titles are swapped. Changing only row 59 would repeat the title of row 2
             // and bring in the repeated-title problem as well.
             t.table.data.achievements[59].title = "${Achievement_2}";
             t.table.data.achievements[2].title = "${Achievement_WinDifficultyMEDIUM}";
         },
         "achievements", "ach59 must be titled \"${Achievement_WinDifficultyMEDIUM}\""},
        {"a title that is no template", [](GoodTable& t) { t.table.data.achievements[7].title = "Plain"; },
         "achievements[7].title", "names no text key"},
        {"an icon that does not exist",
         [](GoodTable& t) { t.table.data.achievements[8].sprite = "none.svg"; }, "achievements[8].sprite",
         "assets/none.svg does not exist"},
        {"no icon", [](GoodTable& t) { t.table.data.achievements[9].sprite.clear(); },
         "achievements[9].sprite", "is missing"},
        {"no properties at all", [](GoodTable& t) { t.table.data.achievements[10].propertyNames.clear(); },
         "achievements[10].propertyNames", "could never unlock"},
    };
    for (const auto& c : cases)
    {
        GoodTable t;
        c.breakIt(t);
        auto problems = t.Check();
        EXPECT_TRUE(Names(problems, c.member, c.message))
            << c.name << ": " << (problems.empty() ? "no problem" : problems[0].ToString());
    }
    // This case stands apart from the list because the fault is in the languages and the table
    // stays good.
    GoodTable t;
    auto languages = Languages(t.keys, "de", "Achievement_12_Desc");
    EXPECT_TRUE(
        Names(t.Check(&languages), "achievements[12].description", "Achievement_12_Desc has no de text"));
}

TEST(AchievementDataValidation, ABrokenTableFileMakesValidateFail)
{
    fs::path data = TempFolder("outbreak-achievement-validate");
    fs::remove_all(data);
    // The whole data folder is copied so that the tool has everything else it reads, and the
    // source data stays untouched. The copy fails on files that already exist, hence the removal
    // before it.
    fs::copy(fs::path(OUTBREAK_SOURCE_DATA_DIR), data, fs::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it. The file holds two faults, a rule of 5 and an empty achievement
    // list, and both must be reported in one run.
    std::ofstream(data / "Data" / "AchievementData.json")
        << R"({"achievementData":{"properties":[{"name":"GameWin","activationRule":5,"activationValue":1,"initialValue":0}],"achievements":[]}})";
    int code = 0;
    std::string out = RunTool("validate --data \"" + data.string() + "\"", code);
    EXPECT_EQ(code, 1) << out;
    EXPECT_NE(out.find("Data/AchievementData.json: achievementData.properties[0].activationRule: must be 0"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("has no achievement ach58"), std::string::npos) << out;
    fs::remove_all(data);
}

TEST(AchievementsCommand, ListsTheStoreAndNeverChangesIt)
{
    fs::path folder = TempFolder("outbreak-achievements-tool");
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::path prefs = folder / "prefs.sqlite3";
    {
        // The store lives only in this block, so it is closed before the file is copied into
        // memory and before the tool opens it.
        platform::SqlitePreferenceStore store(prefs);
        // Keys and values are parallel lists, matched by position. The achievement is stored under
        // its title template, and the listing has to find ach58 from it.
        store.SetString(
            "AchievementData",
            R"({"keys":["${Achievement_WinDifficultyEASY}"],"values":[{"isUnlocked":"True","unlockedDate":"02-03-2024"}]})");
        store.SetString(
            "AchievementPropertyData",
            R"({"keys":["BadEvents5Times","CaseLowerThan20k"],"values":[{"val":"2","isActive":"False"},)"
            R"({"val":"1.234568E+07","isActive":"False"}]})");
    }
    auto listing = [&]
    {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified, so the names are sorted to make two listings comparable.
        std::sort(names.begin(), names.end());
        return names;
    };
    auto before = listing();
    std::stringstream original;
    original << std::ifstream(prefs, std::ios::binary).rdbuf();

    int code = 0;
    std::string out = RunTool("achievements --prefs \"" + prefs.string() + "\"", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("achievements: 1 of 63 unlocked"), std::string::npos) << out;
    EXPECT_NE(out.find("ach58  unlocked 02-03-2024 ${Achievement_WinDifficultyEASY}  Safe Hands"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("ach59  locked   -          ${Achievement_WinDifficultyMEDIUM}"), std::string::npos)
        << out;
    EXPECT_NE(out.find("BadEvents5Times                2            inactive"), std::string::npos) << out;
    EXPECT_NE(out.find("CaseLowerThan20k               1.234568E+07"), std::string::npos) << out;
    // The store holds two properties, yet the count is 40, so the listing is not limited to what
    // was stored.
    EXPECT_NE(out.find("properties: 40"), std::string::npos) << out;

    std::stringstream after;
    after << std::ifstream(prefs, std::ios::binary).rdbuf();
    // Comparing bytes also catches a rewrite that leaves every value the same.
    EXPECT_EQ(after.str(), original.str());
    EXPECT_EQ(listing(), before) << "no file is made beside the store";

    // No store there: an error, and nothing created.
    fs::path missing = folder / "sub" / "none.sqlite3";
    out = RunTool("achievements --prefs \"" + missing.string() + "\"", code);
    EXPECT_EQ(code, 1);
    EXPECT_NE(out.find("there is no preference store at"), std::string::npos) << out;
    // If the folder is absent the file in it is too, so one check covers both.
    EXPECT_FALSE(fs::exists(folder / "sub"));
    fs::remove_all(folder);
}

} // namespace
