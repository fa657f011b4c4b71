// Core helpers: singleton lookup, observed list, stored dictionary, pools, number texts.
#include "support/HeadlessFixture.h"

#include "platform/Numeric.h"
#include "platform/core/DontDestroyOnLoadManager.h"
#include "platform/core/ObservedList.h"
#include "platform/core/PoolingSystem.h"
#include "platform/core/SerializableDictionary.h"
#include "platform/core/Singleton.h"
#include "platform/core/Utilities.h"

#include <cmath>
#include <limits>
#include <string>

using namespace platform;
using platform::Utilities;

namespace
{
// A component that passes itself to the Singleton template, giving the tests a lookup of their own
// type. id tells which of several instances was found.
class Manager : public platform::Singleton<Manager>
{
public:
    int id = 0;
};

using CoreHelpersTest = testing_support::HeadlessFixture;

TEST_F(CoreHelpersTest, SingletonIsNoneUntilASceneHoldsOneAndLooksUpAgainAfterDestruction)
{
    LoadScene("Empty");
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr); // still none, nothing is ever created
    // Two managers are placed so that a second one remains to be found after the first is
    // destroyed.
    LoadScene("WithManager",
              [](Scene& s)
              {
                  s.CreateObject("first")->AddComponent<Manager>()->id = 1;
                  s.CreateObject("second")->AddComponent<Manager>()->id = 2;
              });
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, 1); // the first one found
    Destroy(SceneManager::Find("first"));
    EXPECT_EQ(Manager::Instance()->id, 1) << "destruction waits for the end of the frame";
    // Ends the frame, which carries out the destruction; the next lookup has to give up the first
    // manager and find the second.
    Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->id, 2);
}

TEST_F(CoreHelpersTest, ObservedListRaisesUpdatesAndItemChanges)
{
    platform::ObservedList<int> list;
    int updates = 0;
    std::vector<int> changed;
    list.OnListUpdated.Add([&] { ++updates; });
    list.OnItemChanged.Add([&](int i) { changed.push_back(i); });
    list.Add(1);
    list.AddRange({2, 3, 4});
    list.Insert(0, 0);
    // Five items are in the list, so index 5 is its end and the range is appended.
    list.InsertRange(5, {5, 6});
    EXPECT_EQ(list.Items(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // Takes two items from index 1, the values 1 and 2, and leaves 0, 3, 4, 5, 6. After Remove(5)
    // the even values 0, 4 and 6 are the three that RemoveAll reports.
    list.RemoveRange(1, 2);
    EXPECT_TRUE(list.Remove(5));
    EXPECT_FALSE(list.Remove(42));
    EXPECT_EQ(list.RemoveAll([](const int& v) { return v % 2 == 0; }), 3);
    EXPECT_EQ(list.Items(), (std::vector<int>{3}));
    // Eight calls were made that add or remove, and the count reaches 8 only with the failed
    // Remove(42) included. Listeners therefore can't take an update as proof of a change.
    EXPECT_EQ(updates, 8);
    list.Set(0, 9);
    EXPECT_EQ(list[0], 9); // reading raises nothing
    // The callback carries the index 0, not the new value 9, and replacing an item does not count
    // as a list update.
    EXPECT_EQ(changed, (std::vector<int>{0}));
    EXPECT_EQ(updates, 8);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CoreHelpersTest, SerializableDictionaryRoundTripsAndRejectsBadLists)
{
    platform::SerializableDictionary<std::string, int> d;
    d.Add("b", 2);
    d.Add("a", 1);
    // A repeated key is refused and the stored 1 stays, as the lists written next show.
    EXPECT_FALSE(d.Add("a", 5));
    d.OnBeforeSerialize();
    // The keys come out in the order they were added, not sorted.
    EXPECT_EQ(d.keys, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(d.values, (std::vector<int>{2, 1}));

    platform::SerializableDictionary<std::string, int> loaded;
    loaded.keys = d.keys;
    loaded.values = d.values;
    loaded.OnAfterDeserialize();
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(*loaded.Find("a"), 1);
    EXPECT_EQ(*loaded.Find("b"), 2);

    platform::SerializableDictionary<std::string, int> bad;
    // Two keys against one value can't be paired, so loading has to throw; the message names both
    // counts.
    bad.keys = {"x", "y"};
    bad.values = {1};
    try
    {
        bad.OnAfterDeserialize();
        FAIL() << "mismatched lists must fail";
    }
    catch (const platform::SerializationError& e)
    {
        EXPECT_STREQ(e.what(),
                     "there are 2 keys and 1 values after deserialization. Make sure that both key and "
                     "value types are serializable.");
    }
    platform::SerializableDictionary<std::string, int> repeated;
    // The lengths agree here, so it is the repeated key that makes loading fail.
    repeated.keys = {"x", "x"};
    repeated.values = {1, 2};
    EXPECT_THROW(repeated.OnAfterDeserialize(), platform::SerializationError);
}

TEST_F(CoreHelpersTest, NumberTexts)
{
    struct Case
    {
        int value;
        const char* plain;
        const char* withSign;
    };
    // Zero takes no plus sign, and negative numbers read the same in both columns. The smallest
    // int is included because its positive counterpart does not fit an int, so code that simply
    // negates the value would overflow.
    const Case cases[] = {
        {0, "0", "0"},
        {25, "25", "+25"},
        {-3, "-3", "-3"},
        {999, "999", "+999"},
        {1000, "1,000", "+1,000"},
        {-1500, "-1,500", "-1,500"},
        {1234567, "1,234,567", "+1,234,567"},
        {std::numeric_limits<int>::max(), "2,147,483,647", "+2,147,483,647"},
        {std::numeric_limits<int>::min(), "-2,147,483,648", "-2,147,483,648"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(platform::Utilities::ToCommaFormatString(c.value), c.plain) << c.value;
        EXPECT_EQ(platform::Utilities::ToCommaFormatStringWithSign(c.value), c.withSign) << c.value;
    }
    EXPECT_EQ(platform::Utilities::ToDeletedKeyChars("${Decision_Title}"), "Decision_Title");
}

TEST_F(CoreHelpersTest, FloatToInt32TruncatesAndSaturates)
{
    struct Case
    {
        float in;
        int32_t out;
    };
    // A plain cast of a float outside the int range is undefined in C++, hence the cases for 3e9,
    // infinity and NaN, which must give the nearest limit or 0. 2147483520 is the largest float
    // below 2^31 and still has to convert exactly.
    const Case cases[] = {
        {1.9f, 1},
        {-1.9f, -1},
        {0.0f, 0},
        {3e9f, 2147483647},
        {-3e9f, -2147483647 - 1},
        {std::numeric_limits<float>::infinity(), 2147483647},
        {std::nanf(""), 0},
        {2147483520.0f, 2147483520},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(FloatToInt32(c.in), c.out) << c.in;
    }
    // 0.125 is exact in binary, so this is a true tie at 12.5.
    EXPECT_EQ(RoundedPercent(0.125f), 13); // half away from zero
    EXPECT_EQ(RoundedPercent(-0.125f), -13);
    EXPECT_EQ(RoundedPercent(0.5f), 50);
}

TEST_F(CoreHelpersTest, RandomPointStaysInsideTheBox)
{
    // The second triple is the full size, not half: x runs from 1 - 1 to 1 + 1 and y from 2 - 2 to
    // 2 + 2. The depth of 0 pins z to exactly 3.
    Bounds box{{1, 2, 3}, {2, 4, 0}};
    for (int i = 0; i < 200; ++i)
    {
        auto p = platform::Utilities::RandomPointInBounds(box);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 2.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 4.0f);
        EXPECT_EQ(p.z, 3.0f);
    }
}

struct StoredRecord
{
    // Opts the type in to deep copying; int has no such member and fails the Storable check below.
    static constexpr bool storable = true;
    std::vector<int> values;
};

TEST_F(CoreHelpersTest, DeepCloneSharesNothing)
{
    auto source = std::make_shared<StoredRecord>(StoredRecord{{1, 2}});
    auto copy = platform::Utilities::DeepClone(source);
    copy->values.push_back(3);
    // The push went into the copy, so the source still has two values; a copy sharing its vector
    // would show three.
    EXPECT_EQ(source->values.size(), 2u);
    EXPECT_EQ(platform::Utilities::DeepClone(std::shared_ptr<StoredRecord>()), nullptr);
    static_assert(!platform::Storable<int>, "only records that opt in can be deep-copied");
}

class PoolTest : public testing_support::HeadlessFixture
{
protected:
    platform::PoolingSystem* pool = nullptr;
    // Used both as the pool's source and as a lookup key, since a clone can be requested by name
    // or by template.
    platform::TemplateRef marker =
        std::make_shared<const ObjectTemplate>([](GameObject& o) { o.tag = "marker"; });

    // Sets up a scene with one pool named "marker". The entry must be added before the first step,
    // because Start builds the clones from SourceObjects. A count of 0 selects the default size.
    void Build(bool allowGrow, int count)
    {
        LoadScene("Game",
                  [&](Scene& s)
                  {
                      pool = s.CreateObject("PoolingSystem")->AddComponent<platform::PoolingSystem>();
                      pool->SourceObjects.push_back({"marker", marker, count, allowGrow, {}});
                  });
        Step(); // Start makes the pools
    }
};

TEST_F(PoolTest, FullPoolThatMayNotGrowYieldsNoneUntilACloneIsReturned)
{
    Build(false, 2);
    auto* a = pool->SpawnAPS("marker", {5, 6, 0});
    auto* b = pool->SpawnAPS(marker);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->position(), (Vector3{5, 6, 0}));
    // Both clones are out and the pool may not grow, so the caller gets null and has to expect it.
    // An unknown name is answered the same way.
    EXPECT_EQ(pool->SpawnAPS("marker"), nullptr);
    EXPECT_EQ(pool->SpawnAPS("unknown"), nullptr);
    pool->DestroyAPS(a);
    // b is still in use, so the returned clone is the one that can be handed out again.
    EXPECT_EQ(pool->SpawnAPS("marker"), a);
}

TEST_F(PoolTest, GrowingPoolAndDefaultCount)
{
    Build(true, 0);
    EXPECT_EQ(pool->SourceObjects[0].clones.size(), 10u); // DefaultCount
    for (int i = 0; i < 11; ++i)
    {
        ASSERT_NE(pool->SpawnAPS("marker"), nullptr);
    }
    // Ten spawns use up the default clones and the eleventh adds one, which joins the pool's list.
    EXPECT_EQ(pool->SourceObjects[0].clones.size(), 11u);
}

TEST_F(PoolTest, SoundPlayersGrowWhenAllAreBusyAndAreRemadeOnSceneChange)
{
    Build(true, 1);
    ASSERT_EQ(pool->pooledAudioSources.size(), 20u);
    auto clip = std::make_shared<AudioClip>(AudioClip{"Click", "", 5.0f});
    // Makes the 20 players busy. No frame is stepped before the next request, so none of them can
    // finish in between.
    for (auto& s : pool->pooledAudioSources)
    {
        s->clip = clip;
        s->Play();
    }
    auto* extra = pool->GetAudioSource();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->pooledAudioSources.size(), 21u);
    EXPECT_EQ(extra->gameObject()->parent()->name, "AudioHolder");
    EXPECT_EQ(pool->GetAudioSource(), extra) << "the 21st is not playing and stays in the pool";

    SceneManager::RegisterScene("Menu", [](Scene&) {});
    SceneManager::LoadSceneNow("Menu");
    ASSERT_EQ(platform::PoolingSystem::Instance(), pool) << "the pool is persistent";
    EXPECT_TRUE(pool->SourceObjects.empty());
    // The list is rebuilt at its starting size; the added 21st player is not carried over.
    EXPECT_EQ(pool->pooledAudioSources.size(), 20u);
    int holders = 0;
    for (auto& ch : pool->gameObject()->children())
        holders += ch->name == "AudioHolder" ? 1 : 0;
    EXPECT_EQ(holders, 2) << "the earlier holder stays where it is";
}

TEST_F(CoreHelpersTest, DontDestroyOnLoadManagerKeepsAndDestroysItsObjects)
{
    // The object is handed to the manager while scene A is being built, so that loading B does not
    // remove it.
    SceneManager::RegisterScene(
        "A",
        [](Scene& s) { platform::DontDestroyOnLoadManager::DontDestroyOnLoadd(s.CreateObject("settings")); });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadSceneNow("A");
    SceneManager::LoadSceneNow("B");
    EXPECT_NE(SceneManager::Find("settings"), nullptr);
    platform::DontDestroyOnLoadManager::DestroyAll();
    // Destruction happens at the end of the frame, so the object can't be expected to be gone
    // before this step.
    Step();
    EXPECT_EQ(SceneManager::Find("settings"), nullptr);
    EXPECT_EQ(platform::DontDestroyOnLoadManager::Count(), 0);
}
} // namespace
