// Text that fits: lines break at word boundaries only (at a soft hyphen or after a compound's hyphen
// where a translation allows it), a figure's "(+N)" stays on its line, and a label shrinks down to
// its minimum size before it wraps.
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using platform::RichText;
using platform::TextLayout;
using platform::TextLayoutResult;

// The text of each line, left to right.
std::vector<std::string> Lines(const TextLayoutResult& r)
{
    std::map<int, std::string> byY;
    for (auto& run : r.runs)
        byY[run.y] += run.text;
    std::vector<std::string> out;
    for (auto& [y, text] : byY)
        out.push_back(text);
    return out;
}

const std::string kShy = platform::kSoftHyphen;

TEST(TextFitLayoutTest, LinesBreakAtWordBoundariesOnly)
{
    platform::FixedFontRasterizer fonts; // every code point 11 px at 20 px
    struct Case
    {
        const char* lang;
        std::string text;
        int chars; // the box's width in characters
        std::vector<std::string> lines;
        bool fits;
    };
    const Case cases[] = {
        {"de",
         "Groß" + kShy + "veranstaltungen verbieten",
         16,
         {"Groß-", "veranstaltungen", "verbieten"},
         true},
        {"de", "Kontakt" + kShy + "verfolgung", 10, {"Kontakt-", "verfolgung"}, true},
        // A soft hyphen that is not needed stays invisible.
        {"de", "Kontakt" + kShy + "verfolgung", 20, {"Kontaktverfolgung"}, true},
        // Without a place to split, a word is never cut: it overflows and the check reports it.
        {"de", "Kontaktverfolgung", 10, {"Kontaktverfolgung"}, false},
        {"es", "Investigación de la vacuna", 14, {"Investigación", "de la vacuna"}, true},
        {"es",
         "Prohibir eventos multitu" + kShy + "dinarios",
         12,
         {"Prohibir", "eventos", "multitu-", "dinarios"},
         true},
        {"fr", "Protéger les aînés", 9, {"Protéger", "les aînés"}, true},
        {"fr",
         "Les hôpitaux sont presque pleins\u202F!",
         13,
         {"Les hôpitaux", "sont presque", "pleins\u202F!"},
         true},
        {"tr", "Sokağa Çıkma Yasağı", 8, {"Sokağa", "Çıkma", "Yasağı"}, true},
        // After the hyphen of a compound, not after a minus sign.
        {"en", "COVID-Tests", 7, {"COVID-", "Tests"}, true},
        {"en", "-25 cases", 4, {"-25", "cases"}, false},
        // A figure's increment is joined by a no-break space: it never goes to a line of its own.
        {"en", "1,890\u00A0(+25)", 8, {"1,890\u00A0(+25)"}, false},
    };
    for (const auto& c : cases)
    {
        platform::TextSettings s;
        s.pixelSize = 20;
        s.maxWidth = 11 * c.chars;
        auto r = TextLayout::Fit(RichText::Parse(c.text), s, fonts);
        EXPECT_EQ(Lines(r), c.lines) << c.lang << ": " << c.text;
        EXPECT_EQ(r.fits, c.fits) << c.lang << ": " << c.text;
    }
}

TEST(TextFitLayoutTest, ALabelShrinksToItsMinimumBeforeItWraps)
{
    platform::FixedFontRasterizer fonts;
    platform::TextSettings s;
    s.pixelSize = 20;
    s.minPixelSize = 15;
    s.maxWidth = 110;
    s.wrap = false;

    // Twelve characters fit one line at 17 px (9 px each).
    auto shrunk = TextLayout::Fit(RichText::Parse("abcdefghijkl"), s, fonts);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_EQ(shrunk.pixelSize, 17);
    EXPECT_EQ(shrunk.lineCount, 1);

    // Too long for one line even at 15 px: it wraps at its spaces, at full size while the box's height
    // allows it.
    auto wrapped = TextLayout::Fit(RichText::Parse("aaaa bbbb cccc dddd"), s, fonts);
    EXPECT_TRUE(wrapped.fits);
    EXPECT_EQ(wrapped.pixelSize, 20);
    EXPECT_EQ(Lines(wrapped), (std::vector<std::string>{"aaaa bbbb", "cccc dddd"}));

    // A box one line high: the two lines shrink until they fit it.
    s.maxHeight = 41;
    auto lower = TextLayout::Fit(RichText::Parse("aaaa bbbb cccc dddd"), s, fonts);
    EXPECT_TRUE(lower.fits);
    EXPECT_EQ(lower.lineCount, 2);
    EXPECT_LT(lower.pixelSize, 20);
    EXPECT_GE(lower.pixelSize, 15);
    EXPECT_TRUE(TextLayout::FitsBox(lower, 110, 41));

    // Nothing fits: the layout at the minimum size, reported.
    s.maxHeight = 0;
    s.wrap = true;
    auto none = TextLayout::Fit(RichText::Parse("Kontaktverfolgung"), s, fonts);
    EXPECT_FALSE(none.fits);
    EXPECT_EQ(none.pixelSize, 15);
}

TEST(TextFitLayoutTest, PlainTextDropsSoftHyphens)
{
    EXPECT_EQ(RichText::PlainText("Kontakt" + kShy + "verfolgung"), "Kontaktverfolgung");
}

} // namespace
