// The reference canvas in windows of every size and shape: scaled to fit, centred, the spare side left
// as bars; drawing, pointer hits and the bars' clip agree, also when the window goes to full screen and
// back.
#include "platform/ui/Letterbox.h"
#include "platform/WindowControl.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "support/HeadlessFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace
{

struct WindowCase
{
    int width, height;
    RectI canvas; // where the canvas lies, in whole window pixels
    float scale;  // window pixels per reference unit
};

// 16:9 windows have no bars; wider ones have them left and right, taller ones above and below.
const WindowCase kWindows[] = {
    {1920, 1080, {0, 0, 1920, 1080}, 1.0f},
    {1280, 720, {0, 0, 1280, 720}, 2.0f / 3.0f},
    {3840, 2160, {0, 0, 3840, 2160}, 2.0f},
    // Almost 16:9: the canvas rounds to the whole window, no sliver of bar.
    {1366, 768, {0, 0, 1366, 768}, 768.0f / 1080.0f},
    {2560, 1080, {320, 0, 1920, 1080}, 1.0f},       // 21:9
    {1280, 1024, {0, 152, 1280, 720}, 2.0f / 3.0f}, // 5:4
    {800, 600, {0, 75, 800, 450}, 800.0f / 1920.0f},
    {1080, 1920, {0, 656, 1080, 608}, 1080.0f / 1920.0f}, // portrait
    {2048, 1280, {0, 64, 2048, 1152}, 2048.0f / 1920.0f}, // the screen scripts' virtual display
};

TEST(Letterbox, PlacesTheReferenceCanvasCentredAndScaledInEveryWindow)
{
    for (const WindowCase& c : kWindows)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Letterbox box = Letterbox::Of(c.width, c.height, 1920.0f, 1080.0f);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.Pixels(), c.canvas);
        EXPECT_EQ(box.FillsWindow(c.width, c.height), c.canvas == RectI({0, 0, c.width, c.height}));
        // Centred: the bars on both sides are as wide as each other.
        EXPECT_FLOAT_EQ(box.x * 2 + box.width, static_cast<float>(c.width));
        EXPECT_FLOAT_EQ(box.y * 2 + box.height, static_cast<float>(c.height));

        // The canvas's corners (y up) land on the rectangle's corners (y down), and a pointer maps back.
        const Vector2 lowerLeft = box.ToWindow({0, 0});
        const Vector2 upperRight = box.ToWindow({1920, 1080});
        EXPECT_NEAR(lowerLeft.x, box.x, 0.01f);
        EXPECT_NEAR(lowerLeft.y, box.y + box.height, 0.01f);
        EXPECT_NEAR(upperRight.x, box.x + box.width, 0.01f);
        EXPECT_NEAR(upperRight.y, box.y, 0.05f);
        for (Vector2 pixel : {Vector2{0, 0}, Vector2{static_cast<float>(c.width) / 2, 17},
                              Vector2{static_cast<float>(c.width) - 1, static_cast<float>(c.height) - 1}})
        {
            const Vector2 back = box.ToWindow(box.ToReference(pixel));
            EXPECT_NEAR(back.x, pixel.x, 0.01f);
            EXPECT_NEAR(back.y, pixel.y, 0.01f);
        }
        const Vector2 middle =
            box.ToReference({static_cast<float>(c.width) / 2, static_cast<float>(c.height) / 2});
        EXPECT_NEAR(middle.x, 960.0f, 0.01f);
        EXPECT_NEAR(middle.y, 540.0f, 0.01f);
    }
    // A window of no size counts as one pixel.
    EXPECT_GT(Letterbox::Of(0, 0, 1920.0f, 1080.0f).scale, 0.0f);
}

TEST(WindowStateFit, AWindowIsMadeToFitItsDisplay)
{
    struct Case
    {
        WindowState wanted;
        int displayWidth, displayHeight;
        WindowState fitted;
    } cases[] = {
        {{1280, 720, false}, 1920, 1080, {1280, 720, false}},
        {{3840, 2160, true}, 1920, 1080, {1920, 1080, true}},
        {{2560, 600, false}, 1920, 1080, {1920, 600, false}},
        {{100, 100, false}, 1920, 1080, {320, 320, false}},
        {{1280, 720, false}, 0, 0, {1280, 720, false}},    // a display SDL cannot measure
        {{1280, 720, false}, 300, 200, {300, 200, false}}, // a display smaller than the smallest window
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.wanted.FitToDisplay(c.displayWidth, c.displayHeight), c.fitted)
            << c.wanted.width << "x" << c.wanted.height << " on " << c.displayWidth << "x" << c.displayHeight;
}

// A canvas with a button in each corner of the reference canvas and one in its middle, over a
// background that covers the canvas.
class LetterboxCanvasTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi(&renderer);
        LoadScene("letterbox");
        canvas = SceneManager::CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* background = canvas->AddChild("Background");
        background->AddComponent<RectTransform>()->Stretch();
        background->AddComponent<Image>();
        const Vector2 anchors[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0.5f, 0.5f}};
        for (int i = 0; i < 5; ++i)
        {
            GameObject* o = canvas->AddChild("Button" + std::to_string(i));
            o->AddComponent<RectTransform>()->Place(anchors[i], {0, 0}, {120, 80}, Vector2{0.5f, 0.5f});
            o->AddComponent<Image>();
            o->AddComponent<Button>()->onClick.Add([this, i] { ++clicks[i]; });
        }
        Step(60); // past the input guard of the scene's start
    }
    void TearDown() override
    {
        WindowControl::Uninstall();
        HeadlessFixture::TearDown();
        Renderer::SetCurrent(nullptr);
    }

    void Window(int width, int height)
    {
        renderer.SetOutputSize(width, height);
        Step(2);
    }

    // Each button lies in its corner of the letterbox, a click on what is drawn reaches it, and the
    // bars take neither drawing nor clicks.
    void ExpectCanvasFits(int width, int height)
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const Letterbox box = Letterbox::Of(width, height, 1920.0f, 1080.0f);
        EXPECT_EQ(Canvas::CanvasSize().x, 1920.0f);
        EXPECT_EQ(Canvas::CanvasSize().y, 1080.0f);
        const Vector2 corners[] = {{0, 1080}, {1920, 1080}, {0, 0}, {1920, 0}, {960, 540}}; // y down
        for (int i = 0; i < 5; ++i)
        {
            GameObject* button = canvas->Find("Button" + std::to_string(i));
            const Vector2 centre = button->GetComponent<RectTransform>()->WindowCenter();
            const Vector2 expected{box.x + corners[i].x * box.scale, box.y + corners[i].y * box.scale};
            EXPECT_NEAR(centre.x, expected.x, 0.05f) << i;
            EXPECT_NEAR(centre.y, expected.y, 0.05f) << i;
            // A click a little inside the canvas from the corner, where the button is drawn.
            const Vector2 inward{(960 - corners[i].x) * 0.02f * box.scale,
                                 (540 - corners[i].y) * 0.02f * box.scale};
            const Vector2 at{centre.x + inward.x, centre.y + inward.y};
            EXPECT_EQ(EventSystem::Raycast(at), button) << i;
            const int before = clicks[i];
            Input::QueueMouseButton(0, true, at);
            Step();
            Input::QueueMouseButton(0, false, at);
            Step();
            EXPECT_EQ(clicks[i], before + 1) << i;
        }
        const RectI pixels = box.Pixels();
        if (box.FillsWindow(width, height))
        {
            for (const auto& call : renderer.Calls())
                EXPECT_FALSE(call.clip.has_value());
            return;
        }
        // The bars: outside the canvas nothing is hit (the background covers the canvas only) and every
        // drawing is clipped to the canvas.
        const Vector2 bar = pixels.x > 0
                                ? Vector2{static_cast<float>(pixels.x) / 2, static_cast<float>(height) / 2}
                                : Vector2{static_cast<float>(width) / 2, static_cast<float>(pixels.y) / 2};
        EXPECT_EQ(EventSystem::Raycast(bar), nullptr);
        ASSERT_FALSE(renderer.Calls().empty());
        for (const auto& call : renderer.Calls())
        {
            ASSERT_TRUE(call.clip.has_value());
            EXPECT_EQ(*call.clip, pixels);
        }
    }

    HeadlessRenderer renderer{1280, 720};
    GameObject* canvas = nullptr;
    int clicks[5] = {};
};

TEST_F(LetterboxCanvasTest, EveryWindowShapeShowsTheWholeCanvasCentredAndClicksLandOnWhatIsDrawn)
{
    for (const WindowCase& c : kWindows)
    {
        Window(c.width, c.height);
        ExpectCanvasFits(c.width, c.height);
    }
}

TEST_F(LetterboxCanvasTest, FullScreenOnAndOffKeepsTheCanvasCentredAtOnce)
{
    // A window that switches to a 2560×1080 screen and back, as the desktop window does.
    WindowState state{1280, 1024, false};
    WindowControl::Install({[&](bool on)
                            {
                                state.fullscreen = on;
                                renderer.SetOutputSize(on ? 2560 : state.width, on ? 1080 : state.height);
                                WindowControl::Changed().Raise(state);
                            },
                            [&] { return state; }});
    int heard = 0;
    const ListenerId id = WindowControl::Changed().Add([&heard](const WindowState&) { ++heard; });
    Window(1280, 1024);
    ExpectCanvasFits(1280, 1024);
    for (int round = 0; round < 2; ++round)
    {
        WindowControl::ToggleFullscreen();
        EXPECT_TRUE(WindowControl::State().fullscreen);
        // The frame right after the switch already draws and hits in the new placement.
        Step();
        ExpectCanvasFits(2560, 1080);
        WindowControl::ToggleFullscreen();
        EXPECT_FALSE(WindowControl::State().fullscreen);
        Step();
        ExpectCanvasFits(1280, 1024);
    }
    EXPECT_EQ(heard, 4);
    WindowControl::Changed().Remove(id);
}

TEST_F(LetterboxCanvasTest, TheUiScaleScalesTheContentInsideTheSameLetterbox)
{
    Canvas::SetUiScale(1.25f);
    Window(2560, 1080);
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1.25f);
    EXPECT_FLOAT_EQ(Canvas::CanvasSize().x, 1920.0f / 1.25f);
    // The canvas still covers the letterbox's rectangle: its corner buttons sit at its corners.
    const Vector2 lowerRight = canvas->Find("Button1")->GetComponent<RectTransform>()->WindowCenter();
    EXPECT_NEAR(lowerRight.x, 320.0f + 1920.0f, 0.05f);
    EXPECT_NEAR(lowerRight.y, 1080.0f, 0.05f);
}

} // namespace
