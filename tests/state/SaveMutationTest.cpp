// The save reader against 10,000 deterministic mutations of real saves: bit flips, cuts,
// inserted and deleted bytes, values of the wrong type, huge numbers and deep nesting. Every
// text must give a clean failure or a valid record, the same in both reading modes.
#include "state/SaveFormat.h"

#include "platform/Random.h"
#include "state/SamplePlayerInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game;
using platform::Random;

namespace
{
std::vector<std::string> BaseTexts()
{
    PlayerInfo small;
    small.selectedCountryId = "TUR";
    small.version = "0.01";
    return {ToJson(testing_support::MakeSamplePlayerInfo(3, 5, 3)),
            ToJson(testing_support::MakeSamplePlayerInfo(1, 2, 1)), ToJson(small)};
}

size_t Pick(size_t n)
{
    return n == 0 ? 0 : static_cast<size_t>(Random::Below(static_cast<int32_t>(n)));
}

// Where the value of some member starts (just after a ':').
size_t ValueStart(const std::string& text)
{
    for (int tries = 0; tries < 50; ++tries)
    {
        size_t at = text.find(':', Pick(text.size()));
        if (at != std::string::npos)
            return at + 1;
    }
    return text.find(':') + 1;
}

// The end of the scalar token at i (or i itself for a container).
size_t TokenEnd(const std::string& text, size_t i)
{
    if (i < text.size() && text[i] == '"')
    {
        size_t j = i + 1;
        while (j < text.size() && text[j] != '"')
            j += text[j] == '\\' ? 2 : 1;
        return std::min(j + 1, text.size());
    }
    size_t j = i;
    while (j < text.size() && text[j] != ',' && text[j] != '}' && text[j] != ']' && text[j] != '{' &&
           text[j] != '[')
        ++j;
    return j;
}

std::string Mutate(std::string text)
{
    static const char* const kReplacements[] = {
        "\"x\"",
        "[]",
        "{}",
        "true",
        "false",
        "null",
        "-1",
        "0",
        "1.5",
        "\"\"",
        "\"NaN\"",
        "\"Infinity\"",
        "1e999999",
        "-1e999999",
        "1e-999999",
        "99999999999999999999999999",
        "-9223372036854775809",
        "2147483648",
        "1E+07",
        "{\"dateTime\":\"2020-13-45T00:00:00\"}",
        "{\"dateTime\":5}",
        "[1,2,[3,{}]]",
        "\"\\ud800\"",
        "\"\\u0000\"",
        "\"\xff\xfe\"",
        "0.0000000000000000000000000000000000000000000001",
    };
    static const char kBytes[] = "{}[],:\"\\0123456789.eE+-truefalsenull \t\n\x01\x7f\x80\xc3\xff";
    int kind = Random::Below(9);
    switch (kind)
    {
    case 0: // bit flips
        for (int n = 1 + Random::Below(3); n > 0 && !text.empty(); --n)
            text[Pick(text.size())] ^= static_cast<char>(1 << Random::Below(8));
        break;
    case 1: // cut
        text.resize(Pick(text.size()));
        break;
    case 2: // inserted bytes
        for (int n = 1 + Random::Below(4); n > 0; --n)
            text.insert(Pick(text.size() + 1), 1, kBytes[Pick(sizeof kBytes - 1)]);
        break;
    case 3: // deleted bytes
    {
        size_t at = Pick(text.size());
        text.erase(at, 1 + Pick(std::min<size_t>(16, text.size() - at)));
        break;
    }
    case 4: // a value of another type or size
    case 5:
    {
        size_t at = ValueStart(text);
        text.replace(at, TokenEnd(text, at) - at, kReplacements[Pick(std::size(kReplacements))]);
        break;
    }
    case 6: // deep nesting in place of a value
    {
        size_t depth = 1 + Pick(Random::Below(2) ? 100 : 5000);
        size_t at = ValueStart(text);
        bool objects = Random::Below(2) == 1;
        std::string deep;
        for (size_t i = 0; i < depth; ++i)
            deep += objects ? "{\"a\":" : "[";
        deep += "1";
        for (size_t i = 0; i < depth; ++i)
            deep += objects ? "}" : "]";
        text.replace(at, TokenEnd(text, at) - at, deep);
        break;
    }
    case 7: // a member repeated or text appended
        if (Random::Below(2))
            text += Random::Below(2) ? " {}" : ",";
        else
        {
            size_t at = ValueStart(text);
            size_t end = TokenEnd(text, at);
            text.insert(end, "," + text.substr(at > 20 ? at - 20 : 0, 20));
        }
        break;
    default: // two mutations at once
        text = Mutate(Mutate(std::move(text)));
    }
    return text;
}
} // namespace

TEST(SaveMutationTest, MutatedSavesFailCleanlyOrReadAsValidRecords)
{
    Random::Seed(20200105);
    const auto bases = BaseTexts();
    int failures = 0;
    int records = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const std::string text = Mutate(bases[static_cast<size_t>(i) % bases.size()]);
        StoredGame stored = ReadStoredGame(text);
        auto fast = ParsePlayerInfo(text, platform::json::ReadMode::Fast);
        auto exact = ParsePlayerInfo(text, platform::json::ReadMode::Exact);
        ASSERT_EQ(fast.ok(), exact.ok())
            << "mutant " << i << ": " << fast.error << " / " << exact.error << "\n"
            << text;
        ASSERT_EQ(fast.isNull, exact.isNull) << "mutant " << i;
        ASSERT_EQ(stored.kind == StoredGame::Kind::Invalid, !fast.ok() && !text.empty()) << "mutant " << i;
        if (!fast.ok())
        {
            ASSERT_FALSE(fast.error.empty());
            ++failures;
            continue;
        }
        if (!fast.record)
            continue;
        ++records;
        // Compared as texts, which hold NaN as "NaN" (a NaN is never equal to itself).
        std::string again = ToJson(*fast.record);
        ASSERT_EQ(ToJson(*exact.record), again) << "mutant " << i << "\n" << text;
        // A valid record: it writes a text that reads back as the same record.
        auto reread = ParsePlayerInfo(again);
        ASSERT_TRUE(reread.ok()) << "mutant " << i << ": " << reread.error;
        ASSERT_EQ(ToJson(*reread.record), again) << "mutant " << i;
    }
    // The mix gives both outcomes in quantity (a broken mutator would give only one).
    EXPECT_GT(failures, 3000);
    EXPECT_GT(records, 1000);
}

// A large save's histories are read on other threads: every mutant gives the outcome, the fault
// and the record of the reading in order.
TEST(SaveMutationTest, MutatedLargeSavesReadAsInOrder)
{
    Random::Seed(20200106);
    const std::string base = ToJson(testing_support::MakeSamplePlayerInfo(20, 40, 3));
    ASSERT_GT(base.size(), size_t{256} << 10) << "the size from which histories are read apart";
    for (int i = 0; i < 60; ++i)
    {
        const std::string text = Mutate(base);
        for (auto mode : {platform::json::ReadMode::Fast, platform::json::ReadMode::Exact})
        {
            auto apart = ParsePlayerInfo(text, mode);
            auto inOrder = ParsePlayerInfo(text, mode, false);
            ASSERT_EQ(apart.error, inOrder.error) << "mutant " << i;
            ASSERT_EQ(apart.isNull, inOrder.isNull) << "mutant " << i;
            ASSERT_EQ(apart.record.has_value(), inOrder.record.has_value()) << "mutant " << i;
            if (apart.record)
            {
                ASSERT_EQ(ToJson(*apart.record), ToJson(*inOrder.record)) << "mutant " << i;
            }
        }
    }
}
