#include "platform/render/DrawList.h"

namespace platform
{

void DrawList::SetClip(const std::optional<RectI>& value)
{
    if (value == clip)
        return;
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
    for (int i = 0; i < 4; ++i)
        vertices.push_back({corners[i], color, uvs[i]});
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
