#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::RichItem;
using platform::RichText;

namespace
{
// A compact picture of parsed runs: text as is, [name] for sprites, | for breaks, {r,g,b} before a coloured
// run, * bold.
std::string Show(const std::vector<RichItem>& items)
{
    std::string out;
    for (auto& i : items)
    {
        if (i.kind == RichItem::Kind::LineBreak)
        {
            out += "|";
            continue;
        }
        if (i.color)
            out += "{" + std::to_string(int(i.color->r * 255)) + "," + std::to_string(int(i.color->g * 255)) +
                   "," + std::to_string(int(i.color->b * 255)) + "}";
        if (i.bold)
            out += "*";
        out += i.kind == RichItem::Kind::Sprite ? "[" + i.text + "]" : i.text;
        out += ";";
    }
    return out;
}
} // namespace

TEST(RichTextTest, ParsesTheMarkupOfGameTexts)
{
    struct Case
    {
        const char* markup;
        const char* expected;
    };
    const Case cases[] = {
        {"plain", "plain;"},
        {"<color=yellow>+5</color> adm", "{255,255,0}+5; adm;"},
        {"<color=\"red\">-3</color>", "{255,0,0}-3;"},
        {"<color=#3D9CF0>blue</color>", "{61,156,240}blue;"},
        // Nested colours come back to the outer one.
        {"<color=red>a<color=yellow>b</color>c</color>d", "{255,0,0}a;{255,255,0}b;{255,0,0}c;d;"},
        // Sprites in both spellings, with the surrounding text.
        {"10 <sprite=\"Money\" name=\"Money\"> left", "10 ;[Money]; left;"},
        {"<sprite name=\"Rome\">", "[Rome];"},
        // Line breaks as a character, as backslash-n, and as <br>.
        {"a\nb\\nc<br>d", "a;|b;|c;|d;"},
        {"<b>bold</b> not", "*bold; not;"},
        // Unknown tags stay text; styling tags that are not drawn are dropped (runs of one style join); a
        // lone < stays.
        {"<foo>x</foo>", "<foo>x</foo>;"},
        {"<i>x</i><size=40>y</size>", "xy;"},
        {"1 < 2", "1 < 2;"},
        {"<color=notacolour>x</color>", "<color=notacolour>x;"},
        {"unclosed </color> end", "unclosed  end;"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Show(RichText::Parse(c.markup)), c.expected) << c.markup;
    EXPECT_EQ(Show(RichText::Parse("<color=red>x</color>", false)), "<color=red>x</color>;");
    EXPECT_EQ(RichText::PlainText("<color=red>-3</color> <sprite name=\"Money\">\\nnext"), "-3 \nnext");
}

TEST(RichTextTest, WrapsAtSpacesAndNeverInsideAWord)
{
    platform::FixedFontRasterizer fonts; // every character 0.55 em: 11 px at 20 px
    platform::TextSettings s;
    s.pixelSize = 20;
    s.maxWidth = 11 * 10; // ten characters
    auto layout = [&](const char* text)
    { return platform::TextLayout::Layout(RichText::Parse(text), s, fonts); };

    auto two = layout("aaaa bbbb cccc");
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_EQ(two.width, 11 * 9); // "aaaa bbbb", the space at the break is dropped
    ASSERT_EQ(two.runs.size(), 2u);
    EXPECT_EQ(two.runs[1].text, "cccc");
    EXPECT_EQ(two.runs[1].y, two.lineHeight);

    // A word wider than the box stays whole (the fitting shrinks it or reports it).
    auto whole = layout("abcdefghijklmnopqrstuvwxy");
    EXPECT_EQ(whole.lineCount, 1);
    EXPECT_EQ(whole.runs[0].text, "abcdefghijklmnopqrstuvwxy");

    auto explicitBreak = layout("a\\nb");
    EXPECT_EQ(explicitBreak.lineCount, 2);

    // Centred lines are offset by half their spare room; icons take room inline.
    s.horizontal = 0.5f;
    auto centred = layout("ab");
    EXPECT_EQ(centred.runs[0].x, (110 - 22) / 2);
    s.horizontal = 0;
    auto icon = layout("x <sprite name=\"Money\"> y");
    ASSERT_EQ(icon.icons.size(), 1u);
    EXPECT_EQ(icon.icons[0].sprite, "Money");
    EXPECT_GT(icon.runs.back().x, icon.icons[0].x);
}
