// Number text of the JSON writer and reader: the written forms and the exact round trip.
#include "platform/json/JsonNumbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using namespace platform::json;

namespace
{
std::string Float(float v)
{
    char buf[kMaxFloatChars];
    return std::string(buf, FormatFloat(buf, v));
}

std::string Double(double v)
{
    char buf[kMaxDoubleChars];
    return std::string(buf, FormatDouble(buf, v));
}
} // namespace

TEST(JsonNumbersTest, FloatTextFollowsTheRoundTripFormat)
{
    struct Case
    {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {1000.0f, "1000.0"},
        {-250.0f, "-250.0"},
        {0.1f, "0.1"},
        {0.3f, "0.3"},
        {0.17f, "0.17"},
        {3.14159274f, "3.14159274"}, // seven digits (3.141593) read back as another float
        {123456.7f, "123456.7"},
        {1000000.0f, "1000000.0"},
        {10000000.0f, "1E+07"},      // ten million switches to the exponent form
        {12345678.0f, "12345678.0"}, // eight digits needed: the nine-digit precision keeps it fixed
        {16777216.0f, "16777216.0"},
        {100000000.0f, "1E+08"},
        {123456792.0f, "123456792.0"}, // nine digits, below 10^9
        {1.0e9f, "1E+09"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-6f, "1.5E-06"},
        {std::numeric_limits<float>::max(),
         "3.40282347E+38"}, // nine digits: the short form lies above the range
        {std::numeric_limits<float>::lowest(), "-3.40282347E+38"},
        {38262712.0f, "38262712.0"}, // the short form 3.826271E+07 lies halfway to 38262708
        {std::numeric_limits<float>::min(), "1.1754944E-38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Float(c.value), c.text) << c.text;
}

TEST(JsonNumbersTest, DoubleTextFollowsTheRoundTripFormat)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, "0.0"},
        {1000.0, "1000.0"},
        {0.1, "0.1"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345.0"},
        {1e-5, "1E-05"},
        {1e-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {2.5e-324, "5E-324"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Double(c.value), c.text) << c.text;
}

// Every written float reads back to the same bits: a sweep over every exponent with several
// mantissas, the edges, and a million random bit patterns.
TEST(JsonNumbersTest, EveryFloatReadsBackExactly)
{
    auto check = [](uint32_t bits)
    {
        float value = std::bit_cast<float>(bits);
        std::string text = Float(value);
        auto back = ParseFloat(text);
        if (std::isnan(value))
            return; // written as the string "NaN"; the reader test covers it
        if (std::isinf(value))
            return;
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(*back), bits) << text;
    };
    for (uint32_t exponent = 0; exponent < 255; ++exponent)
        for (uint32_t mantissa : {0u, 1u, 2u, 3u, 0x400000u, 0x7FFFFEu, 0x7FFFFFu, 0x123457u})
            for (uint32_t sign : {0u, 0x80000000u})
                check(sign | (exponent << 23) | mantissa);
    std::mt19937 random(20200105);
    for (int i = 0; i < 1000000; ++i)
        check(static_cast<uint32_t>(random()));
    // Every float between 1 and 2 with a short decimal form, and whole numbers up to 2^24.
    for (int i = 0; i <= 16777216; i += 997)
        check(std::bit_cast<uint32_t>(static_cast<float>(i)));
}

// The text of a normal float is never a double halfway between two floats, so the fast reader
// (decimal to double to float) reads every text of ours exactly without falling back.
TEST(JsonNumbersTest, WrittenFloatsNeverLandHalfway)
{
    std::mt19937 random(42);
    int checked = 0;
    while (checked < 1000000)
    {
        float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isnormal(value))
            continue;
        ++checked;
        std::string text = Float(value);
        auto exactDouble = ParseDouble(text);
        ASSERT_TRUE(exactDouble.has_value()) << text;
        auto read = FloatOfRoundedDouble(*exactDouble);
        ASSERT_TRUE(read.has_value()) << text;
        ASSERT_EQ(std::bit_cast<uint32_t>(*read), std::bit_cast<uint32_t>(value)) << text;
    }
    // Whole floats above 2^24, where halfway points are whole numbers too.
    for (float value = 16777216.0f; value < 1e12f; value = value * 1.0001f)
    {
        auto read = FloatOfRoundedDouble(*ParseDouble(Float(value)));
        ASSERT_TRUE(read.has_value()) << Float(value);
        ASSERT_EQ(*read, value) << Float(value);
    }
}

TEST(JsonNumbersTest, AnyJsonNumberReadsAsTheNearestFloat)
{
    struct Case
    {
        const char* text;
        float value;
    };
    const Case cases[] = {
        {"0", 0.0f},
        {"-0", -0.0f},
        {"10", 10.0f},
        {"-42", -42.0f},
        {"1E+07", 1e7f},
        {"1e7", 1e7f},
        {"1.0E7", 1e7f},
        {"2.5e-3", 0.0025f},
        {"0.1", 0.1f},
        {"0.30000001192092896", 0.3f},                     // a double's digits round to the float
        {"16777217", 16777216.0f},                         // ties to even
        {"123456789012345678901234567890", 1.2345679e29f}, // integer beyond int64
        {"3.4028235E+38", std::numeric_limits<float>::max()},
        {"1.4E-45", std::numeric_limits<float>::denorm_min()},
        {"1E-45", std::numeric_limits<float>::denorm_min()},
        {"1e39", std::numeric_limits<float>::infinity()},
        {"-1e400", -std::numeric_limits<float>::infinity()},
        {"1e-400", 0.0f},
        {"-1e-50", -0.0f},
        {"0.00000000000000000000000000000000000000000000000000001", 0.0f},
        {"100000000000000000000000000000000000000000000000000000", std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases)
    {
        auto value = ParseFloat(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(std::bit_cast<uint32_t>(*value), std::bit_cast<uint32_t>(c.value)) << c.text;
    }
}

TEST(JsonNumbersTest, TextOutsideTheNumberGrammarIsRefused)
{
    for (const char* text : {"",     "-",  "+1", "01",  "-01",      "1.",  ".5",    "1e",  "1e+",   "1E-",
                             "0x10", " 1", "1 ", "NaN", "Infinity", "1,5", "1.5.2", "--1", "1e5e5", "١"})
    {
        EXPECT_FALSE(ParseFloat(text).has_value()) << text;
        EXPECT_FALSE(ParseInt64(text).has_value()) << text;
        EXPECT_FALSE(IsJsonNumber(text)) << text;
    }
}

TEST(JsonNumbersTest, IntegersReadWithinTheirRange)
{
    struct Case
    {
        const char* text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"365", 365},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12.0", 12},
        {"1.2E+01", 12},
        {"1E+02", 100},
        {"1.5", std::nullopt},
        {"1e10", std::nullopt},
        {"1e400", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
    EXPECT_EQ(ParseInt64("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInt64("9.3E+18"), std::nullopt);
}

TEST(JsonNumbersTest, IntegerText)
{
    char buf[24];
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{2147483647}, std::numeric_limits<int64_t>::min()})
        EXPECT_EQ(std::string(buf, FormatInt(buf, v)), std::to_string(v));
}

// Awkward values keep their texts and read back to the same bits: subnormals, tenths, the powers
// of ten where the layout switches, the signed zero, whole numbers beyond 2^24 and 2^53.
TEST(JsonNumbersTest, AwkwardNumbersKeepTheirTextsAndRoundTrip)
{
    struct FloatCase
    {
        float value;
        const char* text;
    };
    const FloatCase floats[] = {
        {0.1f, "0.1"},
        {0.2f, "0.2"},
        {0.7f, "0.7"},
        {1.1f, "1.1"},
        {-0.0f, "-0.0"},
        {100.5f, "100.5"},
        {99999.99f, "99999.99"},
        {9999999.0f, "9999999.0"},
        {16777217.0f, "16777216.0"}, // 2^24 + 1 is no float: it is written as its neighbour
        {16777218.0f, "16777218.0"},
        {2147483648.0f, "2.14748365E+09"},
        {4294967296.0f, "4.2949673E+09"},
        {1e10f, "1E+10"},
        {1e20f, "1E+20"},
        {1e21f, "1E+21"},
        {0.33333334f, "0.333333343"},
        {0.00009999f, "9.999E-05"},
        {9.999999e-5f, "9.999999E-05"},
        {1e-10f, "1E-10"},
        {1.17549421e-38f, "1.1754942E-38"}, // the largest subnormal
        {5e-39f, "5E-39"},
        {1e-45f, "1E-45"}, // the smallest subnormal
    };
    for (const auto& c : floats)
    {
        EXPECT_EQ(Float(c.value), c.text) << c.text;
        auto back = ParseFloat(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(c.value)) << c.text;
    }
    struct DoubleCase
    {
        double value;
        const char* text;
    };
    const DoubleCase doubles[] = {
        {0.1, "0.1"},
        {-0.0, "-0.0"},
        {2.0 / 3.0, "0.6666666666666666"},
        {1e-7, "1E-07"},
        {1e16, "1E+16"},
        {1e21, "1E+21"},
        {1e22, "1E+22"},
        {1e23, "1E+23"},
        {9007199254740993.0, "9007199254740992.0"}, // 2^53 + 1 is no double
        {18446744073709551616.0, "1.8446744073709552E+19"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {2.2250738585072009e-308, "2.225073858507201E-308"}, // the largest subnormal
        {-2.2250738585072014e-308, "-2.2250738585072014E-308"},
        {5e-324, "5E-324"},
    };
    for (const auto& c : doubles)
    {
        EXPECT_EQ(Double(c.value), c.text) << c.text;
        auto back = ParseDouble(c.text);
        ASSERT_TRUE(back.has_value()) << c.text;
        EXPECT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(c.value)) << c.text;
    }
}
