// Number texts per language: the shipped language file's number formats applied to the figures the
// screens show, the number tokens a localized text formats when it is rendered, and the invariant
// format that data files, saves and logs keep.
#include "platform/core/NumberFormat.h"
#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/core/Utilities.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace
{
using platform::NumberFormat;

// The formats of the shipped language file, by language key.
std::map<std::string, NumberFormat> ShippedFormats()
{
    std::ifstream in(std::filesystem::path(OUTBREAK_SOURCE_DATA_DIR) / "LanguageFiles" / "languageFile.json");
    std::ostringstream text;
    text << in.rdbuf();
    std::map<std::string, NumberFormat> out;
    for (auto& entry : game::LanguageList::Parse(text.str()).result)
        out[entry.lang.langKey] = game::LanguageSystem::NumberFormatOf(entry.lang);
    return out;
}

const std::string kNnbsp = "\u202F"; // narrow no-break space
const std::string kNbsp = "\u00A0";

TEST(NumberFormatTest, EveryLanguageWritesTheFiguresItsOwnWay)
{
    auto formats = ShippedFormats();
    ASSERT_EQ(formats.size(), 5u);
    struct Case
    {
        const char* lang;
        int64_t value;
        std::string grouped;
        std::string signedText;
        std::string percent;
        std::string decimal; // 1234.5 with one decimal
    };
    const Case cases[] = {
        {"en", 1890, "1,890", "+1,890", "+12%", "1,234.5"},
        {"en", 1234567, "1,234,567", "+1,234,567", "+12%", "1,234.5"},
        {"de", 1890, "1.890", "+1.890", "+12" + kNbsp + "%", "1.234,5"},
        {"de", -1500, "-1.500", "-1.500", "+12" + kNbsp + "%", "1.234,5"},
        {"fr", 1890, "1" + kNnbsp + "890", "+1" + kNnbsp + "890", "+12" + kNnbsp + "%",
         "1" + kNnbsp + "234,5"},
        {"fr", 1234567, "1" + kNnbsp + "234" + kNnbsp + "567", "+1" + kNnbsp + "234" + kNnbsp + "567",
         "+12" + kNnbsp + "%", "1" + kNnbsp + "234,5"},
        // Spanish leaves four digits ungrouped.
        {"es", 1890, "1890", "+1890", "+12" + kNbsp + "%", "1234,5"},
        {"es", 18900, "18.900", "+18.900", "+12" + kNbsp + "%", "1234,5"},
        {"tr", 1890, "1.890", "+1.890", "+%12", "1.234,5"},
        {"tr", -1890, "-1.890", "-1.890", "+%12", "1.234,5"},
        {"tr", 0, "0", "0", "+%12", "1.234,5"},
    };
    for (const auto& c : cases)
    {
        const NumberFormat& f = formats.at(c.lang);
        EXPECT_EQ(f.Integer(c.value), c.grouped) << c.lang << " " << c.value;
        EXPECT_EQ(f.SignedInteger(c.value), c.signedText) << c.lang << " " << c.value;
        EXPECT_EQ(f.Percent(12, true), c.percent) << c.lang;
        EXPECT_EQ(f.Decimal(1234.5, 1), c.decimal) << c.lang;
    }
}

TEST(NumberFormatTest, TokensAreFormattedWhenShownAndLeaveTheRestAlone)
{
    NumberFormat de;
    de.group = ".";
    de.decimal = ",";
    de.percent = "{} %";
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {platform::NumberToken(1890) + " (" + platform::SignedNumberToken(25) + ")", "1.890 (+25)"},
        {platform::SignedNumberToken(0), "0"},
        {platform::SignedNumberToken(-3), "-3"},
        {platform::PercentToken(-33, true), "-33 %"},
        {platform::PercentToken(0, true), "0 %"},
        {platform::DecimalToken(2.25, 1), "2,3"},
        {platform::DecimalToken(-0.04, 1), "0,0"},
        {platform::NumberToken(INT64_MIN), "-9.223.372.036.854.775.808"},
        // Text keys, broken tokens and other ${...} stay as they are.
        {"${Day} ${#} ${#12a} ${%} ${#1", "${Day} ${#} ${#12a} ${%} ${#1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(de.FormatTokens(c.text), c.shown) << c.text;
}

TEST(NumberFormatTest, DataAndLogsKeepTheInvariantFormat)
{
    NumberFormat::SetCurrent(ShippedFormats().at("de"));
    EXPECT_EQ(platform::Utilities::ToCommaFormatString(1234567), "1,234,567");
    EXPECT_EQ(platform::Utilities::ToCommaFormatStringWithSign(25), "+25");
    EXPECT_EQ(platform::Utilities::ToCommaFormatString(INT32_MIN), "-2,147,483,648");
    EXPECT_EQ(NumberFormat::Invariant().Decimal(2.5, 1), "2.5");
    NumberFormat::SetCurrent(NumberFormat::Invariant());
}

TEST(NumberFormatTest, ALanguageWithoutNumberTextsUsesTheInvariantFormat)
{
    game::Language bare;
    bare.langKey = "xx";
    EXPECT_EQ(game::LanguageSystem::NumberFormatOf(bare), NumberFormat::Invariant());
    bare.result["Number_GroupFrom"] = "many";  // not a count: ignored
    bare.result["Number_Percent"] = "percent"; // no place for the number: ignored
    EXPECT_EQ(game::LanguageSystem::NumberFormatOf(bare), NumberFormat::Invariant());
}

TEST(NumberFormatTest, ALocalizedTextFormatsItsNumbersInTheActiveLanguage)
{
    // Without a language system the current format applies (and text keys stay as written).
    NumberFormat::SetCurrent(ShippedFormats().at("fr"));
    EXPECT_EQ(game::KText::Render("${#4500} ${Day}", std::nullopt, nullptr), "4" + kNnbsp + "500 ${Day}");
    NumberFormat::SetCurrent(NumberFormat::Invariant());
    EXPECT_EQ(game::KText::Render("${#4500}", std::nullopt, nullptr), "4,500");
}

} // namespace
