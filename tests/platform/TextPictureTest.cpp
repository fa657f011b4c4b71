#include "platform/render/HeadlessRenderer.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"

#include <cmath>
#include <map>

using namespace platform;

namespace
{
// Advances of 0.57 em truncated once per measured string, as a real font's fractional advances are:
// a run measured whole is wider than the sum of its words and spaces measured one by one.
class FractionalFont : public FontRasterizer
{
public:
    static float Advance(int pixelSize) { return 0.57f * static_cast<float>(pixelSize); }
    FontMetrics Metrics(const std::string&, int pixelSize) override
    {
        return {pixelSize, pixelSize / 4, pixelSize + pixelSize / 4};
    }
    int MeasureWidth(const std::string&, int pixelSize, std::string_view utf8) override
    {
        return static_cast<int>(std::floor(static_cast<float>(Utf8Length(utf8)) * Advance(pixelSize)));
    }
    // Every character but a space is a box one column narrower than its advance.
    bool Rasterize(const std::string& font, int pixelSize, std::string_view utf8, PixelImage& out) override
    {
        int w = MeasureWidth(font, pixelSize, utf8);
        if (w <= 0)
            return false;
        out.Resize(w, Metrics(font, pixelSize).lineHeight);
        for (size_t i = 0; i < utf8.size(); ++i)
        {
            if (utf8[i] == ' ')
                continue;
            int x0 = static_cast<int>(std::floor(static_cast<float>(i) * Advance(pixelSize)));
            int x1 = static_cast<int>(std::floor(static_cast<float>(i + 1) * Advance(pixelSize))) - 1;
            for (int y = 0; y < out.height; ++y)
                for (int x = x0; x < x1 && x < w; ++x)
                {
                    uint8_t* p = out.At(x, y);
                    p[0] = p[1] = p[2] = p[3] = 255;
                }
        }
        return true;
    }
};

// Keeps the pictures it is given, so a test can look at where the text's pixels are.
class PictureRenderer : public HeadlessRenderer
{
public:
    using HeadlessRenderer::HeadlessRenderer;
    TextureId CreateTexture(const PixelImage& image) override
    {
        TextureId id = HeadlessRenderer::CreateTexture(image);
        pictures[id] = image;
        return id;
    }
    std::map<TextureId, PixelImage> pictures;
};

// Columns of a picture's first line that have ink: first and last, -1 when none.
std::pair<int, int> InkColumns(const PixelImage& image, int lineHeight)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width; ++x)
        for (int y = 0; y < std::min(lineHeight, image.height); ++y)
            if (image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4 + 3] > 0)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

class TextPictureTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        UISystem::Install();
        FontRasterizer::SetCurrent(std::make_unique<FractionalFont>());
        Renderer::SetCurrent(&renderer);
        LoadScene("text");
    }
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Renderer::SetCurrent(nullptr);
        FontRasterizer::SetCurrent(nullptr);
        Screen::SetSize(1920, 1080);
    }
    PictureRenderer renderer{1920, 1080};
};
} // namespace

// A coloured run after a plain one: the coloured run's pixels start at the layout's x, and the plain
// run's last word keeps the space before it, at the reference size and at canvas scales below 1.
TEST_F(TextPictureTest, ColouredRunStartsWhereTheLayoutPutsIt)
{
    const std::string markup = "Win a game on <color=yellow>Medium</color> to unlock.";
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1366, 768}})
    {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        renderer.SetOutputSize(w, h);
        GameObject* root = SceneManager::CreateObject("Canvas" + std::to_string(w));
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* label = root->AddChild("Label");
        label->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 60});
        auto* text = label->AddComponent<Text>();
        text->fontSize = 20;
        text->wrap = true;
        text->SetText(markup);
        renderer.pictures.clear();
        Step();

        float scale = Canvas::ScaleFactor();
        TextSettings s;
        s.pixelSize = static_cast<int>(std::lround(20.0f * scale));
        s.maxWidth = static_cast<int>(std::floor(400.0f * scale + 0.01f));
        FractionalFont font;
        TextLayoutResult layout = TextLayout::Layout(RichText::Parse(markup, true), s, font);
        ASSERT_EQ(layout.lineCount, 1);
        ASSERT_EQ(layout.runs.size(), 3u);
        const auto& medium = layout.runs[1];
        ASSERT_EQ(medium.text, "Medium");
        int space = font.MeasureWidth(s.font, s.pixelSize, " ");

        // Two pictures: the plain runs (drawn first) and the coloured one.
        ASSERT_EQ(renderer.pictures.size(), 2u);
        const PixelImage& plain = renderer.pictures.begin()->second;
        const PixelImage& colored = std::next(renderer.pictures.begin())->second;
        auto [coloredFirst, coloredLast] = InkColumns(colored, layout.lineHeight);
        EXPECT_EQ(coloredFirst, medium.x);
        // The plain ink left of "Medium" ends at least a space before it.
        int plainBefore = -1;
        for (int x = 0; x < medium.x && x < plain.width; ++x)
            for (int y = 0; y < layout.lineHeight && y < plain.height; ++y)
                if (plain.rgba[(static_cast<size_t>(y) * static_cast<size_t>(plain.width) + x) * 4 + 3] > 0)
                    plainBefore = x;
        EXPECT_LE(plainBefore, medium.x - space);
        EXPECT_GE(InkColumns(plain, layout.lineHeight).second, coloredLast + space);
        SceneManager::QueueDestroy(root);
        Step();
    }
}
