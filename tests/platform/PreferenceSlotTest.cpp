// The save rule of a preference slot: nothing is saved before the stored value was read, an
// unreadable value is kept until it is replaced on purpose, and a missing value may be saved.
#include "platform/PreferenceSlot.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace platform;

namespace
{

// Installs a fresh in-memory store as the process-wide current one before each test and removes it
// afterwards. The slots under test are given only a key, so a test plants a value through Prefs(),
// drives a slot with Read, Reject, Forget and the like, then looks past the slot at what the store
// holds.
class PreferenceSlotTest : public ::testing::Test
{
protected:
    void SetUp() override { PreferenceStore::SetCurrent(std::make_unique<MemoryPreferenceStore>()); }
    void TearDown() override { PreferenceStore::SetCurrent(nullptr); }
    PreferenceStore& Prefs() { return PreferenceStore::Current(); }
};

TEST_F(PreferenceSlotTest, SavesOnlyWhatWasReadOrChosen)
{
    struct Case
    {
        const char* name;
        std::optional<std::string> stored; // none: the key is missing
        // Runs on a fresh slot before the save and brings it into the state under test.
        std::function<void(PreferenceSlot&)> before;
        bool saveTakes;                             // Save("new") writes
        std::optional<std::string> storedAfterSave; // none: the key is still missing
    };
    const Case cases[] = {
        {"unread, a value stored", "old", [](PreferenceSlot&) {}, false, "old"},
        {"unread, nothing stored", std::nullopt, [](PreferenceSlot&) {}, false, std::nullopt},
        {"read", "old", [](PreferenceSlot& s) { s.Read(); }, true, "new"},
        {"read, nothing stored", std::nullopt, [](PreferenceSlot& s) { s.Read(); }, true, "new"},
        {"read then rejected", "old",
         [](PreferenceSlot& s)
         {
             s.Read();
             s.Reject("no record");
         },
         false, "old"},
        {"rejected then replaced on purpose", "old",
         [](PreferenceSlot& s)
         {
             // Replace() lifts the refusal that Reject() set. It stores "chosen" first, and the
             // later Save("new") overwrites that, so the final check sees "new".
             s.Read();
             s.Reject("no record");
             EXPECT_TRUE(s.Replace("chosen"));
         },
         true, "new"},
        {"read then forgotten", "old",
         [](PreferenceSlot& s)
         {
             // Forget() undoes the permission that Read() gave: the slot refuses to save again, as
             // if it had never been read.
             s.Read();
             s.Forget();
         },
         false, "old"},
        {"erased on purpose", "old", [](PreferenceSlot& s) { s.Erase(); }, true, "new"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp() runs once for the whole table, so without this the second case would find the
        // "old" left by the first.
        Prefs().DeleteAll();
        if (c.stored)
            Prefs().SetString("K", *c.stored);
        PreferenceSlot slot("K");
        c.before(slot);
        EXPECT_EQ(slot.Save("new"), c.saveTakes);
        if (c.storedAfterSave)
            EXPECT_EQ(Prefs().GetString("K"), *c.storedAfterSave);
        else
            EXPECT_FALSE(Prefs().HasKey("K"));
    }
}

TEST_F(PreferenceSlotTest, AValueOfAnotherKindIsUnreadableAndTheRefusalIsLoggedOnce)
{
    // The slot reads text, so an Int under its key is present but unreadable, which must not be
    // treated as missing.
    Prefs().SetInt("K", 3);
    LogCapture log;
    PreferenceSlot slot("K");
    EXPECT_EQ(slot.Read(), std::nullopt);
    EXPECT_EQ(slot.GetState(), PreferenceSlot::State::Unreadable);
    EXPECT_FALSE(slot.Reason().empty());
    EXPECT_FALSE(slot.Save("text"));
    EXPECT_FALSE(slot.Save("text"));
    EXPECT_EQ(Prefs().GetInt("K"), 3);
    int refusals = 0;
    // Each matching line adds 1, so two refused saves must still give a sum of 1.
    for (const auto& line : log.Lines())
        refusals += line.text.find("Not saving \"K\"") != std::string::npos;
    EXPECT_EQ(refusals, 1);
}

} // namespace
