// HeadlessRenderer: a renderer without a window that keeps textures' sizes and records every draw call.
#pragma once

#include "platform/render/Renderer.h"

#include <map>
#include <optional>

namespace platform
{

class HeadlessRenderer : public Renderer
{
public:
    struct DrawCall
    {
        TextureId texture = 0;
        int vertexCount = 0;
        int indexCount = 0;
        std::optional<RectI> clip;
        Vector2 min; // bounds of the vertices
        Vector2 max;
        Color firstColor;
    };

    HeadlessRenderer(int width = 1920, int height = 1080) : w(width), h(height) {}

    void SetOutputSize(int width, int height)
    {
        w = width;
        h = height;
    }
    int OutputWidth() const override { return w; }
    int OutputHeight() const override { return h; }

    TextureId CreateTexture(const PixelImage& image) override;
    // Reads a PNG's size from its header; other files get a 64×64 stand-in.
    TextureId LoadTexture(const std::filesystem::path& file) override;
    void DestroyTexture(TextureId texture) override;
    bool TextureSize(TextureId texture, int& width, int& height) const override;

    void BeginFrame(Color clear) override;
    void SetClip(const RectI* clip) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage&) override { return false; }

    // Draw calls of the frame in progress, or of the last finished frame after EndFrame.
    const std::vector<DrawCall>& Calls() const { return calls; }
    size_t LiveTextures() const { return textures.size(); }

private:
    struct Tex
    {
        int width;
        int height;
    };
    int w;
    int h;
    TextureId nextId = 1;
    std::map<TextureId, Tex> textures;
    std::vector<DrawCall> calls;
    std::optional<RectI> clipRect;
};

} // namespace platform
