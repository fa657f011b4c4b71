/*
 * Stands in for a real renderer by keeping texture sizes and a record of each draw call instead of
 * pixels. BeginFrame empties the record and the clip, DrawGeometry appends to it, and EndFrame
 * leaves it readable until the next frame begins. Texture ids count up from 1 and are not reused,
 * which leaves 0 to mean that no texture was made.
 */
#include "platform/render/HeadlessRenderer.h"

#include <algorithm>
#include <fstream>

namespace platform
{

TextureId HeadlessRenderer::CreateTexture(const PixelImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return 0;
    TextureId id = nextId++;
    textures[id] = {image.width, image.height};
    ++stats.texturesCreated;
    return id;
}

TextureId HeadlessRenderer::LoadTexture(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return 0;
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    int width = 64;
    int height = 64;
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Needs all 24 bytes: a PNG holds its width at byte 16 and its height at byte 20, highest byte
    // first, so 0, 0, 1, 0 reads as 256. A shorter or different file keeps 64×64.
    if (in.gcount() == 24 && std::equal(header, header + 8, pngSignature))
    {
        width = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
        height = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
    }
    TextureId id = nextId++;
    textures[id] = {width, height};
    ++stats.texturesCreated;
    return id;
}

void HeadlessRenderer::DestroyTexture(TextureId texture)
{
    // Counts only ids that were live, so destroying one twice counts once.
    if (textures.erase(texture) > 0)
        ++stats.texturesDestroyed;
}

// Leaves width and height untouched when the id is unknown.
bool HeadlessRenderer::TextureSize(TextureId texture, int& width, int& height) const
{
    auto it = textures.find(texture);
    if (it == textures.end())
        return false;
    width = it->second.width;
    height = it->second.height;
    return true;
}

void HeadlessRenderer::BeginFrame(Color)
{
    calls.clear();
    clipRect.reset();
}

void HeadlessRenderer::SetClip(const RectI* clip)
{
    if (clip)
        clipRect = *clip;
    else
        clipRect.reset();
}

void HeadlessRenderer::DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int*,
                                    int indexCount)
{
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    DrawCall call;
    call.texture = texture;
    call.vertexCount = vertexCount;
    call.indexCount = indexCount;
    call.clip = clipRect;
    // The bounds start from the first vertex, which is why empty input returns earlier. They cover
    // every vertex passed, whether or not an index uses it, and are not cut to the clip.
    call.min = call.max = vertices[0].position;
    call.firstColor = vertices[0].color;
    for (int i = 1; i < vertexCount; ++i)
    {
        auto p = vertices[i].position;
        call.min = {std::min(call.min.x, p.x), std::min(call.min.y, p.y)};
        call.max = {std::max(call.max.x, p.x), std::max(call.max.y, p.y)};
    }
    calls.push_back(call);
    ++stats.geometryCalls;
    stats.triangles += static_cast<uint64_t>(indexCount / 3);
}

void HeadlessRenderer::EndFrame()
{
    ++stats.frames;
}

} // namespace platform
