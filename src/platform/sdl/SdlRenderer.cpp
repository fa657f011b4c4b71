#include "platform/sdl/SdlRenderer.h"

#include "platform/Log.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <cmath>

namespace platform
{

SdlRenderer::SdlRenderer(SDL_Renderer* r) : renderer(r)
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer()
{
    for (auto& [id, tex] : textures)
        SDL_DestroyTexture(tex);
    if (renderer)
        SDL_DestroyRenderer(renderer);
}

int SdlRenderer::OutputWidth() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderer::OutputHeight() const
{
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

TextureId SdlRenderer::CreateTexture(const PixelImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return 0;
    SDL_Texture* tex =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!tex)
    {
        Log::Error("texture of {}×{} could not be made: {}", image.width, image.height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(tex, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    TextureId id = nextId++;
    textures[id] = tex;
    ++stats.texturesCreated;
    return id;
}

TextureId SdlRenderer::LoadTexture(const std::filesystem::path& file)
{
    SDL_Texture* tex = nullptr;
    if (file.extension() == ".svg")
    {
        // Small icons are drawn large: raise the declared size so they are rasterised sharp.
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text = std::regex_replace(text, std::regex(R"re((<svg[^>]*?\swidth=)"\d+")re"), "$1\"128\"",
                                  std::regex_constants::format_first_only);
        text = std::regex_replace(text, std::regex(R"re((<svg[^>]*?\sheight=)"\d+")re"), "$1\"128\"",
                                  std::regex_constants::format_first_only);
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        if (rw)
            tex = IMG_LoadTextureTyped_RW(renderer, rw, 1, "SVG");
    }
    else
        tex = IMG_LoadTexture(renderer, file.string().c_str());
    if (!tex)
    {
        Log::Error("image {} could not be loaded: {}", file.string(), IMG_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    TextureId id = nextId++;
    textures[id] = tex;
    ++stats.texturesCreated;
    return id;
}

void SdlRenderer::DestroyTexture(TextureId texture)
{
    auto it = textures.find(texture);
    if (it == textures.end())
        return;
    SDL_DestroyTexture(it->second);
    textures.erase(it);
    ++stats.texturesDestroyed;
}

bool SdlRenderer::TextureSize(TextureId texture, int& width, int& height) const
{
    auto it = textures.find(texture);
    if (it == textures.end())
        return false;
    return SDL_QueryTexture(it->second, nullptr, nullptr, &width, &height) == 0;
}

void SdlRenderer::BeginFrame(Color c)
{
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255), 255);
    SDL_RenderClear(renderer);
}

void SdlRenderer::SetClip(const RectI* clip)
{
    if (!clip)
    {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    if (r.w == 0 || r.h == 0)
        r = {-10, -10, 1, 1}; // an empty clip hides everything
    SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderer::DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount)
{
    SDL_Texture* tex = nullptr;
    if (texture != 0)
    {
        auto it = textures.find(texture);
        if (it == textures.end())
            return;
        tex = it->second;
    }
    scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i)
    {
        const Vertex& v = vertices[i];
        auto ch = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
        scratch[static_cast<size_t>(i)] = {{v.position.x, v.position.y},
                                           {ch(v.color.r), ch(v.color.g), ch(v.color.b), ch(v.color.a)},
                                           {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
    }
    if (SDL_RenderGeometry(renderer, tex, scratch.data(), vertexCount, indices, indexCount) != 0 && !geometryErrorLogged)
    {
        geometryErrorLogged = true;
        Log::Error("drawing failed: {}", SDL_GetError());
    }
    ++stats.geometryCalls;
    stats.triangles += static_cast<uint64_t>(indexCount / 3);
}

void SdlRenderer::EndFrame()
{
    SDL_RenderSetClipRect(renderer, nullptr);
    if (captureRequested)
    {
        captureRequested = false;
        capture.Resize(OutputWidth(), OutputHeight());
        captured = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture.rgba.data(),
                                        capture.width * 4) == 0;
        if (!captured)
            Log::Error("screen pixels could not be read: {}", SDL_GetError());
    }
    if (present)
        SDL_RenderPresent(renderer);
    else
        SDL_RenderFlush(renderer);
    ++stats.frames;
}

bool SdlRenderer::ReadPixels(PixelImage& out)
{
    if (!captured)
        return false;
    out = capture;
    captured = false;
    return true;
}

bool SavePng(const PixelImage& image, const std::filesystem::path& file)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok)
        Log::Error("screenshot {} could not be written: {}", file.string(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace platform
