/*
 * Lays out parsed rich text as positioned runs and icons, and searches for the largest font size
 * that fits a box. Layout first cuts the items into measured tokens, then fills lines, splitting a
 * word only when it is wider than a whole line, and last turns lines into coordinates by
 * alignment. Fit calls Layout repeatedly at different sizes and judges each result with FitsBox.
 * The module's only shared state is a plain counter of layouts, which includes the trial layouts
 * of Fit.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace platform
{
namespace
{
uint64_t layoutCount = 0;

struct Token
{
    enum Kind
    {
        Word,
        Space,
        Icon,
        Break
    } kind;
    std::string text;
    std::string font;
    std::optional<Color> color;
    int width = 0;
    // A word's pieces between the places it may be split at (soft hyphens removed); `soft[i]` says
    // whether the split after piece i shows a hyphen (a soft hyphen) or not (after a compound's own
    // hyphen).
    std::vector<std::string> pieces;
    std::vector<bool> soft;
};

// Any byte of a multi-byte UTF-8 character counts as a letter, so a hyphen next to "Ü" is a split
// point too.
bool IsLetterByte(char c)
{
    auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u) != 0;
}

// Splits a word at its soft hyphens and after a hyphen between two letters ("COVID-Test").
void SplitWord(Token& t)
{
    // A word "Impfung" with a soft hyphen after "Imp" becomes the pieces "Imp" and "fung" with
    // soft true, false. "COVID-Test" becomes "COVID-" and "Test" with false, false, since its
    // hyphen is already part of the first piece.
    std::string_view s = t.text;
    std::string piece;
    std::string visible;
    for (size_t i = 0; i < s.size();)
    {
        if (s.compare(i, 2, kSoftHyphen) == 0)
        {
            if (!piece.empty())
            {
                t.pieces.push_back(std::move(piece));
                t.soft.push_back(true);
                piece.clear();
            }
            i += 2;
            continue;
        }
        piece.push_back(s[i]);
        visible.push_back(s[i]);
        if (s[i] == '-' && i > 0 && i + 1 < s.size() && IsLetterByte(s[i - 1]) && IsLetterByte(s[i + 1]) &&
            s[i - 1] != '-')
        {
            t.pieces.push_back(std::move(piece));
            t.soft.push_back(false);
            piece.clear();
        }
        ++i;
    }
    // Keeps at least one piece, an empty one when the word held nothing but soft hyphens.
    if (!piece.empty() || t.pieces.empty())
        t.pieces.push_back(std::move(piece));
    // Gives soft one entry per piece, so the line filling can index both alike.
    t.soft.resize(t.pieces.size(), false);
    t.text = std::move(visible);
}

// Joins the pieces in the half-open range [from, to), without adding hyphens.
std::string Join(const Token& t, size_t from, size_t to)
{
    std::string out;
    for (size_t i = from; i < to; ++i)
        out += t.pieces[i];
    return out;
}
} // namespace

uint64_t TextLayout::LayoutCount()
{
    return layoutCount;
}

TextLayoutResult TextLayout::Layout(const std::vector<RichItem>& items, const TextSettings& s,
                                    FontRasterizer& fonts)
{
    ++layoutCount;
    TextLayoutResult result;
    FontMetrics metrics = fonts.Metrics(s.font, s.pixelSize);
    int lineAdvance =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(metrics.lineHeight) * s.lineSpacing)));
    int iconSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(metrics.ascent) * 1.0f)));
    result.lineHeight = metrics.lineHeight;
    result.pixelSize = s.pixelSize;

    // Tokens: words, spaces, icons and breaks.
    std::vector<Token> tokens;
    for (auto& item : items)
    {
        if (item.kind == RichItem::Kind::LineBreak)
        {
            tokens.push_back({Token::Break, {}, {}, {}, 0, {}, {}});
            continue;
        }
        if (item.kind == RichItem::Kind::Sprite)
        {
            tokens.push_back(
                {Token::Icon, item.text, {}, item.color, iconSize + std::max(1, s.pixelSize / 10), {}, {}});
            continue;
        }
        const std::string& font = item.bold ? s.boldFont : s.font;
        size_t i = 0;
        // Cuts the text into alternating stretches of spaces and non-spaces. Only ' ' separates,
        // so a no-break space stays inside its word.
        while (i < item.text.size())
        {
            bool space = item.text[i] == ' ';
            size_t j = i;
            while (j < item.text.size() && (item.text[j] == ' ') == space)
                ++j;
            Token t{
                space ? Token::Space : Token::Word, item.text.substr(i, j - i), font, item.color, 0, {}, {}};
            if (!space)
                SplitWord(t);
            // Measured after SplitWord, which has taken the soft hyphens out of the text by now.
            t.width = fonts.MeasureWidth(font, s.pixelSize, t.text);
            tokens.push_back(std::move(t));
            i = j;
        }
    }

    struct Line
    {
        std::vector<Token> tokens;
        int width = 0;
    };
    std::vector<Line> lines(1);
    // 0 stands for no width limit; from here on it also means that nothing wraps.
    int limit = s.wrap && s.maxWidth > 0 ? s.maxWidth : 0;
    auto newLine = [&]
    {
        auto& l = lines.back();
        // Dropping the spaces before a break keeps them out of the line's width, which would
        // otherwise shift centred and right-aligned lines.
        while (!l.tokens.empty() && l.tokens.back().kind == Token::Space)
        {
            l.width -= l.tokens.back().width;
            l.tokens.pop_back();
        }
        lines.emplace_back();
    };
    auto place = [&](Token t)
    {
        lines.back().width += t.width;
        lines.back().tokens.push_back(std::move(t));
    };
    // Trailing spaces do not take room at a break.
    auto usedWidth = [&]
    {
        int w = lines.back().width;
        for (auto it = lines.back().tokens.rbegin();
             it != lines.back().tokens.rend() && it->kind == Token::Space; ++it)
            w -= it->width;
        return w;
    };
    for (auto& t : tokens)
    {
        if (t.kind == Token::Break)
        {
            newLine();
            continue;
        }
        auto& line = lines.back();
        if (t.kind == Token::Space && line.tokens.empty() && lines.size() > 1 && limit > 0)
            continue; // a wrapped line does not start with a space
        // Spaces are placed even beyond the limit, because they vanish if the line breaks after
        // them.
        if (limit == 0 || t.kind == Token::Space || line.width + t.width <= limit)
        {
            place(t);
            continue;
        }
        if (t.kind != Token::Word || t.pieces.size() < 2 || t.width <= limit)
        {
            // The word goes to the next line whole (and stays too wide there when it is).
            if (!line.tokens.empty())
                newLine();
            place(t);
            continue;
        }
        // A word wider than the box is split where its language allows it, filling each line.
        size_t start = 0;
        while (start < t.pieces.size())
        {
            std::string rest = Join(t, start, t.pieces.size());
            int restWidth = fonts.MeasureWidth(t.font, s.pixelSize, rest);
            int room = limit - usedWidth();
            if (restWidth <= room)
            {
                Token part = t;
                part.text = std::move(rest);
                part.width = restWidth;
                place(std::move(part));
                break;
            }
            size_t best = start;
            std::string bestText;
            int bestWidth = 0;
            // Adds pieces until one no longer fits, keeping the longest prefix that did. With
            // 11-pixel letters and a limit of 50, "Imp-" takes 44 and goes first, then "fung"
            // takes 44 on the next line.
            for (size_t k = start + 1; k < t.pieces.size(); ++k)
            {
                // The visible hyphen is measured along with the prefix, so it cannot push the line
                // past the limit.
                std::string prefix = Join(t, start, k) + (t.soft[k - 1] ? "-" : "");
                int w = fonts.MeasureWidth(t.font, s.pixelSize, prefix);
                if (w > room)
                    break;
                best = k;
                bestText = std::move(prefix);
                bestWidth = w;
            }
            // Nothing fitted. On a line already in use the same pieces are tried again on a fresh
            // one; on an empty line the first piece is forced. That second case moves start
            // forward, so the loop ends.
            if (best == start)
            {
                if (!lines.back().tokens.empty())
                {
                    newLine();
                    continue;
                }
                // Not even the first piece fits a whole line: it is placed as it is.
                best = start + 1;
                bestText = t.pieces[start] + (t.soft[start] && best < t.pieces.size() ? "-" : "");
                bestWidth = fonts.MeasureWidth(t.font, s.pixelSize, bestText);
            }
            Token part = t;
            part.text = std::move(bestText);
            part.width = bestWidth;
            place(std::move(part));
            start = best;
            if (start < t.pieces.size())
                newLine();
        }
    }
    // Trailing spaces of the last line do not count.
    while (!lines.back().tokens.empty() && lines.back().tokens.back().kind == Token::Space && limit > 0)
    {
        lines.back().width -= lines.back().tokens.back().width;
        lines.back().tokens.pop_back();
    }

    int widest = 0;
    for (auto& l : lines)
        widest = std::max(widest, l.width);
    // Without a limit, lines are aligned against the widest one.
    int box = limit > 0 ? limit : widest;
    result.boxWidth = limit;
    int y = 0;
    for (auto& l : lines)
    {
        // The free space is shared out by horizontal: in a box of 200, a line of 80 starts at 0
        // for 0, at 60 for 0.5 and at 120 for 1.
        int x = static_cast<int>(std::lround(static_cast<float>(box - l.width) * s.horizontal));
        for (size_t k = 0; k < l.tokens.size(); ++k)
        {
            auto& t = l.tokens[k];
            if (t.kind == Token::Icon)
            {
                // The token's width holds the icon plus this kind of padding: at size 20 that is 2
                // pixels, of which 1 goes to the left.
                int gap = std::max(1, s.pixelSize / 20);
                result.icons.push_back(
                    {t.text, t.color, x + gap,
                     y + std::max(0, metrics.ascent - iconSize) + (metrics.lineHeight - metrics.ascent) / 3,
                     iconSize});
                x += t.width;
                continue;
            }
            // Words and spaces of one style on one line become one run.
            if (!result.runs.empty() && result.runs.back().y == y && result.runs.back().font == t.font &&
                result.runs.back().color == t.color && result.runs.back().x + result.runs.back().width == x)
            {
                result.runs.back().text += t.text;
                result.runs.back().width += t.width;
            }
            else
                result.runs.push_back({t.text, t.font, t.color, x, y, t.width});
            x += t.width;
        }
        y += lineAdvance;
    }
    // Runs of spaces alone draw nothing. They are removed only now, after their widths have moved
    // the later tokens into place.
    std::erase_if(result.runs, [](const TextLayoutResult::Run& r)
                  { return std::all_of(r.text.begin(), r.text.end(), [](char c) { return c == ' '; }); });
    result.lineCount = static_cast<int>(lines.size());
    result.width = widest;
    // The last line counts with its own height, not the advance: 3 lines with advance 30 and
    // height 26 make 86.
    result.height = (result.lineCount - 1) * lineAdvance + metrics.lineHeight;
    return result;
}

bool TextLayout::FitsBox(const TextLayoutResult& layout, int maxWidth, int maxHeight)
{
    // One pixel of slack: measured widths are rounded.
    if (maxWidth > 0 && layout.width > maxWidth + 1)
        return false;
    if (maxHeight > 0)
    {
        // Counts the last line as pixelSize tall instead of lineHeight. The 86 above, at size 20,
        // becomes 86 - 26 + 20 = 80. A limit of 0 or less skips its check.
        int inked = layout.height - layout.lineHeight + layout.pixelSize;
        if (inked > maxHeight + 1)
            return false;
    }
    return true;
}

TextLayoutResult TextLayout::Fit(const std::vector<RichItem>& items, const TextSettings& s,
                                 FontRasterizer& fonts)
{
    const int largest = std::max(1, s.pixelSize);
    // Without a minimum size, smallest equals largest and only that one size is tried. The clamp
    // also keeps a minimum above the wanted size from inverting the range.
    const int smallest = std::clamp(s.minPixelSize > 0 ? s.minPixelSize : largest, 1, largest);
    auto at = [&](int size, bool wrap)
    {
        TextSettings t = s;
        t.pixelSize = size;
        t.wrap = wrap;
        return Layout(items, t, fonts);
    };
    auto fits = [&](const TextLayoutResult& r) { return FitsBox(r, s.maxWidth, s.maxHeight); };
    // The largest size in [smallest, largest] whose layout fits (sizes that fit form a lower range).
    auto search = [&](bool wrap) -> std::optional<TextLayoutResult>
    {
        // The wanted size is tried first, so text that already fits costs a single layout.
        TextLayoutResult first = at(largest, wrap);
        if (fits(first))
            return first;
        std::optional<TextLayoutResult> best;
        int lo = smallest;
        int hi = largest - 1;
        while (lo <= hi)
        {
            // For sizes 10 to 20, once 20 has failed, lo is 10 and hi 19, so 15 is tried. If it
            // fits, 18 follows, and if that fails, 17. Each fit raises lo, so best ends up holding
            // the largest size that fitted.
            int mid = (lo + hi + 1) / 2;
            TextLayoutResult r = at(mid, wrap);
            if (fits(r))
            {
                best = std::move(r);
                lo = mid + 1;
            }
            else
                hi = mid - 1;
        }
        return best;
    };
    // Text that should not wrap is first shrunk on its own lines. If no size fits and there is a
    // width, it falls through to the wrapped search below; without a width, wrapping cannot help,
    // so the smallest size is returned, marked as not fitting.
    if (!s.wrap || s.maxWidth <= 0)
    {
        if (auto r = search(false))
            return *r;
        if (s.maxWidth <= 0)
        {
            TextLayoutResult r = at(smallest, false);
            r.fits = false;
            return r;
        }
    }
    if (auto r = search(true))
        return *r;
    TextLayoutResult r = at(smallest, true);
    r.fits = false;
    return r;
}

} // namespace platform
