// Graphic (a drawn UI element with colour, tint fade and pointer-hit flag), Image (sprite, colour,
// simple, sliced or filled by an amount) and VectorImage (filled polygons with holes).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/Triangulator.h"
#include "platform/ui/RectTransform.h"

#include <optional>
#include <vector>

namespace platform
{

// Where and how one graphic is drawn this frame.
struct DrawContext
{
    DrawList& list;
    Matrix2D matrix; // local to window pixels
    Rect rect;       // the element's local rectangle
    float alpha;     // canvas groups' alpha
    // Set while a drop shadow is drawn: every part takes this colour (its alpha times the part's).
    std::optional<Color> shadowColor = std::nullopt;
};

// Supplies preferred sizes to layout groups (axis 0: width, 1: height); negative means "none".
class LayoutProvider
{
public:
    virtual ~LayoutProvider() = default;
    virtual float MinSize(int /*axis*/) { return 0.0f; }
    virtual float PreferredSize(int axis) = 0;
    virtual float FlexibleSize(int /*axis*/) { return -1.0f; }
};

class Graphic : public Component
{
public:
    Color color = Color::White();
    // Whether the element catches pointer hits.
    bool raycastTarget = true;

    // Fades the tint (multiplied with the colour) to target over duration seconds.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color tintColor() const { return tint; }
    // The colour drawn: colour × tint, alpha × the canvas groups' alpha.
    Color FinalColor(float groupAlpha) const;
    // The colour drawn in this context (the shadow's colour while a shadow is drawn).
    Color FinalColor(const DrawContext& ctx) const;
    // Advances the tint fade (the draw pass calls it once per frame).
    void AdvanceTint();
    bool TintFading() const { return tint != tintTo; }
    // Counts the fades begun by every graphic (a graphic that starts fading changes it).
    static uint64_t FadesBegun();

    RectTransform* rectTransform() const;
    virtual void Draw(DrawContext& ctx) = 0;
    // How far past its rectangle the graphic may draw, as a share of the rectangle's size on each side;
    // negative when it is not bounded (the drawing walk then never leaves it out as off its clip).
    virtual float DrawReach() const { return -1.0f; }

protected:
    // A quad over a local rectangle with texture coordinates (u0, v0 top-left; u1, v1 bottom-right).
    static void EmitQuad(DrawContext& ctx, TextureId texture, Rect local, Vector2 uv0, Vector2 uv1, Color c);

private:
    Color tint = Color::White();
    Color tintFrom = Color::White();
    Color tintTo = Color::White();
    float tintDuration = 0.0f;
    float tintElapsed = 0.0f;
    bool tintRealTime = true;
};

// A drop shadow of the graphics on the same object: drawn first, offset by effectDistance (local units,
// y up), in effectColor.
class Shadow : public Component
{
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
};

enum class ImageType
{
    Simple,
    Sliced,
    Filled
};

enum class FillMethod
{
    Horizontal, // origin 0 left, 1 right
    Vertical,   // origin 0 bottom, 1 top
    Radial360   // origin 0 bottom, 1 right, 2 top, 3 left
};

class Image : public Graphic, public LayoutProvider
{
public:
    float DrawReach() const override { return 0.0f; }
    SpritePtr sprite; // none: a flat rectangle of the colour
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced borders are divided by this (2 draws them half as wide).
    float pixelsPerUnitMultiplier = 1.0f;

    float fillAmount() const { return fill; }
    // Clamped to [0, 1].
    void SetFillAmount(float value);

    void Draw(DrawContext& ctx) override;
    float PreferredSize(int axis) override;

private:
    void DrawSliced(DrawContext& ctx, TextureId texture, Rect r, Color c);
    void DrawFilled(DrawContext& ctx, TextureId texture, Rect r, Color c);
    float fill = 1.0f;
};

struct VectorShape
{
    PolygonRings rings; // outline, then holes
    Color color = Color::White();
};

class VectorImage : public Graphic
{
public:
    // Shapes in their own coordinates (y up unless flipY); fitted into the rectangle keeping the aspect.
    void SetShapes(std::vector<VectorShape> shapes);
    const std::vector<VectorShape>& shapes() const { return shapeList; }
    bool flipY = false;
    bool preserveAspect = true;
    // Triangles of every shape (made once per SetShapes).
    size_t TriangleCount() const;

    void Draw(DrawContext& ctx) override;

private:
    std::vector<VectorShape> shapeList;
    std::vector<Triangulation> triangles;
    Vector2 boundsMin;
    Vector2 boundsMax;
    std::vector<Vertex> scratch;
};

} // namespace platform
