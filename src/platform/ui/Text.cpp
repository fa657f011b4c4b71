/*
 * Turns a string with markup into up to two textures and draws them as quads in the element's
 * rectangle. Draw gathers all that affects the layout into a Key, LayoutFor lays the text out
 * again only if that key changed, and Rasterize repaints when the key or the renderer no longer
 * matches the textures. Size queries use the same LayoutFor with cache slots of their own, so
 * measuring does not push out the drawn layout. Layouts are in pixels and are divided by the
 * canvas scale to get back to units.
 */
#include "platform/ui/Text.h"

#include "platform/core/NumberFormat.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform
{
namespace
{
// Copies a rasterised run into the text image, multiplied by a colour.
void Blit(PixelImage& dst, const PixelImage& src, int x0, int y0, Color c)
{
    for (int y = 0; y < src.height; ++y)
    {
        int dy = y0 + y;
        // The target position may lie partly outside the image, so rows and columns beyond it are
        // skipped, not wrapped or written out of bounds.
        if (dy < 0 || dy >= dst.height)
            continue;
        for (int x = 0; x < src.width; ++x)
        {
            int dx = x0 + x;
            if (dx < 0 || dx >= dst.width)
                continue;
            const uint8_t* s =
                src.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(src.width) + x) * 4;
            // Only the source's alpha is read, as coverage; the colour comes wholly from c.
            // Coverage 200 with c.a 0.5 is stored as 100.
            uint8_t a = static_cast<uint8_t>(static_cast<float>(s[3]) * c.a);
            if (a == 0)
                continue;
            uint8_t* d = dst.At(dx, dy);
            // Runs do not overlap: the covering run wins.
            if (a >= d[3])
            {
                d[0] = static_cast<uint8_t>(c.r * 255.0f + 0.5f);
                d[1] = static_cast<uint8_t>(c.g * 255.0f + 0.5f);
                d[2] = static_cast<uint8_t>(c.b * 255.0f + 0.5f);
                d[3] = a;
            }
        }
    }
}
} // namespace

float HorizontalShare(TextAnchor a)
{
    switch (a)
    {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter:
        return 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

float VerticalShare(TextAnchor a)
{
    switch (a)
    {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        return 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 1.0f;
    default:
        return 0.0f;
    }
}

Text::~Text()
{
    ReleaseTextures();
}

void Text::SetTemplate(const std::string& value)
{
    // What is stored is the formatted result, so Template() of a plain text returns finished
    // numbers, not the tokens.
    SetText(NumberFormat::Current().FormatTokens(value));
}

std::string Text::PlainText() const
{
    return RichText::PlainText(content, richText);
}

// Every input of the layout must be in the key; one left out would let LayoutFor return an
// outdated layout. The element's colour is not part of it, since Draw applies that.
Text::Key Text::CurrentKey(float widthUnits, float heightUnits) const
{
    float scale = Canvas::ScaleFactor();
    Key k;
    k.text = content;
    k.font = bold ? boldFont : font;
    k.boldFont = boldFont;
    // At least one pixel, however small the canvas scale gets: size 32 at scale 0.5 gives 16, and
    // at 0.01 it gives 1 instead of 0.
    k.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    // The 0.01 makes up for float error in sizes that were divided by the scale before. 101 pixels
    // at scale 1.5 are about 67.3333 units, which may multiply back to 100.9999, and floor alone
    // would lose a pixel and could wrap the last word. A size of zero or less becomes 0, which
    // PreferredSize relies on to leave a side unbounded.
    k.maxWidth = widthUnits > 0 ? static_cast<int>(std::floor(widthUnits * scale + 0.01f)) : 0;
    k.maxHeight = heightUnits > 0 ? static_cast<int>(std::floor(heightUnits * scale + 0.01f)) : 0;
    k.minPixelSize = minFontSize > 0 ? std::max(1, static_cast<int>(std::lround(minFontSize * scale))) : 0;
    k.horizontal = HorizontalShare(alignment);
    k.lineSpacing = lineSpacing;
    k.wrap = wrap;
    k.richText = richText;
    return k;
}

// The caller picks the cache slot by passing its key, result and flag together. The returned
// reference points into that slot, so the next call with another key for the same slot overwrites
// what it refers to.
const TextLayoutResult& Text::LayoutFor(const Key& key, Key& cachedKey, TextLayoutResult& cached, bool& valid)
{
    if (valid && cachedKey == key)
        return cached;
    TextSettings s;
    s.font = key.font;
    s.boldFont = key.boldFont;
    s.pixelSize = key.pixelSize;
    s.maxWidth = key.maxWidth;
    s.horizontal = key.horizontal;
    s.lineSpacing = key.lineSpacing;
    s.wrap = key.wrap;
    s.maxHeight = key.maxHeight;
    s.minPixelSize = key.minPixelSize;
    cached = TextLayout::Fit(RichText::Parse(key.text, key.richText), s, FontRasterizer::Current());
    cachedKey = key;
    valid = true;
    return cached;
}

float Text::PreferredSize(int axis)
{
    float scale = Canvas::ScaleFactor();
    if (axis == 0)
    {
        // No width and no wrapping, so the result is the width the text would like to have,
        // whatever its rectangle is now.
        Key k = CurrentKey(0);
        k.wrap = false;
        return static_cast<float>(LayoutFor(k, measureKey, measureLayout, measureValid).width) / scale;
    }
    // The height the text needs at the current width; a box given exactly that height draws the same
    // layout, a lower one shrinks the text further.
    auto* rt = rectTransform();
    Key k = CurrentKey(rt ? rt->rect().width : 0);
    return static_cast<float>(LayoutFor(k, heightKey, heightLayout, heightValid).height) / scale;
}

const TextLayoutResult& Text::FittedLayout()
{
    auto* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    // Uses the same slot as Draw, so a Draw with the same rectangle finds the work done. The
    // textures still follow, because rasterKey is kept apart from drawKey.
    return LayoutFor(CurrentKey(r.width, r.height), drawKey, drawLayout, drawValid);
}

int Text::LineCount()
{
    return FittedLayout().lineCount;
}

void Text::ReleaseTextures()
{
    // Texture ids mean something only to the renderer and generation that made them. If either has
    // changed, the ids are just forgotten, and the old owner is compared but not called through.
    if (textureOwner && textureOwner == Renderer::Current() && textureGeneration == RendererGeneration())
    {
        if (plainTexture)
            textureOwner->DestroyTexture(plainTexture);
        if (coloredTexture)
            textureOwner->DestroyTexture(coloredTexture);
    }
    plainTexture = coloredTexture = 0;
    textureOwner = nullptr;
}

void Text::Rasterize()
{
    ReleaseTextures();
    rasterKey = drawKey;
    Renderer* r = Renderer::Current();
    // Without a renderer textureOwner stays null, so Draw rasterises as soon as one becomes
    // current.
    if (!r)
        return;
    auto& layout = drawLayout;
    // The picture reaches as far right as the text does (runs already carry their alignment offset).
    int w = layout.width;
    for (auto& run : layout.runs)
        w = std::max(w, run.x + run.width);
    for (auto& icon : layout.icons)
        w = std::max(w, icon.x + icon.size);
    int h = layout.height;
    icons.clear();
    // A sprite that is not found keeps its empty place, so that icons and layout.icons share the
    // same index in Draw.
    for (auto& icon : layout.icons)
        icons.push_back(SpriteTable::Find(icon.sprite));
    // Noted even if nothing turns out to be visible; otherwise an empty text would be rasterised
    // again at every Draw.
    textureOwner = r;
    textureGeneration = RendererGeneration();
    // Words are drawn first: a word's pixels may reach a little past its measured width. The layout places
    // words and spaces by their own widths, and a font's width of a whole run can differ from the sum of
    // its pieces (rounding of fractional advances), so each word is drawn where the layout put it; drawing
    // the run in one piece would let its glyphs drift into the next run.
    struct Drawn
    {
        const TextLayoutResult::Run* run;
        int x;
        PixelImage image;
    };
    // The words are collected first because each may still enlarge the picture; its size must be
    // final before the images are allocated.
    std::vector<Drawn> drawn;
    FontRasterizer& fonts = FontRasterizer::Current();
    for (auto& piece : layout.runs)
    {
        int x = piece.x;
        size_t i = 0;
        // Splits the run into stretches of only spaces or only other characters: "ab  cd" gives
        // "ab", two spaces and "cd". Spaces make no picture and only move x on.
        while (i < piece.text.size())
        {
            bool space = piece.text[i] == ' ';
            size_t j = i;
            while (j < piece.text.size() && (piece.text[j] == ' ') == space)
                ++j;
            std::string_view part = std::string_view(piece.text).substr(i, j - i);
            i = j;
            if (!space)
            {
                PixelImage word;
                if (fonts.Rasterize(piece.font, layout.pixelSize, part, word))
                {
                    w = std::max(w, x + word.width);
                    h = std::max(h, piece.y + word.height);
                    drawn.push_back({&piece, x, std::move(word)});
                }
            }
            // Advances by the measured width, not by the picture's width, and also when
            // rasterising failed, so the words after it keep their places.
            x += fonts.MeasureWidth(piece.font, layout.pixelSize, part);
        }
    }
    textureWidth = w;
    textureHeight = h;
    if (w <= 0 || h <= 0)
        return;
    PixelImage plain;
    PixelImage colored;
    bool anyPlain = false;
    bool anyColored = false;
    for (auto& [piece, x, image] : drawn)
    {
        // Runs without a colour of their own are painted white, to be tinted by the element's
        // colour when drawn; coloured runs go into a second picture that must not be tinted. This
        // is why a change of the element's colour needs no repaint.
        PixelImage& target = piece->color ? colored : plain;
        if (target.width == 0)
            target.Resize(w, h);
        Blit(target, image, x, piece->y, piece->color.value_or(Color::White()));
        (piece->color ? anyColored : anyPlain) = true;
    }
    if (anyPlain)
        plainTexture = r->CreateTexture(plain);
    if (anyColored)
        coloredTexture = r->CreateTexture(colored);
}

void Text::Draw(DrawContext& ctx)
{
    Key key = CurrentKey(ctx.rect.width, ctx.rect.height);
    LayoutFor(key, drawKey, drawLayout, drawValid);
    if (!(rasterKey == drawKey) || textureOwner != Renderer::Current() ||
        textureGeneration != RendererGeneration())
        Rasterize();
    Color c = FinalColor(ctx);
    // A text made of icons alone still gets past this, since Rasterize counts icons into the
    // width.
    if (c.a <= 0 || textureWidth <= 0)
        return;
    float scale = Canvas::ScaleFactor();
    float w = static_cast<float>(textureWidth) / scale;
    float h = static_cast<float>(textureHeight) / scale;
    Rect r = ctx.rect;
    // Without a box width the picture is placed as a whole: 80 wide in a 200 wide rectangle,
    // centred, starts 60 from the left. With one, the runs already hold their alignment offsets,
    // and applying the share again would shift them twice.
    float x = r.x + (r.width - w) * HorizontalShare(alignment);
    if (drawLayout.boxWidth > 0)
        x = r.x;
    // Y grows upward in units, so this is the upper edge: a text 40 high in the middle of a
    // rectangle 100 high has its top at r.y + 70.
    float top = r.y + r.height - (r.height - h) * VerticalShare(alignment);
    // Snap to whole pixels when the element is neither turned nor scaled, so glyphs stay sharp.
    Matrix2D m = ctx.matrix;
    // The matrix of an unturned, unscaled element has the canvas scale in a and its negative in d,
    // because y grows downward in pixels.
    bool axisAligned =
        m.b == 0 && m.c == 0 && std::fabs(m.a - scale) < 1e-4f && std::fabs(m.d + scale) < 1e-4f;
    if (axisAligned)
    {
        Vector2 p = m.Apply({x, top});
        Vector2 snapped{std::round(p.x), std::round(p.y)};
        x += (snapped.x - p.x) / scale;
        // Subtracted because of that flip: at scale 2, moving half a pixel down the screen lowers
        // top by 0.25 units.
        top -= (snapped.y - p.y) / scale;
    }
    Rect quad{x, top - h, w, h};
    if (plainTexture)
        EmitQuad(ctx, plainTexture, quad, {0, 0}, {1, 1}, c);
    if (coloredTexture)
        EmitQuad(ctx, coloredTexture, quad, {0, 0}, {1, 1}, {1, 1, 1, c.a});
    for (size_t i = 0; i < drawLayout.icons.size() && i < icons.size(); ++i)
    {
        auto& icon = drawLayout.icons[i];
        if (!icons[i])
            continue;
        float s = static_cast<float>(icon.size) / scale;
        // The layout measures icons downward from the top, while a Rect starts at its lower edge,
        // hence the extra s. At scale 2, an icon of 20 pixels at y 10 starts 5 + 10 = 15 units
        // below top.
        Rect ir{x + static_cast<float>(icon.x) / scale, top - static_cast<float>(icon.y) / scale - s, s, s};
        // Icons keep their own colours; only the element's alpha applies.
        EmitQuad(ctx, icons[i]->Texture(), ir, {0, 0}, {1, 1}, {1, 1, 1, c.a});
    }
}

} // namespace platform
