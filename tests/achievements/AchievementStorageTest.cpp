// The stored records "AchievementData" and "AchievementPropertyData": the exact text written, a round
// trip of hand-written texts, the load that stops at its first failure, and the save rule (nothing
// written before the texts were read, a text that did not read kept until the player resets).
#include "achievements/AchievementFixture.h"
#include "achievements/AchievementSaveFormat.h"
#include "platform/core/Utilities.h"

#include <cmath>
#include <limits>

using namespace achievement_test;
using platform::LogCapture;
using platform::LogLevel;

namespace
{

class AchievementStorageTest : public AchievementFixture
{
protected:
    // Three and Half carry the two achievements below. Million and Big belong to none; they are
    // there for their number text, 1234567 fitting in seven digits and 12345678 not.
    std::vector<game::AchievementPropertyRow> Properties()
    {
        return {Prop("Three", AtLeast, 3), Prop("Half", Equal, 0.5f), Prop("Million", AtLeast, 1),
                Prop("Big", AtLeast, 1)};
    }
    std::vector<game::AchievementRow> Achievements()
    {
        return {Ach("ach00", "${A}", {"Three"}), Ach("ach01", "${B}", {"Half"})};
    }
    std::string Stored(std::string_view key) { return Prefs().GetString(key); }
};

TEST(AchievementNumberText, GeneralFormWithSevenSignificantDigits)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // Plain digits are used up to seven places, then an exponent: 9999999 stays as it is, 10000000
    // becomes 1E+07. On the small side 0.0001 is still plain and 0.00001 becomes 1E-05. Trailing
    // zeros are dropped.
    const Case cases[] = {
        {3, "3"},
        {0.5f, "0.5"},
        {1234567, "1234567"},
        {12345678, "1.234568E+07"},
        {10000000, "1E+07"},
        {9999999, "9999999"},
        {0, "0"},
        {-2.25f, "-2.25"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {123.456789f, "123.4568"},
        {20000, "20000"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(platform::Utilities::ToGeneralString(c.value), c.text);
        auto back = platform::Utilities::ParseGeneralString(c.text);
        ASSERT_TRUE(back) << c.text;
        // NaN is unequal even to itself, so it needs its own check. The other branch allows a few
        // units in the last place, because seven digits can lose some: 12345678 is read back as
        // 12345680.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(*back));
        else
            EXPECT_FLOAT_EQ(*back, c.value) << c.text;
    }
    // C's strtof would take several of these, such as " 1", "0x10", "inf" and "nan(1)", or stop at
    // the comma of "1,5" and return 1. The parser must refuse them, as a text accepted in part
    // would load a wrong value.
    for (const char* bad : {"", "1,5", "abc", "1.5x", " 1", "0x10", "inf", "nan(1)", "--1"})
        EXPECT_FALSE(platform::Utilities::ParseGeneralString(bad)) << bad;
    EXPECT_EQ(*platform::Utilities::ParseGeneralString("1.234568E+07"), 12345680.0f);
    EXPECT_TRUE(std::isnan(*platform::Utilities::ParseGeneralString("nan")));
    // 1e39 is beyond the largest float, about 3.4e38; it is read as infinity and is not refused.
    EXPECT_EQ(*platform::Utilities::ParseGeneralString("1e39"), std::numeric_limits<float>::infinity());
}

TEST_F(AchievementStorageTest, WritesTheExactCompactTextOfBothRecords)
{
    Build(Properties(), Achievements());
    manager->SetPropertyValue("Three", 3);
    manager->SetPropertyValue("Half", 0.5f);
    manager->SetPropertyValue("Million", 1234567);
    manager->SetPropertyValue("Big", 12345678);
    manager->SaveAchievementData();
    // Compared byte for byte: keys and values are parallel lists in table order, without spaces,
    // and numbers and booleans are strings too.
    EXPECT_EQ(Stored("AchievementData"),
              R"({"keys":["${A}","${B}"],"values":[{"isUnlocked":"True","unlockedDate":"09-03-2024"},)"
              R"({"isUnlocked":"True","unlockedDate":"09-03-2024"}]})");
    EXPECT_EQ(Stored("AchievementPropertyData"),
              R"({"keys":["Three","Half","Million","Big"],"values":[{"val":"3","isActive":"True"},)"
              R"({"val":"0.5","isActive":"True"},{"val":"1234567","isActive":"True"},)"
              R"({"val":"1.234568E+07","isActive":"True"}]})");
}

TEST_F(AchievementStorageTest, HandWrittenTextsLoadAndWriteBackTheSame)
{
    const std::string achievements =
        R"({"keys":["${A}","${B}"],"values":[{"isUnlocked":"True","unlockedDate":"17-11-2023"},)"
        R"({"isUnlocked":"False","unlockedDate":"01-01-0001"}]})";
    const std::string properties =
        R"({"keys":["Three","Half","Million","Big"],"values":[{"val":"3","isActive":"True"},)"
        R"({"val":"0.5","isActive":"False"},{"val":"1234567","isActive":"True"},)"
        R"({"val":"1.234568E+07","isActive":"False"}]})";
    Prefs().SetString("AchievementData", achievements);
    Prefs().SetString("AchievementPropertyData", properties);
    Build(Properties(), Achievements());
    EXPECT_TRUE(A("${A}").GetIsUnlocked());
    EXPECT_EQ(A("${A}").GetUnlockedDate(), "17-11-2023");
    EXPECT_FALSE(A("${B}").GetIsUnlocked());
    EXPECT_EQ(P("Three").Val(), 3);
    EXPECT_EQ(P("Half").Val(), 0.5f);
    EXPECT_FALSE(P("Half").GetIsActive()) << "the stored flag overrides the evaluation";
    EXPECT_EQ(P("Million").Val(), 1234567);
    EXPECT_EQ(P("Big").Val(), 12345680) << "seven significant digits";
    EXPECT_EQ(manager->AchievementDataText(), achievements);
    // Big now holds 12345680, and that prints as 1.234568E+07 again, so the digits lost in the
    // first save are not followed by more in later ones.
    EXPECT_EQ(manager->PropertyDataText(), properties);
    EXPECT_TRUE(toaster->toastQueue.empty()) << "loading unlocks nothing";
}

TEST_F(AchievementStorageTest, BooleansReadInAnyCaseAndStoredOrderNeedNotMatch)
{
    // Keys are matched by title, not by position, so ${B} may come first, and 29-02-2024 is a real
    // date in a leap year.
    Prefs().SetString(
        "AchievementData",
        R"({"keys":["${B}","${A}"],"values":[{"isUnlocked":"tRUE","unlockedDate":"29-02-2024"},)"
        R"({"isUnlocked":"false","unlockedDate":"01-01-0001"}]})");
    // Just one of the four properties is stored, and NaN is a legal value; neither makes the
    // record unreadable.
    Prefs().SetString("AchievementPropertyData",
                      R"({"keys":["Half"],"values":[{"val":"NaN","isActive":"FALSE"}]})");
    Build(Properties(), Achievements());
    EXPECT_TRUE(A("${B}").GetIsUnlocked());
    EXPECT_EQ(A("${B}").GetUnlockedDate(), "29-02-2024");
    EXPECT_TRUE(std::isnan(P("Half").Val()));
    EXPECT_FALSE(manager->IsStoredDataUnreadable());
}

TEST_F(AchievementStorageTest, TheLoadStopsAtItsFirstFailureAndKeepsWhatDidNotRead)
{
    const std::string goodAchievements =
        R"({"keys":["${A}","${B}"],"values":[{"isUnlocked":"True","unlockedDate":"01-02-2024"},)"
        R"({"isUnlocked":"True","unlockedDate":"02-02-2024"}]})";
    // Three is stored as 7 and starts at 0, so its value afterwards tells whether the load got as
    // far as the properties.
    const std::string goodProperties =
        R"({"keys":["Three","Half"],"values":[{"val":"7","isActive":"True"},{"val":"0.5","isActive":"True"}]})";
    struct Case
    {
        const char* name;
        std::string achievements;
        std::string properties;
        bool aUnlocked, bUnlocked;
        float three;
        bool achievementsKept, propertiesKept;
    };
    // The achievements are read first, and a failure there leaves the properties unread, so the
    // first six rows expect 0 for Three and keep both records. A failure in the properties keeps
    // only their own. Entries applied before the failure stay, as ${A} does in the second row, but
    // lists of different lengths are refused before any entry is applied. An entry that is half
    // good, such as True with a malformed date, changes nothing.
    const Case cases[] = {
        {"the first title is gone: nothing at all",
         R"({"keys":["${Gone}","${A}"],"values":[{"isUnlocked":"True","unlockedDate":"01-02-2024"},)"
         R"({"isUnlocked":"True","unlockedDate":"01-02-2024"}]})",
         goodProperties, false, false, 0, true, true},
        {"the second title is gone: the first stays",
         R"({"keys":["${A}","${Gone}"],"values":[{"isUnlocked":"True","unlockedDate":"01-02-2024"},)"
         R"({"isUnlocked":"True","unlockedDate":"01-02-2024"}]})",
         goodProperties, true, false, 0, true, true},
        {"a date in another form",
         R"({"keys":["${A}"],"values":[{"isUnlocked":"True","unlockedDate":"2024-02-01"}]})", goodProperties,
         false, false, 0, true, true},
        {"a boolean that is not one",
         R"({"keys":["${A}"],"values":[{"isUnlocked":"yes","unlockedDate":"01-02-2024"}]})", goodProperties,
         false, false, 0, true, true},
        {"lists of different lengths",
         R"({"keys":["${A}","${B}"],"values":[{"isUnlocked":"True","unlockedDate":"01-02-2024"}]})",
         goodProperties, false, false, 0, true, true},
        {"not JSON", "{\"keys\":[", goodProperties, false, false, 0, true, true},
        {"a property name that is gone: the achievements stay", goodAchievements,
         R"({"keys":["Gone","Three"],"values":[{"val":"7","isActive":"True"},{"val":"7","isActive":"True"}]})",
         true, true, 0, false, true},
        {"a malformed value after a good one", goodAchievements,
         R"({"keys":["Three","Half"],"values":[{"val":"7","isActive":"True"},{"val":"1,5","isActive":"True"}]})",
         true, true, 7, false, true},
        {"nothing stored yet", "", "", false, false, 0, false, false},
        {"only the achievements stored", goodAchievements, "", true, true, 0, false, false},
    };
    for (const auto& c : cases)
    {
        // Each row needs a set-up and a tear-down of its own: the rows that store nothing set no
        // key, and a text left from the row before would be loaded in its place.
        SetUp();
        if (!c.achievements.empty())
            Prefs().SetString("AchievementData", c.achievements);
        if (!c.properties.empty())
            Prefs().SetString("AchievementPropertyData", c.properties);
        LogCapture log;
        Build(Properties(), Achievements());
        EXPECT_EQ(A("${A}").GetIsUnlocked(), c.aUnlocked) << c.name;
        EXPECT_EQ(A("${B}").GetIsUnlocked(), c.bUnlocked) << c.name;
        EXPECT_EQ(P("Three").Val(), c.three) << c.name;
        // Expected in each row, even when there is nothing to read. Only the start of the message
        // is compared; the reason that follows is left open.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Error occurred while trying to load Achievement and "
                                                    "AchievementProperty data from the preference store with "
                                                    "message: "))
            << c.name;
        // A save at pause writes only the records that were read whole (or were not there); the others
        // stay byte for byte.
        using State = platform::PreferenceSlot::State;
        EXPECT_EQ(manager->AchievementSlot().GetState() == State::Unreadable, c.achievementsKept) << c.name;
        EXPECT_EQ(manager->PropertySlot().GetState() == State::Unreadable, c.propertiesKept) << c.name;
        // Gives the property record a val of 0.5 to look for below; a start value of 0 would not
        // show whether it was written.
        manager->SetPropertyValue("Half", 0.5f);
        manager->OnApplicationPause(true);
        if (c.achievementsKept)
            EXPECT_EQ(Stored("AchievementData"), c.achievements) << c.name;
        else
            EXPECT_NE(Stored("AchievementData").find(R"("${B}")"), std::string::npos) << c.name;
        if (c.propertiesKept)
            EXPECT_EQ(Stored("AchievementPropertyData"), c.properties) << c.name;
        else
            EXPECT_NE(Stored("AchievementPropertyData").find(R"("val":"0.5")"), std::string::npos) << c.name;
        // Still true after the save: holding a record back does not clear its state, and one
        // unreadable record is enough.
        EXPECT_EQ(manager->IsStoredDataUnreadable(), c.achievementsKept || c.propertiesKept) << c.name;
        TearDown();
    }
}

TEST_F(AchievementStorageTest, AResetReplacesARecordThatDidNotRead)
{
    Prefs().SetString("AchievementData", "garbage");
    Prefs().SetString("AchievementPropertyData", R"({"keys":[],"values":[]})");
    Build(Properties(), Achievements());
    // An ordinary save must not replace the unreadable text, for it may be all that is left of the
    // player's progress.
    manager->SaveAchievementData();
    EXPECT_EQ(Stored("AchievementData"), "garbage");
    // Unlocks ${A} first, so that the reset has a flag and a date to take back.
    manager->SetPropertyValue("Three", 3);
    int resets = 0;
    manager->OnAchievementsReset.Add([&] { ++resets; });
    manager->ResetAchievements();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(A("${A}").GetIsUnlocked());
    EXPECT_EQ(A("${A}").GetUnlockedDate(), "01-01-0001");
    // No save is called between the reset and this check: the reset writes the records itself,
    // over the unreadable one too.
    EXPECT_EQ(Stored("AchievementData"),
              R"({"keys":["${A}","${B}"],"values":[{"isUnlocked":"False","unlockedDate":"01-01-0001"},)"
              R"({"isUnlocked":"False","unlockedDate":"01-01-0001"}]})");
    EXPECT_FALSE(manager->IsStoredDataUnreadable());
    // The relocked achievement listens again and can unlock anew.
    manager->SetPropertyValue("Three", 3);
    EXPECT_TRUE(A("${A}").GetIsUnlocked());
}

TEST_F(AchievementStorageTest, SavedAtPauseAndQuitOnlyNotAtTheUnlock)
{
    Build(Properties(), Achievements());
    manager->SetPropertyValue("Three", 3);
    // The unlock lives in memory alone until a pause or a quit.
    EXPECT_FALSE(Prefs().HasKey("AchievementData"));
    manager->OnApplicationPause(false);
    EXPECT_FALSE(Prefs().HasKey("AchievementData")) << "resuming saves nothing";
    manager->OnApplicationPause(true);
    EXPECT_NE(Stored("AchievementData").find(R"("isUnlocked":"True")"), std::string::npos);
    // Unlocks ${B} after the save at pause, so a True for it in the store can come only from the
    // quit.
    manager->SetPropertyValue("Half", 0.5f);
    platform::Engine::ApplicationQuit();
    EXPECT_EQ(Stored("AchievementData").find(R"("isUnlocked":"False")"), std::string::npos);
}

TEST_F(AchievementStorageTest, AStoreThatDoesNotTakeTheTextIsLogged)
{
    // Reads like a memory store, takes no write.
    class RefusingStore : public platform::PreferenceStore
    {
    public:
        bool HasKey(std::string_view key) const override { return memory.HasKey(key); }
        void DeleteKey(std::string_view key) override { memory.DeleteKey(key); }
        void DeleteAll() override { memory.DeleteAll(); }
        std::optional<Entry> Read(std::string_view key) const override { return memory.Read(key); }
        // Reports failure without touching the memory, so this store stays empty and the manager
        // can learn of it only from the returned false.
        bool Write(std::string_view, platform::PrefType, std::string) override { return false; }

    private:
        platform::MemoryPreferenceStore memory;
    };
    // Must be in place before Build, so the manager is set up on this store.
    platform::PreferenceStore::SetCurrent(std::make_unique<RefusingStore>());
    Build(Properties(), Achievements());
    LogCapture log;
    manager->SaveAchievementData();
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Error occurred while trying to save Achievement and "
                             "AchievementProperty data to the preference store with message: "));
}

} // namespace
