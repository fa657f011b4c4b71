// SdlRenderer: the renderer on an SDL_Renderer (a window's, or a software one drawing into memory).
#pragma once

#include "platform/render/Occlusion.h"
#include "platform/render/PixelCompositor.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace platform
{

class SdlRenderer : public Renderer
{
public:
    // Takes ownership of the SDL renderer; a software renderer drawing into memory is given its surface.
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* targetSurface = nullptr);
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
    // The next present puts the whole frame on the window (it was uncovered, or its contents lost).
    void RequestFullPresent() { fullPresentRequested = true; }
    // The next frame is drawn whole and presented whole: the window changed size or state, and its new
    // surface may even sit where the old one was, so nothing of the last frame is taken to be on it.
    void RequestFullRedraw()
    {
        fullRedrawRequested = true;
        fullPresentRequested = true;
    }
    // Whether EndFrame presents (a window) or only finishes (memory).
    bool present = true;
    SDL_Renderer* sdl() const { return renderer; }
    // Tinted copies made so far by the software renderer (not counted as texture creations).
    uint64_t TintedCopies() const { return tintedCopies; }
    // Whether the software renderer draws fills, pictures and triangles into its target's pixels itself
    // (SDL's software drawing blends slowly and makes a scratch surface per triangle); false leaves all
    // drawing to SDL.
    bool ownPixelDrawing = true;
    // Whether a software renderer that draws into its target's pixels keeps each frame's drawing and, at the
    // frame's end, draws again only where it differs from the last frame (the rest of the target still
    // holds the last frame); false draws every frame whole.
    bool redrawChangedOnly = true;
    // Opaque rectangles smaller than this (in pixels) are not looked for as hiding what is under them: an
    // open panel is what pays, and small ones are not worth the check.
    int occluderMinArea = 64 * 64;
    // An opaque mesh hides what is under it in bands of this many rows, each the widest run of at least
    // meshOccluderMinWidth pixels that the mesh covers in every row of the band.
    int meshOccluderBand = 16;
    int meshOccluderMinWidth = 32;
    // Two changed rectangles near each other are drawn again as their box when that box holds at most this
    // many pixels more (fewer, larger rectangles cost less to walk).
    int joinSlack = 64 * 64;
    // Pixels drawn again in the last frame (all of them when it was drawn whole).
    uint64_t LastRedrawnPixels() const { return lastRedrawnPixels; }
    // Pixels the last present put on the window (a software window presents only what was drawn again).
    uint64_t LastPresentedPixels() const { return lastPresentedPixels; }
    // Pictures converted for drawing into the target's pixels so far, and resized copies made so far.
    uint64_t PreparedPictures() const { return preparedCount; }
    uint64_t ResizedPictures() const { return resizedCount; }
    // Resized copies kept now (dropped two seconds after their last use, or with their texture).
    size_t KeptResizedPictures() const { return resized.size(); }

private:
    // One recorded drawing call and the pixels it can touch.
    struct Command
    {
        TextureId texture = 0;
        std::optional<RectI> clip;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        RectI bounds;
    };
    struct RecordedFrame
    {
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        SDL_Color clear{0, 0, 0, 255};
        bool valid = false; // holds a frame that is on the target
        void Clear();
        void Reset();
    };
    // What the target's pixels are: a different target has none of the last frame.
    struct TargetShape
    {
        uint8_t* pixels = nullptr;
        int width = 0, height = 0, pitch = 0;
        PixelLayout layout;
        bool operator==(const TargetShape&) const = default;
    };
    // Whether a texture was destroyed during this frame before the command was given.
    bool GoneBefore(TextureId id, size_t command) const;
    // Whether a texture went (or is going) after the last frame was drawn.
    bool Destroyed(TextureId id) const;
    // Whether two commands draw the same pixels.
    static bool SameCommand(const RecordedFrame& a, const Command& ca, const RecordedFrame& b,
                            const Command& cb);
    // Whether two commands have the same texture, clip and triangles (their vertices may differ).
    static bool SameShape(const RecordedFrame& a, const Command& ca, const RecordedFrame& b,
                          const Command& cb);
    // For two commands of the same shape made of quads only: appends the old and new bounds of each quad
    // that changed and returns true; false when the commands are not such.
    bool ChangedQuads(const RecordedFrame& a, const Command& ca, const RecordedFrame& b, const Command& cb,
                      std::vector<RectI>& out) const;
    // The pixels vertices of a command can touch: their box, a pixel wider for rounding, within its clip.
    RectI Bounds(const Command& cmd, const Vertex* vertices, size_t count) const;
    // The opaque rectangles the frame's commands draw (the largest of each command that draws one of
    // at least occluderMinArea pixels), in command order.
    std::vector<Occlusion::Occluder> Occluders(const RecordedFrame& f);
    // Rectangles that the opaque one-colour triangles of an untextured command cover whole, as the
    // software renderer draws them (a country's silhouette); kept per geometry.
    const std::vector<RectI>& MeshInterior(const RecordedFrame& f, const Command& cmd);
    // Where this frame differs from the last one on the target (all of it when there is none), less what
    // an opaque rectangle drawn later hides.
    std::vector<RectI> Damage(const PixelTarget& pixelTarget);
    // Rectangles that do not overlap and cover the given ones, those near each other joined where that
    // draws little more.
    std::vector<RectI> DisjointAreas(std::vector<RectI> raw) const;
    // Draws the recorded frame where it changed.
    void DrawRecorded();
    // Shows the finished frame: a software renderer on a window hands only the parts drawn again to
    // the window surface, the others present it whole.
    void Present();
    // Draws now; converted: the vertices are those of the last call, already converted.
    void DrawNow(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                 int indexCount, bool converted = false);
    void ApplyClip(const RectI* clip);

    // Fills a rectangle in one colour. The software renderer fills opaque ones itself: SDL's fill streams
    // past the caches, so the pictures and text blended over a panel next read it back from memory.
    void Fill(const SDL_FRect& dst, SDL_Color c);
    SDL_Surface* Target() const;
    // The software target's pixels and clip, after SDL has finished what it was given; false when there
    // is no 32-bit surface it can write (then SDL draws).
    bool PixelsOfTarget(PixelTarget& out);
    // The picture of a texture in the target's layout (made on first use); null when its pixels are not kept.
    const PreparedPicture* Prepared(TextureId id, const PixelLayout& layout);
    // The src part of a prepared picture at another size, kept while it is drawn; null when the kept
    // copies are at their budget and this one would go over it.
    const PreparedPicture* Resized(TextureId id, const PreparedPicture& picture, const RectI& src, int width,
                                   int height, bool smooth);
    void DropResized(TextureId id);
    // Copies a picture into the target's pixels, through a resized copy when drawn at another size; false
    // when src is not within the picture.
    bool CopyPicture(const PixelTarget& pixelTarget, TextureId id, SDL_Texture* tex,
                     const PreparedPicture& picture, const RectI& src, const RectI& dst, Tint tint);
    // Draws indexed triangles over the converted vertices.
    void Submit(TextureId texture, SDL_Texture* tex, const int* indices, int indexCount);

    // The software renderer blits tinted (colour- or alpha-modulated) pictures very slowly: it draws
    // a tinted copy made once per picture and tint instead, dropped after two seconds without use.
    SDL_Texture* Tinted(TextureId id, SDL_Color tint);
    void DropTinted(TextureId id);
    // What a region of a kept picture holds: one colour throughout (then a tinted draw of it is a plain
    // fill, or nothing when that colour is transparent), every pixel opaque. Both false for a picture
    // whose pixels are not kept.
    struct RegionKind
    {
        bool uniform = false;
        bool opaque = false;
        SDL_Color color{0, 0, 0, 0}; // the one colour, when uniform
    };
    const RegionKind& Region(TextureId id, const SDL_Rect& src);

    struct TintKey
    {
        TextureId id;
        Uint32 rgba;
        bool operator<(const TintKey& o) const { return id != o.id ? id < o.id : rgba < o.rgba; }
    };
    struct TintEntry
    {
        SDL_Texture* texture;
        uint64_t lastUsed;
    };

    SDL_Renderer* renderer;
    SDL_Surface* target = nullptr;
    bool software = false;
    bool clipped = false;
    SDL_Rect clipRect{};
    std::map<TextureId, SDL_Texture*> textures;
    std::map<TextureId, PixelImage> pixels; // kept by the software renderer for its tinted copies
    std::map<TintKey, TintEntry> tinted;
    std::map<std::tuple<TextureId, int, int, int, int>, RegionKind> regions;
    std::map<TextureId, PreparedPicture> prepared;
    uint64_t preparedCount = 0;
    struct ResizedKey
    {
        TextureId id;
        int x, y, w, h, width, height;
        bool smooth;
        auto operator<=>(const ResizedKey&) const = default;
    };
    struct ResizedEntry
    {
        PreparedPicture picture;
        uint64_t lastUsed;
    };
    std::map<ResizedKey, ResizedEntry> resized;
    size_t resizedPixels = 0;
    uint64_t resizedCount = 0;
    TextureId nextId = 1;
    std::vector<SDL_Vertex> scratch;
    bool captureRequested = false;
    bool recording = false;
    std::optional<RectI> recordClip;
    RecordedFrame frame;
    RecordedFrame previous;
    // The occluders of the frame being drawn.
    std::vector<Occlusion::Occluder> occluders;
    // MeshInterior's rectangles by the hash of a command's geometry, clip and output size.
    std::unordered_map<uint64_t, std::vector<RectI>> meshInteriors;
    TargetShape previousShape;
    std::vector<std::pair<TextureId, size_t>> pendingDestroy; // and the command count when it went
    std::vector<TextureId> destroyedSinceLastFrame;
    uint64_t lastRedrawnPixels = 0;
    uint64_t lastPresentedPixels = 0;
    // Where the last recorded frame was drawn again; unset when it was drawn whole.
    std::optional<std::vector<RectI>> lastDamage;
    bool fullPresentRequested = true;
    bool fullRedrawRequested = false;
    bool captured = false;
    bool geometryErrorLogged = false;
    uint64_t tintedCopies = 0;

public:
    // Quads the software renderer blitted, and triangles it filled.
    uint64_t blittedQuads = 0;
    uint64_t submittedTriangles = 0;
    PixelImage capture;
};

// Saves RGBA pixels as a PNG; false (and a logged error) when it cannot be written.
bool SavePng(const PixelImage& image, const std::filesystem::path& file);

} // namespace platform
