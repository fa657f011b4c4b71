// The saved game in the preference store, the preference keys and the file utilities.
#include "state/FileUtils.h"
#include "state/PreferenceKeys.h"
#include "state/PreferenceSaveLoadUtils.h"
#include "state/SaveFormat.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "state/SamplePlayerInfo.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace game;

namespace
{
// A store whose writes fail (a full disk), keeping what it held.
class FailingStore final : public platform::PreferenceStore
{
public:
    bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }
    std::optional<Entry> Read(std::string_view key) const override { return inner.Read(key); }
    // While failing is set, the write is refused before it reaches inner, so the old entry stays
    // readable through Read.
    bool Write(std::string_view key, platform::PrefType type, std::string value) override
    {
        if (failing)
            return false;
        return inner.Write(key, type, std::move(value));
    }
    bool failing = false;

private:
    platform::MemoryPreferenceStore inner;
};

class PreferenceSaveLoadTest : public testing_support::HeadlessFixture
{
protected:
    // Puts the component on a root object named Backend and looks it up in the loaded scene. The
    // pointer belongs to that scene, and the storage starts unloaded: a test has to call Load
    // before Save is let through.
    PreferenceSaveLoadUtils* MakeStorage()
    {
        auto& scene = LoadScene("GameScene", [](platform::Scene& s)
                                { s.CreateObject("Backend")->AddComponent<PreferenceSaveLoadUtils>(); });
        return scene.FindRoot("Backend")->GetComponent<PreferenceSaveLoadUtils>();
    }
};
} // namespace

TEST_F(PreferenceSaveLoadTest, SavesUnderUserDataAndLoadsBack)
{
    auto* storage = MakeStorage();
    ASSERT_NE(storage, nullptr);
    // The backend finds the storage by its interface on the same object.
    EXPECT_EQ(storage->gameObject()->GetComponent<ISaveLoad>(), storage);
    // An empty store loads as the empty text. The call also opens the storage for the Save below,
    // which is refused before a load.
    EXPECT_EQ(storage->Load(), "");
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(3, 5);
    std::string text = StoredGameText(&info);
    EXPECT_TRUE(storage->Save(text));
    EXPECT_EQ(Prefs().GetString("USERDATA"), text);
    EXPECT_EQ(storage->Load(), text);
    EXPECT_EQ(ReadStoredGame(storage->Load()).record, info);
    // No record stores the empty text: no game.
    EXPECT_TRUE(storage->Save(StoredGameText(nullptr)));
    EXPECT_EQ(ReadStoredGame(storage->Load()).kind, StoredGame::Kind::NoGame);
}

TEST_F(PreferenceSaveLoadTest, DebugModeLogsEachSaveAndLoad)
{
    auto* storage = MakeStorage();
    platform::LogCapture log;
    storage->Load();
    storage->Save("{\"selectedCountryId\":\"TUR\"}");
    storage->Load();
    // Without a game manager the game counts as in debug mode.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "PlayerPreferenceSaveLoadSystem Save: {\"selectedCountryId\":\"TUR\"}"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "PlayerPreferenceSaveLoadSystem Load: {\"selectedCountryId\":\"TUR\"}"));
}

// Nothing is saved before the stored text was loaded; a text the backend rejects is kept as it is
// until the player's choice replaces it.
TEST_F(PreferenceSaveLoadTest, NothingIsSavedBeforeTheLoadAndARejectedTextIsKept)
{
    auto* storage = MakeStorage();
    // Cut off inside the list, the text does not parse, yet it still names a country and may be
    // worth keeping.
    const std::string stored = "{\"selectedCountryId\":\"TUR\",\"countryHistories\":[";
    Prefs().SetString("USERDATA", stored);
    platform::LogCapture log;
    EXPECT_FALSE(storage->CanSave());
    EXPECT_FALSE(storage->Save(StoredGameText(nullptr))) << "a pause before the load";
    EXPECT_EQ(Prefs().GetString("USERDATA"), stored);

    // Load hands back the raw text without judging it; it is the caller that finds it unreadable
    // and says so with Reject, which closes the saving that Load had just opened.
    EXPECT_EQ(storage->Load(), stored);
    storage->Reject("cut short");
    EXPECT_FALSE(storage->CanSave());
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(1, 2);
    EXPECT_FALSE(storage->Save(StoredGameText(&info)));
    EXPECT_FALSE(storage->Save(StoredGameText(nullptr)));
    EXPECT_EQ(Prefs().GetString("USERDATA"), stored) << "byte for byte";
    EXPECT_TRUE(
        log.Contains(platform::LogLevel::Warning, "could not be read (cut short); it is kept as it is"));

    // A new game or a clear replaces it; then saves go on as usual.
    EXPECT_TRUE(storage->Replace(StoredGameText(&info)));
    EXPECT_EQ(ReadStoredGame(Prefs().GetString("USERDATA")).record, info);
    // Replace has lifted the rejection, so a plain Save works without another load.
    EXPECT_TRUE(storage->Save(StoredGameText(nullptr)));
    // The fallback "unset" tells a stored empty text from a missing key, which would return the
    // fallback.
    EXPECT_EQ(Prefs().GetString("USERDATA", "unset"), "");

    // The main menu's new game, after the player agreed, clears whatever is stored.
    Prefs().SetString("USERDATA", stored);
    EXPECT_TRUE(PreferenceSaveLoadUtils::ClearStoredGame());
    EXPECT_EQ(Prefs().GetString("USERDATA", "unset"), "");
}

TEST_F(PreferenceSaveLoadTest, FailedWriteIsReportedAndKeepsTheOldSave)
{
    // SetCurrent takes the ownership, so the plain pointer is kept to reach the switch later; it
    // is valid while this store stays the current one.
    auto store = std::make_unique<FailingStore>();
    FailingStore* failing = store.get();
    platform::PreferenceStore::SetCurrent(std::move(store));
    auto* storage = MakeStorage();
    // Loaded first, so that the refused save below can be put down to the store and not to a
    // missing load.
    storage->Load();
    EXPECT_TRUE(storage->Save("{\"selectedCountryId\":\"TUR\"}"));
    failing->failing = true;
    EXPECT_FALSE(storage->Save("{\"selectedCountryId\":\"USA\"}"));
    EXPECT_EQ(storage->Load(), "{\"selectedCountryId\":\"TUR\"}");
}

TEST_F(PreferenceSaveLoadTest, LargeSaveSurvivesTheSqliteStore)
{
    // The process id keeps test processes that run at the same time apart, and the removal clears
    // what an earlier run with the same id may have left.
    auto dir = std::filesystem::temp_directory_path() / ("outbreak-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(40, 120);
    {
        platform::PreferenceStore::SetCurrent(
            std::make_unique<platform::SqlitePreferenceStore>(dir / "prefs.sqlite3"));
        auto* storage = MakeStorage();
        storage->Load();
        EXPECT_TRUE(storage->Save(StoredGameText(&info)));
    }
    // Closed before it is opened again: one open store per file and process.
    platform::PreferenceStore::SetCurrent(nullptr);
    platform::PreferenceStore::SetCurrent(
        std::make_unique<platform::SqlitePreferenceStore>(dir / "prefs.sqlite3"));
    PreferenceSaveLoadUtils storage;
    StoredGame stored = ReadStoredGame(storage.Load());
    ASSERT_EQ(stored.kind, StoredGame::Kind::Game) << stored.error;
    EXPECT_EQ(*stored.record, info);
    // Putting another store in place releases the SQLite one, so its file is closed before the
    // directory is removed.
    platform::PreferenceStore::SetCurrent(std::make_unique<platform::MemoryPreferenceStore>());
    std::filesystem::remove_all(dir);
}

// These texts are the keys under which values lie in a player's store, so changing one would lose
// sight of the value kept under the old text. Several differ from their constant's name, such as
// CurrentRank with SliderRankValue.
TEST(PreferenceKeysTest, KeyTexts)
{
    EXPECT_EQ(PreferenceKeys::USER_ID, "USER_ID");
    EXPECT_EQ(PreferenceKeys::SoundAndLanguageSettings, "SoundAndLanguageSettings");
    EXPECT_EQ(PreferenceKeys::CurrentRankPoint, "SliderRankPointValue");
    EXPECT_EQ(PreferenceKeys::CurrentRank, "SliderRankValue");
    EXPECT_EQ(PreferenceKeys::SliderRankPointBeforeGame, "SliderRankPointValueBeforeGame");
    EXPECT_EQ(PreferenceKeys::SliderRankBeforeGame, "SliderRankValueBeforeGame");
    EXPECT_EQ(PreferenceSaveLoadUtils::KEY, "USERDATA");
}

TEST(FileUtilsTest, DocumentsPathPerDevice)
{
    struct Case
    {
        DevicePlatform device;
        const char* dataPath;
        const char* persistentPath;
        const char* expected;
    };
    // On the iPhone the five characters of /Data go first, then the last path part:
    // /var/app/Game.app/Data becomes /var/app/Game.app and then /var/app, to which Documents is
    // added. Android cuts the last part of the persistent path, the desktop that of the data path.
    // The text /unused marks the path that must not influence the result.
    const Case cases[] = {
        {DevicePlatform::IPhone, "/var/app/Game.app/Data", "/unused", "/var/app/Documents/lang.txt"},
        {DevicePlatform::Android, "/unused", "/storage/emulated/0/Android/data/game/files",
         "/storage/emulated/0/Android/data/game/lang.txt"},
        {DevicePlatform::Desktop, "/opt/game/data", "/unused", "/opt/game/lang.txt"},
        {DevicePlatform::Desktop, "data", "", "data/lang.txt"},   // no slash: nothing is cut
        {DevicePlatform::IPhone, "/a", "", "Documents/lang.txt"}, // shorter than "/Data"
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtils::PathForDocumentsFile("lang.txt", c.device, c.dataPath, c.persistentPath)
                      .generic_string(),
                  c.expected)
            << c.dataPath;
}

TEST(FileUtilsTest, ReadsTheFirstLineAndTextResources)
{
    auto root = std::filesystem::temp_directory_path() / ("outbreak-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data" / "LanguageFiles");
    // The data root is shared by the whole process, so the old one is kept and put back at the end
    // for the tests that follow.
    auto oldData = platform::Resources::DataRoot();
    platform::Resources::SetDataRoot(root / "data");
    {
        // Each stream is a temporary that closes at the end of its statement, so the files are
        // complete before they are read. The file lang.txt lies beside data, where the desktop
        // path rule looks for it.
        std::ofstream(root / "lang.txt") << "first line\r\nsecond line\n";
        std::ofstream(root / "data" / "LanguageFiles" / "languageFile.txt") << "key=value\n";
    }
    platform::LogCapture log;
    // The carriage return before the line feed is dropped as well.
    EXPECT_EQ(FileUtils::ReadStringFromFile("lang.txt"), "first line");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "File exist"));
    // A missing file gives no value, whereas a missing resource gives the empty text.
    EXPECT_EQ(FileUtils::ReadStringFromFile("missing.txt"), std::nullopt);
    // The resource is named without its .txt ending and comes back whole, line end included.
    EXPECT_EQ(FileUtils::GetTextAssetFromFileResource("LanguageFiles/languageFile"), "key=value\n");
    EXPECT_EQ(FileUtils::GetTextAssetFromFileResource("LanguageFiles/none"), "");
    EXPECT_EQ(FileUtils::GetTextAssetFromFileResource(""), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ReturnFileResource -> path is empty."));
    platform::Resources::SetDataRoot(oldData);
    std::filesystem::remove_all(root);
}
