// outbreak-tool validate on the shipped data and on a table of broken copies: each copy must fail with
// the right "file: member: message", every problem of a file is listed, and a data folder made of
// symbolic links reads as the real one.
#include "sim/DataAssetParser.h"
#include "support/RunProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;
using testing_support::RunProcess;

namespace
{
// The first two tests run the tool as a separate process and judge its exit code and printed text;
// the last two call ParseDataAsset directly and look at the value and the list of problems it
// returns. The shipped folder is only read. Each change is made in a DataCopy, a temporary tree of
// links in which a case swaps single links for real files or removes them. This path must be
// absolute, since a relative link target would be resolved from the link's own folder.
const fs::path kData = OUTBREAK_SOURCE_DATA_DIR;

// A copy of the shipped data made of symbolic links, one per file; a case replaces or removes files.
class DataCopy
{
public:
    DataCopy()
    {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // the copies within one process apart. A folder left by an earlier process with the same
        // id is cleared first.
        root = fs::temp_directory_path() /
               ("outbreak-datacheck-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(root);
        for (const auto& entry : fs::recursive_directory_iterator(kData))
        {
            // The path below kData is kept, so Data/CountryData/TUR.json lands at the same place
            // under root. The iterator gives a folder before its contents, so the folder exists by
            // the time its files are linked.
            auto target = root / entry.path().lexically_relative(kData);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped files stay.
    ~DataCopy() { fs::remove_all(root); }

    void Write(const std::string& file, const std::string& text)
    {
        // The link must go first: opening it for writing would follow it and overwrite the shipped
        // file. The stream is a temporary, closed at the end of its statement, so the text is
        // complete before the tool runs.
        fs::remove(root / file);
        std::ofstream(root / file) << text;
    }
    void Remove(const std::string& file) { fs::remove(root / file); }
    std::string Read(const std::string& file) const { return testing_support::ReadWholeFile(kData / file); }
    // The shipped text with its first `from` replaced by `to`.
    void Edit(const std::string& file, const std::string& from, const std::string& to)
    {
        // Read takes the shipped file, not the copy, so a second Edit of the same file replaces
        // the first instead of adding to it.
        auto text = Read(file);
        auto at = text.find(from);
        // If the shipped text no longer holds the searched part, the case fails here and does not
        // go on with an unbroken copy.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(file, text.replace(at, from.size(), to));
    }

    fs::path root;

private:
    static inline int counter = 0;
};

testing_support::ProcessResult Validate(const fs::path& data)
{
    // The quotes keep a path with spaces together as one argument.
    return RunProcess(std::string("\"") + OUTBREAK_TOOL_PATH + "\" validate --data \"" + data.string() +
                      "\"");
}
} // namespace

TEST(DataCheck, ShippedDataAndALinkedCopyPass)
{
    auto shipped = Validate(kData);
    EXPECT_EQ(shipped.code, 0) << shipped.out << shipped.err;
    EXPECT_NE(shipped.out.find("no problems"), std::string::npos) << shipped.out;
    DataCopy linked;
    // The output up to " data files" must match in both runs, so a walk that skipped links would
    // be noticed even with exit code 0.
    auto viaLinks = Validate(linked.root);
    EXPECT_EQ(viaLinks.code, 0) << viaLinks.out << viaLinks.err;
    // The same files are read through the links.
    EXPECT_EQ(shipped.out.substr(0, shipped.out.find(" data files")),
              viaLinks.out.substr(0, viaLinks.out.find(" data files")));
}

TEST(DataCheck, EachBrokenCopyFailsWithItsProblem)
{
    struct Case
    {
        const char* what;
        std::function<void(DataCopy&)> breakIt;
        std::vector<std::string> expected; // lines of the output, each as it must appear
    };
    // Each expected text is searched for on its own anywhere in the output. That is why some
    // messages are given in two parts, as with "countryNames[": the index is left out, so the
    // roster can be reordered without changing the test.
    const std::vector<Case> cases = {
        {"a country that is {}",
         [](DataCopy& d) { d.Write("Data/CountryData/TUR.json", "{}"); },
         {"Data/CountryData/TUR.json: country: is missing"}},
        {"the events as []",
         [](DataCopy& d) { d.Write("Data/GameEventData.json", "[]"); },
         {"Data/GameEventData.json: expected an object, found an array"}},
        {"the events deleted",
         [](DataCopy& d) { d.Remove("Data/GameEventData.json"); },
         {"Data/GameEventData.json: is missing (the game events)"}},
        {"the decisions deleted",
         [](DataCopy& d) { d.Remove("Data/AdmDecisionData.json"); },
         {"Data/AdmDecisionData.json: is missing (the decision catalogue)"}},
        {"an event interval that is a word",
         [](DataCopy& d)
         {
             // The member stays present but becomes a string, so the message must be about its
             // value and not about a missing member.
             d.Edit("Data/GameEventManagerData.json", "\"firstEventInterval\": 15",
                    "\"firstEventInterval\": \"soon\"");
         },
         {"Data/GameEventManagerData.json: firstEventInterval: must be a whole number of days, 0 or more"}},
        {"two problems in one file",
         [](DataCopy& d)
         {
             // One member has the wrong type and the other is a number with a fraction, so the
             // reader must go on after the first problem to report both.
             d.Write(
                 "Data/CountrySettingsData.json",
                 R"({"countrySettings": {"financeExpenceIncomeRatio": "high", "recoveryLevelCount": 2.5}})");
         },
         {"Data/CountrySettingsData.json: countrySettings.financeExpenceIncomeRatio: expected a number, "
          "found a string",
          "Data/CountrySettingsData.json: countrySettings.recoveryLevelCount: expected a whole number"}},
        {"an empty roster",
         [](DataCopy& d) { d.Write("Data/CountryRoster.json", R"({"countryNames": []})"); },
         {"Data/CountryRoster.json: countryNames: must be a non-empty list of country asset names"}},
        {"a roster country without a file",
         [](DataCopy& d) { d.Remove("Data/CountryData/TUR.json"); },
         {"Data/CountryRoster.json: countryNames[", "Data/CountryData/TUR.json is missing"}},
        {"a silhouette deleted",
         [](DataCopy& d) { d.Remove("Data/CountrySilhouettes/TUR.json"); },
         {"TUR: Data/CountrySilhouettes/TUR.json is missing"}},
        {"a bad pandemic setting",
         [](DataCopy& d) {
             // Just the key is replaced, and the shipped number that follows it becomes the value
             // of "unused". The text thus stays valid JSON whatever that number is.
             d.Edit("Data/PandemiSettingsData.json",
                    "\"minRecoveryDay\":", "\"minRecoveryDay\": \"x\", \"unused\":");
         },
         {"Data/PandemiSettingsData.json: pandemiSettings.minRecoveryDay: expected an integer, found a "
          "string"}},
        {"a broken event answer",
         [](DataCopy& d) { d.Edit("Data/GameEventData.json", "\"cost\": 0", "\"cost\": 9"); },
         {"Data/GameEventData.json: events[0].decisions[", ".cost: 9 is out of range"}},
        {"a sound that is missing",
         [](DataCopy& d)
         { d.Edit("Data/ScriptableSounds.json", "sounds/ButtonClick.wav", "sounds/Gone.wav"); },
         {"Data/ScriptableSounds.json: AudioClips.ButtonClick: the sound sounds/Gone.wav is missing"}},
        {"a text missing in one language",
         [](DataCopy& d) {
             // Edit changes the first occurrence only, so the key is lost in one language; the
             // message expects that to be en.
             d.Edit("LanguageFiles/languageFile.json", "\"Event_event01_Title\"",
                    "\"Event_event01_Title_Gone\"");
         },
         {"LanguageFiles/languageFile.json: en.Event_event01_Title: no text (used by "
          "Data/GameEventData.json)"}},
        {"a language file that is not JSON",
         [](DataCopy& d) { d.Write("LanguageFiles/languageFile.json", "{\"result\": ["); },
         {"LanguageFiles/languageFile.json: not valid JSON"}},
        {"a map colour scale of []",
         [](DataCopy& d) { d.Write("Data/WorldMapColorData.json", "[]"); },
         {"Data/WorldMapColorData.json: not a JSON object"}},
        {"a flag data file without flags",
         [](DataCopy& d) { d.Write("Data/CountryFlagData.json", "{}"); },
         {"Data/CountryFlagData.json: flags: missing or not a list"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a new copy, deleted at the end of its pass, so the breakages do not add
        // up.
        DataCopy copy;
        c.breakIt(copy);
        auto r = Validate(copy.root);
        // The code must be exactly 1, so a tool that ends in some other way does not count as
        // having reported the problem.
        EXPECT_EQ(r.code, 1) << r.out << r.err;
        for (const auto& line : c.expected)
            EXPECT_NE(r.out.find(line), std::string::npos) << "expected \"" << line << "\" in:\n" << r.out;
    }
}

TEST(DataCheck, ABrokenEventAnswerLeavesOnlyItsEventOut)
{
    // Costs 0 and 1 are accepted and 9 is not. The second event also has a good answer, which
    // shows that one bad answer drops the whole event.
    auto result = game::ParseDataAsset<game::GameEventData>(
        R"({"events": [{"_id": "good", "decisions": [{"cost": 0}]},
                       {"_id": "bad", "decisions": [{"cost": 0}, {"cost": 9}]},
                       {"_id": "also-good", "decisions": [{"cost": 1}]}]})",
        "Data/GameEventData.json");
    ASSERT_TRUE(result.value) << "the other events still play";
    ASSERT_EQ(result.value->events.size(), 2u);
    EXPECT_EQ(result.value->events[0]._id, "good");
    EXPECT_EQ(result.value->events[1]._id, "also-good");
    ASSERT_EQ(result.problems.size(), 1u);
    // The index counts events as they stand in the text: the bad one is events[1] here, while
    // events[1] of the result is "also-good".
    EXPECT_EQ(result.problems[0].member, "events[1].decisions[1].cost");
    // When no event is left there is nothing to play with.
    auto none = game::ParseDataAsset<game::GameEventData>(R"({"events": [{"_id": "bad"}]})", "e");
    // The only event has no decisions and is dropped, and the result is then no value at all, not
    // an empty list.
    EXPECT_FALSE(none.value);
}

TEST(DataCheck, EveryProblemOfAFileIsListedOnce)
{
    // A member that does not read and a record the rules cannot use, in one file: both are listed;
    // the check of the member that did not read is not listed again.
    auto result = game::ParseDataAsset<game::PandemiSettingsData>(
        R"({"pandemiSettings": {"minRecoveryDay": "x", "phases": [{"type": 0}, {"type": "BOOM"}]}})",
        "Data/PandemiSettingsData.json");
    // Here a problem costs the whole value, unlike the events above, where the bad record alone is
    // left out.
    EXPECT_FALSE(result.value);
    std::vector<std::string> members;
    for (const auto& p : result.problems)
        members.push_back(p.member);
    // The comparison fixes the order as well as the members. Phase 0 passes with type 0 and phase
    // 1 fails with "BOOM"; activeCountrySettings is listed because the text does not contain it.
    EXPECT_EQ(members,
              (std::vector<std::string>{"pandemiSettings.phases[1].type", "pandemiSettings.minRecoveryDay",
                                        "pandemiSettings.activeCountrySettings"}));
    auto empty =
        game::ParseDataAsset<game::AdmDecisionData>(R"({"decisions": []})", "Data/AdmDecisionData.json");
    EXPECT_FALSE(empty.value);
    ASSERT_EQ(empty.problems.size(), 1u);
    // ToString joins file, member and message with colons, the same form that the broken copies
    // are checked for in the tool's output.
    EXPECT_EQ(empty.problems[0].ToString(),
              "Data/AdmDecisionData.json: decisions: is empty: the game needs at least one decision");
}
