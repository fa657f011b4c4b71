// The five trackers: each completes on its own kind of press and on no other, the tool goes where the
// target is (on the canvas, or where the camera shows an object outside the UI), and the record and
// step data keep their stored forms.
#include "tutorials/TutorialFixture.h"

#include "platform/physics/Physics.h"
#include "tutorials/TutorialStepData.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace platform;
using namespace game;
using tutorial_test::TutorialFixture;

// Runs trackers against queued pointer input and reads the result from the step's completion. A
// test calls Build with the steps, makes a target, attaches a tracker with Track under a step's
// id, and lets a few frames pass so the tracker is active before the press. Targets on the canvas
// are pressed at their window centre, those outside it at the screen point the camera gives. The
// JSON tests at the end need no scene and call the parsers directly.
class TutorialTrackersTest : public TutorialFixture
{
public:
    // The camera is static state and would carry over into the next test, so it is reset along
    // with the scene. The case loop below also calls this by hand.
    void TearDown() override
    {
        Camera::Reset();
        TutorialFixture::TearDown();
    }

    // Gives the object neither a canvas parent nor a RectTransform, so a press can reach it only
    // through the camera. It is public because the case lambdas call it on a TutorialTrackersTest
    // reference.
    GameObject* WorldObject(const std::string& name, Vector3 at)
    {
        GameObject* o = SceneManager::CreateObject(name);
        o->localPosition = at;
        return o;
    }
};

TEST_F(TutorialTrackersTest, EachTrackerCompletesOnItsOwnPressOnly)
{
    struct Case
    {
        const char* name;
        TutorialType type;
        // Makes the target and its tracker; returns where a completing press goes.
        std::function<Vector2(TutorialTrackersTest&, ITutorialTracker*&)> make;
        // A press that must not complete it (none: every press does).
        std::optional<Vector2> elsewhere;
    };
    const Case cases[] = {
        {"button", TutorialType::BUTTON_CLICK,
         [](TutorialTrackersTest& f, ITutorialTracker*& t)
         {
             GameObject* o = f.Target("Button", 300, 0);
             t = f.Track<ButtonClickTutorialTracker>(o, "a");
             return o->GetComponent<RectTransform>()->WindowCenter();
         },
         Vector2{100, 100}},
        {"image", TutorialType::IMAGE_CLICK,
         [](TutorialTrackersTest& f, ITutorialTracker*& t)
         {
             GameObject* o = f.canvas->AddChild("Picture");
             // 120 units wide around x = -300, well away from the miss at window point (100, 100).
             o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {-300, 0}, {120, 120});
             o->AddComponent<Image>();
             t = f.Track<ImageClickTutorialTracker>(o, "a");
             return o->GetComponent<RectTransform>()->WindowCenter();
         },
         Vector2{100, 100}},
        {"2D collider", TutorialType::COLLIDER_2D_RAYCAST_CLICK,
         [](TutorialTrackersTest& f, ITutorialTracker*& t)
         {
             GameObject* o = f.WorldObject("Sprite2D", {300, 200, 0});
             // The 100 by 100 area around (300, 200) covers x from 250 to 350 and y from 150 to
             // 250. The press at (320, 180) is inside, off the centre, and the one at x = 420 is
             // 70 units past the edge.
             o->AddComponent<Collider2D>()->size = {100, 100};
             t = f.Track<Collider2DClickTutorialTracker>(o, "a");
             return Camera::WorldToScreenPoint({320, 180, 0});
         },
         Camera::WorldToScreenPoint({420, 200, 0})},
        {"3D collider", TutorialType::COLLIDER_RAYCAST_CLICK,
         [](TutorialTrackersTest& f, ITutorialTracker*& t)
         {
             GameObject* o = f.WorldObject("Box", {-200, -100, 50});
             // The box spans x from -240 to -160, y from -140 to -60 and z from 10 to 90. The
             // pressed point has z = 0, outside the box, so it is hit by the ray through the
             // screen point and not by a test of the point itself. The miss at x = -300 is 60
             // units beside it.
             o->AddComponent<Collider>()->size = {80, 80, 80};
             t = f.Track<ColliderClickTutorialTracker>(o, "a");
             return Camera::WorldToScreenPoint({-190, -110, 0});
         },
         Camera::WorldToScreenPoint({-300, -100, 0})},
        {"anywhere", TutorialType::ANYWHERE_CLICK,
         [](TutorialTrackersTest& f, ITutorialTracker*& t)
         {
             // The target only gives the tracker an object to sit on; the press goes near the
             // window's corner instead.
             t = f.Track<AnywhereClickTutorialTracker>(f.Target("Figure"), "a");
             return Vector2{5, 5};
         },
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so the old scene is taken down first. The
        // framework's own TearDown then pairs with the last SetUp here. Without the restart, step
        // "a" would still be complete from the case before.
        TearDown();
        SetUp();
        Build({StepOf("a")});
        ITutorialTracker* tracker = nullptr;
        // Must follow Build, because the lambdas use the canvas and the step "a" that it makes.
        const Vector2 on = c.make(*this, tracker);
        EXPECT_EQ(tracker->Type(), c.type);
        Step(3);
        ASSERT_TRUE(tracker->IsActive());
        if (c.elsewhere)
        {
            // The miss is tried first: after a hit the step is complete, and a miss could no
            // longer be told apart.
            ClickAt(*c.elsewhere);
            EXPECT_FALSE(Completed(0)) << "a press beside the target";
        }
        ClickAt(on);
        EXPECT_TRUE(Completed(0));
    }
}

TEST_F(TutorialTrackersTest, AnImageClickMustStartAndEndOnTheImage)
{
    Build({StepOf("a")});
    GameObject* o = canvas->AddChild("Picture");
    o->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    o->AddComponent<Image>();
    Track<ImageClickTutorialTracker>(o, "a");
    Step(3);
    const Vector2 centre = o->GetComponent<RectTransform>()->WindowCenter();
    Input::QueuePointerMove(centre);
    Input::QueueMouseButton(0, true, centre);
    // A frame between press and release lets the press land on the image before the pointer leaves
    // it.
    Step();
    Input::QueuePointerMove({10, 10});
    Input::QueueMouseButton(0, false, {10, 10});
    Step();
    EXPECT_FALSE(Completed(0)) << "pressed on the image, released beside it";
}

TEST_F(TutorialTrackersTest, ToolsGoToTheTargetOnTheCanvasOrWhereTheCameraShowsIt)
{
    // The steps run one after the other, so the tools of "world" are looked at only after "ui" has
    // been completed.
    Build({StepOf("ui", false, 0.0f, true), StepOf("world", false, 0.0f, true)});
    GameObject* ui = Target("UiTarget", 250, -120);
    Track<AnywhereClickTutorialTracker>(ui, "ui");
    // The tool is expected at the same numbers on the canvas, so in this setup one world unit seen
    // by the camera equals one canvas unit.
    GameObject* world = WorldObject("WorldTarget", {-400, 300, 0});
    world->AddComponent<Collider2D>();
    Track<Collider2DClickTutorialTracker>(world, "world");
    Step(3);
    for (TutorialToolBase* tool : Tools(0))
    {
        // The tool knows both its tracker and the id of the step it points for.
        EXPECT_FALSE(tool->Tracker() == nullptr);
        EXPECT_EQ(tool->tutorialId, "ui");
        Vector2 p = tool->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(p.x, 250, 0.5f);
        EXPECT_NEAR(p.y, -120, 0.5f);
    }
    // The first tracker accepts a press anywhere, so this corner press is enough to move on to
    // "world".
    ClickAt({5, 5});
    Step(3);
    for (TutorialToolBase* tool : Tools(1))
    {
        Vector2 p = tool->gameObject()->GetComponent<RectTransform>()->anchoredPosition();
        EXPECT_NEAR(p.x, -400, 0.5f);
        EXPECT_NEAR(p.y, 300, 0.5f);
    }
}

TEST(TutorialRecordJson, TheStoredFormHasTheMembersInOrderWithoutSpaces)
{
    // The quote inside the second id checks the escaping: it has to be written with a backslash
    // and read back without it.
    TutorialRecord r{{{"management_decision_button", true}, {"q\"uote", false}}};
    // Comparing the whole string fixes the member order and the lack of spaces, which a round trip
    // alone would not notice.
    EXPECT_EQ(r.ToJson(), R"({"stepRecords":[{"tutorialId":"management_decision_button","completed":true},)"
                          R"({"tutorialId":"q\"uote","completed":false}]})");
    EXPECT_EQ(TutorialRecord::FromJson(r.ToJson()), r);
    EXPECT_EQ(TutorialRecord{}.ToJson(), R"({"stepRecords":[]})");
    // A missing list reads as an empty record, whereas a list of the wrong type throws, as below.
    EXPECT_TRUE(TutorialRecord::FromJson("{}").stepRecords.empty());
    // Empty text, a wrong root, an object in place of the list, and wrong types for an entry, the
    // flag and the id: each has to throw and not pass as an empty record.
    for (const char* bad :
         {"", "[]", "{\"stepRecords\":{}}", "{\"stepRecords\":[1]}",
          "{\"stepRecords\":[{\"completed\":\"yes\"}]}", "{\"stepRecords\":[{\"tutorialId\":5}]}"})
        EXPECT_ANY_THROW(TutorialRecord::FromJson(bad)) << bad;
}

TEST(TutorialStepDataJson, StepsAreReadWithTheirToolsAndEveryProblemIsNamed)
{
    auto ok = ParseDataAsset<TutorialStepData>(
        R"({"steps":[{"tutorialId":"a","toolInfos":[{"toolType":1,"position":3,"text":"${T}"}],"mask":true,"delay":1.5},)"
        R"({"tutorialId":"b"}]})",
        "TutorialStepData.json");
    // An ASSERT, because the lines below dereference the value; the first problem is printed when
    // there is none.
    ASSERT_TRUE(ok.value) << (ok.problems.empty() ? "" : ok.problems[0].ToString());
    ASSERT_EQ(ok.value->steps.size(), 2u);
    const TutorialStep& a = ok.value->steps[0];
    // The numbers in the JSON are enum values: toolType 1 reads as CLICK_TOOLTIP and position 3 as
    // LEFTTOP. The text keeps its ${T} unresolved.
    EXPECT_EQ(a.toolInfos, (std::vector<TutorialToolInfo>{
                               {TutorialToolType::CLICK_TOOLTIP, TutorialToolPosition::LEFTTOP, "${T}"}}));
    EXPECT_TRUE(a.mask);
    EXPECT_FLOAT_EQ(a.delay, 1.5f);
    // Step "b" gives just its id, so this is the default.
    EXPECT_FALSE(ok.value->steps[1].mask);

    struct Bad
    {
        const char* json;
        // The path to the faulty member, with list indexes counted from zero.
        const char* member;
    };
    // The first entry leaves out the required id. toolType 2 and position 4 are one above the
    // values accepted earlier, the delay is negative, and the mask is a number where a boolean is
    // needed.
    const Bad bad[] = {
        {R"({"steps":[{"toolInfos":[]}]})", "steps[0].tutorialId"},
        {R"({"steps":[{"tutorialId":"a","toolInfos":[{"toolType":2}]}]})", "steps[0].toolInfos[0].toolType"},
        {R"({"steps":[{"tutorialId":"a","toolInfos":[{"position":4}]}]})", "steps[0].toolInfos[0].position"},
        {R"({"steps":[{"tutorialId":"a","delay":-1}]})", "steps[0].delay"},
        {R"({"steps":[{"tutorialId":"a","mask":1}]})", "steps[0].mask"},
        {R"({"steps":5})", "steps"},
    };
    for (const Bad& b : bad)
    {
        auto r = ParseDataAsset<TutorialStepData>(b.json, "TutorialStepData.json");
        // A problem leaves no value at all, so a caller cannot go on with half-read steps.
        EXPECT_FALSE(r.value) << b.json;
        ASSERT_FALSE(r.problems.empty()) << b.json;
        EXPECT_EQ(r.problems[0].member, b.member) << b.json;
    }
}

} // namespace
