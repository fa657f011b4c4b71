// Text: a UI element that draws rich text (colours, bold, inline sprites, line breaks) wrapped and
// aligned in its rectangle, shrunk down to its minimum size when it does not fit. Layout and
// rasterisation run again only when the text, font, size, box or style changes; the element's colour
// is applied when drawing.
#pragma once

#include "platform/render/Sprite.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <string>

namespace platform
{

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Where an anchor puts a text across the free room of its box: 0 left, 0.5 centre, 1 right.
float HorizontalShare(TextAnchor anchor);
// Where an anchor puts a text down the free room of its box: 0 top, 0.5 middle, 1 bottom.
float VerticalShare(TextAnchor anchor);

class Text : public Graphic, public LayoutProvider
{
public:
    Text() { raycastTarget = false; }
    ~Text() override;

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    // The text as configured before any rendering (a localized text keeps its key template there);
    // setting it renders it. A plain text is its own template.
    // Number tokens ("${#1890}") are formatted in the current language's number format.
    virtual void SetTemplate(const std::string& value);
    virtual const std::string& Template() const { return content; }
    // The text without markup.
    std::string PlainText() const;

    std::string font = "NotoSans-Regular";
    std::string boldFont = "NotoSans-Bold";
    bool bold = false;      // the whole text in the bold font
    float fontSize = 32.0f; // reference units
    // The size the text may shrink to when it does not fit its rectangle (0: it keeps fontSize).
    // A text that does not wrap shrinks on one line first and wraps at word boundaries only when
    // even the minimum size is too wide; a wrapping text shrinks when a word or the lines do not fit.
    float minFontSize = 0.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1.0f;

    void Draw(DrawContext& ctx) override;
    // A text that cannot shrink enough overflows its rectangle: well within its own size again.
    float DrawReach() const override { return 1.0f; }
    float PreferredSize(int axis) override;
    // A text is never squeezed below its height (lines would overlap).
    float MinSize(int axis) override { return axis == 1 ? PreferredSize(1) : 0.0f; }
    // Lines of the last layout.
    int LineCount();
    // The layout fitted into the element's rectangle as it is drawn (its `fits` says whether it does).
    const TextLayoutResult& FittedLayout();

private:
    struct Key
    {
        std::string text;
        std::string font;
        std::string boldFont;
        int pixelSize = 0;
        int maxWidth = 0;
        int maxHeight = 0;
        int minPixelSize = 0;
        float horizontal = 0;
        float lineSpacing = 1;
        bool wrap = true;
        bool richText = true;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(float widthUnits, float heightUnits = 0) const;
    // Lays the text out for a key (cached by key).
    const TextLayoutResult& LayoutFor(const Key& key, Key& cachedKey, TextLayoutResult& cached, bool& valid);
    void Rasterize();
    void ReleaseTextures();

    std::string content;
    Key drawKey;
    TextLayoutResult drawLayout;
    bool drawValid = false;
    Key rasterKey; // the key the textures were made for
    Key measureKey;
    TextLayoutResult measureLayout;
    bool measureValid = false;
    Key heightKey; // the height a layout group asks for: fitted to the width alone
    TextLayoutResult heightLayout;
    bool heightValid = false;
    TextureId plainTexture = 0;
    TextureId coloredTexture = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    uint64_t textureGeneration = 0;
    Renderer* textureOwner = nullptr;
    std::vector<SpritePtr> icons;
};

} // namespace platform
