// SdlRenderer: the renderer on an SDL_Renderer (a window's, or a software one drawing into memory).
#pragma once

#include "platform/render/Renderer.h"

#include <SDL.h>

#include <map>

namespace platform
{

class SdlRenderer : public Renderer
{
public:
    // Takes ownership of the SDL renderer.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int OutputWidth() const override;
    int OutputHeight() const override;
    TextureId CreateTexture(const PixelImage& image) override;
    TextureId LoadTexture(const std::filesystem::path& file) override;
    void DestroyTexture(TextureId texture) override;
    bool TextureSize(TextureId texture, int& width, int& height) const override;
    void BeginFrame(Color clear) override;
    void SetClip(const RectI* clip) override;
    void DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount) override;
    void EndFrame() override;
    bool ReadPixels(PixelImage& out) override;

    // Keeps the pixels of the next finished frame (read before it is presented).
    void RequestCapture() { captureRequested = true; }
    // Whether EndFrame presents (a window) or only finishes (memory).
    bool present = true;
    SDL_Renderer* sdl() const { return renderer; }

private:
    SDL_Renderer* renderer;
    std::map<TextureId, SDL_Texture*> textures;
    TextureId nextId = 1;
    std::vector<SDL_Vertex> scratch;
    bool captureRequested = false;
    bool captured = false;
    bool geometryErrorLogged = false;
    PixelImage capture;
};

// Saves RGBA pixels as a PNG; false (and a logged error) when it cannot be written.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);

} // namespace platform
