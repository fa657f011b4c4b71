// The touch, click and gesture layer on a headless 1080 × 1920 screen: clicks with their 2D and 3D hits,
// touches left to the UI, swipe directions and thresholds, pinches, the disabler keys and the sprite
// button integrator, driven by queued mouse and finger events.
#include "support/HeadlessFixture.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UISystem.h"
#include "ui/SpriteButton.h"
#include "ui/input/SpriteButtonTouchAndClickSystemIntegrator.h"
#include "ui/input/TouchAndClickHandlerSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace KelmGames::UI;

namespace
{

class TouchInputTest : public testing_support::HeadlessFixture
{
protected:
    HeadlessRenderer renderer{1080, 1920};
    TouchAndClickHandlerSystem* system = nullptr;
    SwipeManager* swipe = nullptr;
    MultiTouchManager* pinch = nullptr;
    Button* uiButton = nullptr;
    GameObject* sprite = nullptr;
    GameObject* box = nullptr;
    GameObject* canvas = nullptr;
    int uiClicks = 0;
    std::vector<std::string> seen;
    std::vector<DraggedDirection> swipes;
    std::vector<float> zooms;
    std::vector<float> endZooms;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        Camera::Reset();
        InstallUi(&renderer);
        LoadScene("Touch",
                  [this](Scene& s)
                  {
                      GameObject* o = s.CreateObject("TouchAndClickHandlerSystem");
                      swipe = o->AddComponent<SwipeManager>();
                      pinch = o->AddComponent<MultiTouchManager>();
                      system = o->AddComponent<TouchAndClickHandlerSystem>();
                      canvas = s.CreateObject("Canvas");
                      canvas->AddComponent<RectTransform>();
                      canvas->AddComponent<Canvas>();
                      // A UI button at the top, a 2D sprite in the middle, a 3D box lower down (the
                      // 1920×1080 canvas shows in the middle of the tall window).
                      GameObject* b = canvas->AddChild("Button");
                      b->AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0, -40}, {600, 200});
                      b->AddComponent<Image>();
                      uiButton = b->AddComponent<Button>();
                      uiButton->onClick.Add([this] { ++uiClicks; });
                      sprite = canvas->AddChild("Sprite");
                      sprite->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 400});
                      sprite->AddComponent<Collider2D>();
                      box = canvas->AddChild("Box");
                      box->AddComponent<RectTransform>()->Place({0.5f, 0.0f}, {0, 20}, {400, 300});
                      box->AddComponent<Collider>();
                      // A box of the world away from the UI, hit through the camera.
                      GameObject* far = s.CreateObject("FarBox");
                      far->localPosition = {-300, -700, 40};
                      far->AddComponent<Collider>()->size = {100, 100, 20};
                      GameObject* near = s.CreateObject("NearBox");
                      near->localPosition = {-300, -700, 0};
                      near->AddComponent<Collider>()->size = {60, 60, 20};
                  });
        Step(1);
        system->EnableClickAndSwipeOnCloudsOpen();
        system->OnPointerDown.Add([this](const RaycastHit& h) { seen.push_back("down:" + Name(h)); });
        system->OnPointerUp.Add([this](const RaycastHit& h) { seen.push_back("up:" + Name(h)); });
        system->OnPointerClick.Add([this](const RaycastHit& h) { seen.push_back("click:" + Name(h)); });
        system->OnPointerDown2D.Add([this](const auto& h) { seen.push_back("down2D:" + Names(h)); });
        system->OnPointerUp2D.Add([this](const auto& h) { seen.push_back("up2D:" + Names(h)); });
        system->OnPointerClick2D.Add([this](const auto& h) { seen.push_back("click2D:" + Names(h)); });
        system->ScreenIsDragged.Add([this](DraggedDirection d) { swipes.push_back(d); });
        system->OnMultiTouch.Add([this](const PinchHandling& p) { zooms.push_back(p.zoomLevel); });
        system->OnMultiTouchEnd.Add([this](const PinchHandling& p) { endZooms.push_back(p.zoomLevel); });
    }

    void TearDown() override
    {
        HeadlessFixture::TearDown();
        Renderer::SetCurrent(nullptr);
        Input::Reset();
    }

    static std::string Name(const RaycastHit& h) { return h.gameObject() ? h.gameObject()->name : "none"; }
    static std::string Names(const std::vector<RaycastHit2D>& hits)
    {
        std::string s;
        for (const auto& h : hits)
            s += (s.empty() ? "" : ",") + (h.gameObject() ? h.gameObject()->name : "?");
        return s.empty() ? "none" : s;
    }

    Vector2 Centre(GameObject* o) { return o->GetComponent<RectTransform>()->WindowCenter(); }

    // A mouse press at `from`, held `seconds`, released at `to`.
    void MouseClick(Vector2 from, Vector2 to, float seconds = 0.1f)
    {
        Input::QueueMouseButton(0, true, from);
        Step(1);
        int frames = std::max(0, static_cast<int>(seconds / kFrame) - 1);
        Step(frames);
        Input::QueueMouseButton(0, false, to);
        Step(1);
    }

    // One finger from `from` moved by `by` (window pixels, y down) over a few frames, then lifted.
    void Stroke(Vector2 from, Vector2 by, int id = 1)
    {
        Input::QueueTouch(id, TouchPhase::Began, from);
        Step(1);
        for (int i = 1; i <= 4; ++i)
        {
            Input::QueueTouch(id, TouchPhase::Moved, from + by * (static_cast<float>(i) / 4.0f));
            Step(1);
        }
        Input::QueueTouch(id, TouchPhase::Ended, from + by);
        Step(1);
    }
};

TEST_F(TouchInputTest, ClickCarriesThe2DAnd3DHitsAndCountsOnlyShortStillPresses)
{
    struct Case
    {
        const char* what;
        float moved;   // pixels between press and release
        float seconds; // held
        bool click;
    };
    const Case cases[] = {
        {"half a pixel within a second", 0.5f, 0.5f, true},
        {"two pixels apart", 2.0f, 0.5f, false},
        {"held eleven seconds", 0.0f, 11.0f, false},
    };
    for (const Case& c : cases)
    {
        seen.clear();
        Vector2 p = Centre(sprite);
        MouseClick(p, p + Vector2{c.moved, 0}, c.seconds);
        bool clicked = std::find(seen.begin(), seen.end(), "click2D:Sprite") != seen.end();
        EXPECT_EQ(clicked, c.click) << c.what;
        EXPECT_EQ(seen.front(), "down2D:Sprite") << c.what;
    }

    // The 3D box: down, up and click carry it; the up of a press on nothing is raised with no hit.
    seen.clear();
    Vector2 b = Centre(box);
    MouseClick(b, b);
    EXPECT_EQ(seen, (std::vector<std::string>{"down:Box", "up:Box", "click:Box", "click2D:none"}));
    seen.clear();
    MouseClick({50, 1700}, {50, 1700});
    EXPECT_EQ(seen, (std::vector<std::string>{"up:none", "click2D:none"}));
}

TEST_F(TouchInputTest, TheRayMeetsTheNearestBoxOfTheWorld)
{
    Vector2 p = Camera::WorldToScreenPoint({-300, -700, 0});
    MouseClick(p, p);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"down:NearBox", "up:NearBox", "click:NearBox", "click2D:none"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::ScreenPointToRay(p), hit));
    EXPECT_FLOAT_EQ(hit.point.z, -10.0f);
    EXPECT_FLOAT_EQ(hit.distance, Camera::kNearPlane - 10.0f);
    EXPECT_FALSE(Physics::Raycast(Camera::ScreenPointToRay(p), hit, 100.0f)); // beyond the distance
    // Past the near box's edge only the far one is there.
    Vector2 q = Camera::WorldToScreenPoint({-300 + 40, -700, 0});
    ASSERT_TRUE(Physics::Raycast(Camera::ScreenPointToRay(q), hit));
    EXPECT_EQ(hit.gameObject()->name, "FarBox");
}

TEST_F(TouchInputTest, APressOnTheUiIsLeftToTheUi)
{
    Vector2 p = Centre(uiButton->gameObject());
    MouseClick(p, p);
    EXPECT_EQ(uiClicks, 1);
    EXPECT_TRUE(seen.empty());

    // A finger tap on the button is a UI click too (the first finger drives the pointer); a stroke that
    // starts on it is no swipe unless the UI swipe flag of its axis is on.
    Input::QueueTouch(1, TouchPhase::Began, p);
    Step(1);
    Input::QueueTouch(1, TouchPhase::Ended, p);
    Step(1);
    EXPECT_EQ(uiClicks, 2);
    Stroke(p, {200, 0});
    Stroke(p, {0, 200});
    EXPECT_TRUE(swipes.empty());
    system->EnableUIElementSwipeHorizontal();
    Stroke(p, {200, 0});
    Stroke(p, {0, 200});
    EXPECT_EQ(swipes, (std::vector<DraggedDirection>{DraggedDirection::Right}));
    EXPECT_TRUE(seen.empty());
}

TEST_F(TouchInputTest, SwipeDirectionsUseTheScreensThresholds)
{
    Step(1);
    EXPECT_EQ(swipe->detectingOffsetx, 96.0f); // 1920 / 20
    EXPECT_EQ(swipe->detectingOffsety, 54.0f); // 1080 / 20
    struct Case
    {
        Vector2 stroke; // screen pixels, y up
        bool any;
        DraggedDirection direction;
    };
    const Case cases[] = {
        {{120, 40}, true, DraggedDirection::Right},
        {{60, -200}, true, DraggedDirection::Down},
        {{50, 50}, false, {}},
        {{-150, 150}, true, DraggedDirection::Up}, // 150 − 54 = 96 > 150 − 96 = 54
        {{-300, 20}, true, DraggedDirection::Left},
    };
    for (const Case& c : cases)
    {
        DraggedDirection d{};
        EXPECT_EQ(SwipeManager::Classify(c.stroke, 96, 54, d), c.any) << c.stroke.x << "," << c.stroke.y;
        if (c.any)
        {
            EXPECT_EQ(d, c.direction) << c.stroke.x << "," << c.stroke.y;
        }
        // The same stroke by a finger on empty screen (window y runs down).
        swipes.clear();
        Stroke({540, 1500}, {c.stroke.x, -c.stroke.y});
        EXPECT_EQ(swipes.size(), c.any ? 1u : 0u);
        if (c.any && !swipes.empty())
        {
            EXPECT_EQ(swipes.front(), c.direction);
        }
    }
    // The mouse makes no swipes.
    swipes.clear();
    Input::QueueMouseButton(0, true, {540, 1500});
    Step(1);
    Input::QueueMouseButton(0, false, {900, 1500});
    Step(1);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(TouchInputTest, DisablerKeysAndGlobalSwitchesMustBothAllow)
{
    system->DisableClick("A");
    system->DisableClick("B");
    system->DisableClick("A"); // once per key
    EXPECT_EQ(system->clickDisablerList.size(), 2u);
    system->EnableClick("A");
    EXPECT_FALSE(system->IsClickActive());
    system->EnableClick(std::nullopt); // the global switch never clears keys
    EXPECT_FALSE(system->IsClickActive());
    system->EnableClick("B");
    EXPECT_TRUE(system->IsClickActive());
    system->EnableClick("never blocked");
    system->DisableClick(std::nullopt);
    EXPECT_FALSE(system->IsClickActive());
    Vector2 p = Centre(sprite);
    MouseClick(p, p);
    EXPECT_TRUE(seen.empty());
    system->EnableClick(std::nullopt);
    MouseClick(p, p);
    EXPECT_FALSE(seen.empty());

    // An empty key is a key like any other.
    system->DisableSwipe("");
    Stroke({540, 1500}, {300, 0});
    EXPECT_TRUE(swipes.empty());
    system->EnableSwipe("");
    Stroke({540, 1500}, {300, 0});
    EXPECT_EQ(swipes.size(), 1u);

    // Without a key the multi-touch manager itself is switched off.
    system->DisableMultiTouch(std::nullopt);
    EXPECT_FALSE(pinch->isActive);
    system->EnableMultiTouch(std::nullopt);
    EXPECT_TRUE(pinch->isActive);
}

TEST_F(TouchInputTest, ClicksAndSwipesWaitForTheScenesOpening)
{
    DestroyImmediate(system->gameObject());
    LoadScene("Fresh",
              [this](Scene& s)
              {
                  GameObject* o = s.CreateObject("TouchAndClickHandlerSystem");
                  o->AddComponent<SwipeManager>();
                  o->AddComponent<MultiTouchManager>();
                  system = o->AddComponent<TouchAndClickHandlerSystem>();
              });
    EXPECT_FALSE(system->IsClickActive());
    EXPECT_FALSE(system->IsSwipeActive());
    system->EnableClickAndSwipeOnCloudsOpen();
    EXPECT_TRUE(system->IsClickActive());
    EXPECT_TRUE(system->IsSwipeActive());
}

TEST_F(TouchInputTest, FingersMovingApartLowerTheZoomLevelAndLiftingEndsAtOne)
{
    pinch->zoomSpeed = 1.0f;
    Input::QueueTouch(1, TouchPhase::Began, {400, 1000});
    Input::QueueTouch(2, TouchPhase::Began, {600, 1000});
    Step(1);
    for (int i = 1; i <= 30; ++i)
    {
        Input::QueueTouch(1, TouchPhase::Moved, {400.0f - 5.0f * static_cast<float>(i), 1000});
        Input::QueueTouch(2, TouchPhase::Moved, {600.0f + 5.0f * static_cast<float>(i), 1000});
        Step(1);
    }
    ASSERT_GE(zooms.size(), 20u);
    // One frame in 0.3 s is skipped; each reported frame moved the fingers 10 pixels apart.
    EXPECT_LT(zooms.size(), 31u);
    for (size_t i = 1; i < zooms.size(); ++i)
        EXPECT_NEAR(zooms[i] - zooms[i - 1], -0.1f, 1e-4f) << i;
    EXPECT_TRUE(pinch->isPinch);
    // A pinch swallows the click handler's events, and no swipe comes of its fingers.
    EXPECT_TRUE(seen.empty());
    Input::QueueTouch(2, TouchPhase::Ended, {750, 1000});
    EXPECT_TRUE(StepUntil([&] { return !endZooms.empty(); }, 60));
    EXPECT_EQ(endZooms, (std::vector<float>{1.0f}));
    EXPECT_FALSE(pinch->isPinch);
    Input::QueueTouch(1, TouchPhase::Ended, {250, 1000});
    Step(2);
    EXPECT_TRUE(swipes.empty());
}

TEST_F(TouchInputTest, TheGestureCentreMovesAndTurnsAccumulate)
{
    pinch->rotateSpeed = 1.0f;
    Input::QueueTouch(1, TouchPhase::Began, {400, 1000});
    Input::QueueTouch(2, TouchPhase::Began, {600, 1000});
    Step(1);
    // Both fingers slide 40 pixels right and the pair turns a quarter round over the frames.
    const int frames = 9;
    for (int i = 1; i <= frames; ++i)
    {
        float a = 1.5707963f * static_cast<float>(i) / frames;
        Vector2 c{500.0f + 40.0f * static_cast<float>(i) / frames, 1000};
        Input::QueueTouch(1, TouchPhase::Moved, c - Vector2{100 * std::cos(a), -100 * std::sin(a)});
        Input::QueueTouch(2, TouchPhase::Moved, c + Vector2{100 * std::cos(a), -100 * std::sin(a)});
        Step(1);
    }
    EXPECT_NEAR(pinch->positionChange.x, 40.0f, 0.01f);
    EXPECT_NEAR(pinch->positionChange.y, 0.0f, 0.01f);
    // Frames lost to the skip lose their turn: at most one of nine here.
    EXPECT_GT(pinch->rotateAngle, 79.0f);
    EXPECT_LT(pinch->rotateAngle, 90.01f);
}

TEST_F(TouchInputTest, SpriteButtonIsClickedOnceAmongSeveralHits)
{
    // A second collider over the sprite: both are hit by the tap.
    GameObject* cover = canvas->AddChild("Cover");
    cover->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {800, 800});
    cover->AddComponent<Collider2D>();
    auto* button = sprite->AddComponent<game::SpriteButton>();
    button->clickAnimationType = game::SpriteButtonAnimationType::NONE;
    int clicks = 0;
    button->onClick.Add([&clicks] { ++clicks; });
    sprite->AddComponent<SpriteButtonTouchAndClickSystemIntegrator>();
    EXPECT_FALSE(button->enableClick);
    Vector2 p = Centre(sprite);
    Input::QueueTouch(1, TouchPhase::Began, p);
    Step(1);
    Input::QueueTouch(1, TouchPhase::Ended, p);
    Step(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "click2D:Cover,Sprite"), seen.end());
}

TEST_F(TouchInputTest, WithoutTheTouchSystemASpriteButtonKeepsItsOwnPresses)
{
    DestroyImmediate(system->gameObject()); // it had become persistent
    LoadScene("NoTouch",
              [](Scene& s)
              {
                  GameObject* o = s.CreateObject("Sprite");
                  o->AddComponent<RectTransform>();
                  o->AddComponent<Collider2D>();
                  o->AddComponent<game::SpriteButton>();
                  o->AddComponent<SpriteButtonTouchAndClickSystemIntegrator>();
              });
    auto* button = SceneManager::Find("Sprite")->GetComponent<game::SpriteButton>();
    EXPECT_TRUE(button->enableClick);
}

} // namespace
