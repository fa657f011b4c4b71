// The tutorial in the game scene: the manager with its mask and tool templates (a pointing hand and a
// speech bubble), and the integrator that attaches the first game's trackers to the screens.
#include "app/game/ScreenBuilders.h"
#include "app/menu/MenuWidgets.h"
#include "app/ui/Widgets.h"
#include "platform/Resources.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "screens/management/SpritePhase.h"
#include "screens/tutorial/TutorialSystemIntegrator.h"
#include "tutorials/TutorialManager.h"
#include "tutorials/TutorialTools.h"
#include "ui/TextFitter.h"

#include <algorithm>
#include <cmath>

namespace app
{
using namespace platform;
using KelmGames::UI::Panel;
using KelmGames::UI::PanelAnimation;

namespace
{
// The bubble: a rounded body with a tail from its top-left corner to the tool's point (the sprite's
// top-left corner). Sizes in reference pixels.
constexpr float kTail = 40.0f;
constexpr float kBodyWidth = 660.0f;
constexpr float kBodyHeight = 290.0f;
constexpr float kBodyRadius = 26.0f;
constexpr float kBorder = 4.0f;
constexpr float kTextPadX = 30.0f;
constexpr float kTextPadY = 22.0f;

// Blue with white text, so the inline icons (white pictures) read on it and it stands out over the
// dark screens.
constexpr Color kBubbleFill = Color::Hex(0x1E4F86);
constexpr Color kBubbleBorder = Color::Hex(0x8CC8FF);
constexpr Color kBubbleText = Color::Hex(0xFFFFFF);

// Signed distance to a rounded rectangle (negative inside).
float RoundedBoxDistance(float px, float py, float x0, float y0, float x1, float y1, float r)
{
    const float cx = std::clamp(px, x0 + r, x1 - r);
    const float cy = std::clamp(py, y0 + r, y1 - r);
    const float dx = px - cx, dy = py - cy;
    return std::sqrt(dx * dx + dy * dy) - r;
}

// Signed distance to a triangle (negative inside), from its three edges.
float TriangleDistance(float px, float py, const Vector2 (&v)[3])
{
    float d = -1e9f;
    for (int i = 0; i < 3; ++i)
    {
        const Vector2 a = v[i], b = v[(i + 1) % 3];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float len = std::sqrt(ex * ex + ey * ey);
        // Outward normal of a clockwise (in pixel space, y down) triangle.
        const float nx = ey / len, ny = -ex / len;
        d = std::max(d, (px - a.x) * nx + (py - a.y) * ny);
    }
    return d;
}

SpritePtr BubbleSprite()
{
    auto make = []
    {
        const int w = static_cast<int>(kTail + kBodyWidth), h = static_cast<int>(kTail + kBodyHeight);
        PixelImage img;
        img.Resize(w, h);
        const float x0 = kTail, y0 = kTail, x1 = kTail + kBodyWidth, y1 = kTail + kBodyHeight;
        // From the tip to two points on the body's top and left edges.
        const Vector2 tail[3] = {{3, 3}, {x0 + 96, y0 + 2}, {x0 + 2, y0 + 84}};
        auto channel = [](float v)
        { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                const float d = std::min(RoundedBoxDistance(px, py, x0, y0, x1, y1, kBodyRadius),
                                         TriangleDistance(px, py, tail));
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                const float border = std::clamp(d + kBorder + 0.5f, 0.0f, 1.0f);
                const Color c = game::LerpColor(kBubbleFill, kBubbleBorder, border);
                uint8_t* p = img.At(x, y);
                p[0] = channel(c.r);
                p[1] = channel(c.g);
                p[2] = channel(c.b);
                p[3] = channel(coverage);
            }
        return img;
    };
    return SpriteLibrary::FromPixels("Tutorial/Bubble", make);
}

// What both tools share: a point-sized root at the target that scales in and out and catches no hits.
Panel* ToolRoot(GameObject& root)
{
    auto* rt = root.AddComponent<RectTransform>();
    rt->Place({0.5f, 0.5f}, {0, 0}, {0, 0}, Vector2{0.5f, 0.5f});
    auto* group = root.AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    auto* panel = root.AddComponent<Panel>();
    panel->IgnoreLayout = true;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->OpenSpeedMultiplier = 2.0f;
    panel->CloseSpeedMultiplier = 3.0f;
    panel->OpenPanelSoundEffect = "";
    panel->ClosePanelSoundEffect = "";
    panel->DestroyOnHide = true;
    StartHidden(&root, panel);
    return panel;
}

void HandToolTemplate(GameObject& root)
{
    Panel* panel = ToolRoot(root);
    GameObject* picture = UiObject(&root, "Picture");
    // The fingertip of the drawing sits at (20, 20) of its 256 px box.
    picture->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {150, 150},
                                                  Vector2{20.0f / 256.0f, 1.0f - 20.0f / 256.0f});
    auto* image = picture->AddComponent<Image>();
    image->sprite = SpriteLibrary::FromFile(Resources::AssetRoot() / "images" / "tutorial" / "hand.svg");
    image->preserveAspect = true;
    image->raycastTarget = false;
    auto* tool = root.AddComponent<game::HandTutorialTool>();
    tool->image = image;
    tool->panel = panel;
    tool->animDistance = 26.0f;
    tool->animDuration = 0.9f;
}

void SpeechToolTemplate(GameObject& root)
{
    Panel* panel = ToolRoot(root);
    GameObject* picture = UiObject(&root, "Picture");
    picture->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0},
                                                  {kTail + kBodyWidth, kTail + kBodyHeight}, Vector2{0, 1});
    auto* image = picture->AddComponent<Image>();
    image->sprite = BubbleSprite();
    // A press on the bubble goes nowhere (not to a control that happens to lie under it).
    image->raycastTarget = true;
    // The text fills the body less its padding; its pivot, outside its own rectangle, is the tool's
    // point, so mirroring the pivot for another corner mirrors the text with the picture.
    const float tw = kBodyWidth - 2 * kTextPadX, th = kBodyHeight - 2 * kTextPadY;
    GameObject* textObject = UiObject(&root, "Text");
    textObject->GetComponent<RectTransform>()->Place(
        {0.5f, 0.5f}, {0, 0}, {tw, th}, Vector2{-(kTail + kTextPadX) / tw, 1.0f + (kTail + kTextPadY) / th});
    auto* text = textObject->AddComponent<game::KText>();
    text->fontSize = 26.0f;
    text->color = kBubbleText;
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = true;
    text->lineSpacing = 1.08f;
    text->raycastTarget = false;
    // A long translation gets a smaller font rather than running out of the bubble.
    textObject->AddComponent<KelmGames::UI::TextFitter>()->minFontSize = 18.0f;
    auto* tool = root.AddComponent<game::SpeechTutorialTool>();
    tool->image = image;
    tool->ktext = text;
    tool->panel = panel;
    // The tail points into the target near its corner.
    tool->targetAnchor = {0.82f, 0.18f};
}

void TutorialMaskTemplate(GameObject& root)
{
    root.AddComponent<RectTransform>()->Stretch();
    root.AddComponent<Canvas>()->overrideSorting = true;
    auto* shade = root.AddComponent<Image>();
    shade->color = Color::Hex(0x05080C, 0.7f);
    // It catches every press, so only the lifted target can be used.
    shade->raycastTarget = true;
}
} // namespace

void InstallTutorial(GameSceneContext& ctx)
{
    auto* manager = ctx.scene.CreateObject("TutorialManager")->AddComponent<game::TutorialManager>();
    manager->tutorialMaskTemplate = TutorialMaskTemplate;
    manager->toolTemplates = {HandToolTemplate, SpeechToolTemplate};
    ctx.scene.CreateObject("TutorialSystemIntegrator")->AddComponent<game::TutorialSystemIntegrator>();
}

} // namespace app
