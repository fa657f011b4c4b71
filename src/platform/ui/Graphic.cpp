/*
 * Draws UI graphics into a DrawList and fades their tint. CrossFadeColor only records where a fade
 * starts and ends; the tint moves when AdvanceTint runs, and FinalColor multiplies it with the
 * element's colour and the groups' alpha. Image and VectorImage then build geometry in local
 * coordinates with y up, and pass every corner through the context's matrix on its way to the
 * list. A file-wide count of begun fades lets caches of fading graphics notice that they are out
 * of date.
 */
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace platform
{
namespace
{
// Shared by all graphics and only ever raised. HiddenSubtrees compares it with the value it last
// saw and rescans on a difference, so a fade that began without raising it could be missed there.
uint64_t fadesBegun = 0;

Color Lerp(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
} // namespace

RectTransform* Graphic::rectTransform() const
{
    return UiParts::Of(*gameObject()).rect;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale)
{
    // Asking again for the target of a running fade changes nothing, so a caller may repeat the
    // request every frame without restarting the clock.
    if (target == tintTo && tintElapsed < tintDuration)
        return;
    tintFrom = tint;
    tintTo = target;
    tintDuration = duration;
    tintElapsed = 0.0f;
    tintRealTime = ignoreTimeScale;
    if (duration <= 0.0f)
        tint = target;
    // An instant change, or a fade to the tint already shown, has nothing to advance and is not
    // counted.
    if (tint != tintTo)
        ++fadesBegun;
}

uint64_t Graphic::FadesBegun()
{
    return fadesBegun;
}

void Graphic::AdvanceTint()
{
    if (tint == tintTo)
        return;
    tintElapsed += tintRealTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // A duration of zero or less counts as finished, which also avoids the division. A 0.2 second
    // fade with 0.05 elapsed gives t = 0.25.
    float t = tintDuration <= 0.0f ? 1.0f : std::min(1.0f, tintElapsed / tintDuration);
    // The end takes tintTo itself, not an interpolated value: TintFading and the early return
    // above compare exactly, and a rounding error would keep the fade alive.
    tint = t >= 1.0f ? tintTo : Lerp(tintFrom, tintTo, t);
}

Color Graphic::FinalColor(float groupAlpha) const
{
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

Color Graphic::FinalColor(const DrawContext& ctx) const
{
    Color c = FinalColor(ctx.alpha);
    if (!ctx.shadowColor)
        return c;
    // Only the alpha of the graphic's own colour survives in a shadow: a shadow alpha of 0.5 over
    // a graphic at 0.8 draws at 0.4. The groups' alpha is already in c.
    Color s = *ctx.shadowColor;
    return {s.r, s.g, s.b, s.a * c.a};
}

void Graphic::EmitQuad(DrawContext& ctx, TextureId texture, Rect r, Vector2 uv0, Vector2 uv1, Color c)
{
    // Callers rely on this to drop empty pieces, such as the border cells of a sliced image whose
    // borders are zero.
    if (r.width <= 0 || r.height <= 0)
        return;
    // Corners clockwise on screen from the top-left (y is up locally).
    Vector2 corners[4] = {ctx.matrix.Apply({r.x, r.y + r.height}),
                          ctx.matrix.Apply({r.x + r.width, r.y + r.height}),
                          ctx.matrix.Apply({r.x + r.width, r.y}), ctx.matrix.Apply({r.x, r.y})};
    Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}, {uv0.x, uv1.y}};
    ctx.list.Quad(texture, corners, uvs, c);
}

void Image::SetFillAmount(float value)
{
    fill = std::clamp(value, 0.0f, 1.0f);
}

float Image::PreferredSize(int axis)
{
    if (!sprite)
        return 0.0f;
    Vector2 s = sprite->Size();
    // The floor keeps a multiplier of zero from dividing by zero. A sprite 64 wide with a
    // multiplier of 2 prefers 32.
    return (axis == 0 ? s.x : s.y) / std::max(0.0001f, pixelsPerUnitMultiplier);
}

void Image::Draw(DrawContext& ctx)
{
    Color c = FinalColor(ctx);
    if (c.a <= 0.0f)
        return;
    TextureId texture = sprite ? sprite->Texture() : 0;
    Rect r = ctx.rect;
    // Sliced images are left out because they stretch their middle to fill the rectangle.
    if (preserveAspect && sprite && type != ImageType::Sliced)
    {
        Vector2 s = sprite->Size();
        if (s.x > 0 && s.y > 0)
        {
            float aspect = s.x / s.y;
            // Shrinks the side that is too long and centres the result. A square sprite in a 200
            // by 50 rectangle becomes 50 wide and moves right by 75.
            if (r.width / r.height > aspect)
            {
                float w = r.height * aspect;
                r.x += (r.width - w) / 2;
                r.width = w;
            }
            else
            {
                float h = r.width / aspect;
                r.y += (r.height - h) / 2;
                r.height = h;
            }
        }
    }
    switch (type)
    {
    case ImageType::Simple:
        EmitQuad(ctx, texture, r, {0, 0}, {1, 1}, c);
        break;
    case ImageType::Sliced:
        DrawSliced(ctx, texture, r, c);
        break;
    case ImageType::Filled:
        DrawFilled(ctx, texture, r, c);
        break;
    }
}

void Image::DrawSliced(DrawContext& ctx, TextureId texture, Rect r, Color c)
{
    Vector2 size = sprite ? sprite->Size() : Vector2{};
    // Without a sprite size the border's texture coordinates below would divide by zero, so one
    // plain quad is drawn.
    if (!sprite || size.x <= 0 || size.y <= 0)
    {
        EmitQuad(ctx, texture, r, {0, 0}, {1, 1}, c);
        return;
    }
    SpriteBorder b = sprite->border;
    float m = std::max(0.0001f, pixelsPerUnitMultiplier);
    // The multiplier scales the drawn borders only. The texture coordinates further down use the
    // undivided border, so the same part of the sprite is shown at another width.
    float bl = b.left / m, br = b.right / m, bb = b.bottom / m, bt = b.top / m;
    // Borders wider than the element shrink together.
    if (bl + br > r.width && bl + br > 0)
    {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so both become 20 and the middle
        // column vanishes.
        float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0)
    {
        float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    float xs[4] = {r.x, r.x + bl, r.x + r.width - br, r.x + r.width};
    float ys[4] = {r.y, r.y + bb, r.y + r.height - bt, r.y + r.height};
    float us[4] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    float vs[4] = {1, 1 - b.bottom / size.y, b.top / size.y, 0}; // v grows downwards in the texture
    // Rows go from bottom to top, so the upper edge of row iy has the smaller v, vs[iy + 1], which
    // EmitQuad expects in its first coordinate pair.
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix)
            EmitQuad(ctx, texture, {xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                     {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]}, c);
}

void Image::DrawFilled(DrawContext& ctx, TextureId texture, Rect r, Color c)
{
    if (fill <= 0.0f)
        return;
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)
    {
        Rect part = r;
        Vector2 uv0{0, 0};
        Vector2 uv1{1, 1};
        if (fillMethod == FillMethod::Horizontal)
        {
            // The texture is cut along with the rectangle, not squeezed into it. With fill 0.25
            // and origin 1, the rightmost quarter is drawn with u from 0.75 to 1.
            part.width = r.width * fill;
            if (fillOrigin == 1)
            {
                part.x = r.x + r.width - part.width;
                uv0.x = 1 - fill;
            }
            else
                uv1.x = fill;
        }
        else
        {
            // As v grows downwards, filling from the bottom shows v from 1 - fill to 1, and
            // filling from the top shows v from 0 to fill.
            part.height = r.height * fill;
            if (fillOrigin == 1)
            {
                part.y = r.y + r.height - part.height;
                uv1.y = fill;
            }
            else
                uv0.y = 1 - fill;
        }
        EmitQuad(ctx, texture, part, uv0, uv1, c);
        return;
    }
    // Radial: a fan from the centre over the swept angle, reaching the rectangle's edge.
    Vector2 center = r.center();
    float hw = r.width / 2;
    float hh = r.height / 2;
    const float pi = 3.14159265f;
    float startAngles[4] = {-pi / 2, 0, pi / 2, pi}; // bottom, right, top, left
    float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so a clockwise fill sweeps negatively: origin 0 at fill
    // 0.25 runs from -90 to -180 degrees, bottom to left.
    float sweep = fill * 2 * pi * (fillClockwise ? -1.0f : 1.0f);
    // Follows a ray from the centre to whichever side it meets first. With hw 50, hh 20 and 45
    // degrees, ty is about 28.3 against tx 70.7, so it ends on the top edge at (20, 20) from the
    // centre. The huge value stands for a side the ray never meets.
    auto edgePoint = [&](float angle)
    {
        float dx = std::cos(angle);
        float dy = std::sin(angle);
        float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        float t = std::min(tx, ty);
        return Vector2{center.x + dx * t, center.y + dy * t};
    };
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i)
        angles.push_back(start + sweep * static_cast<float>(i) / steps);
    // The rectangle's corners inside the sweep keep the fan's edge straight.
    float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw),
                             std::atan2(-hh, hw)};
    // atan2 answers within one turn, but a sweep may run from pi to 3 pi, so each corner is also
    // tried whole turns away. The strict comparison leaves out corners lying exactly on the
    // sweep's ends.
    for (float ca : cornerAngles)
        for (int k = -2; k <= 2; ++k)
        {
            float a = ca + static_cast<float>(k) * 2 * pi;
            float lo = std::min(start, start + sweep);
            float hi = std::max(start, start + sweep);
            if (a > lo && a < hi)
                angles.push_back(a);
        }
    // The corners were appended last; the fan joins neighbouring angles, so they must be put in
    // sweep order first.
    if (sweep < 0)
        std::sort(angles.begin(), angles.end(), std::greater<float>());
    else
        std::sort(angles.begin(), angles.end());
    std::vector<Vertex> verts;
    std::vector<int> idx;
    auto uvOf = [&](Vector2 p) { return Vector2{(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; };
    verts.push_back({ctx.matrix.Apply(center), c, uvOf(center)});
    for (float a : angles)
    {
        Vector2 p = edgePoint(a);
        verts.push_back({ctx.matrix.Apply(p), c, uvOf(p)});
    }
    // Vertex 0 is the centre, shared by every triangle; each pair of neighbouring edge points
    // closes one.
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i)
    {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i + 1);
    }
    ctx.list.Triangles(texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void VectorImage::SetShapes(std::vector<VectorShape> shapes)
{
    shapeList = std::move(shapes);
    triangles.clear();
    // Inverted bounds: if no shape yields a vertex they stay inverted, and Draw returns early.
    boundsMin = {1e30f, 1e30f};
    boundsMax = {-1e30f, -1e30f};
    for (auto& s : shapeList)
    {
        // Pushed for every shape, even one without triangles, because Draw pairs triangles[i] with
        // shapeList[i].
        triangles.push_back(Triangulator::Triangulate(s.rings));
        for (auto& p : triangles.back().vertices)
        {
            boundsMin = {std::min(boundsMin.x, p.x), std::min(boundsMin.y, p.y)};
            boundsMax = {std::max(boundsMax.x, p.x), std::max(boundsMax.y, p.y)};
        }
    }
}

size_t VectorImage::TriangleCount() const
{
    size_t n = 0;
    for (auto& t : triangles)
        n += t.indices.size() / 3;
    return n;
}

void VectorImage::Draw(DrawContext& ctx)
{
    // Flat or inverted bounds would break the scale divisions below.
    if (triangles.empty() || boundsMax.x <= boundsMin.x || boundsMax.y <= boundsMin.y)
        return;
    Rect r = ctx.rect;
    float sx = r.width / (boundsMax.x - boundsMin.x);
    float sy = r.height / (boundsMax.y - boundsMin.y);
    // The smaller scale fits both ways: bounds of 10 by 20 in a 100 by 100 rectangle scale by 5,
    // leaving 25 free on the left and right.
    if (preserveAspect)
        sx = sy = std::min(sx, sy);
    float ox = r.x + (r.width - (boundsMax.x - boundsMin.x) * sx) / 2;
    float oy = r.y + (r.height - (boundsMax.y - boundsMin.y) * sy) / 2;
    for (size_t i = 0; i < triangles.size(); ++i)
    {
        Color shapeColor = shapeList[i].color;
        Color f = FinalColor(ctx);
        // A shadow takes its own colour over every shape.
        Color c = ctx.shadowColor
                      ? Color{f.r, f.g, f.b, shapeColor.a * f.a}
                      : Color{shapeColor.r * f.r, shapeColor.g * f.g, shapeColor.b * f.b, shapeColor.a * f.a};
        if (c.a <= 0)
            continue;
        auto& t = triangles[i];
        // Kept as a member so that its memory is reused from shape to shape and frame to frame.
        scratch.clear();
        for (auto& p : t.vertices)
        {
            float lx = ox + (p.x - boundsMin.x) * sx;
            float ly = flipY ? oy + (boundsMax.y - p.y) * sy : oy + (p.y - boundsMin.y) * sy;
            scratch.push_back({ctx.matrix.Apply({lx, ly}), c, {0, 0}});
        }
        ctx.list.Triangles(0, scratch.data(), static_cast<int>(scratch.size()), t.indices.data(),
                           static_cast<int>(t.indices.size()));
    }
}

} // namespace platform
