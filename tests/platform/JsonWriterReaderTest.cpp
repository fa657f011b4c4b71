// The streaming JSON writer and the on-demand reader: layout, escapes, faults and their paths.
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform::json;

// The calls never name a comma or colon, so the writer must work out from its own nesting state
// where each one goes. The case therefore mixes first and later members, empty containers beside
// each other and values after a closed container.
TEST(JsonWriterTest, WritesCompactTextWithCommasInPlace)
{
    JsonWriter w(8); // tiny start: the buffer grows as it goes
    w.BeginObject();
    w.Member("day", int32_t{3});
    w.Member("rate", 0.5f);
    w.Member("on", true);
    // An empty string becomes null here, whereas MemberString writes its text in quotes.
    // GetStringOrNull is the matching read and turns null back into an empty string.
    w.MemberStringOrNull("id", "");
    w.MemberString("name", "TUR");
    w.Key("list");
    w.BeginArray();
    // An empty object followed by an empty array shows that a closed container counts as an
    // element: the next value needs a comma, but nothing may be left inside the brackets.
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.Int(-7);
    w.Null();
    w.Bool(false);
    w.EndArray();
    w.Key("date");
    w.BeginObject();
    w.MemberString("dateTime", "2020-01-05T00:00:00");
    w.EndObject();
    w.EndObject();
    EXPECT_EQ(w.View(),
              R"({"day":3,"rate":0.5,"on":true,"id":null,"name":"TUR","list":[{},[],-7,null,false],)"
              R"("date":{"dateTime":"2020-01-05T00:00:00"}})");
    // Take hands the text over and leaves the writer empty, with its comma state reset, so the
    // second document starts without a leading comma. The last check shows that the taken text is
    // not touched by that later writing.
    std::string text = w.Take();
    EXPECT_EQ(w.Size(), 0u);
    w.BeginArray();
    w.EndArray();
    EXPECT_EQ(w.View(), "[]");
    EXPECT_EQ(text.back(), '}');
}

TEST(JsonWriterTest, EscapesStringsAndKeepsThemReadable)
{
    struct Case
    {
        std::string value;
        std::string written;
        // Differs from value only in the rows with bytes that are not UTF-8. The replacement
        // happens on writing, so the original bytes cannot come back.
        std::string readBack;
    };
    const std::vector<Case> cases = {
        {"plain", "\"plain\"", "plain"},
        {"say \"hi\"", R"("say \"hi\"")", "say \"hi\""},
        {"back\\slash", R"("back\\slash")", "back\\slash"},
        {"line\nbreak\ttab\r\b\f", R"("line\nbreak\ttab\r\b\f")", "line\nbreak\ttab\r\b\f"},
        {std::string("nul\0one\x01\x1f", 9), R"("nul\u0000one\u0001\u001f")",
         std::string("nul\0one\x01\x1f", 9)},
        {"T\xC3\xBCrkiye \xE2\x82\xAC \xF0\x9F\x98\x80", "\"T\xC3\xBCrkiye \xE2\x82\xAC \xF0\x9F\x98\x80\"",
         "T\xC3\xBCrkiye \xE2\x82\xAC \xF0\x9F\x98\x80"},
        // Bytes that are not UTF-8 (a lone continuation, a cut sequence, an overlong form, a
        // surrogate) become U+FFFD one byte at a time.
        {"a\x80z", "\"a\xEF\xBF\xBDz\"", "a\xEF\xBF\xBDz"},
        {"cut\xE2\x82", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\"", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
    {
        JsonWriter w;
        w.BeginObject();
        w.Key(c.value); // names are escaped the same way
        w.String(c.value);
        w.EndObject();
        std::string text = w.Take();
        EXPECT_EQ(text, "{" + c.written + ":" + c.written + "}");
        std::string key;
        std::string value;
        auto result = ReadDocument(text,
                                   [&](Value& root)
                                   {
                                       root.ForEachMember(
                                           [&](std::string_view name, Value& member)
                                           {
                                               // Name and value are copied into strings that live
                                               // outside the callback, so they can be compared
                                               // after the read has returned.
                                               key = name;
                                               value = member.GetString();
                                           });
                                   });
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(key, c.readBack);
        EXPECT_EQ(value, c.readBack);
    }
}

// Finite floats of every kind written in one array and read back bit for bit in both reading
// modes. NaN and infinities are written as their strings, counted, and refused by the reader.
TEST(JsonWriterTest, FloatsSurviveTheWholeTextRoundTrip)
{
    // The edges of the format come first, because random bits would hardly ever hit them: both
    // zeros, the largest values, the smallest normal one and the smallest subnormal of either
    // sign.
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1e7f,
                                 0.1f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::lowest(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 -std::numeric_limits<float>::denorm_min()};
    // The fixed seed gives the same numbers on each run, so a failing index can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i)
    {
        // Random bits spread the values over all exponents, which a uniform range of floats would
        // not do. The cast to 32 bits is needed because bit_cast wants equal sizes and the
        // generator's result type may be wider. About 1 pattern in 256 is NaN or infinite and is
        // dropped below.
        float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(f))
            values.push_back(f);
    }
    JsonWriter w;
    w.BeginArray();
    for (float f : values)
        w.Float(f);
    // The one double comes after all the floats, and the reading side relies on that order.
    // Written or read with float precision it would come back as about 0.10000000149, not 0.1.
    w.Double(0.1);
    w.EndArray();
    EXPECT_EQ(w.NonFiniteCount(), 0u);
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        std::vector<float> read;
        std::vector<double> doubles;
        auto readAll = [&](Value& root)
        {
            // Clearing first makes the callback repeatable. If Fast mode gives up midway and the
            // exact reader calls it again, values from the first pass would otherwise stay in
            // front.
            read.clear();
            doubles.clear();
            root.ForEachElement(
                [&](Value& e)
                {
                    // The number of floats read so far tells the position: the first values.size()
                    // elements are floats, and what follows is read as a double.
                    if (read.size() < values.size())
                        read.push_back(e.GetFloat());
                    else
                        doubles.push_back(e.GetDouble());
                });
        };
        auto result = ReadDocument(w.View(), readAll, mode);
        ASSERT_TRUE(result) << result.error;
        // The sizes must agree before the loop below may index both vectors.
        ASSERT_EQ(read.size(), values.size());
        // Bits are compared because -0.0f == 0.0f would hide a lost sign. The assertion stops at
        // the first difference instead of reporting thousands.
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(read[i]), std::bit_cast<uint32_t>(values[i])) << i;
        EXPECT_EQ(doubles, (std::vector<double>{0.1}));
    }

    JsonWriter special;
    special.BeginArray();
    special.Float(std::numeric_limits<float>::quiet_NaN());
    special.Float(std::numeric_limits<float>::infinity());
    special.Double(-std::numeric_limits<double>::infinity());
    special.EndArray();
    EXPECT_EQ(special.View(), R"(["NaN","Infinity","-Infinity"])");
    // Float and Double feed the same count: two from the floats and one from the double.
    EXPECT_EQ(special.NonFiniteCount(), 3u);
}

// Numbers the tree cannot give exactly send Fast mode to the exact reader: a double halfway
// between two floats, numbers below the normal float range and integers beyond 64 bits.
TEST(JsonReaderTest, FastModeFallsBackForNumbersItCannotReadExactly)
{
    struct Case
    {
        const char* text;
        float value;
    };
    // In the first row, going through a double loses the tail and leaves exactly 1 + 2^-24.
    // Rounding that tie to even gives 1.0f, one step below the expected 1.00000012f. The integer
    // row exceeds 2^64, about 1.8e19. The 0.1 row is an ordinary number that both ways must read
    // alike.
    const Case cases[] = {
        // 1 + 2^-24 lies halfway between 1 and the next float; the text is a hair above it, so
        // the nearest float is the upper one although the nearest double is the halfway point.
        {"[1.0000000596046447753906250000000001]", 1.00000012f},
        {"[123456789012345678901234567890]", 1.2345679e29f},
        {"[1e-40]", 1e-40f}, // below the normal range: read from the text
        {"[0.1]", 0.1f},
    };
    for (const auto& c : cases)
        for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
        {
            float value = 0;
            auto readOne = [&](Value& root) { root.ForEachElement([&](Value& e) { value = e.GetFloat(); }); };
            auto result = ReadDocument(c.text, readOne, mode);
            ASSERT_TRUE(result) << c.text << ": " << result.error;
            EXPECT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(c.value)) << c.text;
        }
}

TEST(JsonReaderTest, ReadsNumbersOfEveryFormAsFloatsAndIntegers)
{
    // 1e-46 is less than half the smallest subnormal float, about 1.4e-45, so it reads as 0 and is
    // not a fault, unlike a number too large for a float. In the second list, 1.2E+01 and 3.0
    // count as integers because their values are whole, however they are written.
    const char* text =
        R"( {"f":[1E+07, 10, -3, 2.5e-1, 0.1, 1e-46, 3.4028234e38], "i":[7, -7, 1.2E+01, 3.0]} )";
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        std::vector<float> floats;
        std::vector<int32_t> ints;
        auto readAll = [&](Value& root)
        {
            floats.clear();
            ints.clear();
            root.ForEachMember(
                [&](std::string_view name, Value& m)
                {
                    if (name == "f")
                        m.ForEachElement([&](Value& e) { floats.push_back(e.GetFloat()); });
                    else
                        m.ForEachElement([&](Value& e) { ints.push_back(e.GetInt32()); });
                });
        };
        auto result = ReadDocument(text, readAll, mode);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(floats, (std::vector<float>{1e7f, 10.0f, -3.0f, 0.25f, 0.1f, 0.0f,
                                              std::numeric_limits<float>::max()}));
        EXPECT_EQ(ints, (std::vector<int32_t>{7, -7, 12, 3}));
    }
}

TEST(JsonReaderTest, NullRootAndNullContainers)
{
    // A null root is a successful read with isNull set. The callback is skipped, so a caller has
    // to look at isNull to tell that nothing was filled in.
    auto result = ReadDocument(" null ", [](Value&) { FAIL() << "read is not called for null"; });
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.isNull);

    // Both variables start with values the read must change, so a callback that is not reached
    // cannot pass for a null that was handled.
    bool listSeen = true;
    std::string text = "unset";
    result = ReadDocument(R"({"list":null,"text":null})",
                          [&](Value& root)
                          {
                              root.ForEachMember(
                                  [&](std::string_view name, Value& m)
                                  {
                                      // The return value tells null (false) from a list that is
                                      // there, a difference the element callback alone could not
                                      // show for an empty list.
                                      if (name == "list")
                                          listSeen = m.ForEachElementOrNull([](Value&) {});
                                      else
                                          text = m.GetStringOrNull();
                                  });
                          });
    ASSERT_TRUE(result) << result.error;
    // isNull speaks of the root only; null members inside an object leave it false.
    EXPECT_FALSE(result.isNull);
    EXPECT_FALSE(listSeen);
    EXPECT_EQ(text, "");
}

// Unknown values are skipped but still checked, so a fault anywhere fails the read.
TEST(JsonReaderTest, SkippedValuesAreChecked)
{
    auto skipAll = [](Value& root) { root.Skip(); };
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        EXPECT_TRUE(
            ReadDocument(R"({"a":[1,{"b":[true,false,null,"x\u0041"]},-2.5e3],"c":{}})", skipAll, mode));
        // The faults cover misspelt literals, malformed numbers, an unknown escape, missing or
        // surplus separators and brackets, cut texts, a byte that is not UTF-8, and text after the
        // root. Empty and blank texts fail too, although a bare null is accepted.
        for (const char* bad : {R"({"a":[1,{"b":[tru]}]})", R"({"a":01})", R"({"a":1.})", R"({"a":"\x"})",
                                R"({"a":nul})", R"({"a":[1 2]})", R"({"a" 1})", R"({"a":1,})", R"({"a":1}})",
                                R"({"a":1} x)", R"({"a":1)", R"([1,2)", R"({"a":"unterminated})",
                                "{\"a\":\"\xFF\"}", R"({"a":-})", "", "   ", R"({"a":1},{"b":2})"})
            EXPECT_FALSE(ReadDocument(bad, skipAll, mode)) << bad;
    }
}

TEST(JsonReaderTest, FaultsNameTheirPath)
{
    // Reads {"a":[int, {"b":float}...]} or [{"s":string}].
    auto read = [](Value& root)
    {
        root.ForEachMember(
            [](std::string_view, Value& a)
            {
                // The counter is local to the member callback, so it starts at 0 for each array:
                // element 0 is read as an integer and later ones as objects of floats.
                size_t i = 0;
                a.ForEachElement(
                    [&](Value& e)
                    {
                        if (i++ == 0)
                            e.GetInt32();
                        else
                            e.ForEachMember([](std::string_view, Value& b) { b.GetFloat(); });
                    });
            });
    };
    auto readStrings = [](Value& root)
    {
        root.ForEachElement([](Value& e)
                            { e.ForEachMember([](std::string_view, Value& s) { s.GetString(); }); });
    };
    struct Case
    {
        const char* text;
        bool strings;
        const char* error;
    };
    // A path joins member names with dots and puts element indexes in brackets. In the first row
    // the reader enters a, then element 1, then b, where GetFloat meets a string, which gives
    // a[1].b. A fault at the root has no path. Only the writer's exact spellings get the message
    // about finite numbers; "nan" is just a string. 4294967296 is 2^32, whole but too large, so
    // its message differs from the one for 1.5.
    const Case cases[] = {
        {R"({"a":[1,{"b":"x"}]})", false, "expected a number, found a string (at a[1].b)"},
        {R"({"a":[1,{"b":true}]})", false, "expected a number, found a bool (at a[1].b)"},
        {R"({"a":[1,{"b":null}]})", false, "expected a number, found null (at a[1].b)"},
        {R"({"a":[1,{"b":[]}]})", false, "expected a number, found an array (at a[1].b)"},
        // The writer's strings for numbers that are not finite, and numbers beyond a float, are
        // refused as the data reader refuses them.
        {R"({"a":[1,{"b":"NaN"}]})", false, "expected a finite number, found \"NaN\" (at a[1].b)"},
        {R"({"a":[1,{"b":"-Infinity"}]})", false,
         "expected a finite number, found \"-Infinity\" (at a[1].b)"},
        {R"({"a":[1,{"b":1e39}]})", false, "1e39 is outside the range of a 32-bit float (at a[1].b)"},
        {R"({"a":[1,{"b":-1e400}]})", false, "-1e400 is outside the range of a 32-bit float (at a[1].b)"},
        {R"({"a":[1,{"b":"nan"}]})", false, "expected a number, found a string (at a[1].b)"},
        {R"({"a":[1.5]})", false, "expected a whole number in range, found 1.5 (at a[0])"},
        {R"({"a":[4294967296]})", false, "expected a 32-bit whole number, found 4294967296 (at a[0])"},
        {R"({"a":{"b":1}})", false, "expected an array, found an object (at a)"},
        {R"([1])", false, "expected an object, found an array"},
        {R"([{"s":5}])", true, "expected a string, found a number (at [0].s)"},
        {R"([{"s":"ok"},{"s":"ok","t":{}}])", true, "expected a string, found an object (at [1].t)"},
        {R"("text")", true, "expected an object or an array as the whole text"},
    };
    // Both modes must give the same message and path, so callers see no difference when Fast mode
    // is chosen.
    for (const auto& c : cases)
        for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
        {
            auto result =
                c.strings ? ReadDocument(c.text, readStrings, mode) : ReadDocument(c.text, read, mode);
            EXPECT_EQ(result.ok, c.error[0] == '\0') << c.text;
            EXPECT_EQ(result.error, c.error) << c.text;
        }
}

TEST(JsonReaderTest, DeepNestingIsRefusedWithoutRecursingFar)
{
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        for (size_t depth : {size_t{kMaxDepth + 1}, size_t{2000}, size_t{100000}})
        {
            // The brackets balance, so depth is the only reason to refuse this text. At 100000
            // levels, a reader that recursed before checking the limit could exhaust the stack.
            std::string deep = std::string(depth, '[') + std::string(depth, ']');
            EXPECT_FALSE(ReadDocument(
                deep, [](Value& root) { root.Skip(); }, mode))
                << depth;
        }
        // Exactly kMaxDepth levels must still pass: the limit is inclusive, and the first depth
        // refused above is one more.
        std::string fine = std::string(kMaxDepth, '[') + std::string(kMaxDepth, ']');
        auto result = ReadDocument(
            fine, [](Value& root) { root.Skip(); }, mode);
        EXPECT_TRUE(result) << result.error;
    }
}

TEST(JsonReaderTest, ReadsAgainAfterItsBuffersAreFreed)
{
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        int sum = 0;
        auto readAll = [&](Value& root)
        {
            // The sum restarts with each read, so the 15 checked below is 4 + 5 + 6 alone and not
            // 21 with the first text added.
            sum = 0;
            root.ForEachElement([&](Value& e) { sum += e.GetInt32(); });
        };
        ASSERT_TRUE(ReadDocument("[1,2,3]", readAll, mode));
        ReleaseThreadBuffers();
        ASSERT_TRUE(ReadDocument("[4,5,6]", readAll, mode));
        EXPECT_EQ(sum, 15);
        ReleaseThreadBuffers();
        // A cut text read straight after a release shows that the failing path also manages with
        // buffers that have to be made anew.
        EXPECT_FALSE(ReadDocument("[4,5", readAll, mode));
    }
}

// The buffers kept for the next text are made for the last one; freeing them gives their memory
// back (an empty string assigned would have kept the capacity).
TEST(JsonReaderTest, FreedBuffersKeepNoCapacity)
{
    // A mebibyte of spaces around a single number makes the text large while its content stays
    // tiny, so the size checked below must come from the buffers that hold the text.
    std::string text = "[" + std::string(size_t{1} << 20, ' ') + "1]";
    for (ReadMode mode : {ReadMode::Fast, ReadMode::Exact})
    {
        ASSERT_TRUE(ReadDocument(
            text, [](Value& root) { root.Skip(); }, mode));
        EXPECT_GE(ThreadBufferBytes(), text.size());
        ReleaseThreadBuffers();
        EXPECT_EQ(ThreadBufferBytes(), 0u);
    }
}
