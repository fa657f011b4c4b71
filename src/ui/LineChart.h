// LineChart: a chart drawn as geometry: filled areas under polylines, solid or dashed polylines of a
// width in canvas units, in chart coordinates mapped onto the element's rectangle. The triangles are made
// when the layers or the rectangle change and only moved to the window each frame.
#pragma once

#include "platform/ui/Graphic.h"

#include <vector>

namespace KelmGames::UI
{

class LineChart : public platform::Graphic
{
public:
    struct Layer
    {
        enum class Kind
        {
            Area, // the surface between the polyline and the baseline (y = 0, held inside the range)
            Line,
        };
        Kind kind = Kind::Line;
        std::vector<platform::Vector2> points; // chart coordinates, x ascending
        platform::Color color = platform::Color::White();
        float width = 3.0f; // lines: canvas units
        bool dashed = false;
        float dash = 14.0f; // canvas units drawn, then `gap` left out
        float gap = 9.0f;
    };

    LineChart() { raycastTarget = false; }

    // The chart coordinates at the rectangle's left, right, bottom and top.
    void SetRange(float xMin, float xMax, float yMin, float yMax);
    void SetLayers(std::vector<Layer> layers);
    const std::vector<Layer>& Layers() const { return layerList; }
    float XMin() const { return x0; }
    float XMax() const { return x1; }
    float YMin() const { return y0; }
    float YMax() const { return y1; }

    // A chart point in the element's local space (y up), and back along x.
    platform::Vector2 ToLocal(platform::Vector2 chart) const;
    float ChartXOfLocal(float localX) const;
    // The triangles of the last build (for tests and benchmarks).
    size_t TriangleCount() const;

    void Draw(platform::DrawContext& ctx) override;

private:
    struct Mesh
    {
        std::vector<platform::Vector2> positions; // local space
        std::vector<int> indices;
        platform::Color color;
    };
    void Rebuild(const platform::Rect& rect);
    void BuildArea(const Layer& layer, Mesh& mesh) const;
    void BuildLine(const Layer& layer, Mesh& mesh) const;

    std::vector<Layer> layerList;
    std::vector<Mesh> meshes;
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    platform::Rect builtFor{};
    bool dirty = true;
    std::vector<platform::Vertex> scratch;
};

} // namespace KelmGames::UI
