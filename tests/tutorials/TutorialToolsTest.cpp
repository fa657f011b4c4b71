// The pointing tools: each corner mirrors the picture and the text's pivot, the hand moves towards its
// corner and back half and half without end, and the text is drawn one order above the picture.
#include "tutorials/TutorialFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;
using namespace game;
using tutorial_test::TutorialFixture;
using P = TutorialToolPosition;

// Makes tools on a canvas, sets their fields and then lets PositionType mirror them and, for the
// hand, start the move. Make supplies the canvas, and Step runs a given number of frames of a
// given length, so a move can be sampled at a known time. The corner test reads scale, pivot and
// anchor straight after the call, but the hand's position only after frames have run. Distance,
// duration and target anchor are set before PositionType in these tests.
class TutorialToolsTest : public TutorialFixture
{
protected:
    // Builds the canvas with an empty step list on the first call and reuses it afterwards, so
    // several tools made in one test share one canvas.
    template <typename Tool> Tool* Make(bool withText)
    {
        if (!canvas)
            Build({});
        GameObject* o = SceneManager::Instantiate(
            [withText](GameObject& r) { tutorial_test::ToolTemplate<Tool>(r, withText); }, canvas, "Tool");
        return o->GetComponent<Tool>();
    }
    // The offset from the picture's parent is what the hand's move changes; zero is its place of
    // rest.
    static Vector3 PicturePosition(TutorialToolBase* t) { return t->image->gameObject()->localPosition; }
};

TEST_F(TutorialToolsTest, EachCornerMirrorsThePictureTheTextAndTheMove)
{
    struct Case
    {
        P position;
        // LEFT flips x and TOP flips y, so RIGHTBOTTOM is the unflipped base.
        Vector3 scale;
        // The direction out of rest: x has the sign of the scale, y the opposite one, so an
        // upright picture moves down.
        Vector3 move;
        Vector2 pivot;  // the text's, from the template's (0.2, 0.7)
        Vector2 anchor; // the target point, from (0.8, 0.2)
    };
    // A flipped axis turns a fraction f into 1 - f. For LEFTTOP the pivot (0.2, 0.7) becomes (0.8,
    // 0.3) and the anchor (0.8, 0.2) becomes (0.2, 0.8).
    const Case cases[] = {
        {P::RIGHTBOTTOM, {1, 1, 1}, {1, -1, 0}, {0.2f, 0.7f}, {0.8f, 0.2f}},
        {P::LEFTBOTTOM, {-1, 1, 1}, {-1, -1, 0}, {0.8f, 0.7f}, {0.2f, 0.2f}},
        {P::RIGHTTOP, {1, -1, 1}, {1, 1, 0}, {0.2f, 0.3f}, {0.8f, 0.8f}},
        {P::LEFTTOP, {-1, -1, 1}, {-1, 1, 0}, {0.8f, 0.3f}, {0.2f, 0.8f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.position));
        EXPECT_EQ(TutorialToolBase::ScaleVectorOf(c.position), c.scale);
        EXPECT_EQ(TutorialToolBase::AnimationVectorOf(c.position), c.move);

        // Each corner gets a new tool because mirroring multiplies the scale already there; a
        // reused one would carry over the flips of the case before.
        auto* bubble = Make<SpeechTutorialTool>(true);
        bubble->targetAnchor = {0.8f, 0.2f};
        bubble->PositionType(c.position);
        auto* textRect = bubble->ktext->gameObject()->GetComponent<RectTransform>();
        EXPECT_NEAR(textRect->pivot.x, c.pivot.x, 1e-6f);
        EXPECT_NEAR(textRect->pivot.y, c.pivot.y, 1e-6f);
        // Flipping the pivot must not leave an offset behind, so the text still sits on its
        // anchor.
        EXPECT_EQ(textRect->anchoredPosition(), Vector2(0, 0));
        EXPECT_EQ(bubble->image->gameObject()->GetComponent<RectTransform>()->localScale, c.scale);
        EXPECT_NEAR(bubble->TargetAnchor().x, c.anchor.x, 1e-6f);
        EXPECT_NEAR(bubble->TargetAnchor().y, c.anchor.y, 1e-6f);

        auto* hand = Make<HandTutorialTool>(false);
        hand->animDistance = 20;
        hand->animDuration = 1.0f;
        hand->PositionType(c.position);
        EXPECT_EQ(hand->image->gameObject()->GetComponent<RectTransform>()->localScale, c.scale);
        Step(1, 0.0f); // the move starts in the next frame
        // 25 frames of 0.02 s are 0.5 s, half of animDuration, so the hand is at its farthest:
        // (-20, 20) for LEFTTOP.
        Step(25, 0.02f);
        EXPECT_NEAR(PicturePosition(hand).x, c.move.x * 20, 0.6f) << "out at half the duration";
        EXPECT_NEAR(PicturePosition(hand).y, c.move.y * 20, 0.6f);
        Step(25, 0.02f);
        EXPECT_NEAR(PicturePosition(hand).x, 0, 0.6f) << "back at the full duration";
        // Another 2.5 s is two and a half rounds, which ends at the far point again. A move that
        // ran once would still be at zero.
        Step(125, 0.02f);
        EXPECT_NEAR(PicturePosition(hand).x, c.move.x * 20, 0.6f) << "and again, without end";
        EXPECT_TRUE(hand->Animation().IsActive());
    }
}

TEST_F(TutorialToolsTest, ASecondCornerStopsTheFirstMoveBeforeStartingItsOwn)
{
    auto* hand = Make<HandTutorialTool>(false);
    hand->animDistance = 20;
    hand->PositionType(P::LEFTTOP);
    Step(1, 0.0f);
    Step(10, 0.02f);
    // Kept before the second call, since Animation() returns the new move after it.
    Sequence first = hand->Animation();
    hand->PositionType(P::RIGHTBOTTOM);
    // Two live moves would both write the picture's position.
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(hand->Animation().IsActive());
    // The mirrors multiply: LEFTTOP then RIGHTBOTTOM leaves the picture mirrored both ways.
    EXPECT_EQ(hand->image->gameObject()->GetComponent<RectTransform>()->localScale, Vector3(-1, -1, 1));
}

TEST_F(TutorialToolsTest, TheTextIsDrawnOneOrderAboveThePicture)
{
    auto* bubble = Make<SpeechTutorialTool>(true);
    bubble->SortingOrder(100);
    EXPECT_EQ(bubble->image->gameObject()->GetComponent<Canvas>()->sortingOrder, 100);
    EXPECT_EQ(bubble->ktext->gameObject()->GetComponent<Canvas>()->sortingOrder, 101);
    // Without the override a nested canvas follows its parent's order, and the 101 would have no
    // effect.
    EXPECT_TRUE(bubble->ktext->gameObject()->GetComponent<Canvas>()->overrideSorting);
    EXPECT_EQ(bubble->GetTutorialToolType(), TutorialToolType::CLICK_TOOLTIP);
    EXPECT_EQ(Make<HandTutorialTool>(false)->GetTutorialToolType(), TutorialToolType::CLICK_HAND);
}

TEST_F(TutorialToolsTest, AToolShowsItselfWhenItIsMade)
{
    auto* bubble = Make<SpeechTutorialTool>(true);
    int shown = 0;
    // Added after the tool exists, so the count also shows that the event comes after creation,
    // while isOpen is already true.
    bubble->panel->OnShowPanel.Add([&] { ++shown; });
    EXPECT_TRUE(bubble->panel->isOpen());
    Step(60);
    EXPECT_EQ(shown, 1);
    EXPECT_GT(CombinedGroupState(bubble->gameObject()).alpha, 0.5f);
}

} // namespace
