/*
 * Draws the game's triangles through an SDL renderer and, when that renderer is SDL's software one
 * and its target has a fitting format, writes most pixels straight into the target's surface. A
 * frame runs from BeginFrame to EndFrame and is either drawn as it comes or recorded. A recorded
 * frame is compared with the last one at its end, and just the damaged rectangles are cleared,
 * drawn again and sent to the window. Each command is split into upright one-colour quads, which
 * are blitted, and loose triangles, which go to the pixel rasterizer or to SDL in their original
 * order. Regions and prepared, resized and tinted pictures are cached by texture id and go with
 * their texture. A texture destroyed during recording lives until the frame has been drawn.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/Log.h"

#include <SDL_image.h>

#include <xxhash.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>

namespace platform
{
namespace
{
// The whole pixels SDL's software renderer covers for a rectangle: corners truncated, at least one wide.
RectI CopyRect(const SDL_FRect& r)
{
    // The width is truncated by itself, not the right edge: x 10.7 with width 5.6 covers columns
    // 10 to 14, although the edge lies at 16.3. A width of 0.4 still gives one column. The casts
    // cut towards zero, so x -0.5 starts at 0.
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

// Whether a texture is smoothed when drawn at another size (SDL's own drawing does that part).
bool LinearScaled(SDL_Texture* tex)
{
    // A failed query counts as not smoothed.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    return SDL_GetTextureScaleMode(tex, &mode) == 0 && mode != SDL_ScaleModeNearest;
}
} // namespace

// The renderer is owned from here on and destroyed in the destructor; the surface is only used,
// not freed. Without a surface, Target() falls back to the window's.
SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* targetSurface) : renderer(r), target(targetSurface)
{
    // Fill switches the blend mode for its own call and sets it back to this one.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // When SDL cannot describe the renderer, it counts as not software. That also turns off
    // recording and direct pixel drawing, since both go through PixelsOfTarget.
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // For comparisons: OUTBREAK_SDL_DRAWING=1 leaves all drawing to SDL, every frame whole.
    if (const char* v = SDL_getenv("OUTBREAK_SDL_DRAWING"); v && v[0] == '1')
        ownPixelDrawing = redrawChangedOnly = false;
}

SdlRenderer::~SdlRenderer()
{
    // Textures go before the renderer: SDL_DestroyRenderer frees the textures that belong to it,
    // so destroying them afterwards would touch freed memory.
    for (auto& [key, entry] : tinted)
        SDL_DestroyTexture(entry.texture);
    for (auto& [id, tex] : textures)
        SDL_DestroyTexture(tex);
    if (renderer)
        SDL_DestroyRenderer(renderer);
}

// Gives 0 when SDL cannot tell the size, as does OutputHeight.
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

// Uploads the picture and gives its id, or 0 when it is empty or SDL refuses. The drawing methods
// take 0 as "untextured". The image must hold width × height × 4 bytes in R, G, B, A order.
TextureId SdlRenderer::CreateTexture(const PixelImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return 0;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         image.width, image.height);
    if (!tex)
    {
        Log::Error("texture of {}×{} could not be made: {}", image.width, image.height, SDL_GetError());
        return 0;
    }
    SDL_UpdateTexture(tex, nullptr, image.rgba.data(), image.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // Ids count up and that of a destroyed texture is not handed out again, so the caches keyed by
    // id cannot mix up two pictures.
    TextureId id = nextId++;
    textures[id] = tex;
    // Region, Tinted, Prepared and Occluders read this copy. Without the software renderer it is
    // not kept, and they find nothing for the texture.
    if (software)
        pixels[id] = image;
    ++stats.texturesCreated;
    return id;
}

// Reads the file with SDL_image, brings it to RGBA and hands it to CreateTexture. A failure is
// logged and gives 0.
TextureId SdlRenderer::LoadTexture(const std::filesystem::path& file)
{
    SDL_Surface* surface = nullptr;
    if (file.extension() == ".svg")
    {
        // Small icons are drawn large: raise the declared size so they are rasterised sharp. Pictures
        // (declared 256 px or more) fill large parts of a popup and get twice that.
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::smatch declared;
        // The size the picture is rasterised at: a declared width of 24 becomes 128, one of 300
        // becomes 512. The pattern takes at most six digits, so stoi cannot overflow. A width it
        // does not match, such as one with a unit, keeps the 128 here, and the replacement below
        // leaves that attribute alone.
        const char* size = "\"128\"";
        if (std::regex_search(text, declared, std::regex(R"re(<svg[^>]*?\swidth="(\d{1,6})")re")) &&
            std::stoi(declared[1].str()) >= 256)
            size = "\"512\"";
        // The quote that opens the new size also ends the group reference: in $1"128" the digits
        // cannot be read as part of the group's number. Only the first match is replaced, so an
        // svg element nested further in keeps its size.
        text = std::regex_replace(text, std::regex(R"re((<svg[^>]*?\swidth=)"\d+")re"),
                                  std::string("$1") + size, std::regex_constants::format_first_only);
        text = std::regex_replace(text, std::regex(R"re((<svg[^>]*?\sheight=)"\d+")re"),
                                  std::string("$1") + size, std::regex_constants::format_first_only);
        // The stream reads text in place, so text must outlive the load. The 1 in the next call
        // lets SDL_image close the stream, whether or not loading succeeds.
        SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
        if (rw)
            surface = IMG_LoadTyped_RW(rw, 1, "SVG");
    }
    else
        surface = IMG_Load(file.string().c_str());
    if (surface)
    {
        // Files come in many pixel formats; after this the bytes lie in the order PixelImage and
        // CreateTexture use.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba)
        {
            PixelImage image;
            image.Resize(rgba->w, rgba->h);
            SDL_LockSurface(rgba);
            // Row by row, since a surface's pitch may be larger than four bytes per pixel, while
            // PixelImage has no gaps between rows.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(image.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4,
                            static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                            static_cast<size_t>(rgba->w) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            return CreateTexture(image);
        }
    }
    // Reached when loading or the conversion failed. A failure inside CreateTexture has returned
    // already with its own message.
    Log::Error("image {} could not be loaded: {}", file.string(), IMG_GetError());
    return 0;
}

// Relies on the keys being sorted by texture id first and colour second: {id, 0} is the lowest key
// of this texture, and the walk ends at the first key of another one.
void SdlRenderer::DropTinted(TextureId id)
{
    for (auto it = tinted.lower_bound({id, 0}); it != tinted.end() && it->first.id == id;)
    {
        SDL_DestroyTexture(it->second.texture);
        it = tinted.erase(it);
    }
}

// Tells whether a part of a picture is one colour and whether it is fully opaque, looking at its
// pixels once and remembering the answer until the texture is destroyed. That holds because a
// texture's pixels are set once, in CreateTexture. A part that reaches outside the picture, or a
// texture without kept pixels, gets the default-made RegionKind, which is remembered too.
const SdlRenderer::RegionKind& SdlRenderer::Region(TextureId id, const SDL_Rect& src)
{
    auto key = std::make_tuple(id, src.x, src.y, src.w, src.h);
    if (auto it = regions.find(key); it != regions.end())
        return it->second;
    RegionKind kind;
    if (auto px = pixels.find(id); px != pixels.end())
    {
        const PixelImage& img = px->second;
        bool inside = src.w > 0 && src.h > 0 && src.x >= 0 && src.y >= 0 && src.x + src.w <= img.width &&
                      src.y + src.h <= img.height;
        if (inside)
        {
            auto at = [&](int x, int y)
            { return img.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(img.width) + x) * 4; };
            const uint8_t* first = at(src.x, src.y);
            // Both start out true and each pixel can only take them away; the loops stop as soon
            // as both are false. A wholly clear region ends up uniform but not opaque.
            kind.uniform = kind.opaque = true;
            for (int y = src.y; (kind.uniform || kind.opaque) && y < src.y + src.h; ++y)
                for (int x = src.x; (kind.uniform || kind.opaque) && x < src.x + src.w; ++x)
                {
                    const uint8_t* p = at(x, y);
                    kind.opaque = kind.opaque && p[3] == 255;
                    kind.uniform = kind.uniform && std::memcmp(p, first, 4) == 0;
                }
            if (kind.uniform)
                kind.color = {first[0], first[1], first[2], first[3]};
        }
    }
    return regions[key] = kind;
}

// Gives a copy of the texture with each channel multiplied by the tint, made at the first use of
// that colour and kept while it is drawn. A red of 200 under a tint of 128 becomes 25600 / 255 =
// 100. Null when the pixels are not kept or SDL cannot make the copy; DrawNow then tints the
// texture itself through SDL's colour and alpha modulation.
SDL_Texture* SdlRenderer::Tinted(TextureId id, SDL_Color c)
{
    // Red sits in the top byte: (255, 128, 0, 255) packs to 0xFF8000FF.
    Uint32 rgba = (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | Uint32(c.a);
    TintKey key{id, rgba};
    if (auto it = tinted.find(key); it != tinted.end())
    {
        // EndFrame counts the copy's age from this frame number; without the update a tint in
        // steady use would be thrown out and made again.
        it->second.lastUsed = stats.frames;
        return it->second.texture;
    }
    auto px = pixels.find(id);
    if (px == pixels.end())
        return nullptr;
    PixelImage copy = px->second;
    for (size_t i = 0; i + 3 < copy.rgba.size(); i += 4)
    {
        copy.rgba[i] = static_cast<uint8_t>(copy.rgba[i] * c.r / 255);
        copy.rgba[i + 1] = static_cast<uint8_t>(copy.rgba[i + 1] * c.g / 255);
        copy.rgba[i + 2] = static_cast<uint8_t>(copy.rgba[i + 2] * c.b / 255);
        copy.rgba[i + 3] = static_cast<uint8_t>(copy.rgba[i + 3] * c.a / 255);
    }
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         copy.width, copy.height);
    if (!tex)
        return nullptr;
    SDL_UpdateTexture(tex, nullptr, copy.rgba.data(), copy.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    tinted[key] = {tex, stats.frames};
    ++tintedCopies;
    return tex;
}

// During recording the request is only noted, together with how many commands came before it.
// EndFrame calls this again for each noted texture once recording is off, and that call does the
// work.
void SdlRenderer::DestroyTexture(TextureId texture)
{
    if (recording)
    {
        // Commands of this frame given before draw it at the frame's end; those given after draw nothing.
        pendingDestroy.push_back({texture, frame.commands.size()});
        return;
    }
    // The last frame's drawing of it is no longer what a drawing of it gives.
    if (previous.valid)
        destroyedSinceLastFrame.push_back(texture);
    // All that is derived from the texture goes with it. An id that is not known has no entries
    // here and ends at the lookup below.
    DropTinted(texture);
    // INT_MIN makes the lowest key for this texture, since a source rectangle's corner may be
    // negative.
    for (auto it = regions.lower_bound({texture, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != regions.end() && std::get<0>(it->first) == texture;)
        it = regions.erase(it);
    pixels.erase(texture);
    prepared.erase(texture);
    DropResized(texture);
    auto it = textures.find(texture);
    // A texture asked to go twice in one frame stops here the second time, so it is destroyed and
    // counted once.
    if (it == textures.end())
        return;
    SDL_DestroyTexture(it->second);
    textures.erase(it);
    ++stats.texturesDestroyed;
}

// Gives false for an unknown id and then leaves width and height as they were.
bool SdlRenderer::TextureSize(TextureId texture, int& width, int& height) const
{
    auto it = textures.find(texture);
    if (it == textures.end())
        return false;
    return SDL_QueryTexture(it->second, nullptr, nullptr, &width, &height) == 0;
}

// Starts a frame: clears the output at once, or opens a recording when the target's pixels can be
// written directly. The components must lie in 0 to 1. They are truncated here, while vertex
// colours are rounded: 0.5 gives 127 as a clear colour but 128 on a vertex.
void SdlRenderer::BeginFrame(Color c)
{
    // The clip goes first, because PixelsOfTarget below narrows its result to the clip in force.
    SDL_RenderSetClipRect(renderer, nullptr);
    clipped = false;
    SDL_Color clear{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                    static_cast<Uint8>(c.b * 255), 255};
    PixelTarget pixelTarget;
    // The target is asked for only to learn whether it can be drawn into directly; DrawRecorded
    // fetches it again at the end of the frame.
    recording = redrawChangedOnly && PixelsOfTarget(pixelTarget);
    if (recording)
    {
        // The frame is drawn at its end, where it differs from the last one.
        frame.Clear();
        frame.clear = clear;
        recordClip.reset();
        return;
    }
    // A frame drawn at once leaves no record, so the older one no longer tells what the target
    // shows. Dropping it makes the next recorded frame a whole one, and without lastDamage Present
    // shows the whole output.
    previous.Reset();
    destroyedSinceLastFrame.clear();
    lastDamage.reset();
    lastRedrawnPixels = static_cast<uint64_t>(OutputWidth()) * static_cast<uint64_t>(OutputHeight());
    SDL_SetRenderDrawColor(renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(renderer);
}

// Leaves an empty but valid recording: valid tells a frame without commands, which can be compared
// with, from having no frame at all.
void SdlRenderer::RecordedFrame::Clear()
{
    commands.clear();
    vertices.clear();
    indices.clear();
    valid = true;
}

void SdlRenderer::RecordedFrame::Reset()
{
    // Clear sets valid, so it must run before the flag is taken back.
    Clear();
    valid = false;
}

// Recording copies the rectangle, so the caller's need not outlive the call. It applies to each
// command from here on until the next SetClip; null lifts it.
void SdlRenderer::SetClip(const RectI* clip)
{
    if (recording)
    {
        recordClip = clip ? std::optional<RectI>(*clip) : std::nullopt;
        return;
    }
    ApplyClip(clip);
}

void SdlRenderer::ApplyClip(const RectI* clip)
{
    if (!clip)
    {
        clipped = false;
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    // Negative sizes count as empty.
    SDL_Rect r{clip->x, clip->y, std::max(clip->w, 0), std::max(clip->h, 0)};
    if (r.w == 0 || r.h == 0)
        r = {-10, -10, 1, 1}; // an empty clip hides everything
    // The same rectangle is kept for PixelsOfTarget and DrawNow, so that direct drawing is clipped
    // as SDL's is.
    clipped = true;
    clipRect = r;
    SDL_RenderSetClipRect(renderer, &r);
}

// Draws the triangles at once or, while recording, appends them to the frame as one command with
// the clip in force. The counters include calls that turn out to be empty.
void SdlRenderer::DrawGeometry(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount)
{
    ++stats.geometryCalls;
    stats.triangles += static_cast<uint64_t>(std::max(indexCount, 0) / 3);
    if (!recording)
    {
        DrawNow(texture, vertices, vertexCount, indices, indexCount);
        return;
    }
    // Empty commands are not recorded: Bounds reads the first vertex without asking.
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    Command cmd;
    cmd.texture = texture;
    cmd.clip = recordClip;
    cmd.firstVertex = frame.vertices.size();
    cmd.vertexCount = static_cast<size_t>(vertexCount);
    cmd.firstIndex = frame.indices.size();
    cmd.indexCount = static_cast<size_t>(indexCount);
    // The arrays are copied, since the drawing happens at the end of the frame. The indices stay
    // relative to the command's own first vertex and are not shifted by firstVertex. That lets
    // SameShape compare them byte by byte even when commands before this one have grown.
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    cmd.bounds = Bounds(cmd, vertices, static_cast<size_t>(vertexCount));
    frame.commands.push_back(cmd);
}

// Needs at least one vertex. Corners from 10.2 to 20.5 give a start of 10 - 1 = 9 and a width of
// 21 + 2 - 9 = 14, so columns 9 to 22. Erring on the wide side only costs drawing; a box too small
// would leave old pixels standing.
RectI SdlRenderer::Bounds(const Command& cmd, const Vertex* vertices, size_t count) const
{
    // What it can touch: the corners' box, a pixel wider for rounding, within its clip.
    float x0 = vertices[0].position.x, y0 = vertices[0].position.y, x1 = x0, y1 = y0;
    for (size_t i = 1; i < count; ++i)
    {
        x0 = std::min(x0, vertices[i].position.x);
        y0 = std::min(y0, vertices[i].position.y);
        x1 = std::max(x1, vertices[i].position.x);
        y1 = std::max(y1, vertices[i].position.y);
    }
    constexpr float far = 1.0e7f;
    // Keeps the casts to int below in range however far out a vertex lies.
    x0 = std::clamp(x0, -far, far);
    y0 = std::clamp(y0, -far, far);
    x1 = std::clamp(x1, -far, far);
    y1 = std::clamp(y1, -far, far);
    RectI bounds;
    if (!(x0 <= x1 && y0 <= y1))
        bounds = {0, 0, OutputWidth(), OutputHeight()}; // not numbers: assume anywhere
    else
    {
        int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
        bounds = {ix0, iy0, static_cast<int>(std::ceil(x1)) + 2 - ix0,
                  static_cast<int>(std::ceil(y1)) + 2 - iy0};
    }
    // The result may be empty when the clip misses the box; those who use it test width and
    // height.
    if (cmd.clip)
        bounds = RectI::Intersect(bounds, *cmd.clip);
    return bounds;
}

namespace
{
// Whether two vertices draw the same pixels: colours are drawn in 8 bits, so a fade that moved less than a
// step is no change.
bool SameVertices(const Vertex* va, const Vertex* vb, size_t count)
{
    // The common case of an unchanged batch is settled by one comparison of bytes.
    if (std::memcmp(va, vb, count * sizeof(Vertex)) == 0)
        return true;
    // Rounds as DrawNow does, so equal values here mean equal drawn colours: 0.500 and 0.501 both
    // give 128, while 0.505 gives 129.
    auto channel = [](float f) { return std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f); };
    for (size_t i = 0; i < count; ++i)
    {
        const Vertex& x = va[i];
        const Vertex& y = vb[i];
        // Positions and texture coordinates are compared bit by bit, so the smallest move counts
        // as a change.
        if (std::memcmp(&x.position, &y.position, sizeof x.position) != 0 ||
            std::memcmp(&x.uv, &y.uv, sizeof x.uv) != 0 || channel(x.color.r) != channel(y.color.r) ||
            channel(x.color.g) != channel(y.color.g) || channel(x.color.b) != channel(y.color.b) ||
            channel(x.color.a) != channel(y.color.a))
            return false;
    }
    return true;
}

// The box round rectangles (at least one).
RectI BoxOf(const std::vector<RectI>& rects)
{
    // Reads the first rectangle unasked, so the list must not be empty; both callers have checked
    // its size before.
    RectI box = rects[0];
    for (const RectI& r : rects)
    {
        int x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
        int x1 = std::max(box.x + box.w, r.x + r.w), y1 = std::max(box.y + box.h, r.y + r.h);
        box = {x0, y0, x1 - x0, y1 - y0};
    }
    return box;
}

// Whether the indices are quads as the draw list makes them: 0 1 2 0 2 3 over each four vertices in turn.
bool AllQuads(const int* indices, size_t indexCount, size_t vertexCount)
{
    // Twelve indices need exactly eight vertices, and the second six must then read 4 5 6 4 6 7.
    // With this layout vertices 4q to 4q + 3 belong to quad q alone, which is what ChangedQuads
    // builds on.
    if (indexCount % 6 != 0 || vertexCount != indexCount / 6 * 4)
        return false;
    for (size_t q = 0; q < indexCount / 6; ++q)
    {
        const int* i = indices + q * 6;
        int base = static_cast<int>(q * 4);
        if (i[0] != base || i[1] != base + 1 || i[2] != base + 2 || i[3] != base || i[4] != base + 2 ||
            i[5] != base + 3)
            return false;
    }
    return true;
}
} // namespace

// Whether two commands differ at most in their vertices. The counts are compared before the
// indices, so the byte comparison stays inside both arrays.
bool SdlRenderer::SameShape(const RecordedFrame& a, const Command& ca, const RecordedFrame& b,
                            const Command& cb)
{
    return ca.texture == cb.texture && ca.clip == cb.clip && ca.vertexCount == cb.vertexCount &&
           ca.indexCount == cb.indexCount &&
           std::memcmp(a.indices.data() + ca.firstIndex, b.indices.data() + cb.firstIndex,
                       ca.indexCount * sizeof(int)) == 0;
}

// Comparing texture ids is enough, because a texture's pixels do not change after CreateTexture;
// Damage handles destroyed textures before it gets here.
bool SdlRenderer::SameCommand(const RecordedFrame& a, const Command& ca, const RecordedFrame& b,
                              const Command& cb)
{
    return SameShape(a, ca, b, cb) && SameVertices(a.vertices.data() + ca.firstVertex,
                                                   b.vertices.data() + cb.firstVertex, ca.vertexCount);
}

// Finds which quads of a batch differ between two frames. False means the commands cannot be
// matched quad by quad; out is then untouched and the caller takes the whole bounds.
bool SdlRenderer::ChangedQuads(const RecordedFrame& a, const Command& ca, const RecordedFrame& b,
                               const Command& cb, std::vector<RectI>& out) const
{
    if (!SameShape(a, ca, b, cb) ||
        !AllQuads(a.indices.data() + ca.firstIndex, ca.indexCount, ca.vertexCount))
        return false;
    const Vertex* va = a.vertices.data() + ca.firstVertex;
    const Vertex* vb = b.vertices.data() + cb.firstVertex;
    for (size_t v = 0; v < ca.vertexCount; v += 4)
        if (!SameVertices(va + v, vb + v, 4))
        {
            // Both places are damaged: the one where the quad was, to uncover what lies beneath,
            // and the one where it is now. If the two vertex sets differ just in colour, the boxes
            // are the same and get joined later.
            out.push_back(Bounds(ca, va + v, 4));
            out.push_back(Bounds(cb, vb + v, 4));
        }
    return true;
}

// Lists opaque rectangles with the index of the command that draws them; each can hide what
// earlier commands draw beneath it. An occluder missed costs some drawing, but one too large would
// leave stale pixels on the screen, so each doubtful case is skipped.
std::vector<Occlusion::Occluder> SdlRenderer::Occluders(const RecordedFrame& f)
{
    std::vector<Occlusion::Occluder> out;
    auto alpha = [](float a) { return std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f); };
    for (size_t c = 0; c < f.commands.size(); ++c)
    {
        const Command& cmd = f.commands[c];
        // The bounds are the cheap test: a command smaller than the minimum cannot hold a large
        // enough quad. A command whose texture is gone by its turn draws nothing and so hides
        // nothing.
        if (cmd.bounds.w * static_cast<int64_t>(cmd.bounds.h) < occluderMinArea || GoneBefore(cmd.texture, c))
            continue;
        const Vertex* vs = f.vertices.data() + cmd.firstVertex;
        const int* is = f.indices.data() + cmd.firstIndex;
        const PixelImage* image = nullptr;
        if (cmd.texture != 0)
        {
            // Without kept pixels there is no telling whether the picture is opaque.
            auto px = pixels.find(cmd.texture);
            if (px == pixels.end())
                continue;
            image = &px->second;
        }
        // The quads of a command give at most one occluder, the largest found.
        std::optional<RectI> best;
        // The quads the blitter draws (as DrawNow finds them): unturned, in one opaque colour, and
        // untextured or of an opaque region of the picture.
        for (size_t k = 0; k + 6 <= cmd.indexCount; k += 6)
        {
            const int* q = is + k;
            int base = q[0];
            if (!(q[1] == base + 1 && q[2] == base + 2 && q[3] == base && q[4] == base + 2 &&
                  q[5] == base + 3 && base >= 0 && static_cast<size_t>(base) + 3 < cmd.vertexCount))
                continue;
            const Vertex* v = vs + base;
            bool rect = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                        v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
            auto same = [](const Color& a, const Color& b)
            { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
            if (!rect || !same(v[0].color, v[1].color) || !same(v[0].color, v[2].color) ||
                !same(v[0].color, v[3].color) || alpha(v[0].color.a) != 255)
                continue;
            auto interior =
                Occlusion::InteriorOf(v[0].position.x, v[0].position.y, v[2].position.x, v[2].position.y);
            if (!interior || interior->w * static_cast<int64_t>(interior->h) < occluderMinArea)
                continue;
            if (cmd.clip)
                interior = RectI::Intersect(*interior, *cmd.clip);
            // A quad no larger than the best so far is dropped before its picture's pixels are
            // looked at, which is the costly part.
            if (best &&
                interior->w * static_cast<int64_t>(interior->h) <= best->w * static_cast<int64_t>(best->h))
                continue;
            if (image)
            {
                // Clamped and rounded as in DrawNow, so Region is asked about the same source
                // rectangle that will be drawn and both share its remembered answer.
                auto u = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
                float tw = static_cast<float>(image->width), th = static_cast<float>(image->height);
                bool uvRect = v[0].uv.y == v[1].uv.y && v[1].uv.x == v[2].uv.x && v[2].uv.y == v[3].uv.y &&
                              v[3].uv.x == v[0].uv.x && u(v[0].uv.x) < u(v[1].uv.x) &&
                              u(v[0].uv.y) < u(v[3].uv.y);
                if (!uvRect)
                    continue;
                float u0 = u(v[0].uv.x) * tw, v0 = u(v[0].uv.y) * th;
                SDL_Rect src{static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                             static_cast<int>(std::lround(u(v[1].uv.x) * tw - u0)),
                             static_cast<int>(std::lround(u(v[3].uv.y) * th - v0))};
                if (!Region(cmd.texture, src).opaque)
                    continue;
            }
            best = interior;
        }
        if (best && best->w > 0 && best->h > 0)
            out.push_back({c, *best});
        // The mesh's coverage is worked out with PixelCompositor, so it is proof only where
        // PixelCompositor also draws the mesh. Pure quad batches were dealt with by the loop
        // above.
        if (cmd.texture == 0 && software && ownPixelDrawing && !AllQuads(is, cmd.indexCount, cmd.vertexCount))
            for (const RectI& r : MeshInterior(f, cmd))
                out.push_back({c, r});
    }
    return out;
}

// Finds rectangles that an untextured mesh covers completely with opaque colour, by rasterizing it
// once and searching the result in bands of rows. The answer is cached by a hash of all that goes
// into it. The reference lasts only until a later call empties the cache, so the caller must copy
// the rectangles before asking again.
const std::vector<RectI>& SdlRenderer::MeshInterior(const RecordedFrame& f, const Command& cmd)
{
    static const std::vector<RectI> none;
    const Vertex* vs = f.vertices.data() + cmd.firstVertex;
    const int* is = f.indices.data() + cmd.firstIndex;
    auto channel = [](float v)
    { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Only a mesh with an opaque triangle can hide anything: most translucent ones (shadows) stop here.
    bool anyOpaque = false;
    // Rounded as for drawing: an alpha of 0.999 becomes 255 and counts as opaque.
    for (size_t i = 0; i < cmd.vertexCount && !anyOpaque; ++i)
        anyOpaque = channel(vs[i].color.a) == 255;
    if (!anyOpaque || cmd.bounds.w <= 0 || cmd.bounds.h <= 0)
        return none;
    // Geometry, clip, output size and bands, each hashed with the hash of the ones before as its seed.
    const int shape[8] = {cmd.clip ? cmd.clip->x : -1,
                          cmd.clip ? cmd.clip->y : -1,
                          cmd.clip ? cmd.clip->w : -1,
                          cmd.clip ? cmd.clip->h : -1,
                          OutputWidth(),
                          OutputHeight(),
                          meshOccluderBand,
                          meshOccluderMinWidth};
    // Vertices hold window positions and colours, so a mesh that moves or fades gets another key
    // and is worked out anew.
    uint64_t key = XXH3_64bits(vs, cmd.vertexCount * sizeof(Vertex));
    key = XXH3_64bits_withSeed(is, cmd.indexCount * sizeof(int), key);
    key = XXH3_64bits_withSeed(shape, sizeof shape, key);
    if (auto it = meshInteriors.find(key); it != meshInteriors.end())
        return it->second;
    // Moving meshes would add an entry per frame, so the cache starts over at 32. Meshes still in
    // use are then worked out once more.
    if (meshInteriors.size() >= 32)
        meshInteriors.clear();
    // The entry exists before the work is done, so an empty answer is remembered too.
    std::vector<RectI>& rects = meshInteriors[key];

    // The triangles drawn pixel by pixel, found as DrawNow finds them (quads it blits are left out), are
    // drawn into a coverage picture with the very same rasterizer: what they cover is what they draw.
    RectI area = RectI::Intersect(cmd.bounds, {0, 0, OutputWidth(), OutputHeight()});
    if (area.w <= 0 || area.h <= 0)
        return rects;
    // The picture starts at the window's corner (0, 0) and not at the area's, so the positions go
    // into the rasterizer unshifted and round as they do in the real drawing. An area at (100, 50)
    // of 200×30 needs 300×80 pixels.
    std::vector<uint32_t> coverage(static_cast<size_t>(area.x + area.w) *
                                   static_cast<size_t>(area.y + area.h));
    PixelTarget cover;
    cover.pixels = reinterpret_cast<uint8_t*>(coverage.data());
    cover.width = area.x + area.w;
    cover.height = area.y + area.h;
    cover.pitch = cover.width * 4;
    cover.clip = area;
    auto sdlColor = [&](const Vertex& v) {
        return SDL_Color{channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
    };
    auto sameColor = [](SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto vertexOk = [&](int i) { return i >= 0 && static_cast<size_t>(i) < cmd.vertexCount; };
    auto triangle = [&](const int* t)
    {
        if (!vertexOk(t[0]) || !vertexOk(t[1]) || !vertexOk(t[2]))
            return;
        SDL_Color a = sdlColor(vs[t[0]]);
        // Translucent triangles hide nothing, and triangles of mixed colours are left to SDL by
        // Submit, whose coverage this picture could not vouch for.
        if (a.a != 255 || !sameColor(a, sdlColor(vs[t[1]])) || !sameColor(a, sdlColor(vs[t[2]])))
            return;
        Vector2 positions[3] = {vs[t[0]].position, vs[t[1]].position, vs[t[2]].position};
        Vector2 uvs[3] = {};
        // Opaque white leaves a value other than 0, which is how a covered pixel is told from the
        // zeroed rest.
        PixelCompositor::Triangle(cover, positions, uvs, nullptr, {255, 255, 255, 255});
    };
    // Walks the indices as DrawNow does, six on for a blitted quad and three on otherwise, so the
    // triangles found are the ones that reach Submit.
    size_t k = 0;
    while (k + 6 <= cmd.indexCount)
    {
        const int* q = is + k;
        int base = q[0];
        if (q[1] == base + 1 && q[2] == base + 2 && q[3] == base && q[4] == base + 2 && q[5] == base + 3 &&
            base >= 0 && static_cast<size_t>(base) + 3 < cmd.vertexCount)
        {
            const Vertex* v = vs + base;
            bool rect = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                        v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
            SDL_Color c0 = sdlColor(v[0]);
            if (rect && sameColor(c0, sdlColor(v[1])) && sameColor(c0, sdlColor(v[2])) &&
                sameColor(c0, sdlColor(v[3])))
            {
                k += 6; // blitted by DrawNow: not counted
                continue;
            }
        }
        triangle(is + k);
        k += 3;
    }
    // Fewer than six indices are left, so this handles at most one triangle.
    for (; k + 3 <= cmd.indexCount; k += 3)
        triangle(is + k);

    // Bands of rows: in each, the longest run of columns covered in every row of the band.
    const int band = std::max(1, meshOccluderBand);
    const int minWidth = std::max(1, meshOccluderMinWidth);
    // One flag per column: it stays 1 while the column is covered in every row of the band looked
    // at so far.
    std::vector<uint8_t> full(static_cast<size_t>(area.w));
    for (int y0 = area.y; y0 < area.y + area.h; y0 += band)
    {
        // The last band may be shorter: with bands of 8, an area of 20 rows gives 8, 8 and 4.
        int y1 = std::min(y0 + band, area.y + area.h);
        std::fill(full.begin(), full.end(), uint8_t{1});
        for (int y = y0; y < y1; ++y)
        {
            const uint32_t* row = coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(cover.width);
            for (int x = 0; x < area.w; ++x)
                full[static_cast<size_t>(x)] &= row[area.x + x] != 0 ? 1 : 0;
        }
        // For flags 0 1 1 0 1 1 1 the result is start 4, length 3. Of equally long runs the first
        // is kept.
        int bestStart = 0, bestLength = 0;
        for (int x = 0; x < area.w;)
        {
            if (!full[static_cast<size_t>(x)])
            {
                ++x;
                continue;
            }
            int start = x;
            while (x < area.w && full[static_cast<size_t>(x)])
                ++x;
            if (x - start > bestLength)
            {
                bestStart = start;
                bestLength = x - start;
            }
        }
        // start counts from the area's left edge, so the area's x is added to get back to window
        // positions.
        if (bestLength >= minWidth)
            rects.push_back({area.x + bestStart, y0, bestLength, y1 - y0});
    }
    return rects;
}

// Gives the rectangles of the target that must be drawn again, without overlaps: the whole target
// when the last frame cannot be compared with, none when nothing visible changed. Reads occluders,
// which must already belong to this frame.
std::vector<RectI> SdlRenderer::Damage(const PixelTarget& pixelTarget)
{
    RectI whole{0, 0, pixelTarget.width, pixelTarget.height};
    TargetShape shape{pixelTarget.pixels, pixelTarget.width, pixelTarget.height, pixelTarget.pitch,
                      pixelTarget.layout};
    // The last frame's pixels can be kept only if they are still there: same memory, size and
    // layout, no redraw asked for, and the same clear colour, which shows wherever nothing is
    // drawn.
    bool sameTarget = previous.valid && shape == previousShape && !fullRedrawRequested &&
                      std::memcmp(&previous.clear, &frame.clear, sizeof(SDL_Color)) == 0;
    // Stored before the early return, so that after one whole frame the next can be compared
    // again. The request is used up by this one frame.
    previousShape = shape;
    fullRedrawRequested = false;
    if (!sameTarget)
        return {whole};
    std::vector<RectI> raw;
    // Cuts to the target and drops what is empty, so the merging below sees only real areas.
    auto add = [&](const RectI& r)
    {
        RectI a = RectI::Intersect(r, whole);
        if (a.w > 0 && a.h > 0)
            raw.push_back(a);
    };
    // A change that an opaque rectangle drawn later in this frame hides needs no drawing: that pixel is
    // the occluder's and what comes after it, and those are the same as last frame or damaged themselves.
    std::vector<RectI> pieces;
    auto addVisible = [&](const RectI& r, size_t command)
    {
        pieces.clear();
        Occlusion::AddUncovered(r, command, occluders, pieces);
        for (const RectI& p : pieces)
            add(p);
    };
    std::vector<RectI> quads;
    // Commands are paired by their place in the frame. One inserted early shifts all later ones
    // onto other partners, and each pair that then differs is damaged.
    size_t n = std::max(frame.commands.size(), previous.commands.size());
    for (size_t i = 0; i < n; ++i)
    {
        // The frame got shorter: where a dropped command used to draw, the picture beneath must
        // come back.
        if (i >= frame.commands.size())
            addVisible(previous.commands[i].bounds, i);
        else if (i >= previous.commands.size())
            addVisible(frame.commands[i].bounds, i);
        else if (Occlusion::Covered(previous.commands[i].bounds, i, occluders) &&
                 Occlusion::Covered(frame.commands[i].bounds, i, occluders))
            continue; // hidden whatever it draws (a map under an open panel): not even compared
        else if (Destroyed(previous.commands[i].texture))
        {
            // The two commands may be equal to the last byte and still draw differently, because
            // the picture is gone, so they are damaged without being compared.
            addVisible(previous.commands[i].bounds, i);
            addVisible(frame.commands[i].bounds, i);
        }
        else if (!SameCommand(frame, frame.commands[i], previous, previous.commands[i]))
        {
            // Pictures batched into one command (markers spread over the map) change one by one: only
            // the quads that changed are drawn again.
            quads.clear();
            // Whole bounds, old and new, when the command's shape changed or it is not made of
            // quads alone.
            if (!ChangedQuads(frame, frame.commands[i], previous, previous.commands[i], quads))
                quads = {previous.commands[i].bounds, frame.commands[i].bounds};
            for (const RectI& q : quads)
                addVisible(q, i);
        }
    }
    std::vector<RectI> rects = DisjointAreas(std::move(raw));
    // Many scattered changes: one box round them all is cheaper to draw than to sort out.
    if (rects.size() > 64)
    {
        rects = {BoxOf(rects)};
    }
    return rects;
}

// Turns overlapping rectangles into few separate ones in two steps: join neighbours, then cut away
// overlaps. Two 10×10 squares at x 0 and x 12 have a box of 22×10 = 220 pixels and cover 200
// themselves; they are joined if joinSlack allows the 20 extra.
std::vector<RectI> SdlRenderer::DisjointAreas(std::vector<RectI> raw) const
{
    // Rectangles that meet or nearly meet become their box where that adds at most joinSlack pixels, until
    // none do; what an opaque panel hides between two stays out.
    constexpr int near = 8;
    // In 64 bits, as the product of two large sides may not fit an int.
    auto area = [](const RectI& q) { return static_cast<int64_t>(q.w) * q.h; };
    // A frame that changed all over (a panel opening) is drawn again in one box round it all: sorting
    // out hundreds of rectangles pair by pair would cost more than it saves.
    if (raw.size() > 256)
    {
        return {BoxOf(raw)};
    }
    // Repeated until a pass joins nothing, since a grown box may now meet rectangles it was too
    // far from before.
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t i = 0; i < raw.size(); ++i)
            for (size_t j = i + 1; j < raw.size(); ++j)
            {
                const RectI& a = raw[i];
                const RectI& b = raw[j];
                if (!(a.x - near < b.x + b.w && b.x - near < a.x + a.w && a.y - near < b.y + b.h &&
                      b.y - near < a.y + a.h))
                    continue;
                RectI cut = RectI::Intersect(a, b);
                // The overlap is counted once, so the difference to the box is exactly the pixels
                // joining would add.
                int64_t covered = area(a) + area(b) - (cut.w > 0 && cut.h > 0 ? area(cut) : 0);
                int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
                int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
                RectI box{x0, y0, x1 - x0, y1 - y0};
                if (area(box) - covered > joinSlack)
                    continue;
                // a and b refer into raw, so the box had to be complete before this line
                // overwrites one of them.
                raw[i] = box;
                raw.erase(raw.begin() + static_cast<ptrdiff_t>(j));
                merged = true;
                // The next rectangle has moved into place j, and the loop's step would skip it.
                --j;
            }
    }
    // Each area is cleared and drawn once, so they must not overlap: each keeps what the ones before it
    // leave.
    std::vector<RectI> out;
    std::vector<RectI> pieces, next;
    for (const RectI& r : raw)
    {
        // Starts with the whole rectangle and cuts it by each area already taken. Of two 10×10
        // squares sharing a 5×5 corner, the first keeps its 100 pixels and the second is left with
        // pieces of 75 together.
        pieces = {r};
        for (size_t k = 0, n = out.size(); k < n && !pieces.empty(); ++k)
        {
            next.clear();
            for (const RectI& p : pieces)
            {
                RectI cut = RectI::Intersect(p, out[k]);
                if (cut.w <= 0 || cut.h <= 0)
                {
                    next.push_back(p);
                    continue;
                }
                for (const RectI& q : Occlusion::PartsOutside(p, cut))
                    if (q.w > 0 && q.h > 0)
                        next.push_back(q);
            }
            std::swap(pieces, next);
        }
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

// Draws the recorded frame: finds what hides what, works out the damage, clears the damaged areas,
// draws the commands into them in order and keeps the recording for the next comparison.
void SdlRenderer::DrawRecorded()
{
    PixelTarget pixelTarget;
    if (!PixelsOfTarget(pixelTarget))
    {
        // The target went away during the frame: draw it whole through SDL.
        recording = false;
        SDL_SetRenderDrawColor(renderer, frame.clear.r, frame.clear.g, frame.clear.b, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < frame.commands.size(); ++i)
        {
            const Command& cmd = frame.commands[i];
            if (GoneBefore(cmd.texture, i))
                continue;
            ApplyClip(cmd.clip ? &*cmd.clip : nullptr);
            DrawNow(cmd.texture, frame.vertices.data() + cmd.firstVertex, static_cast<int>(cmd.vertexCount),
                    frame.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
        }
        // The target's pixels may differ from any recording now, so the next recorded frame is
        // drawn whole and this one is presented whole.
        previous.Reset();
        lastDamage.reset();
        return;
    }
    // Must come before Damage, which uses the list to leave out changes nobody sees.
    occluders = Occluders(frame);
    std::vector<RectI> damage = Damage(pixelTarget);
    lastRedrawnPixels = 0;
    for (const RectI& area : damage)
    {
        lastRedrawnPixels += static_cast<uint64_t>(area.w) * static_cast<uint64_t>(area.h);
        pixelTarget.clip = area;
        // All areas are cleared before the first command is drawn, because each command is drawn
        // into all its areas before the next command's turn.
        PixelCompositor::Fill(pixelTarget, area, {frame.clear.r, frame.clear.g, frame.clear.b, 255});
    }
    // The areas do not overlap: each command is drawn into every area it touches in turn, its vertices
    // converted once (a country's mesh under many small changes is the case that pays).
    for (size_t i = 0; i < frame.commands.size(); ++i)
    {
        const Command& cmd = frame.commands[i];
        if (GoneBefore(cmd.texture, i))
            continue;
        // After the first DrawNow of this command, scratch holds its vertices for the remaining
        // areas. The flag starts over for each command, since scratch keeps only one command's
        // vertices.
        bool converted = false;
        for (const RectI& area : damage)
        {
            // Skips an area the command does not reach, and one where a later opaque command hides
            // all of it.
            RectI r = RectI::Intersect(cmd.bounds, area);
            if (r.w <= 0 || r.h <= 0 || Occlusion::Covered(r, i, occluders))
                continue;
            // Drawing must stay inside the area: the pixels beyond it were not cleared, and a
            // translucent picture would be blended over itself there a second time.
            RectI clip = cmd.clip ? RectI::Intersect(*cmd.clip, area) : area;
            ApplyClip(&clip);
            DrawNow(cmd.texture, frame.vertices.data() + cmd.firstVertex, static_cast<int>(cmd.vertexCount),
                    frame.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount), converted);
            converted = true;
        }
    }
    // This frame becomes the one to compare with, and the old one's buffers are used again for the
    // next recording.
    std::swap(frame, previous);
    frame.Clear();
    // EndFrame destroys the noted textures after this, so they land in the emptied list and count
    // as destroyed for the next comparison.
    destroyedSinceLastFrame.clear();
    // An empty list means nothing changed, which Present treats differently from having no list.
    lastDamage = std::move(damage);
}

// Whether a texture was asked to go before the given command was recorded. Asked after five
// commands, it is noted with 5: commands 0 to 4 still draw, command 5 and later ones do not.
bool SdlRenderer::GoneBefore(TextureId id, size_t command) const
{
    for (auto [gone, at] : pendingDestroy)
        if (gone == id && at <= command)
            return true;
    return false;
}

// Whether the texture went away since the last frame was drawn, be it already or at the end of
// this one. Id 0 is untextured drawing and has no picture to lose.
bool SdlRenderer::Destroyed(TextureId id) const
{
    if (id == 0)
        return false;
    for (auto [gone, at] : pendingDestroy)
        if (gone == id)
            return true;
    return std::find(destroyedSinceLastFrame.begin(), destroyedSinceLastFrame.end(), id) !=
           destroyedSinceLastFrame.end();
}

// Draws one command with the clip in force. Under the software renderer, quads that can be blitted
// are taken out and the rest goes to Submit. With converted set, scratch must still hold this
// command's vertices from the call before.
void SdlRenderer::DrawNow(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                          int indexCount, bool converted)
{
    SDL_Texture* tex = nullptr;
    if (texture != 0)
    {
        auto it = textures.find(texture);
        if (it == textures.end())
            return;
        tex = it->second;
    }
    auto ch = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    // scratch gets exactly this command's size, since Submit checks indices against it.
    if (!converted)
        scratch.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; !converted && i < vertexCount; ++i)
    {
        const Vertex& v = vertices[i];
        // Texture coordinates are held to 0 to 1, so a picture does not repeat beyond its edges.
        scratch[static_cast<size_t>(i)] = {{v.position.x, v.position.y},
                                           {ch(v.color.r), ch(v.color.g), ch(v.color.b), ch(v.color.a)},
                                           {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}};
    }
    if (!software)
    {
        Submit(texture, tex, indices, indexCount);
        return;
    }
    // The software renderer fills triangles pixel by pixel; unturned, evenly coloured quads go through its
    // (much faster) blitter instead, in the same order as the triangles around them.
    int tw = 0, th = 0;
    if (tex)
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    // Indices from pendingStart up to k have been looked at but not drawn. Two loose triangles, a
    // quad and a triangle become Submit of 0 to 5, a blit of 6 to 11 and Submit of 12 to 14.
    int pendingStart = 0;
    int k = 0;
    while (k + 6 <= indexCount)
    {
        const int* q = indices + k;
        int base = q[0];
        bool quadPattern = q[1] == base + 1 && q[2] == base + 2 && q[3] == base && q[4] == base + 2 &&
                           q[5] == base + 3 && base + 3 < vertexCount;
        if (quadPattern)
        {
            const SDL_Vertex* v = &scratch[static_cast<size_t>(base)];
            // Corners must run top left, top right, bottom right, bottom left, with some width and
            // height. Turned or mirrored quads fail this and are drawn as triangles.
            bool rect = v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
                        v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
                        v[0].position.x < v[1].position.x && v[0].position.y < v[3].position.y;
            bool uniform = std::memcmp(&v[0].color, &v[1].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&v[0].color, &v[2].color, sizeof(SDL_Color)) == 0 &&
                           std::memcmp(&v[0].color, &v[3].color, sizeof(SDL_Color)) == 0;
            // A picture drawn mirrored by swapped texture coordinates fails here and also goes the
            // way of the triangles.
            bool uvRect = v[0].tex_coord.y == v[1].tex_coord.y && v[1].tex_coord.x == v[2].tex_coord.x &&
                          v[2].tex_coord.y == v[3].tex_coord.y && v[3].tex_coord.x == v[0].tex_coord.x &&
                          v[0].tex_coord.x < v[1].tex_coord.x && v[0].tex_coord.y < v[3].tex_coord.y;
            if (rect && uniform && (!tex || uvRect))
            {
                // The triangles before this quad must be drawn first, or they would cover it.
                if (k > pendingStart)
                    Submit(texture, tex, indices + pendingStart, k - pendingStart);
                SDL_FRect dst{v[0].position.x, v[0].position.y, v[1].position.x - v[0].position.x,
                              v[3].position.y - v[0].position.y};
                SDL_Color c = v[0].color;
                // A quad wholly outside the clip (one of a batch drawn again into a small area) draws
                // nothing: no picture is looked up for it.
                bool outside = clipped && (dst.x >= static_cast<float>(clipRect.x + clipRect.w) ||
                                           dst.y >= static_cast<float>(clipRect.y + clipRect.h) ||
                                           dst.x + dst.w <= static_cast<float>(clipRect.x) ||
                                           dst.y + dst.h <= static_cast<float>(clipRect.y));
                if (!outside && tex)
                {
                    float u0 = v[0].tex_coord.x * static_cast<float>(tw);
                    float v0 = v[0].tex_coord.y * static_cast<float>(th);
                    // The size is rounded from the exact distance, not from the rounded corners:
                    // from 10.4 to 20.6 gives x 10 and width round(10.2) = 10.
                    SDL_Rect src{
                        static_cast<int>(std::lround(u0)), static_cast<int>(std::lround(v0)),
                        static_cast<int>(std::lround(v[1].tex_coord.x * static_cast<float>(tw) - u0)),
                        static_cast<int>(std::lround(v[3].tex_coord.y * static_cast<float>(th) - v0))};
                    // A source narrower than half a pixel rounds to nothing and draws nothing, as
                    // does a tint with alpha 0.
                    if (src.w > 0 && src.h > 0 && c.a > 0)
                    {
                        PixelTarget pixelTarget;
                        const PreparedPicture* picture = nullptr;
                        const RegionKind& region = Region(texture, src);
                        if (region.uniform)
                        {
                            // A region of one colour (the middle of a framed panel, say) is a fill of that
                            // colour tinted, at any size: no picture to resize; nothing when it is clear.
                            auto mod = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
                            SDL_Color k = region.color;
                            Fill(dst, {mod(k.r, c.r), mod(k.g, c.g), mod(k.b, c.b), mod(k.a, c.a)});
                        }
                        else if (PixelsOfTarget(pixelTarget) &&
                                 (picture = Prepared(texture, pixelTarget.layout)) != nullptr &&
                                 CopyPicture(pixelTarget, texture, tex, *picture,
                                             {src.x, src.y, src.w, src.h}, CopyRect(dst),
                                             {c.r, c.g, c.b, c.a}))
                        {
                            // Drawn into the target's pixels.
                        }
                        else
                        {
                            // SDL draws when the target's pixels cannot be written directly or
                            // CopyPicture declined. An untinted picture needs no tinted copy.
                            bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
                            SDL_Texture* draw = plain ? tex : Tinted(texture, c);
                            if (!draw)
                            {
                                // No tinted copy could be had, so SDL applies the tint while
                                // drawing.
                                draw = tex;
                                SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
                                SDL_SetTextureAlphaMod(tex, c.a);
                            }
                            SDL_RenderCopyF(renderer, draw, &src, &dst);
                        }
                    }
                    // The modulation belongs to the texture and would otherwise tint its next
                    // drawing too.
                    SDL_SetTextureColorMod(tex, 255, 255, 255);
                    SDL_SetTextureAlphaMod(tex, 255);
                }
                else if (!outside)
                {
                    Fill(dst, c);
                }
                // The quad is used up even if it lay outside the clip or drew nothing; otherwise
                // Submit would get it as two triangles.
                k += 6;
                ++blittedQuads;
                pendingStart = k;
                continue;
            }
        }
        // One triangle on, so a quad that starts after an odd number of loose triangles is still
        // found.
        k += 3;
    }
    if (indexCount > pendingStart)
        Submit(texture, tex, indices + pendingStart, indexCount - pendingStart);
}

// Asked for anew each time, because SDL replaces a window's surface when the window is resized and
// the old pointer is then no longer valid.
SDL_Surface* SdlRenderer::Target() const
{
    if (target)
        return target;
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// Describes the surface's memory for direct drawing. False when drawing must go through SDL: not
// the software renderer, direct drawing turned off, or a surface that needs locking or does not
// hold each colour in a whole byte of four. out may be partly filled then and must not be used.
bool SdlRenderer::PixelsOfTarget(PixelTarget& out)
{
    if (!software || !ownPixelDrawing)
        return false;
    SDL_Surface* surface = Target();
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface))
        return false;
    const SDL_PixelFormat* f = surface->format;
    // A loss of 0 means the channel has all eight bits; a shift divisible by 8 means it fills one
    // byte.
    if (f->Rloss != 0 || f->Gloss != 0 || f->Bloss != 0 || f->Rshift % 8 != 0 || f->Gshift % 8 != 0 ||
        f->Bshift % 8 != 0)
        return false;
    out.layout.redShift = f->Rshift;
    out.layout.greenShift = f->Gshift;
    out.layout.blueShift = f->Bshift;
    // The four byte shifts 0, 8, 16 and 24 add up to 48. With red at 16, green at 8 and blue at 0,
    // 24 is left.
    out.layout.alphaShift = 48 - f->Rshift - f->Gshift - f->Bshift; // the byte left over
    out.layout.hasAlpha = f->Amask != 0;
    if (out.layout.hasAlpha && (f->Aloss != 0 || f->Ashift != out.layout.alphaShift))
        return false;
    // SDL may still hold drawing it was given: it goes first.
    SDL_RenderFlush(renderer);
    out.pixels = static_cast<uint8_t*>(surface->pixels);
    out.width = surface->w;
    out.height = surface->h;
    out.pitch = surface->pitch;
    RectI whole{0, 0, surface->w, surface->h};
    // Direct drawing knows nothing of SDL's clip, so it is handed over here, cut to the surface.
    out.clip = clipped ? RectI::Intersect(whole, {clipRect.x, clipRect.y, clipRect.w, clipRect.h}) : whole;
    return true;
}

// Gives a copy of a picture's part at the wanted size, from the cache or newly made. Null when the
// budget has no room even after clearing out; CopyPicture then does without the cache. The pointer
// is meant for use at once, as later calls may erase the entry.
const PreparedPicture* SdlRenderer::Resized(TextureId id, const PreparedPicture& picture, const RectI& src,
                                            int width, int height, bool smooth)
{
    ResizedKey key{id, src.x, src.y, src.w, src.h, width, height, smooth};
    // A copy in another pixel layout does not fit the target any more and is made again below.
    if (auto it = resized.find(key); it != resized.end() && it->second.picture.layout == picture.layout)
    {
        it->second.lastUsed = stats.frames;
        return &it->second.picture;
    }
    // A picture being zoomed leaves a copy per size behind for a while: their pixels are held to a budget.
    constexpr size_t budget = size_t{8} << 20;
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The budget is 8,388,608 pixels, as much as eight copies of 1024×1024.
    if (resizedPixels + size > budget)
    {
        for (auto it = resized.begin(); it != resized.end();)
        {
            // Copies used in this frame stay, as they are likely to be drawn again in the next;
            // throwing them out would mean resizing them each frame.
            if (it->second.lastUsed != stats.frames)
            {
                resizedPixels -= it->second.picture.pixels.size();
                it = resized.erase(it);
            }
            else
                ++it;
        }
        if (resizedPixels + size > budget)
            return nullptr;
    }
    // The old copy's pixels are taken off the count before the new ones are added, or the count
    // would drift up and use the budget for nothing.
    if (auto it = resized.find(key); it != resized.end()) // made for another target layout
    {
        resizedPixels -= it->second.picture.pixels.size();
        resized.erase(it);
    }
    ResizedEntry& entry = resized[key];
    entry.picture = PixelCompositor::Resize(picture, src, width, height, smooth);
    entry.lastUsed = stats.frames;
    resizedPixels += entry.picture.pixels.size();
    ++resizedCount;
    return &entry.picture;
}

// Relies on keys sorted by texture id first. Each copy's pixels are taken off resizedPixels, which
// must match what the cache holds.
void SdlRenderer::DropResized(TextureId id)
{
    for (auto it = resized.lower_bound({id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, false});
         it != resized.end() && it->first.id == id;)
    {
        resizedPixels -= it->second.picture.pixels.size();
        it = resized.erase(it);
    }
}

// Draws a part of a picture into the target, at its own size directly and otherwise through a
// resized copy. False leaves the quad to SDL.
bool SdlRenderer::CopyPicture(const PixelTarget& pixelTarget, TextureId id, SDL_Texture* tex,
                              const PreparedPicture& picture, const RectI& src, const RectI& dst, Tint tint)
{
    if (src.w == dst.w && src.h == dst.h)
        return PixelCompositor::Copy(pixelTarget, picture, src, dst, tint);
    // The resize needs a source that lies inside the picture.
    if (src.x < 0 || src.y < 0 || src.x + src.w > picture.width || src.y + src.h > picture.height)
        return false;
    // Another size: a resized copy, made once and drawn as it is while the size holds.
    bool smooth = LinearScaled(tex);
    if (const PreparedPicture* copy = Resized(id, picture, src, dst.w, dst.h, smooth))
        return PixelCompositor::Copy(pixelTarget, *copy, {0, 0, dst.w, dst.h}, dst, tint);
    // No room in the cache: a smoothed picture is resized for this one drawing and dropped, an
    // unsmoothed one goes to Copy with its two different sizes.
    if (smooth)
    {
        PreparedPicture once = PixelCompositor::Resize(picture, src, dst.w, dst.h, true);
        return PixelCompositor::Copy(pixelTarget, once, {0, 0, dst.w, dst.h}, dst, tint);
    }
    return PixelCompositor::Copy(pixelTarget, picture, src, dst, tint);
}

// Gives the picture converted to the target's pixel layout. One version per texture is kept, so a
// changed layout replaces it. Null when the pixels are not kept.
const PreparedPicture* SdlRenderer::Prepared(TextureId id, const PixelLayout& layout)
{
    if (auto it = prepared.find(id); it != prepared.end() && it->second.layout == layout)
        return &it->second;
    auto px = pixels.find(id);
    if (px == pixels.end())
        return nullptr;
    ++preparedCount;
    return &(prepared[id] = PixelCompositor::Prepare(px->second, layout));
}

// Fills a rectangle in one colour, into the target's pixels where possible, else through SDL.
void SdlRenderer::Fill(const SDL_FRect& dst, SDL_Color c)
{
    if (c.a == 0)
        return;
    PixelTarget pixelTarget;
    if (PixelsOfTarget(pixelTarget))
    {
        PixelCompositor::Fill(pixelTarget, CopyRect(dst), {c.r, c.g, c.b, c.a});
        return;
    }
    // An opaque colour replaces what is there, so blending would only cost time.
    SDL_SetRenderDrawBlendMode(renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer, &dst);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// Draws triangles whose vertices DrawNow has put into scratch. One-colour triangles go to the
// pixel rasterizer and the others to SDL, in the order given.
void SdlRenderer::Submit(TextureId texture, SDL_Texture* tex, const int* indices, int indexCount)
{
    submittedTriangles += static_cast<uint64_t>(indexCount / 3);
    PixelTarget pixelTarget;
    const PreparedPicture* picture = nullptr;
    // A textured command needs its prepared picture; without it the whole command goes to SDL
    // below.
    if (PixelsOfTarget(pixelTarget) && (!tex || (picture = Prepared(texture, pixelTarget.layout)) != nullptr))
    {
        // Triangles in one colour each are drawn into the target's pixels; SDL draws the others.
        int sdlStart = 0;
        // sdlStart marks the first triangle not yet drawn by either side. Those skipped with
        // continue before sdlStart moves on pile up for SDL.
        int k = 0;
        // Hands SDL the triangles it draws, up to end; true when there were any.
        auto flushSdl = [&](int end)
        {
            if (end <= sdlStart)
                return false;
            SDL_RenderGeometry(renderer, tex, scratch.data(), static_cast<int>(scratch.size()),
                               indices + sdlStart, end - sdlStart);
            return true;
        };
        for (; k + 3 <= indexCount; k += 3)
        {
            const int* t = indices + k;
            if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= static_cast<int>(scratch.size()) ||
                t[1] >= static_cast<int>(scratch.size()) || t[2] >= static_cast<int>(scratch.size()))
                continue; // SDL would refuse it too
            const SDL_Vertex& a = scratch[static_cast<size_t>(t[0])];
            const SDL_Vertex& b = scratch[static_cast<size_t>(t[1])];
            const SDL_Vertex& c = scratch[static_cast<size_t>(t[2])];
            // Colours that run from corner to corner are left to SDL.
            if (std::memcmp(&a.color, &b.color, sizeof(SDL_Color)) != 0 ||
                std::memcmp(&a.color, &c.color, sizeof(SDL_Color)) != 0)
                continue;
            if (flushSdl(k))
                SDL_RenderFlush(renderer); // before drawing over what SDL drew
            // Moved on before the clip test: a triangle skipped there is done with and must not
            // end up in SDL's share.
            sdlStart = k + 3;
            // A triangle wholly outside the clip (a mesh drawn again into a small area) draws nothing.
            const RectI& clip = pixelTarget.clip;
            // One pixel of margin for rounding at the edges: with a clip starting at x 100, all
            // three corners must lie left of 99 for the triangle to be skipped.
            float clipX0 = static_cast<float>(clip.x) - 1.0f, clipY0 = static_cast<float>(clip.y) - 1.0f;
            float clipX1 = static_cast<float>(clip.x + clip.w) + 1.0f;
            float clipY1 = static_cast<float>(clip.y + clip.h) + 1.0f;
            if ((a.position.x < clipX0 && b.position.x < clipX0 && c.position.x < clipX0) ||
                (a.position.y < clipY0 && b.position.y < clipY0 && c.position.y < clipY0) ||
                (a.position.x > clipX1 && b.position.x > clipX1 && c.position.x > clipX1) ||
                (a.position.y > clipY1 && b.position.y > clipY1 && c.position.y > clipY1))
                continue;
            Vector2 positions[3] = {
                {a.position.x, a.position.y}, {b.position.x, b.position.y}, {c.position.x, c.position.y}};
            Vector2 uvs[3] = {{a.tex_coord.x, a.tex_coord.y},
                              {b.tex_coord.x, b.tex_coord.y},
                              {c.tex_coord.x, c.tex_coord.y}};
            PixelCompositor::Triangle(pixelTarget, positions, uvs, picture,
                                      {a.color.r, a.color.g, a.color.b, a.color.a});
        }
        // Hands over what is left at the end. It may stay queued in SDL, since PixelsOfTarget
        // flushes before the next direct drawing.
        flushSdl(k);
        return;
    }
    if (SDL_RenderGeometry(renderer, tex, scratch.data(), static_cast<int>(scratch.size()), indices,
                           indexCount) != 0 &&
        !geometryErrorLogged)
    {
        // Logged once only, as the same failure would likely come back with each frame.
        geometryErrorLogged = true;
        Log::Error("drawing failed: {}", SDL_GetError());
    }
}

// Finishes a frame in a fixed order: draw the recording, destroy the textures held back, read the
// screenshot, age the caches, present, count the frame.
void SdlRenderer::EndFrame()
{
    if (recording)
    {
        DrawRecorded();
        // Recording must be off before the loop: DestroyTexture would otherwise just note each
        // texture again, growing the list being walked.
        recording = false;
        for (auto [id, at] : pendingDestroy)
            DestroyTexture(id);
        pendingDestroy.clear();
    }
    // The last command's clip must not carry over to the work after the frame or into the next
    // one.
    SDL_RenderSetClipRect(renderer, nullptr);
    clipped = false;
    if (captureRequested)
    {
        // The pixels are read before presenting, as SDL does not promise the drawn picture is
        // still there afterwards.
        captureRequested = false;
        capture.Resize(OutputWidth(), OutputHeight());
        captured = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, capture.rgba.data(),
                                        capture.width * 4) == 0;
        if (!captured)
            Log::Error("screen pixels could not be read: {}", SDL_GetError());
    }
    // Resized copies unused for two seconds go (a scale tween leaves one per size behind).
    for (auto it = resized.begin(); it != resized.end();)
    {
        // A copy last used in frame 100 goes at the end of frame 221. Two seconds holds at 60
        // frames a second.
        if (stats.frames - it->second.lastUsed > 120)
        {
            resizedPixels -= it->second.picture.pixels.size();
            it = resized.erase(it);
        }
        else
            ++it;
    }
    // Tinted copies unused for two seconds go (a colour tween leaves one per step behind).
    for (auto it = tinted.begin(); it != tinted.end();)
    {
        if (stats.frames - it->second.lastUsed > 120)
        {
            // A tinted copy is an SDL texture and must be given back to SDL; the resized copies
            // above free their memory when erased.
            SDL_DestroyTexture(it->second.texture);
            it = tinted.erase(it);
        }
        else
            ++it;
    }
    if (present)
        Present();
    else
        SDL_RenderFlush(renderer);
    // Counted last, so whatever was used in this frame carries its number while the caches are
    // aged above.
    ++stats.frames;
}

// Shows the frame: whole through SDL, or just the damaged rectangles when the software renderer
// draws into the window's own surface.
void SdlRenderer::Present()
{
    // With a separate target surface there is no window to update in parts.
    SDL_Window* window = target ? nullptr : SDL_RenderGetWindow(renderer);
    uint64_t whole = static_cast<uint64_t>(OutputWidth()) * static_cast<uint64_t>(OutputHeight());
    // No lastDamage means the frame was not drawn from a comparison, so the window may differ
    // anywhere.
    if (!software || !window || !lastDamage || fullPresentRequested)
    {
        fullPresentRequested = false;
        lastPresentedPixels = whole;
        SDL_RenderPresent(renderer);
        return;
    }
    // The rest of the window surface holds the last frame already: only the parts drawn again go to the
    // window (a full-screen update costs a copy of every pixel each frame).
    SDL_RenderFlush(renderer);
    lastPresentedPixels = 0;
    // Nothing changed, so the window already shows this frame.
    if (lastDamage->empty())
        return;
    std::vector<SDL_Rect> rects;
    rects.reserve(lastDamage->size());
    for (const RectI& r : *lastDamage)
    {
        rects.push_back({r.x, r.y, r.w, r.h});
        lastPresentedPixels += static_cast<uint64_t>(r.w) * static_cast<uint64_t>(r.h);
    }
    // If the partial update fails, the whole frame is presented instead, so the window does not
    // stay behind.
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
    {
        lastPresentedPixels = whole;
        SDL_RenderPresent(renderer);
    }
}

// Hands out the picture taken at the end of a frame that had a capture requested. Each capture is
// given once; until the next one this returns false.
bool SdlRenderer::ReadPixels(PixelImage& out)
{
    if (!captured)
        return false;
    out = capture;
    captured = false;
    return true;
}

// Writes the picture as a PNG file. The surface borrows the image's memory without copying, so the
// image must hold width × height × 4 bytes and outlive the call. SDL's interface wants a pointer
// it could write through, hence the cast; saving only reads.
bool SavePng(const PixelImage& image, const std::filesystem::path& file)
{
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok)
        Log::Error("screenshot {} could not be written: {}", file.string(), IMG_GetError());
    // Frees just the surface's header; pixels handed in from outside stay with their owner.
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace platform
