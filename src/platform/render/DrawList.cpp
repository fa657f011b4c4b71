/*
 * Batches quads and triangles into shared vertex and index arrays until the texture or the clip
 * changes, or until Flush is called. The renderer applies its current clip to a whole batch, so
 * pending triangles must go out before either state changes. The destructor flushes as well, so
 * the renderer must outlive the list.
 */
#include "platform/render/DrawList.h"

#include <cmath>

namespace platform
{

void DrawList::SetClip(const std::optional<RectI>& value)
{
    if (value == clip)
        return;
    // The queued triangles belong to the old clip, so they are drawn before the renderer learns
    // the new one.
    Flush();
    clip = value;
    renderer.SetClip(clip ? &*clip : nullptr);
}

void DrawList::Use(TextureId texture)
{
    if (texture != current)
    {
        Flush();
        current = texture;
    }
}

void DrawList::Quad(TextureId texture, const Vector2 corners[4], const Vector2 uvs[4], Color color)
{
    Use(texture);
    int base = static_cast<int>(vertices.size());
    // Unturned quads are put on whole pixels, so neighbours (the parts of a sliced image) meet without
    // a gap or an overlap whatever the renderer's rounding.
    bool axisAligned = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                       corners[2].y == corners[3].y && corners[3].x == corners[0].x;
    for (int i = 0; i < 4; ++i)
    {
        Vector2 p = corners[i];
        if (axisAligned)
            p = {std::round(p.x), std::round(p.y)};
        vertices.push_back({p, color, uvs[i]});
    }
    // Two triangles share the diagonal from corner 0 to corner 2; with base 4 the indices are 4,
    // 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
}

void DrawList::Triangles(TextureId texture, const Vertex* v, int vertexCount, const int* idx, int indexCount)
{
    Use(texture);
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), v, v + vertexCount);
    for (int i = 0; i < indexCount; ++i)
        indices.push_back(base + idx[i]);
}

void DrawList::Flush()
{
    if (!indices.empty())
        renderer.DrawGeometry(current, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                              static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
}

} // namespace platform
