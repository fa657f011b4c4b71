// The day-night parts (daylight palettes, day movement, day shadow, the day controller on the game
// scene's clock and difficulty), the menu map animation and the coin burst.
#include "support/HeadlessFixture.h"

#include "map/MenuMapAnimation.h"
#include "map/day/DayController.h"
#include "map/day/DayMovement.h"
#include "map/day/DayShadow.h"
#include "map/day/Daylight.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "state/GameOptions.h"
#include "ui/KScatterGoldEffect.h"

#include <gtest/gtest.h>

using namespace platform;
using game::ColorPalette;
using game::Daylight;
using game::DayMovement;
using game::DayShadow;

namespace
{

// Checks how a day's fraction becomes a colour, a position along a path and a shadow offset, first
// through static functions and then through components that remember what they last showed. A
// fraction outside 0 to 1 wraps round. DayController hands its key and value to the parts on and
// below its object, so a palette must match the key before a value gives a colour from it. The
// scene tests also drive the menu map's dots and the coin burst frame by frame, where the order of
// settings and steps matters.
void ExpectColor(Color a, Color b, const char* what)
{
    EXPECT_NEAR(a.r, b.r, 1e-5f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-5f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-5f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-5f) << what;
}

TEST(Daylight, BlendsAroundThePaletteAndTheCycleCloses)
{
    const Color red{1, 0, 0, 1}, yellow{1, 1, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
    const std::vector<Color> four{red, yellow, blue, black};
    struct Case
    {
        float v;
        Color expected;
        const char* what;
    };
    // Four colours split the day into quarters, and the last blends back to the first. 0.3 × 4 =
    // 1.2 is 20 % past yellow, giving (0.8, 0.8, 0.2); 0.9 × 4 = 3.6 is 60 % past black towards
    // red.
    const Case cases[] = {
        {0.3f, {0.8f, 0.8f, 0.2f, 1}, "20 % of the way from yellow to blue"},
        {0.9f, {0.6f, 0, 0, 1}, "60 % of the way from black back to red"},
        {0.0f, red, "the start of the day"},
        {1.25f, {1, 1, 0, 1}, "1.25 is 0.25"},
        {-0.75f, {1, 1, 0, 1}, "-0.75 is 0.25"},
    };
    for (const Case& c : cases)
        ExpectColor(Daylight::ColorAt(four, c.v), c.expected, c.what);
    ExpectColor(Daylight::ColorAt({}, 0.4f), Color::White(), "an empty palette is white");
}

TEST(DayMovementAndShadow, FollowThePathAndSwingRound)
{
    const std::vector<Vector3> three{{0, 0, 0}, {10, 20, 0}, {30, 0, 5}};
    // Three points split the day into thirds: 0.8 × 3 = 2.4 falls in the last one. Unlike the
    // colours, the path does not lead back to its first point.
    EXPECT_EQ(DayMovement::PositionAt(three, 0.8f), (Vector3{30, 0, 5})); // rests on the last point
    // 0.5 × 3 = 1.5 is half way from the second point to the third, so (20, 10).
    Vector3 half = DayMovement::PositionAt(three, 0.5f);
    EXPECT_NEAR(half.x, 20.0f, 1e-4f);
    EXPECT_NEAR(half.y, 10.0f, 1e-4f);
    EXPECT_EQ(DayMovement::PositionAt({}, 0.5f), (Vector3{}));
    EXPECT_EQ(DayMovement::PositionAt(three, 1.25f), DayMovement::PositionAt(three, 0.25f));

    struct Case
    {
        float v;
        Vector2 expected;
    };
    // The offset swings through a half circle: left, down, right. 0.999 stands for the end of the
    // day because a whole turn wraps, as 1.5 does to 0.5; its y is still about −0.19, hence the
    // tolerance of 0.2.
    const Case cases[] = {{0.0f, {-60, 0}}, {0.5f, {0, -60}}, {0.999f, {60, 0}}, {1.5f, {0, -60}}};
    for (const Case& c : cases)
    {
        Vector2 o = DayShadow::OffsetAt(c.v, 60.0f);
        EXPECT_NEAR(o.x, c.expected.x, 0.2f) << c.v;
        EXPECT_NEAR(o.y, c.expected.y, 0.2f) << c.v;
    }
}

TEST(Daylight, AVisibleStepHoldsTheColourUntilTheLightMovedThatFar)
{
    // A two-colour day from black to white (alpha 1, so a channel's light is its value): the cycle runs
    // 0 → 1 over the first half of the day.
    GameObject sky("Sky");
    // The object is built without a scene or frames, so only the direct calls below change the
    // image.
    auto* image = sky.AddComponent<Image>();
    auto* light = sky.AddComponent<Daylight>();
    light->image = Ref<Graphic>(image);
    light->palettes = {{"DEFAULT", {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}}, {"DARK", {Color{0, 0, 0, 0.5f}}}};
    light->visibleStep = 0.1f;
    light->SetKey("DEFAULT");
    struct Case
    {
        float v;
        float shownRed;
        const char* what;
    };
    // The rows depend on their order, as each is compared with the colour last shown and not with
    // the previous value. With two colours the light is twice the fraction: 0.09 gives 0.18, only
    // 0.08 away from the shown 0.1, so it is held.
    const Case cases[] = {
        {0.0f, 0.0f, "the start"},
        {0.04f, 0.0f, "0.08 of light: below the step, held"},
        {0.05f, 0.1f, "0.1: shown"},
        {0.09f, 0.1f, "0.18: 0.08 from the shown one, held"},
        {0.30f, 0.6f, "a jump is shown at once"},
        {0.27f, 0.6f, "backwards by 0.06: held"},
    };
    for (const Case& c : cases)
    {
        light->SetValue(c.v);
        EXPECT_NEAR(image->color.r, c.shownRed, 1e-5f) << c.what;
    }
    // Alpha weighs the channels: half as opaque, the same colour step is half the light.
    EXPECT_NEAR(Daylight::LightDifference({0.2f, 0, 0, 0.5f}, {0, 0, 0, 0.5f}), 0.1f, 1e-6f);
    // A change of alpha counts by itself, even on black: 0.5 to 0.45 is a difference of 0.05.
    EXPECT_NEAR(Daylight::LightDifference({0, 0, 0, 0.5f}, {0, 0, 0, 0.45f}), 0.05f, 1e-6f);
    // A new palette is shown exactly, however small the difference.
    light->SetKey("DARK");
    // DARK has a single colour, so the fraction kept from the last row makes no difference to the
    // result.
    ExpectColor(image->color, {0, 0, 0, 0.5f}, "the new palette");
}

TEST(DayMovementAndShadow, ASteppedShadowMovesOnlyAtItsSteps)
{
    GameObject shaded("Shaded");
    auto* shadow = shaded.AddComponent<Shadow>();
    auto* swing = shaded.AddComponent<DayShadow>();
    swing->shadow = Ref<Shadow>(shadow);
    swing->shadowLengt = 60.0f;
    swing->steps = 4;
    struct Case
    {
        float v;
        float shownAt;
    };
    // The fraction is rounded down to a quarter: 0.74 × 4 = 2.96 gives step 2, shown at 0.5, and
    // 0.99 stays at 0.75 instead of running on to the end.
    for (Case c :
         {Case{0.0f, 0.0f}, Case{0.2f, 0.0f}, Case{0.26f, 0.25f}, Case{0.74f, 0.5f}, Case{0.99f, 0.75f}})
    {
        swing->SetValue(c.v);
        Vector2 expected = DayShadow::OffsetAt(c.shownAt, 60.0f);
        EXPECT_NEAR(shadow->effectDistance.x, expected.x, 1e-4f) << c.v;
        EXPECT_NEAR(shadow->effectDistance.y, expected.y, 1e-4f) << c.v;
        EXPECT_FLOAT_EQ(swing->Value(), c.v); // the day's fraction itself is kept
    }
}

class DayPartsTest : public testing_support::HeadlessFixture
{
protected:
    GameObject* root = nullptr;
    void SetUp() override
    {
        HeadlessFixture::SetUp();
        // Each test gets a new scene with one object, which the tests use as controller, map or
        // canvas. The base SetUp has to come first.
        LoadScene("Day", [this](Scene& s) { root = s.CreateObject("Day"); });
    }
};

TEST_F(DayPartsTest, TheControllerPassesTheFractionAndTheKeyToThePartsBelowIt)
{
    GameObject* sky = root->AddChild("Sky");
    sky->AddComponent<RectTransform>();
    auto* image = sky->AddComponent<Image>();
    // The image is not assigned here, so the colour checks below also show that the light uses the
    // graphic on its own object.
    auto* light = sky->AddComponent<Daylight>();
    light->palettes = {{"DEFAULT", {Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}},
                       {"DOOMSDAY", {Color{1, 0, 0, 1}}}};
    GameObject* body = root->AddChild("Sun");
    body->AddComponent<RectTransform>();
    // The movement sits on the root beside the controller, not below it, and still has to receive
    // the value.
    auto* move = root->AddComponent<DayMovement>();
    move->image = body;
    move->path = {{0, 0, 0}, {100, 0, 0}};
    // With y switched off, the body takes its y from the root's local position, 7, instead of the
    // path.
    move->yMovement = false;
    root->localPosition = {0, 7, 0};
    GameObject* shaded = root->AddChild("Shaded");
    auto* shadow = shaded->AddComponent<Shadow>();
    shaded->AddComponent<DayShadow>();
    auto* controller = root->AddComponent<game::DayController>();

    // The light keeps its start key until a palette that carries the new one is chosen.
    EXPECT_EQ(light->key, "default");
    // No palette carries this key, so the light ignores it. Its lower-case start key selects no
    // colours either, and the list stays empty until DEFAULT is set.
    controller->SetKey("NONE");
    EXPECT_EQ(light->key, "default");
    EXPECT_TRUE(light->colors.empty());
    controller->SetKey("DEFAULT");
    EXPECT_EQ(light->key, "DEFAULT");
    // Stored as 0.25. With two colours and two path points, 0.25 × 2 = 0.5 is half way through the
    // first section of each: mid grey, and x = 50.
    controller->SetValue(1.25f);
    EXPECT_FLOAT_EQ(controller->value, 0.25f);
    ExpectColor(image->color, {0.5f, 0.5f, 0.5f, 1}, "a quarter of a two-colour cycle");
    EXPECT_FLOAT_EQ(body->localPosition.x, 50.0f); // half way along the first of two points
    EXPECT_FLOAT_EQ(body->localPosition.y, 7.0f);  // y does not move: the component's own position
    // A quarter of the day is 45 degrees into the half circle: 60 × 0.7071 = 42.43, left and down.
    // The length is not set here, so this also fixes its default at 60.
    EXPECT_NEAR(shadow->effectDistance.x, -42.43f, 0.01f);
    EXPECT_NEAR(shadow->effectDistance.y, -42.43f, 0.01f);
    controller->SetKey("DOOMSDAY");
    // The new palette shows without another SetValue call.
    ExpectColor(image->color, {1, 0, 0, 1}, "the DOOMSDAY palette");
}

TEST_F(DayPartsTest, TheMenuMapPicksItsPhaseByDifficultyAndPopsDotsAtItsPace)
{
    GameObject* worldObject = root->AddChild("World");
    worldObject->AddComponent<RectTransform>();
    auto* world = worldObject->AddComponent<Image>();
    auto* map = root->AddComponent<game::MenuMapAnimation>();
    root->AddComponent<RectTransform>();
    map->world = world;
    // Without a blend time the world takes its colour at once, so the checks need no frames in
    // between.
    map->colorChangeDuration = 0.0f;
    // Red and frequency both follow the index, so either one tells which phase is active.
    for (int i = 0; i < 5; ++i)
        map->phases.push_back(
            {Color{0.1f * static_cast<float>(i), 0, 0, 1}, Color::Black(), 0.5f + static_cast<float>(i)});
    struct Case
    {
        int value;
        size_t phase;
    };
    // Values past the last phase wrap, so 7 of 5 gives 2, while negative ones go to phase 0. The
    // last row has to be 0, because the dot timing below counts on that phase's half second.
    for (Case c : {Case{7, 2}, Case{-3, 0}, Case{4, 4}, Case{0, 0}})
    {
        map->SetValue(c.value);
        EXPECT_FLOAT_EQ(world->color.r, 0.1f * static_cast<float>(c.phase)) << c.value;
        EXPECT_FLOAT_EQ(map->frequency, 0.5f + static_cast<float>(c.phase)) << c.value;
    }

    // Phase 0: a dot every half second, each gone two seconds later.
    int made = 0;
    map->circleTemplate = [&made](GameObject& dot)
    {
        ++made;
        dot.AddComponent<RectTransform>();
    };
    map->positionList = {{10, 20}};
    Step(40); // 0.67 s
    EXPECT_EQ(made, 1);
    ASSERT_NE(root->Find("Dot"), nullptr);
    EXPECT_EQ(root->Find("Dot")->GetComponent<RectTransform>()->anchoredPosition(), (Vector2{10, 20}));
    // Six dots at half a second each take about three seconds, long enough for the first ones to
    // have expired.
    StepUntil([&] { return made >= 6; }, 400);
    Step(2);
    EXPECT_LE(root->ChildCount(), 1u + 5u); // the world and at most the last two seconds' dots

    // The stored difficulty comes back when the difficulty panel closes.
    Prefs().SetInt("difficulty", 3);
    // Loading applies the value as well as storing it: phase 3 has red 0.3.
    map->LoadStoredValue();
    EXPECT_EQ(map->Value(), 3);
    EXPECT_FLOAT_EQ(world->color.r, 0.3f);
}

TEST_F(DayPartsTest, ReducedMotionStopsTheDotsAndRestsTheDay)
{
    auto* options = SceneManager::CreateObject("Options")->AddComponent<game::GameOptionsManager>();
    game::GameOptions still = options->Options();
    still.reducedMotion = true;
    // Set before the map and the controller exist, so both run under reduced motion from their
    // first frame.
    options->SetOptions(still);

    auto* map = root->AddComponent<game::MenuMapAnimation>();
    root->AddComponent<RectTransform>();
    // At a dot every 0.1 s, the 60 frames below would otherwise make about ten.
    map->phases = {{Color::White(), Color::Black(), 0.1f}};
    int made = 0;
    map->circleTemplate = [&made](GameObject& dot)
    {
        ++made;
        dot.AddComponent<RectTransform>();
    };
    map->positionList = {{0, 0}};
    auto* controller = root->AddComponent<game::DayController>();
    Step(60);
    EXPECT_EQ(made, 0);
    EXPECT_FLOAT_EQ(controller->value, controller->restValue);
}

TEST_F(DayPartsTest, TheCoinBurstFliesToTheCollectorAndEnds)
{
    GameObject* canvas = root;
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* money = canvas->AddChild("Money");
    money->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 300}, {300, 120});
    GameObject* burst = canvas->AddChild("Burst");
    burst->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* particles = burst->AddComponent<ParticleSystem>();
    auto* effect = burst->AddComponent<KelmGames::UI::KScatterGoldEffect>();
    effect->particleMode = KelmGames::UI::ParticleMode::Particle2D;
    effect->particleSprite = SpriteLibrary::Get("UI/Circle");
    effect->collectorObject = money->GetComponent<RectTransform>();
    effect->radius = 1.0f;
    // Passes the effect's fields on to the particle system, so it comes after they are set; the
    // three checks below read the result.
    effect->NotifyChanges();
    EXPECT_FALSE(particles->loop);
    EXPECT_FLOAT_EQ(particles->startLifetime, 2.0f);
    EXPECT_TRUE(particles->collisionEnabled);
    int started = 0, arrived = 0, ended = 0;
    effect->onScatterStartEvent.Add([&] { ++started; });
    effect->onParticleCollisionEvent.Add([&] { ++arrived; });
    effect->onScatterEndEvent.Add([&] { ++ended; });
    // Starts at once: the start event and the pull towards the collector are checked before any
    // frame runs.
    effect->Scatter();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(particles->externalForces);
    EXPECT_GT(particles->forceField.endRange, 0.0f);
    Step(20);
    EXPECT_GT(particles->particleCount(), 20u); // half a second at 100 a second
    // Stops on the frame where the end event fires, so the checks below see the state at that
    // moment.
    EXPECT_TRUE(StepUntil([&] { return ended == 1; }, 300));
    EXPECT_GT(arrived, 25); // most coins reach the money
    EXPECT_EQ(particles->particleCount(), 0u);
    // The pull is switched off again at the end, so that it does not stay on after the burst.
    EXPECT_FALSE(particles->externalForces);
    EXPECT_FLOAT_EQ(particles->forceField.gravity, 0.0f);
}

} // namespace
