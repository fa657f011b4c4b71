#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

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
};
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

    // Tokens: words, spaces, icons and breaks.
    std::vector<Token> tokens;
    for (auto& item : items)
    {
        if (item.kind == RichItem::Kind::LineBreak)
        {
            tokens.push_back({Token::Break, {}, {}, {}, 0});
            continue;
        }
        if (item.kind == RichItem::Kind::Sprite)
        {
            tokens.push_back(
                {Token::Icon, item.text, {}, item.color, iconSize + std::max(1, s.pixelSize / 10)});
            continue;
        }
        const std::string& font = item.bold ? s.boldFont : s.font;
        size_t i = 0;
        while (i < item.text.size())
        {
            bool space = item.text[i] == ' ';
            size_t j = i;
            while (j < item.text.size() && (item.text[j] == ' ') == space)
                ++j;
            std::string piece = item.text.substr(i, j - i);
            tokens.push_back({space ? Token::Space : Token::Word, piece, font, item.color,
                              fonts.MeasureWidth(font, s.pixelSize, piece)});
            i = j;
        }
    }

    struct Line
    {
        std::vector<Token> tokens;
        int width = 0;
    };
    std::vector<Line> lines(1);
    int limit = s.wrap && s.maxWidth > 0 ? s.maxWidth : 0;
    auto newLine = [&]
    {
        auto& l = lines.back();
        while (!l.tokens.empty() && l.tokens.back().kind == Token::Space)
        {
            l.width -= l.tokens.back().width;
            l.tokens.pop_back();
        }
        lines.emplace_back();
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
        if (limit > 0 && t.kind != Token::Space && line.width + t.width > limit && !line.tokens.empty())
        {
            newLine();
        }
        auto& current = lines.back();
        if (limit > 0 && t.kind == Token::Word && t.width > limit)
        {
            // A word wider than the box is broken between characters.
            std::string rest = t.text;
            while (!rest.empty())
            {
                size_t count = Utf8Length(rest);
                size_t fit = count;
                int room = limit - lines.back().width;
                while (fit > 1 &&
                       fonts.MeasureWidth(t.font, s.pixelSize,
                                          std::string_view(rest).substr(0, Utf8Prefix(rest, fit))) > room)
                    --fit;
                size_t bytes = Utf8Prefix(rest, fit);
                Token part = t;
                part.text = rest.substr(0, bytes);
                part.width = fonts.MeasureWidth(t.font, s.pixelSize, part.text);
                lines.back().tokens.push_back(part);
                lines.back().width += part.width;
                rest = rest.substr(bytes);
                if (!rest.empty())
                    newLine();
            }
            continue;
        }
        current.tokens.push_back(t);
        current.width += t.width;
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
    int box = limit > 0 ? limit : widest;
    int y = 0;
    for (auto& l : lines)
    {
        int x = static_cast<int>(std::lround(static_cast<float>(box - l.width) * s.horizontal));
        for (size_t k = 0; k < l.tokens.size(); ++k)
        {
            auto& t = l.tokens[k];
            if (t.kind == Token::Icon)
            {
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
    std::erase_if(result.runs, [](const TextLayoutResult::Run& r)
                  { return std::all_of(r.text.begin(), r.text.end(), [](char c) { return c == ' '; }); });
    result.lineCount = static_cast<int>(lines.size());
    result.width = widest;
    result.height = (result.lineCount - 1) * lineAdvance + metrics.lineHeight;
    return result;
}

} // namespace platform
