// The authoring tool through real pointer input: a click adds a spot, a drag moves it, a right click
// or a click in the delete mode removes it, Space previews, and the ratio positions follow.
#include "support/HeadlessFixture.h"

#include "map/points/MapPointGenerator.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <memory>

namespace
{
using namespace platform;
using game::MapPointGenerator;

// Puts one 800 × 400 picture on a canvas, with the generator on it, and works it by queued pointer
// and key input followed by frame steps. Tests name places in units from the picture's centre, and
// At turns them into window pixels for Click and Drag. The outcome is read from data.points, whose
// values are ratios: 0 is the centre and ±1 an edge.
class MapPointGeneratorTest : public testing_support::HeadlessFixture
{
protected:
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        InstallUi(&renderer);
        Screen::SetSize(1920, 1080);
        LoadScene("points");
        GameObject* canvas = SceneManager::CreateObject("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* picture = canvas->AddChild("Picture");
        picture->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {800, 400});
        picture->AddComponent<VectorImage>()->raycastTarget = true;
        generator = picture->AddComponent<MapPointGenerator>();
        // A press 5 units beside a spot has to count as on it, while the distinct spots in these
        // tests lie far more than 20 units apart.
        generator->hitRadius = 20.0f;
        // Objects made from this template bring the CircleAnimation whose IsPlaying the preview
        // test reads through explosions.
        generator->explosionTemplate = std::make_shared<const ObjectTemplate>(
            [](GameObject& o)
            {
                o.AddComponent<RectTransform>()->sizeDelta = {20, 20};
                o.AddComponent<game::CircleAnimation>();
            });
        Step(2);
        center = picture->GetComponent<RectTransform>()->WindowCenter();
    }
    void TearDown() override
    {
        HeadlessFixture::TearDown();
        // The renderer is a member and dies with the fixture, so the global pointer is cleared
        // here instead of being left dangling.
        Renderer::SetCurrent(nullptr);
    }

    // Press and release go into separate frames, so the input code sees a full down and up. The
    // point is in window pixels, normally from At; button 0 is the left one and 1 the right.
    void Click(Vector2 p, int button = 0)
    {
        Input::QueuePointerMove(p);
        Input::QueueMouseButton(button, true, p);
        Step();
        Input::QueueMouseButton(button, false, p);
        Step();
    }
    // Holds the left button over ten moves, one frame each, so the target sees a gradual drag and
    // not a single jump. From (200, 100) to (-200, -100) each move covers 40 units across and 20
    // down. The last move, i = 10, reaches the end point before the button is let go.
    void Drag(Vector2 from, Vector2 to)
    {
        Input::QueuePointerMove(from);
        Input::QueueMouseButton(0, true, from);
        Step();
        for (int i = 1; i <= 10; ++i)
        {
            Input::QueuePointerMove(from + (to - from) * (static_cast<float>(i) / 10.0f));
            Step();
        }
        Input::QueueMouseButton(0, false, to);
        Step();
    }
    void Press(KeyCode key)
    {
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }
    // A window pixel from the picture's centre in its local units (y up), at the window's scale.
    Vector2 At(Vector2 local) const
    {
        // The rectangle's own centre is added before the transform because local coordinates start
        // at the pivot, which need not be the middle.
        auto* rect = generator->gameObject()->GetComponent<RectTransform>();
        Matrix2D m = rect->LocalToWindow();
        return m.Apply(rect->rect().center() + local);
    }

    HeadlessRenderer renderer{1920, 1080};
    MapPointGenerator* generator = nullptr;
    Vector2 center;
};

TEST_F(MapPointGeneratorTest, ClickAddsDragMovesAndRightClickRemoves)
{
    Click(At({200, 100}));
    ASSERT_EQ(generator->data.points.size(), 1u);
    // 800 × 400 element without a silhouette: ±400 and ±200 are the edges.
    EXPECT_NEAR(generator->data.points[0].x, 0.5f, 1e-3f);
    // x is divided by half the width, 200 / 400, and y by half the height, 100 / 200, so both come
    // to 0.5.
    EXPECT_NEAR(generator->data.points[0].y, 0.5f, 1e-3f);

    // A click on the spot keeps it single.
    Click(At({205, 100}));
    // The click at 205 is 5 units from the spot at 200, inside the hit radius of 20.
    EXPECT_EQ(generator->data.points.size(), 1u);

    Drag(At({200, 100}), At({-200, -100}));
    ASSERT_EQ(generator->data.points.size(), 1u);
    // -200 / 400 and -100 / 200 both give -0.5. The count checked before shows that the drag moved
    // the spot and added none.
    EXPECT_NEAR(generator->data.points[0].x, -0.5f, 1e-2f);
    EXPECT_NEAR(generator->data.points[0].y, -0.5f, 1e-2f);

    // Dragged past the edge, the spot stays on the picture.
    Drag(At({-200, -100}), At({-900, -100}));
    // -900 / 400 would be -2.25, so the ratio is held at the edge value -1.
    EXPECT_NEAR(generator->data.points[0].x, -1.0f, 1e-3f);

    Click(At({0, 0}));
    ASSERT_EQ(generator->data.points.size(), 2u);
    Click(At({0, 0}), 1);
    Step();
    EXPECT_EQ(generator->data.points.size(), 1u);
    // A right click away from every spot removes nothing.
    Click(At({300, 150}), 1);
    EXPECT_EQ(generator->data.points.size(), 1u);
}

TEST_F(MapPointGeneratorTest, DeleteModeBackspaceAndPreview)
{
    // Over the half width of 400 these become the ratios -0.75, 0 and 0.75, in that order in the
    // list.
    for (float x : {-300.0f, 0.0f, 300.0f})
        Click(At({x, 0}));
    ASSERT_EQ(generator->data.points.size(), 3u);

    generator->deleteMode = true;
    Click(At({0, 0}));
    Step();
    ASSERT_EQ(generator->data.points.size(), 2u);
    // With the middle spot gone the third moves up to index 1, keeping its 300 / 400 = 0.75.
    EXPECT_NEAR(generator->data.points[1].x, 0.75f, 1e-3f);
    generator->deleteMode = false;

    // Opened before the key presses so that it holds both the deletion and the mode message.
    LogCapture log;
    Press(KeyCode::Backspace);
    Step();
    ASSERT_EQ(generator->data.points.size(), 1u);
    // Backspace takes the newest spot, 0.75, and leaves the first.
    EXPECT_NEAR(generator->data.points[0].x, -0.75f, 1e-3f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DeleteLastObject"));

    // Space leaves edit mode: spots play, clicks place nothing, and back again.
    Press(KeyCode::Space);
    EXPECT_FALSE(generator->EditMode());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "EditMode: False"));
    EXPECT_TRUE(generator->explosions.front()->IsPlaying());
    Click(At({100, 100}));
    EXPECT_EQ(generator->data.points.size(), 1u);
    // Called while edit mode is off, the state in which it is accepted. At least one explosion has
    // to survive the empty list, since front() is read again below.
    generator->ShowAllData({});
    Press(KeyCode::Space);
    EXPECT_TRUE(generator->EditMode());
    EXPECT_FALSE(generator->explosions.front()->IsPlaying());

    // A second capture starts empty, so the error found in it must come from the call made in edit
    // mode.
    LogCapture refused;
    generator->ShowAllData({});
    EXPECT_TRUE(refused.Contains(LogLevel::Error, "You cant show all data when EditMode=true"));
}

TEST_F(MapPointGeneratorTest, LoadingAnUnknownCountryLeavesNothing)
{
    // A known code is loaded first so that both lists hold two entries. The failed load then has
    // something to clear, and the test shows that it does not keep the points of AAA.
    game::CountryMapPointData asset;
    asset.mapPoints = {{"AAA", "", {{0.5f, 0.5f}, {-1.0f, 1.0f}}}};
    ASSERT_TRUE(generator->LoadFromAsset(asset, "AAA"));
    ASSERT_EQ(generator->data.points.size(), 2u);
    EXPECT_FLOAT_EQ(generator->data.points[1].x, -1.0f);
    EXPECT_EQ(generator->explosions.size(), 2u);
    EXPECT_FALSE(generator->LoadFromAsset(asset, "ZZZ"));
    EXPECT_TRUE(generator->data.points.empty());
    EXPECT_TRUE(generator->explosions.empty());
}

} // namespace
