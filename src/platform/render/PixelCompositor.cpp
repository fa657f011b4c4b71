#include "platform/render/PixelCompositor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform
{
namespace PixelCompositor
{
namespace
{
// x / 255 rounded, for x in [0, 255 × 255].
constexpr uint32_t Div255(uint32_t x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A channel multiplied by a tint channel, truncated as the renderer's own colour modulation does.
constexpr uint32_t Modulate(uint32_t value, uint32_t tint)
{
    return value * tint / 255;
}

uint32_t AlphaMask(const PixelLayout& l)
{
    return 0xFFu << l.alphaShift;
}

// The source's colour channels, blended over the target's (two channels at a time), with the alpha
// channel the union of both coverages.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, uint32_t a, uint32_t alphaMask, int alphaShift,
                           bool hasAlpha)
{
    uint32_t s1 = s & 0x00FF00FFu;
    uint32_t d1 = d & 0x00FF00FFu;
    d1 = (d1 + (((s1 - d1) * a) >> 8)) & 0x00FF00FFu;
    uint32_t s2 = (s >> 8) & 0x00FF00FFu;
    uint32_t d2 = (d >> 8) & 0x00FF00FFu;
    d2 = (d2 + (((s2 - d2) * a) >> 8)) & 0x00FF00FFu;
    uint32_t out = d1 | (d2 << 8);
    if (!hasAlpha)
        return out;
    uint32_t da = (d >> alphaShift) & 0xFFu;
    uint32_t na = a + Div255(da * (255 - a));
    return (out & ~alphaMask) | (na << alphaShift);
}

// One colour blended over target pixels the way the renderer's own blended fills do: the colour
// premultiplied by its alpha, plus the target times the rest.
struct Flat
{
    uint32_t r, g, b, a, rest;
    PixelLayout layout;
    uint32_t opaque;

    uint32_t premultiplied; // the colour times its alpha, alpha in the alpha byte (none without one)
    uint32_t alphaMask;

    Flat(Tint c, const PixelLayout& l)
        : r(Modulate(c.r, c.a)), g(Modulate(c.g, c.a)), b(Modulate(c.b, c.a)), a(c.a), rest(255u - c.a),
          layout(l), opaque(l.Pack(c.r, c.g, c.b, 255)),
          premultiplied(l.Pack(static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                               l.hasAlpha ? static_cast<uint8_t>(a) : 0)),
          alphaMask(AlphaMask(l))
    {
    }

    inline uint32_t Over(uint32_t d) const
    {
        // Every byte times rest / 255 (truncated), two bytes at a time: a product of two bytes fits its
        // 16-bit lane, and (n + 1 + n / 256) / 256 is n / 255 for every such n. The colour's bytes are added
        // after; each sum stays within its byte (it is at most rest + the colour's alpha = 255).
        uint32_t lo = (d & 0x00FF00FFu) * rest;
        lo = ((lo + 0x00010001u + ((lo >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t hi = ((d >> 8) & 0x00FF00FFu) * rest;
        hi = ((hi + 0x00010001u + ((hi >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        uint32_t out = (lo | (hi << 8)) + premultiplied;
        // Without an alpha channel its byte is left as it was.
        return layout.hasAlpha ? out : (out & ~alphaMask) | (d & alphaMask);
    }

    // Draws the colour over a run of pixels.
    void Run(uint32_t* row, int count) const
    {
        if (a == 255)
            std::fill_n(row, count, opaque);
        else
            for (int x = 0; x < count; ++x)
                row[x] = Over(row[x]);
    }
};

// How a picture's pixel becomes the colour and alpha drawn.
enum class TintMode
{
    None, // as it is
    Mask, // a white picture: the tint's colour, alpha multiplied
    Full  // every channel multiplied
};

struct Shader
{
    TintMode mode;
    Tint tint;
    PixelLayout layout;
    uint32_t tintPacked;
    uint32_t alphaMask;

    Shader(const PreparedPicture& p, Tint t, const PixelLayout& l)
        : mode(t.IsWhite()   ? TintMode::None
               : p.whiteMask ? TintMode::Mask
                             : TintMode::Full),
          tint(t), layout(l), tintPacked(l.Pack(t.r, t.g, t.b, 255)), alphaMask(AlphaMask(l))
    {
    }

    // One picture pixel over one target pixel, without branches (so runs of them vectorise): an alpha of
    // 255 weighs 256, which gives the picture's colour exactly.
    template <TintMode M> inline uint32_t Over(uint32_t d, uint32_t s) const
    {
        uint32_t a = (s >> layout.alphaShift) & 0xFFu;
        if constexpr (M == TintMode::Mask)
        {
            a = Modulate(a, tint.a);
            s = tintPacked;
        }
        else if constexpr (M == TintMode::Full)
        {
            a = Modulate(a, tint.a);
            s = layout.Pack(static_cast<uint8_t>(Modulate((s >> layout.redShift) & 0xFFu, tint.r)),
                            static_cast<uint8_t>(Modulate((s >> layout.greenShift) & 0xFFu, tint.g)),
                            static_cast<uint8_t>(Modulate((s >> layout.blueShift) & 0xFFu, tint.b)), 255);
        }
        uint32_t w = a + ((a + 1) >> 8);
        uint32_t s1 = s & 0x00FF00FFu;
        uint32_t d1 = d & 0x00FF00FFu;
        d1 = (d1 + (((s1 - d1) * w) >> 8)) & 0x00FF00FFu;
        uint32_t s2 = (s >> 8) & 0x00FF00FFu;
        uint32_t d2 = (d >> 8) & 0x00FF00FFu;
        d2 = (d2 + (((s2 - d2) * w) >> 8)) & 0x00FF00FFu;
        uint32_t out = d1 | (d2 << 8);
        uint32_t da = (d >> layout.alphaShift) & 0xFFu;
        uint32_t na = a + Div255(da * (255 - a));
        return (out & ~alphaMask) | (na << layout.alphaShift);
    }

    template <TintMode M> void Run(uint32_t* d, const uint32_t* s, int count) const
    {
        for (int x = 0; x < count; ++x)
            d[x] = Over<M>(d[x], s[x]);
    }

    // Draws count picture pixels over as many target pixels.
    void Run(uint32_t* d, const uint32_t* s, int count) const
    {
        switch (mode)
        {
        case TintMode::None:
            Run<TintMode::None>(d, s, count);
            break;
        case TintMode::Mask:
            Run<TintMode::Mask>(d, s, count);
            break;
        case TintMode::Full:
            Run<TintMode::Full>(d, s, count);
            break;
        }
    }

    void Apply(uint32_t& d, uint32_t s) const { Run(&d, &s, 1); }
};

// Floor of a / b for b > 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
} // namespace

uint32_t Blend(uint32_t dst, uint32_t src, uint32_t alpha, const PixelLayout& layout)
{
    if (alpha == 0)
        return dst;
    if (alpha >= 255)
        return src | AlphaMask(layout);
    return BlendPixel(dst, src, alpha, AlphaMask(layout), layout.alphaShift, layout.hasAlpha);
}

PreparedPicture Prepare(const PixelImage& image, const PixelLayout& layout)
{
    PreparedPicture p;
    p.layout = layout;
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        return p;
    p.width = image.width;
    p.height = image.height;
    p.pixels.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    p.rowSpans.reserve(static_cast<size_t>(p.height) + 1);
    bool white = true;
    // Span ends are kept in 16 bits: wider pictures get one span per row (still correct, less skipping).
    bool narrow = p.width <= std::numeric_limits<uint16_t>::max();
    for (int y = 0; y < p.height; ++y)
    {
        p.rowSpans.push_back(static_cast<uint32_t>(p.spans.size()));
        const uint8_t* src = image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width) * 4;
        uint32_t* dst = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(p.width);
        int runStart = -1;
        for (int x = 0; x < p.width; ++x)
        {
            const uint8_t* s = src + static_cast<size_t>(x) * 4;
            dst[x] = layout.Pack(s[0], s[1], s[2], s[3]);
            if (s[3] != 0)
            {
                white = white && s[0] == 255 && s[1] == 255 && s[2] == 255;
                if (runStart < 0)
                    runStart = x;
            }
            else if (runStart >= 0 && narrow)
            {
                p.spans.push_back(static_cast<uint16_t>(runStart));
                p.spans.push_back(static_cast<uint16_t>(x));
                runStart = -1;
            }
        }
        if (!narrow)
        {
            p.spans.push_back(0);
            p.spans.push_back(std::numeric_limits<uint16_t>::max());
        }
        else if (runStart >= 0)
        {
            p.spans.push_back(static_cast<uint16_t>(runStart));
            p.spans.push_back(static_cast<uint16_t>(p.width));
        }
    }
    p.rowSpans.push_back(static_cast<uint32_t>(p.spans.size()));
    p.whiteMask = white;
    return p;
}

namespace
{
// Where each target pixel of one axis samples the source: a first index, the next one and the weight
// of the next in 1/128 (0 for the nearest pixel).
struct Sample
{
    int first;
    int second;
    uint32_t weight;
};

std::vector<Sample> Samples(int srcCount, int dstCount, bool smooth)
{
    std::vector<Sample> out(static_cast<size_t>(dstCount));
    int64_t step = (static_cast<int64_t>(srcCount) << 16) / dstCount;
    // Target pixel centres in source coordinates (16.16), less half a pixel for the smoothed sampling.
    int64_t pos = (step + 1) / 2 - (smooth ? (1 << 15) : 0);
    for (int i = 0; i < dstCount; ++i, pos += step)
    {
        Sample& s = out[static_cast<size_t>(i)];
        if (!smooth)
        {
            s.first = s.second = std::min(static_cast<int>(pos >> 16), srcCount - 1);
            s.weight = 0;
        }
        else if (pos < 0)
            s = {0, 0, 0};
        else
        {
            int index = static_cast<int>(pos >> 16);
            if (index >= srcCount - 1)
                s = {srcCount - 1, srcCount - 1, 0};
            else
                s = {index, index + 1, static_cast<uint32_t>((pos >> 9) & 127)};
        }
    }
    return out;
}

// Each byte of two pixels mixed, the second weighted w/128.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w)
{
    if (w == 0)
        return a;
    uint32_t v = 128 - w;
    uint32_t lo = (((a & 0x00FF00FFu) * v + (b & 0x00FF00FFu) * w) >> 7) & 0x00FF00FFu;
    uint32_t hi = ((((a >> 8) & 0x00FF00FFu) * v + ((b >> 8) & 0x00FF00FFu) * w) >> 7) & 0x00FF00FFu;
    return lo | (hi << 8);
}
} // namespace

PreparedPicture Resize(const PreparedPicture& picture, const RectI& src, int width, int height, bool smooth)
{
    PreparedPicture p;
    p.layout = picture.layout;
    if (width <= 0 || height <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > picture.width || src.y + src.h > picture.height)
        return p;
    p.width = width;
    p.height = height;
    p.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    std::vector<Sample> xs = Samples(src.w, width, smooth);
    std::vector<Sample> ys = Samples(src.h, height, smooth);
    const size_t pw = static_cast<size_t>(picture.width);
    const int alphaShift = p.layout.alphaShift;
    bool white = picture.whiteMask;
    bool narrow = width <= std::numeric_limits<uint16_t>::max();
    p.rowSpans.reserve(static_cast<size_t>(height) + 1);
    // A source row mixed across once serves every output row drawn from it (an enlarged glow draws each
    // source row into ten or more): two kept, the pair an output row mixes.
    struct MixedRow
    {
        int source = -1;
        std::vector<uint32_t> pixels;
    };
    MixedRow kept[2];
    auto mixedRow = [&](int source, int keep) -> const uint32_t*
    {
        for (MixedRow& k : kept)
            if (k.source == source)
                return k.pixels.data();
        MixedRow& slot = kept[0].source == keep ? kept[1] : kept[0];
        slot.source = source;
        slot.pixels.resize(static_cast<size_t>(width));
        const uint32_t* row = picture.pixels.data() + static_cast<size_t>(src.y + source) * pw + src.x;
        for (int x = 0; x < width; ++x)
        {
            const Sample& sx = xs[static_cast<size_t>(x)];
            slot.pixels[static_cast<size_t>(x)] = Mix(row[sx.first], row[sx.second], sx.weight);
        }
        return slot.pixels.data();
    };
    for (int y = 0; y < height; ++y)
    {
        p.rowSpans.push_back(static_cast<uint32_t>(p.spans.size()));
        const Sample& sy = ys[static_cast<size_t>(y)];
        const uint32_t* top = mixedRow(sy.first, -1);
        const uint32_t* bottom = mixedRow(sy.second, sy.first);
        uint32_t* out = p.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        int runStart = -1;
        for (int x = 0; x < width; ++x)
        {
            uint32_t v = Mix(top[x], bottom[x], sy.weight);
            out[x] = v;
            bool visible = ((v >> alphaShift) & 0xFFu) != 0;
            if (visible && runStart < 0)
                runStart = x;
            else if (!visible && runStart >= 0 && narrow)
            {
                p.spans.push_back(static_cast<uint16_t>(runStart));
                p.spans.push_back(static_cast<uint16_t>(x));
                runStart = -1;
            }
        }
        if (!narrow)
        {
            p.spans.push_back(0);
            p.spans.push_back(std::numeric_limits<uint16_t>::max());
        }
        else if (runStart >= 0)
        {
            p.spans.push_back(static_cast<uint16_t>(runStart));
            p.spans.push_back(static_cast<uint16_t>(width));
        }
    }
    p.rowSpans.push_back(static_cast<uint32_t>(p.spans.size()));
    // Mixing white with transparent pixels keeps the colour channels of both: a white picture stays white
    // only where its transparent pixels are white too, so check what came out.
    if (white)
    {
        uint32_t rgbMask = ~(0xFFu << alphaShift);
        uint32_t whiteRgb = p.layout.Pack(255, 255, 255, 0);
        for (uint32_t v : p.pixels)
            if (((v >> alphaShift) & 0xFFu) != 0 && (v & rgbMask) != whiteRgb)
            {
                white = false;
                break;
            }
    }
    p.whiteMask = white;
    return p;
}

void Fill(const PixelTarget& target, const RectI& rect, Tint c)
{
    if (c.a == 0)
        return;
    RectI area = RectI::Intersect(rect, target.clip);
    if (area.w <= 0 || area.h <= 0)
        return;
    Flat flat(c, target.layout);
    for (int y = area.y; y < area.y + area.h; ++y)
        flat.Run(target.Row(y) + area.x, area.w);
}

bool Copy(const PixelTarget& target, const PreparedPicture& picture, const RectI& src, const RectI& dst,
          Tint tint)
{
    if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > picture.width ||
        src.y + src.h > picture.height || picture.pixels.empty())
        return false;
    if (dst.w <= 0 || dst.h <= 0 || tint.a == 0)
        return true;
    RectI area = RectI::Intersect(dst, target.clip);
    if (area.w <= 0 || area.h <= 0)
        return true;
    Shader shader(picture, tint, target.layout);
    const size_t pw = static_cast<size_t>(picture.width);
    if (src.w == dst.w && src.h == dst.h)
    {
        // One picture pixel per target pixel: only the visible runs of each row are visited.
        int sx0 = src.x + (area.x - dst.x);
        int sx1 = sx0 + area.w;
        for (int y = area.y; y < area.y + area.h; ++y)
        {
            int sy = src.y + (y - dst.y);
            const uint32_t* srow = picture.pixels.data() + static_cast<size_t>(sy) * pw;
            uint32_t* drow = target.Row(y) + (dst.x - src.x); // indexed by picture x
            for (uint32_t k = picture.rowSpans[static_cast<size_t>(sy)];
                 k < picture.rowSpans[static_cast<size_t>(sy) + 1]; k += 2)
            {
                int a = std::max<int>(picture.spans[k], sx0);
                int b = std::min<int>(picture.spans[k + 1], sx1);
                if (a < b)
                    shader.Run(drow + a, srow + a, b - a);
            }
        }
        return true;
    }
    // Scaled: the nearest picture pixel to each target pixel's centre.
    int64_t incX = (static_cast<int64_t>(src.w) << 16) / dst.w;
    int64_t incY = (static_cast<int64_t>(src.h) << 16) / dst.h;
    for (int y = area.y; y < area.y + area.h; ++y)
    {
        int64_t posY = incY / 2 + static_cast<int64_t>(y - dst.y) * incY;
        int sy = src.y + std::min(static_cast<int>(posY >> 16), src.h - 1);
        const uint32_t* srow = picture.pixels.data() + static_cast<size_t>(sy) * pw + src.x;
        uint32_t* drow = target.Row(y);
        int64_t posX = incX / 2 + static_cast<int64_t>(area.x - dst.x) * incX;
        for (int x = area.x; x < area.x + area.w; ++x, posX += incX)
            shader.Apply(drow[x], srow[std::min(static_cast<int>(posX >> 16), src.w - 1)]);
    }
    return true;
}

void Triangle(const PixelTarget& target, const Vector2 positions[3], const Vector2 uvs[3],
              const PreparedPicture* picture, Tint color)
{
    if (color.a == 0 || target.clip.w <= 0 || target.clip.h <= 0)
        return;
    if (picture && picture->pixels.empty())
        return;
    // Corners on a 1/256 pixel grid, so the inside test is exact and neighbours share their edges.
    constexpr int64_t one = 256;
    constexpr float limit = 1.0e6f;
    int64_t px[3], py[3];
    for (int i = 0; i < 3; ++i)
    {
        float x = positions[i].x, y = positions[i].y;
        if (!(std::fabs(x) < limit) || !(std::fabs(y) < limit))
            return; // far off (or not a number): nothing sensible to draw
        px[i] = std::llround(static_cast<double>(x) * one);
        py[i] = std::llround(static_cast<double>(y) * one);
    }
    int order[3] = {0, 1, 2};
    int64_t area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (area == 0)
        return;
    if (area < 0)
    {
        std::swap(order[1], order[2]);
        area = -area;
    }
    int64_t ax[3], ay[3];
    for (int i = 0; i < 3; ++i)
    {
        ax[i] = px[order[i]];
        ay[i] = py[order[i]];
    }
    // Edge k runs from corner k to corner k + 1; inside is where every edge function is positive, or
    // zero on a top or left edge (the neighbour across such an edge sees it the other way round).
    struct Edge
    {
        int64_t x0, y0, dx, dy;
        int64_t bias;
        int64_t At(int64_t x, int64_t y) const { return dx * (y - y0) - dy * (x - x0); }
    };
    Edge edges[3];
    for (int k = 0; k < 3; ++k)
    {
        int n = (k + 1) % 3;
        Edge& e = edges[k];
        e.x0 = ax[k];
        e.y0 = ay[k];
        e.dx = ax[n] - ax[k];
        e.dy = ay[n] - ay[k];
        e.bias = (e.dy < 0 || (e.dy == 0 && e.dx > 0)) ? 0 : -1; // inside when At + bias >= 0
    }
    int64_t minX = std::min({ax[0], ax[1], ax[2]}), maxX = std::max({ax[0], ax[1], ax[2]});
    int64_t minY = std::min({ay[0], ay[1], ay[2]}), maxY = std::max({ay[0], ay[1], ay[2]});
    // Pixels whose centres (x + ½) can be inside.
    int x0 = static_cast<int>(std::max<int64_t>(FloorDiv(minX - one / 2, one), target.clip.x));
    int x1 =
        static_cast<int>(std::min<int64_t>(FloorDiv(maxX - one / 2, one) + 1, target.clip.x + target.clip.w));
    int y0 = static_cast<int>(std::max<int64_t>(FloorDiv(minY - one / 2, one), target.clip.y));
    int y1 =
        static_cast<int>(std::min<int64_t>(FloorDiv(maxY - one / 2, one) + 1, target.clip.y + target.clip.h));
    if (x0 >= x1 || y0 >= y1)
        return;

    const PixelLayout& l = target.layout;
    Flat flat(color, l);
    // Texture coordinates as planes over the target (in pixels of the picture).
    double ux = 0, uy = 0, uc = 0, vx = 0, vy = 0, vc = 0;
    std::optional<Shader> shader;
    if (picture)
    {
        shader.emplace(*picture, color, l);
        double fx[3], fy[3], fu[3], fv[3];
        for (int i = 0; i < 3; ++i)
        {
            fx[i] = static_cast<double>(ax[i]) / one;
            fy[i] = static_cast<double>(ay[i]) / one;
            fu[i] = static_cast<double>(uvs[order[i]].x) * picture->width;
            fv[i] = static_cast<double>(uvs[order[i]].y) * picture->height;
        }
        double det = (fx[1] - fx[0]) * (fy[2] - fy[0]) - (fx[2] - fx[0]) * (fy[1] - fy[0]);
        auto plane = [&](const double* f, double& gx, double& gy, double& c)
        {
            gx = ((f[1] - f[0]) * (fy[2] - fy[0]) - (f[2] - f[0]) * (fy[1] - fy[0])) / det;
            gy = ((fx[1] - fx[0]) * (f[2] - f[0]) - (fx[2] - fx[0]) * (f[1] - f[0])) / det;
            c = f[0] - gx * fx[0] - gy * fy[0];
        };
        plane(fu, ux, uy, uc);
        plane(fv, vx, vy, vc);
    }

    for (int y = y0; y < y1; ++y)
    {
        int64_t cy = static_cast<int64_t>(y) * one + one / 2;
        int64_t cx = static_cast<int64_t>(x0) * one + one / 2;
        // The run of this row inside all three edges: edge value at x0 plus step × k stays >= 0.
        int64_t kMin = 0, kEnd = x1 - x0;
        for (const Edge& e : edges)
        {
            int64_t value = e.At(cx, cy) + e.bias;
            int64_t step = -e.dy * one;
            if (step == 0)
            {
                if (value < 0)
                    kEnd = 0;
            }
            else if (step > 0)
                kMin = std::max(kMin, FloorDiv(-value + step - 1, step)); // first k with value + step·k >= 0
            else
                kEnd = std::min(kEnd, FloorDiv(value, -step) + 1); // past the last such k
        }
        if (kMin >= kEnd)
            continue;
        uint32_t* row = target.Row(y);
        int a = x0 + static_cast<int>(kMin), b = x0 + static_cast<int>(kEnd);
        if (!picture)
        {
            flat.Run(row + a, b - a);
            continue;
        }
        double fy = y + 0.5;
        for (int x = a; x < b; ++x)
        {
            double fx = x + 0.5;
            int tx = std::clamp(static_cast<int>(std::floor(ux * fx + uy * fy + uc)), 0, picture->width - 1);
            int ty = std::clamp(static_cast<int>(std::floor(vx * fx + vy * fy + vc)), 0, picture->height - 1);
            shader->Apply(row[x],
                          picture->pixels[static_cast<size_t>(ty) * static_cast<size_t>(picture->width) +
                                          static_cast<size_t>(tx)]);
        }
    }
}

} // namespace PixelCompositor
} // namespace platform
