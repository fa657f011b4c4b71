// Flags: by country and by language, the last chosen country kept in the store, missing records and
// pictures, and the shipped flag data.
#include "support/HeadlessFixture.h"

#include "map/FlagManager.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

using namespace platform;
using namespace game;

namespace
{

// Tests the lookup of flag pictures by country id and by language, and the store that remembers
// the last chosen country. Make builds the manager with hand-made records, or with none, in which
// case it uses the shipped data. Only the country's id is stored, so the flag is looked up among
// the records on each request, and a failed lookup gives a null sprite.
class FlagManagerTest : public testing_support::HeadlessFixture
{
protected:
    FlagManager* Make(std::vector<CountryFlag> flags = {})
    {
        LoadScene("Menu");
        // The records are filled in by the builder, so they are in place by the time Instantiate
        // returns.
        GameObject* o = SceneManager::Instantiate(
            [&](GameObject& g) { g.AddComponent<FlagManager>()->flagData = flags; }, nullptr, "Flags");
        return o->GetComponent<FlagManager>();
    }

    static CountryFlag Flag(const std::string& id, const std::string& language, bool main)
    {
        // The sprite has a name and no picture file; the tests tell flags apart by that name.
        auto sprite = std::make_shared<Sprite>();
        sprite->name = id;
        return {id, language, sprite, main};
    }
};

TEST_F(FlagManagerTest, FlagsAreFoundByCountryAndByTheLanguageTheyStandFor)
{
    auto* flags = Make({Flag("USA", "en", false), Flag("GBR", "en", true), Flag("AUT", "de", false)});
    EXPECT_EQ(flags->GetCountryFlag("USA")->name, "USA");
    EXPECT_EQ(flags->GetCountryFlag("AUT")->name, "AUT");
    // USA comes first in the list and also has "en", so the match goes by the mark and not by
    // position.
    EXPECT_EQ(flags->GetLanguageFlag("en")->name, "GBR") << "the one marked as the language's own";
    EXPECT_EQ(flags->GetLanguageFlag("de"), nullptr) << "no record stands for German";
    LogCapture log;
    EXPECT_EQ(flags->GetCountryFlag("XYZ"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "XYZ"));
}

TEST_F(FlagManagerTest, TheLastChosenCountryIsKeptInTheStoreAndOutlivesTheScene)
{
    auto* flags = Make({Flag("TUR", "tr", true), Flag("FRA", "fr", true)});
    EXPECT_EQ(flags->GetStoredCountryFlag(), nullptr) << "no country chosen yet";
    flags->StoreCountryFlag("FRA");
    EXPECT_EQ(Prefs().GetString("LastCountry"), "FRA");
    EXPECT_EQ(flags->GetStoredCountryFlag()->name, "FRA");

    // Persistent: a new scene finds the same manager with the same answer.
    SceneManager::RegisterScene("Other", [](Scene&) {});
    SceneManager::LoadSceneNow("Other");
    // The same address means that the manager itself outlived the scene and was not built again.
    ASSERT_EQ(FlagManager::Instance(), flags);
    EXPECT_EQ(flags->GetStoredCountryFlag()->name, "FRA");

    // A stored id without a record shows no flag.
    Prefs().SetString("LastCountry", "ZZZ");
    // The store was changed without going through the manager, so the null also shows that it does
    // not hold on to the flag it gave before.
    EXPECT_EQ(flags->GetStoredCountryFlag(), nullptr);
}

TEST_F(FlagManagerTest, AMissingPictureKeepsTheRecordWithoutAFlagAndNamesIt)
{
    LogCapture log;
    // Three records: a complete one, one whose picture file does not exist, and one without an id.
    auto data = ParseCountryFlagData(R"({"flags": [
        {"_id": "TUR", "languageId": "tr", "flag": "flags/TUR.png", "isMainLanguageLand": true},
        {"_id": "NOP", "languageId": "", "flag": "flags/NOPE.png", "isMainLanguageLand": false},
        {"languageId": "en", "flag": "flags/GBR.png"}]})",
                                     "Data/Flags.json");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->flags.size(), 2u) << "the record without an id is dropped";
    EXPECT_TRUE(data->flags[0].flag);
    EXPECT_TRUE(data->flags[0].isMainLanguageLand);
    EXPECT_FALSE(data->flags[1].flag);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "flags/NOPE.png"));
    // The message gives the place in the input list, counted from 0, so the third record is 2.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "flags[2]._id"));

    auto* flags = Make(data->flags);
    EXPECT_EQ(flags->GetCountryFlag("NOP"), nullptr);
    // The level matters: the earlier error about flags/NOPE.png also contains NOP, but only the
    // lookup logs a warning.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NOP"));
    // The top level has to be an object; a list gives no data at all.
    EXPECT_FALSE(ParseCountryFlagData("[]", "Data/Flags.json"));
}

TEST_F(FlagManagerTest, EveryRosterCountryAndEveryShippedLanguageHasAFlagPicture)
{
    LogCapture log(false);
    auto* flags = Make();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    std::ifstream roster(std::string(OUTBREAK_TEST_DIR) + "/../data/Data/CountryRoster.json");
    auto names = nlohmann::json::parse(roster)["countryNames"];
    // An empty or cut roster would let the loop below pass with little or nothing checked.
    ASSERT_GT(names.size(), 100u);
    for (const auto& name : names)
    {
        auto sprite = flags->GetCountryFlag(name.get<std::string>());
        ASSERT_TRUE(sprite) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(sprite->file)) << name;
    }
    std::set<std::string> seen;
    for (const char* language : {"en", "tr", "de", "es", "fr"})
    {
        const CountryFlag* record = flags->FindLanguage(language);
        ASSERT_TRUE(record) << language;
        // The insert fails if two languages lead to the same country's record.
        EXPECT_TRUE(seen.insert(record->_id).second);
        EXPECT_EQ(flags->GetLanguageFlag(language), record->flag);
    }
    EXPECT_EQ(flags->FindLanguage("tr")->_id, "TUR");
    // One picture, one sprite: the same country's flag is shared.
    EXPECT_EQ(flags->GetCountryFlag("TUR"), flags->GetLanguageFlag("tr"));
}

} // namespace
