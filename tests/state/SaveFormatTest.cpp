// The saved game's JSON text: exact layout, round trips, tolerant reading and refused input.
#include "state/SaveFormat.h"

#include "state/SamplePlayerInfo.h"

#include "platform/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace game;

namespace
{
const char* kDate = R"({"dateTime":"2020-01-05T00:00:00"})";

// The values are picked for the different ways a float is written: 0.17 and 123456.7 have to come
// out in short digits, 1e7 and 1.5e-6 take an exponent, and whole numbers such as 1000 get a
// trailing .0.
CountryCaseInfo SampleCase()
{
    CountryCaseInfo c;
    c._id = "TUR";
    c.day = 3;
    c.date = KDateTime::FromYmd(2020, 1, 5);
    c.phaseType = PandemiPhaseType::RISE;
    c.increaseRate = 0.17f;
    c.totalCaseCount = 1000.0f;
    c.deathCount = 1e7f;
    c.recoveryCount = 0.5f;
    c.activeCaseCount = 123456.7f;
    c.criticalCaseCount = 1.5e-6f;
    c.criticalCaseIncrement = -2.0f;
    // This is 2 to the 24th, up to which a 32-bit float holds each whole number exactly. It is
    // larger than 1e7 and yet written in full as 16777216.0, while 1e7 becomes 1E+07, so size
    // alone does not choose the form.
    c.totalCaseIncrement = 16777216.0f;
    c.deathIncrement = 0.0f;
    // The largest float; it is written with nine digits as 3.40282347E+38, and the shorter
    // 3.4028235E+38 has to be readable as well.
    c.recoveryIncrement = 3.4028235e38f;
    return c;
}

// One country, one day, no events.
PlayerInfo SmallRecord()
{
    PlayerInfo info;
    info.selectedCountryId = "TUR";
    info.difficulty = GameDifficulty::HARD;
    info.version = "0.02";
    CountryHistory history{"TUR", {SampleCase()}};
    info.countryHistories.push_back(history);
    // The initialisers are positional, so they depend on the order in which the members are
    // declared: after the date come totalMoney, income, expence, vaccineResearch,
    // totalHealthCareCapacity and upgratedRecoveryLevel. Swapping two floats in the type would
    // still compile.
    EconomicalInfo e{"TUR", 0, KDateTime::FromYmd(2020, 1, 5), 10000.0f, 500.0f, 125.0f, 0.0f, 1000.0f, 0.0f};
    info.economicalInfoHistory.push_back(e);
    // Also positional: 50 is admValue, 30 is admIncrementValue, the empty braces leave the overall
    // effect at its zeros, and the last list holds one decision that is on and one that is off.
    AdmInfo a{"TUR",
              0,
              KDateTime::FromYmd(2020, 1, 5),
              50.0f,
              30.0f,
              {},
              {{"dec01", true, true}, {"dec02", false, false}}};
    info.admInfoHistory.push_back(a);
    info.date = KDateTime::FromYmd(2020, 1, 5);
    return info;
}
} // namespace

TEST(SaveFormatTest, CountryCaseInfoTextHasItsMembersInOrder)
{
    // Enumerations are stored as numbers, so RISE appears as 3, and renumbering PandemiPhaseType
    // would change the meaning of existing saves.
    EXPECT_EQ(ToJson(SampleCase()),
              std::string(R"({"_id":"TUR","day":3,"date":)") + kDate +
                  R"(,"phaseType":3,"increaseRate":0.17,"totalCaseCount":1000.0,"deathCount":1E+07,)"
                  R"("recoveryCount":0.5,"activeCaseCount":123456.7,"criticalCaseCount":1.5E-06,)"
                  R"("criticalCaseIncrement":-2.0,"totalCaseIncrement":16777216.0,"deathIncrement":0.0,)"
                  R"("recoveryIncrement":3.40282347E+38})");
    // A record that was not found: no id, no date.
    EXPECT_EQ(
        ToJson(CountryCaseInfo{}),
        R"({"_id":null,"day":0,"date":null,"phaseType":0,"increaseRate":0.0,"totalCaseCount":0.0,)"
        R"("deathCount":0.0,"recoveryCount":0.0,"activeCaseCount":0.0,"criticalCaseCount":0.0,)"
        R"("criticalCaseIncrement":0.0,"totalCaseIncrement":0.0,"deathIncrement":0.0,"recoveryIncrement":0.0})");
}

TEST(SaveFormatTest, CountryCaseInfoReadsBackEqual)
{
    // The default record is tried too, because its missing id and date are written as null and
    // have to come back as missing.
    for (const CountryCaseInfo& c : {SampleCase(), CountryCaseInfo{}})
    {
        auto parsed = ParseCountryCaseInfo(ToJson(c));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(*parsed.record, c);
        // Comparing the written text as well catches a difference that equality of floats hides,
        // such as the sign of a zero.
        EXPECT_EQ(ToJson(*parsed.record), ToJson(c));
    }
}

// Members in any order, unknown ones (of any shape) ignored, missing ones left at their
// defaults, any number form accepted for floats.
TEST(SaveFormatTest, ReadingIsTolerant)
{
    // The unknown member extra holds nested objects, a list and a null, so the reader has to skip
    // a whole value to find _id behind it. The count 12 has no fraction and is still read as a
    // float.
    auto parsed = ParseCountryCaseInfo(
        R"( { "totalCaseCount" : 1E+07, "extra": {"deep": [1, {"x": null}], "s": "t"}, "_id": "TUR",)"
        R"( "phaseType": 3, "date": {"dateTime": "2020-01-05T00:00:00", "Kind": 0}, "deathCount": 12 } )");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    CountryCaseInfo expected;
    expected._id = "TUR";
    expected.totalCaseCount = 1e7f;
    expected.deathCount = 12.0f;
    expected.phaseType = PandemiPhaseType::RISE;
    expected.date = KDateTime::FromYmd(2020, 1, 5);
    EXPECT_EQ(*parsed.record, expected);

    // A date object without dateTime holds the minimum date; a date-only text is accepted.
    parsed = ParseCountryCaseInfo(R"({"date":{}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // An empty date object is a present date at its minimum, which differs from a null date, read
    // further down as no date.
    EXPECT_EQ(parsed.record->date, KDateTime());
    parsed = ParseCountryCaseInfo(R"({"date":{"dateTime":"2021-12-31"}})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.record->date, KDateTime::FromYmd(2021, 12, 31));

    // Null lists read as empty ones, null records keep their defaults.
    auto info = ParsePlayerInfo(R"({"selectedCountryId":"TUR","countryHistories":null,"gameEventHistory":)"
                                R"([{"geId":"g","selectedDecision":null,"date":null}],"date":null})");
    ASSERT_TRUE(info.ok()) << info.error;
    EXPECT_TRUE(info.record->countryHistories.empty());
    ASSERT_EQ(info.record->gameEventHistory.size(), 1u);
    EXPECT_EQ(info.record->gameEventHistory[0].selectedDecision, GE_Decision{});
    EXPECT_FALSE(info.record->date.has_value());
}

TEST(SaveFormatTest, RecordsOfTheWrongShapeAreRefusedWithTheirPath)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    // A message ends with the path to the member in brackets; the outermost value has none, as in
    // the last row. Being whole and fitting are separate faults: 1.5 is no whole number, and
    // 3000000000 exceeds the 32-bit limit 2147483647. The date 2020-02-30 has the right form but
    // names no real day.
    const Case cases[] = {
        {R"({"phaseType":7})", "7 is not a value of PandemiPhaseType (at phaseType)"},
        {R"({"phaseType":-1})", "-1 is not a value of PandemiPhaseType (at phaseType)"},
        {R"({"day":1.5})", "expected a whole number in range, found 1.5 (at day)"},
        {R"({"day":"3"})", "expected a whole number, found a string (at day)"},
        {R"({"day":3000000000})", "expected a 32-bit whole number, found 3000000000 (at day)"},
        {R"({"totalCaseCount":null})", "expected a number, found null (at totalCaseCount)"},
        {R"({"date":"2020-01-05T00:00:00"})", "expected an object, found a string (at date)"},
        {R"({"date":{"dateTime":"05-01-2020"}})", "\"05-01-2020\" is not a date (at date.dateTime)"},
        {R"({"date":{"dateTime":"2020-02-30T00:00:00"}})",
         "\"2020-02-30T00:00:00\" is not a date (at date.dateTime)"},
        {R"({"_id":5})", "expected a string, found a number (at _id)"},
        {R"([])", "expected an object, found an array"},
    };
    for (const auto& c : cases)
    {
        auto parsed = ParseCountryCaseInfo(c.text);
        EXPECT_FALSE(parsed.record.has_value()) << c.text;
        EXPECT_EQ(parsed.error, c.error) << c.text;
    }
    // List positions in the path count from zero: the empty object is element 0 and reads, so the
    // fault is at olderCaseInfos[1].
    auto info = ParsePlayerInfo(R"({"countryHistories":[{"_id":"A","olderCaseInfos":[{},{"day":true}]}]})");
    EXPECT_EQ(info.error,
              "expected a whole number, found a bool (at countryHistories[0].olderCaseInfos[1].day)");
    info = ParsePlayerInfo(R"({"difficulty":5})");
    EXPECT_EQ(info.error, "5 is not a value of GameDifficulty (at difficulty)");
}

TEST(SaveFormatTest, SmallRecordIsOneLineFromSelectedCountryToDate)
{
    std::string text = ToJson(SmallRecord());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text.find(' '), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // beginning of the text.
    EXPECT_EQ(text.rfind(R"({"selectedCountryId":"TUR",)", 0), 0u);
    std::string ending = std::string(R"(,"date":)") + kDate + "}";
    ASSERT_GE(text.size(), ending.size());
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
    EXPECT_EQ(
        text,
        std::string(R"({"selectedCountryId":"TUR","difficulty":2,"version":"0.02","countryHistories":)") +
            R"([{"_id":"TUR","olderCaseInfos":[)" + ToJson(SampleCase()) + "]}]," +
            R"("economicalInfoHistory":[{"countryId":"TUR","days":0,"date":)" + kDate +
            R"(,"totalMoney":10000.0,"income":500.0,"expence":125.0,"vaccineResearch":0.0,)"
            R"("totalHealthCareCapacity":1000.0,"upgratedRecoveryLevel":0.0}],)"
            R"("admInfoHistory":[{"countryId":"TUR","days":0,"date":)" +
            kDate +
            R"(,"admValue":50.0,"admIncrementValue":30.0,"overalDecisionEffect":{"pmEffect":0.0,)"
            R"("economicalEffect":0.0,"healthCapacityEffect":0.0},"decisionStates":[{"decisionId":"dec01",)"
            R"("isOn":true,"isOnBefore":true},{"decisionId":"dec02","isOn":false,"isOnBefore":false}]}],)"
            R"("gameEventHistory":[],"date":)" +
            kDate + "}");
}

TEST(SaveFormatTest, FreshRecordHasEmptyListsAndNulls)
{
    // Empty lists are written as [] and not as null, while the unset texts and the date are null;
    // the difficulty of a fresh record is 0.
    EXPECT_EQ(ToJson(PlayerInfo{}),
              R"({"selectedCountryId":null,"difficulty":0,"version":null,"countryHistories":[],)"
              R"("economicalInfoHistory":[],"admInfoHistory":[],"gameEventHistory":[],"date":null})");
    auto parsed = ParsePlayerInfo(ToJson(PlayerInfo{}));
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(*parsed.record, PlayerInfo{});
}

// An answer with a percentage capacity effect: derived members written, ignored when read, and
// the text written again is the same.
TEST(SaveFormatTest, EventRecordWithPercentageBuffRoundTrips)
{
    GE_Record record;
    record.geId = "ge07";
    record.selectedDecision.title = "ge07_a1";
    record.selectedDecision.cost = GE_DecisionCostType::MONEY;
    record.selectedDecision.costAmount = 1500.0f;
    // With a percentage effect the amount is effectPercentage, so EffectAmount is written as 0.2
    // and not as the 500 of effectCount.
    record.selectedDecision.effect = GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE;
    record.selectedDecision.effectCount = 500.0f;
    record.selectedDecision.effectPercentage = 0.2f;
    record.selectedDecision.isEffectBuff = true;
    // Three days from 5 January make the written EndDate 8 January.
    record.selectedDecision.buffDayCount = 3;
    record.date = KDateTime::FromYmd(2020, 1, 5);
    std::string text = ToJson(record);
    EXPECT_EQ(
        text,
        std::string(R"({"geId":"ge07","selectedDecision":{"title":"ge07_a1","cost":3,"costAmount":1500.0,)"
                    R"("effect":4,"effectCount":500.0,"effectPercentage":0.2,"isEffectBuff":true,)"
                    R"("buffDayCount":3,"EffectAmount":0.2,"IsCostAmountless":false,"IsEffectNone":false,)"
                    R"("IsCostNone":false,"IsEffectPercentage":true},"date":)") +
            kDate + R"(,"EndDate":{"dateTime":"2020-01-08T00:00:00"},"IsBuff":true})");
    auto parsed = ParseGE_Record(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(*parsed.record, record);
    EXPECT_EQ(ToJson(*parsed.record), text);

    // Derived members that disagree with the fields are ignored.
    parsed =
        ParseGE_Record(R"({"geId":"g","selectedDecision":{"effect":3,"effectCount":500,"EffectAmount":9,)"
                       R"("IsEffectPercentage":true},"EndDate":null,"IsBuff":true})");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // Effect 3 is not a percentage, so the amount is computed from effectCount as 500 and the
    // stored 9 has no say. The flag isEffectBuff is absent and so false, whatever IsBuff says in
    // the text.
    EXPECT_EQ(parsed.record->selectedDecision.EffectAmount(), 500.0f);
    EXPECT_FALSE(parsed.record->IsBuff());
}

TEST(SaveFormatTest, WholeGameRoundTripsExactly)
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(12, 40, 6);
    // Values at the edges of the float range survive too.
    CountryCaseInfo r = info.countryHistories[3].olderCaseInfos[5];
    // The smallest positive float is a denormal, with far fewer significant bits than a usual one,
    // which makes it a hard case for printing and reading back.
    r.totalCaseCount = std::numeric_limits<float>::denorm_min();
    r.deathCount = std::numeric_limits<float>::max();
    r.recoveryCount = -0.0f;
    r.activeCaseCount = std::numeric_limits<float>::lowest();
    // The record was copied out for editing, so it has to be put back with Set; changing the copy
    // alone would leave the game as it was.
    info.countryHistories[3].olderCaseInfos.Set(5, r);
    info.countryHistories[1]._id = "Côte d'Ivoire \"CI\"\n";
    std::string text = ToJson(info);
    auto parsed = ParsePlayerInfo(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(*parsed.record, info);
    EXPECT_EQ(ToJson(*parsed.record), text);
    // Minus zero equals zero in a float comparison, so the sign is checked by itself.
    EXPECT_TRUE(std::signbit(parsed.record->countryHistories[3].olderCaseInfos[5].recoveryCount));
}

// A save written before the number writer was made faster (three countries of a one-year game of
// the autoplay tool, cut to its first days): it reads, and is written back byte for byte.
TEST(SaveFormatTest, AnOlderSaveReadsAndIsWrittenBackAlike)
{
    // Binary mode keeps the bytes as they are, which the exact comparison at the end needs.
    std::ifstream file(std::string(OUTBREAK_TEST_DIR) + "/state/fixtures/older-save.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(text.size(), 10000u);
    StoredGame stored = ReadStoredGame(text);
    ASSERT_EQ(stored.kind, StoredGame::Kind::Game) << stored.error;
    EXPECT_EQ(stored.record->selectedCountryId, "TUR");
    EXPECT_EQ(stored.record->countryHistories.size(), 3u);
    EXPECT_EQ(ToJson(*stored.record), text);
}

// A stored game is read once per game scene: after a large one the reader keeps no buffers.
TEST(SaveFormatTest, ReadingALargeStoredGameKeepsNoBuffers)
{
    const std::string text = ToJson(testing_support::MakeSamplePlayerInfo(40, 300, 6));
    // Guards the premise: the text must be over 4 MiB, that is 4194304 bytes, or the absence of
    // buffers afterwards would show little.
    ASSERT_GT(text.size(), size_t{4} << 20);
    ASSERT_EQ(ReadStoredGame(text).kind, StoredGame::Kind::Game);
    // The result of the reading was a temporary, so it is gone by now, and what is counted is what
    // the reader itself still holds on this thread.
    EXPECT_EQ(platform::json::ThreadBufferBytes(), 0u);
}

// A large text reads its country histories on several threads: the same record as the reading in
// order, in both modes, and each fault named as the reading in order names it.
TEST(SaveFormatTest, ALargeTextReadsAsTheReadingInOrder)
{
    const PlayerInfo info = testing_support::MakeSamplePlayerInfo(24, 60, 6);
    const std::string text = ToJson(info);
    ASSERT_GT(text.size(), size_t{300} << 10) << "the histories of a text this large are read apart";
    for (auto mode : {platform::json::ReadMode::Fast, platform::json::ReadMode::Exact})
    {
        auto parsed = ParsePlayerInfo(text, mode);
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        EXPECT_EQ(*parsed.record, info);
    }
    // The UTF-8 byte-order mark moves the whole text by three bytes, so positions found for the
    // separate histories have to allow for it.
    auto marked = ParsePlayerInfo(std::string("\xEF\xBB\xBF") + text);
    ASSERT_TRUE(marked.ok()) << marked.error;
    EXPECT_EQ(*marked.record, info);

    // Puts an element and a comma right after the opening bracket of the list, in a copy of the
    // text. The existing histories each move up by one position.
    auto withFirstHistory = [&](const char* element)
    {
        std::string changed = text;
        const std::string list = "\"countryHistories\":[";
        changed.insert(changed.find(list) + list.size(), std::string(element) + ",");
        return changed;
    };
    // A null history becomes a default one and keeps its place, which is why there is one more
    // than before and the last is still the last.
    auto nullFirst = ParsePlayerInfo(withFirstHistory("null"));
    ASSERT_TRUE(nullFirst.ok()) << nullFirst.error;
    ASSERT_EQ(nullFirst.record->countryHistories.size(), info.countryHistories.size() + 1);
    EXPECT_EQ(nullFirst.record->countryHistories.front(), CountryHistory{});
    EXPECT_EQ(nullFirst.record->countryHistories.back(), info.countryHistories.back());

    // A history near the end is spoiled, so a thread that reads part of the list still has to name
    // it by its position 20 in the whole list.
    PlayerInfo broken = info;
    CountryCaseInfo r = broken.countryHistories[20].olderCaseInfos[50];
    r.deathCount = std::numeric_limits<float>::quiet_NaN();
    broken.countryHistories[20].olderCaseInfos.Set(50, r);
    const std::string withNaN = ToJson(broken);
    std::string outOfRange = withNaN;
    // The writer put the NaN down as a quoted string. Replacing its five characters, quotes
    // included, by the bare number 1e39 puts a second kind of fault at the same place.
    outOfRange.replace(outOfRange.find("\"NaN\""), 5, "1e39");
    struct Case
    {
        std::string text;
        const char* error; // a part of the message
    };
    const Case faults[] = {
        {withNaN,
         "expected a finite number, found \"NaN\" (at countryHistories[20].olderCaseInfos[50].deathCount)"},
        {outOfRange, "1e39 is outside the range of a 32-bit float (at "
                     "countryHistories[20].olderCaseInfos[50].deathCount)"},
        {withFirstHistory("5"), "expected an object, found a number (at countryHistories[0])"},
        {text + " x", "not valid JSON"},
        {text.substr(0, text.size() / 2), "not valid JSON"},
    };
    for (const auto& c : faults)
        for (auto mode : {platform::json::ReadMode::Fast, platform::json::ReadMode::Exact})
        {
            auto parsed = ParsePlayerInfo(c.text, mode);
            ASSERT_FALSE(parsed.ok()) << c.error;
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
        }
}

// The save reader refuses what the data reader refuses, naming the member: numbers that are not
// finite (as the writer's strings), numbers beyond a float. A leading byte-order mark is read.
TEST(SaveFormatTest, ReadsWhatTheDataReaderReadsAndRefusesTheRest)
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(2, 3, 0);
    const std::string text = ToJson(info);
    // Cuts out the first totalMoney with its value, up to the following comma. The number 13 is
    // the length of the quoted name and its colon: ten letters, two quotation marks and one colon.
    const std::string money = "\"totalMoney\":" + [&]
    {
        auto at = text.find("\"totalMoney\":");
        return text.substr(at + 13, text.find(',', at) - at - 13);
    }();
    struct Case
    {
        const char* name;
        std::string replacement; // for the first day's money
        const char* error;       // empty: reads
    };
    // The first row puts back the value that was there, which shows that the replacing itself does
    // no harm. NaN and Infinity as strings are named as not finite, while another word is just a
    // string where a number belongs.
    const Case cases[] = {
        {"money as written", money.substr(13), ""},
        {"the largest float", "3.4028235E+38", ""},
        {"a number beyond a float", "1e39",
         "1e39 is outside the range of a 32-bit float (at economicalInfoHistory[0].totalMoney)"},
        {"NaN", "\"NaN\"",
         "expected a finite number, found \"NaN\" (at economicalInfoHistory[0].totalMoney)"},
        {"Infinity", "\"Infinity\"",
         "expected a finite number, found \"Infinity\" (at economicalInfoHistory[0].totalMoney)"},
        {"a word", "\"lots\"", "expected a number, found a string (at economicalInfoHistory[0].totalMoney)"},
    };
    for (const Case& c : cases)
        for (auto mode : {platform::json::ReadMode::Fast, platform::json::ReadMode::Exact})
        {
            SCOPED_TRACE(c.name);
            std::string changed = text;
            // The first match is replaced, so the fault lies in the first day's entry and the path
            // names index 0.
            changed.replace(changed.find(money), money.size(), "\"totalMoney\":" + c.replacement);
            auto parsed = ParsePlayerInfo(changed, mode);
            EXPECT_EQ(parsed.error, c.error);
        }
    auto marked = ParsePlayerInfo("\xEF\xBB\xBF" + text);
    ASSERT_TRUE(marked.ok()) << marked.error;
    EXPECT_EQ(*marked.record, info);
    EXPECT_EQ(ReadStoredGame("\xEF\xBB\xBF" + text).kind, StoredGame::Kind::Game);
}

// A record holding a NaN is written with the NaN's string (it shows what went wrong), but it is no
// text to store: the reader would refuse it, so the text stored before is kept instead.
TEST(SaveFormatTest, ARecordWithANaNIsNotStorable)
{
    CountryCaseInfo c;
    c.increaseRate = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(ToJson(c).find(R"("increaseRate":"NaN")"), std::string::npos);
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(2, 3, 0);
    std::string problem;
    ASSERT_TRUE(StorableGameText(&info, problem));
    EXPECT_EQ(*StorableGameText(&info, problem), ToJson(info));
    // No record at all can be stored and gives the empty text, which is different from the missing
    // result of a refusal.
    EXPECT_EQ(*StorableGameText(nullptr, problem), "");
    info.economicalInfoHistory.back().totalMoney = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(StorableGameText(&info, problem));
    EXPECT_NE(problem.find("not finite"), std::string::npos);
}

TEST(SaveFormatTest, StoredTextsThatHoldNoGame)
{
    struct Case
    {
        const char* text;
        StoredGame::Kind kind;
    };
    // What decides is the selected country: an object without one, or with an empty one, is no
    // game. An older and a newer version both load, and so does a text with an unknown member. The
    // empty text means no game, but three blanks are not JSON and count as invalid.
    const Case cases[] = {
        {"", StoredGame::Kind::NoGame},
        {"null", StoredGame::Kind::NoGame},
        {" null\n", StoredGame::Kind::NoGame},
        {"{}", StoredGame::Kind::NoGame},
        {R"({"selectedCountryId":null,"difficulty":3})", StoredGame::Kind::NoGame},
        {R"({"selectedCountryId":""})", StoredGame::Kind::NoGame},
        {R"({"selectedCountryId":"TUR"})", StoredGame::Kind::Game},
        {R"({"selectedCountryId":"TUR","version":"0.01"})", StoredGame::Kind::Game}, // older version
        {R"({"selectedCountryId":"TUR","version":"7.5","newMember":[1,2]})", StoredGame::Kind::Game},
        {"nul", StoredGame::Kind::Invalid},
        {"not json", StoredGame::Kind::Invalid},
        {R"({"selectedCountryId":"TUR")", StoredGame::Kind::Invalid},
        {R"({"selectedCountryId":"TUR"} {})", StoredGame::Kind::Invalid},
        {R"(["TUR"])", StoredGame::Kind::Invalid},
        {R"("TUR")", StoredGame::Kind::Invalid},
        {"   ", StoredGame::Kind::Invalid},
    };
    for (const auto& c : cases)
    {
        StoredGame stored = ReadStoredGame(c.text);
        EXPECT_EQ(stored.kind, c.kind) << c.text;
        // The three outcomes are kept apart: a record comes with Game, an error with Invalid, and
        // NoGame has neither.
        EXPECT_EQ(stored.record.has_value(), c.kind == StoredGame::Kind::Game) << c.text;
        EXPECT_EQ(stored.error.empty(), c.kind != StoredGame::Kind::Invalid) << c.text;
    }
    EXPECT_EQ(StoredGameText(nullptr), "");
    PlayerInfo info = SmallRecord();
    EXPECT_EQ(StoredGameText(&info), ToJson(info));
    EXPECT_EQ(ReadStoredGame(StoredGameText(&info)).record, info);
}

// A large game's country histories are written on several threads: the same bytes as each history's
// case records written one after the other, and a number that is not finite in one history still
// makes the record unstorable.
TEST(SaveFormatTest, ALargeGameIsWrittenAsInOneGo)
{
    PlayerInfo info = testing_support::MakeSamplePlayerInfo(60, 400, 6);
    const std::string text = ToJson(info);
    // The record without its histories gives the frame into which the list built by hand is put.
    PlayerInfo without = info;
    without.countryHistories.clear();
    std::string histories = "[";
    for (const auto& history : info.countryHistories)
    {
        // The list starts as one bracket, so a length above 1 means that a history is already
        // there and a comma is due.
        if (histories.size() > 1)
            histories += ',';
        // The id is pasted in unescaped, which works as long as the sample ids hold no quotation
        // marks or other characters that need escaping.
        histories += R"({"_id":")" + history._id + R"(","olderCaseInfos":[)";
        bool first = true;
        for (const auto& record : history.olderCaseInfos.Records())
        {
            histories += (first ? "" : ",") + ToJson(record);
            first = false;
        }
        histories += "]}";
    }
    histories += "]";
    std::string expected = ToJson(without);
    const std::string empty = R"("countryHistories":[])";
    ASSERT_NE(expected.find(empty), std::string::npos);
    expected.replace(expected.find(empty), empty.size(), R"("countryHistories":)" + histories);
    EXPECT_EQ(text, expected);

    std::string problem;
    EXPECT_TRUE(StorableGameText(&info, problem));
    CountryCaseInfo r = info.countryHistories[41].olderCaseInfos[300];
    // A single bad value deep in one of the histories must reach the answer for the whole record,
    // whichever thread wrote it.
    r.deathCount = std::numeric_limits<float>::infinity();
    info.countryHistories[41].olderCaseInfos.Set(300, r);
    EXPECT_FALSE(StorableGameText(&info, problem));
}
