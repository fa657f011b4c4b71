// DrawList: collects triangles and hands them to the renderer in as few calls as possible, one call
// per run of the same texture and clip rectangle.
#pragma once

#include "platform/render/Renderer.h"

#include <optional>
#include <vector>

namespace platform
{

class DrawList
{
public:
    explicit DrawList(Renderer& r) : renderer(r) {}
    ~DrawList() { Flush(); }
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    void SetClip(const std::optional<RectI>& clip);
    // A quad from four corners (clockwise from the top-left on screen) and their texture coordinates.
    void Quad(TextureId texture, const Vector2 corners[4], const Vector2 uvs[4], Color color);
    // Triangles over the vertices; indices count from 0 for these vertices.
    void Triangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount);
    void Flush();

private:
    void Use(TextureId texture);

    Renderer& renderer;
    TextureId current = 0;
    std::optional<RectI> clip;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace platform
