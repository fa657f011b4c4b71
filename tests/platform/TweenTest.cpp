// Tweens: timelines of sequences, complete-now, punches, loops, time bases, easing curves, and
// tweens that die with their object.
#include "support/HeadlessFixture.h"

#include "platform/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

#include <cmath>
#include <string>
#include <vector>

using namespace platform;

namespace
{
// 1/16 s: frame times add up exactly in float, so timeline points fall on known frames.
constexpr float kStep = 0.0625f;

// The tests animate value and scale through the accessors below and collect callback names in log.
// The members are public because a component declared inside a test reaches them through a
// TweenTest pointer.
class TweenTest : public testing_support::HeadlessFixture
{
public:
    float value = 0.0f;
    Vector3 scale{1, 1, 1};
    std::vector<std::string> log;

    // The field is read when the getter is called and not when the tween is made, so a test can
    // change it in between.
    TweenGetter<float> Get()
    {
        return [this] { return value; };
    }
    TweenSetter<float> SetV()
    {
        return [this](float v) { value = v; };
    }
    TweenGetter<Vector3> GetScale()
    {
        return [this] { return scale; };
    }
    TweenSetter<Vector3> SetScale()
    {
        return [this](Vector3 v) { scale = v; };
    }
    // The text is captured by copy, so the callback can outlive the call that made it, though not
    // the fixture.
    std::function<void()> Note(std::string what)
    {
        return [this, what] { log.push_back(what); };
    }
    // Time played by the frames stepped so far.
    static float Now() { return static_cast<float>(Time::time()); }
};

TEST_F(TweenTest, SequencePlaysItsTimelineInOrderWithCallbacksAtTheirPoints)
{
    std::vector<float> at;
    auto mark = [&](std::string what)
    {
        return [this, &at, what]
        {
            log.push_back(what);
            at.push_back(Now());
        };
    };
    float valueAtA = -1.0f;
    auto seq = Sequence::Create();
    // The wait takes 0 to 0.5 s, A fires at 0.5, the move takes 0.5 to 1.5 and B fires at its end.
    // C is added last but placed at 0.25 s, so it fires first.
    seq.AppendInterval(0.5f)
        .AppendCallback(
            [&]
            {
                valueAtA = value;
                log.push_back("A");
                at.push_back(Now());
            })
        .Append(Tween::To(Get(), SetV(), 10.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(mark("B"))
        .InsertCallback(0.25f, mark("C"))
        .OnComplete(mark("done"));
    // The wait of 0.5 s and the move of 1 s make up the length. Callbacks add nothing to it.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);

    Step(1, kStep);
    EXPECT_TRUE(log.empty());
    // The limit of 5 s ends the loop if the sequence never finishes, and the checks below then
    // fail.
    while (seq.IsActive() && Now() < 5.0f)
    {
        Step(1, kStep);
        // Comparing floats for equality works because sixteen steps of 1/16 s add up to exactly 1.
        // The move has then run 0.5 of its 1 s, so the value is 5.
        if (Now() == 1.0f)
        {
            EXPECT_FLOAT_EQ(value, 5.0f) << "half way through the move at 1 s";
        }
    }
    ASSERT_EQ(log, (std::vector<std::string>{"C", "A", "B", "done"}));
    EXPECT_FLOAT_EQ(at[0], 0.25f);
    EXPECT_FLOAT_EQ(at[1], 0.5f);
    EXPECT_FLOAT_EQ(at[2], 1.5f);
    EXPECT_FLOAT_EQ(at[3], 1.5f) << "the completion runs in the frame the end is reached";
    EXPECT_FLOAT_EQ(valueAtA, 0.0f) << "the move had not started at its callback";
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0u) << "a finished sequence is discarded";
}

TEST_F(TweenTest, ATweenStartsFromTheValueCurrentWhenItStartsAndWaitsForTheNextFrame)
{
    auto seq = Sequence::Create();
    seq.AppendInterval(0.5f).Append(Tween::To(Get(), SetV(), 10.0f, 0.5f).SetEase(Ease::Linear));
    value = 2.0f;
    // These four frames fall inside the wait of 0.5 s, so the move has not read its start value
    // yet.
    Step(4, kStep); // 0.25 s
    value = 4.0f;   // changed before the move starts
    Step(6, kStep); // 0.625 s: an eighth into... a quarter into the move
    // Ten frames make 0.625 s, which is 0.125 s into a move of 0.5 s. From 4 to 10 a quarter of
    // the way is 5.5; a start value read when the tween was made would give 4.
    EXPECT_FLOAT_EQ(value, 4.0f + (10.0f - 4.0f) * 0.25f);

    // Made during a frame's update, a tween first moves in the following frame.
    Step(10, kStep);
    struct Starter : Component
    {
        TweenTest* test = nullptr;
        Tween made;
        void Update() override
        {
            // An empty handle has no core, so the tween is made in the first update and not again
            // in later ones.
            if (!made.Core())
                made = Tween::To(test->Get(), test->SetV(), 0.0f, 1.0f);
        }
    };
    LoadScene("S", [this](Scene& s) { s.CreateObject("starter")->AddComponent<Starter>()->test = this; });
    Step(1, kStep);
    EXPECT_FLOAT_EQ(value, 10.0f);
    // The tween exists after this frame but has no time on it. The next frame gives it exactly one
    // step.
    EXPECT_FLOAT_EQ(SceneManager::FindFirst<Starter>()->made.Elapsed(), 0.0f);
    Step(1, kStep);
    EXPECT_FLOAT_EQ(SceneManager::FindFirst<Starter>()->made.Elapsed(), kStep);
}

TEST_F(TweenTest, ScaleShowTimelineMatchesThePanelTable)
{
    // Delay 0.3, speed multiplier 2: sound and visible at 0.31 s, full size at 0.56 s, end at 0.76 s.
    int sounds = 0;
    float soundAt = -1.0f, fullAt = -1.0f, endAt = -1.0f;
    auto seq = Sequence::Create();
    seq.AppendInterval(0.3f)
        .Append(Tween::To(GetScale(), SetScale(), Vector3{0, 0, 0}, 0.01f))
        .AppendCallback(
            [&]
            {
                ++sounds;
                soundAt = Now();
            })
        .Append(Tween::To(GetScale(), SetScale(), Vector3{1, 1, 1}, 0.5f / 2.0f))
        .Append(Tween::Punch(GetScale(), SetScale(), Vector3{0.1f, 0.1f, 0.1f}, 0.2f, 1, 0.0f))
        .OnComplete([&] { endAt = Now(); });
    // Frames of 0.005 s do not add up exactly in float, so the times below may be off by one frame
    // and a little more.
    constexpr float frame = 0.005f;
    while (seq.IsActive() && Now() < 2.0f)
    {
        Step(1, frame);
        // The scale is also 1 before the shrink, so full size counts only once the sound has
        // played.
        if (fullAt < 0 && scale.x == 1.0f && soundAt >= 0)
            fullAt = Now();
    }
    EXPECT_EQ(sounds, 1);
    EXPECT_NEAR(soundAt, 0.31f, frame * 1.01f);
    EXPECT_NEAR(fullAt, 0.56f, frame * 1.01f);
    EXPECT_NEAR(endAt, 0.76f, frame * 1.01f);
    EXPECT_EQ(scale, (Vector3{1, 1, 1})) << "the punch ends at rest";
}

TEST_F(TweenTest, CompleteNowJumpsToTheEndSkipsPendingCallbacksAndRunsTheCompletion)
{
    struct Case
    {
        const char* name;
        int framesBefore; // frames played before the completion
        std::vector<std::string> logBefore;
    };
    const Case cases[] = {
        {"in the same frame as built", 0, {}},
        {"during the wait", 2, {}},
        {"after the first callback", 8, {"sound"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        log.clear();
        scale = {1, 1, 1};
        auto seq = Sequence::Create();
        // The sound is due at 0.375 s, the event at 0.875 s and the end at 1.125 s. Eight frames
        // make 0.5 s, after the sound and before the event; two frames are still inside the wait
        // of 0.25 s.
        seq.AppendInterval(0.25f)
            .Append(Tween::To(GetScale(), SetScale(), Vector3{0, 0, 0}, 0.125f))
            .AppendCallback(Note("sound"))
            .Append(Tween::To(GetScale(), SetScale(), Vector3{2, 2, 2}, 0.5f))
            .AppendCallback(Note("event"))
            .Append(Tween::Punch(GetScale(), SetScale(), Vector3{0.5f, 0.5f, 0.5f}, 0.25f, 3, 1.0f))
            .OnComplete(Note("complete"));
        Step(c.framesBefore, kStep);
        EXPECT_EQ(log, c.logBefore);
        seq.Complete();
        auto expected = c.logBefore;
        expected.push_back("complete");
        EXPECT_EQ(log, expected) << "completion ran synchronously, pending callbacks skipped";
        // The punch comes to rest at the value the tween before it leaves, 2, so completing has to
        // settle the tweens in timeline order even when they have not started.
        EXPECT_EQ(scale, (Vector3{2, 2, 2})) << "every tween at its end; the punch at its rest";
        EXPECT_FALSE(seq.IsActive());
        seq.Complete(); // a second completion does nothing
        // Twenty frames are 1.25 s, longer than the whole timeline, so anything left running would
        // show in the log or the scale.
        Step(20, kStep);
        EXPECT_EQ(log, expected);
        EXPECT_EQ(scale, (Vector3{2, 2, 2}));
    }
}

TEST_F(TweenTest, ReplacingASequenceCompletesTheOldOneInsideTheNewCall)
{
    // Show then hide in one frame: the show's completion runs inside the hide call.
    Sequence current;
    auto show = [&]
    {
        // Completing runs the old sequence's completion before this call goes on, so its log entry
        // comes ahead of whatever the new sequence writes. The old one must be completed before
        // current is replaced, as the handle is then gone.
        if (current.IsActive())
            current.Complete();
        current = Sequence::Create();
        current.AppendCallback(Note("visible"))
            .Append(Tween::To(GetScale(), SetScale(), Vector3{1, 1, 1}, 0.5f))
            .OnComplete(Note("OnShowPanel"));
    };
    auto hide = [&]
    {
        if (current.IsActive())
            current.Complete();
        log.push_back("close sound");
        current = Sequence::Create();
        current.Append(Tween::To(GetScale(), SetScale(), Vector3{0, 0, 0}, 0.5f))
            .AppendCallback(Note("OnHidePanel"))
            .OnComplete(Note("hidden"));
    };
    scale = {0, 0, 0};
    show();
    hide();
    // "visible" is missing although it stands at the very start of the show: no frame was played,
    // so it was still pending and was skipped.
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowPanel", "close sound"}));
    EXPECT_EQ(scale, (Vector3{1, 1, 1}));
    Step(20, kStep);
    // The callback appended at the end of the timeline runs before the completion of the sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"OnShowPanel", "close sound", "OnHidePanel", "hidden"}));
    EXPECT_EQ(scale, (Vector3{0, 0, 0}));
}

TEST_F(TweenTest, PunchEndsExactlyAtRest)
{
    struct Case
    {
        int vibrato;
        float elasticity;
        Ease ease;
        bool overshoots; // goes past rest the other way
    };
    // Without elasticity the swing stays between rest and the punch. With it the scale also goes
    // below rest, except at vibrato 0, where there is no swing back.
    const Case cases[] = {
        {1, 0.0f, Ease::InOutQuad, false}, {2, 0.0f, Ease::Linear, false}, {10, 1.0f, Ease::InOutQuad, true},
        {3, 0.5f, Ease::OutQuad, true},    {0, 1.0f, Ease::Linear, false}, {10, 1.0f, Ease::Linear, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "vibrato " << c.vibrato << " elasticity " << c.elasticity << " " << EaseName(c.ease));
        scale = {1, 1, 1};
        auto t =
            Tween::Punch(GetScale(), SetScale(), Vector3{0.5f, 0.5f, 0.0f}, 0.5f, c.vibrato, c.elasticity)
                .SetEase(c.ease);
        float highest = 1.0f, lowest = 1.0f;
        while (t.IsActive())
        {
            // The punch lasts 0.5 s, so this gives about 100 samples, close enough to catch the
            // peak within 0.02.
            Step(1, 1.0f / 200.0f);
            highest = std::max(highest, scale.x);
            lowest = std::min(lowest, scale.x);
            // The punch has no z part, so z must stay exactly 1 throughout.
            EXPECT_EQ(scale.z, 1.0f);
        }
        // Compared exactly: an object punched again and again must not drift in size.
        EXPECT_EQ(scale, (Vector3{1, 1, 1}));
        EXPECT_NEAR(highest, 1.5f, 0.02f) << "the first swing reaches the punch";
        if (c.overshoots)
            EXPECT_LT(lowest, 0.9f);
        else
            EXPECT_GE(lowest, 1.0f) << "only between rest and the punch";
    }
}

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeIsStopped)
{
    // With a time scale of 0 game time stands still, so g gains nothing from the frames below but
    // stays in play, while r and the sequence follow real time.
    Time::SetTimeScale(0.0f);
    float game = 0.0f, real = 0.0f;
    auto g = Tween::To([&] { return game; }, [&](float v) { game = v; }, 1.0f, 0.5f);
    auto r = Tween::To([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f).SetRealTime();
    auto seq = Sequence::Create();
    int calls = 0;
    seq.AppendInterval(0.25f).AppendCallback([&] { ++calls; }).SetRealTime();
    // 1.25 s of real time, more than both real-time animations need.
    Step(20, kStep);
    EXPECT_EQ(game, 0.0f);
    EXPECT_TRUE(g.IsPlaying());
    EXPECT_EQ(real, 1.0f);
    EXPECT_FALSE(r.IsActive());
    EXPECT_EQ(calls, 1);

    Time::SetTimeScale(2.0f);
    Step(4, kStep); // 0.25 s real, 0.5 s game
    // The tween had made no progress while stopped, so the 0.5 s of game time is exactly its whole
    // length.
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, LoopsRestartYoyoAndRunWithoutEnd)
{
    // Restart: three loops, a step callback after each, ends at the end value.
    int steps = 0;
    auto restart = Tween::To(Get(), SetV(), 4.0f, 0.25f)
                       .SetLoops(3)
                       .SetEase(Ease::Linear)
                       .OnStepComplete([&] { ++steps; });
    // A loop of 0.25 s takes four frames, so two frames are half of it and the value is 2.
    Step(2, kStep);
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(3, kStep); // 0.3125 s: in the second loop, back near the start
    // The fifth frame is a quarter into the second loop: 4 * 0.25 = 1.
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(20, kStep);
    EXPECT_EQ(steps, 3);
    // The handle still answers after the tween has finished.
    EXPECT_EQ(restart.CompletedLoops(), 3);
    EXPECT_FLOAT_EQ(value, 4.0f);

    // Yoyo twice: out and back to the start.
    value = 0.0f;
    auto yoyo = Tween::To(Get(), SetV(), 4.0f, 0.25f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Step(6, kStep); // 0.375 s: half way back
    // The second loop runs backwards from 4 to 0 and is half done at 0.375 s.
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(10, kStep);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FALSE(yoyo.IsActive());

    // The money pulse: 1 → 0.8 → 1, ease-out cubic, without end.
    scale = {1, 1, 1};
    auto pulse = Sequence::Create();
    // Shrinking and growing take 0.25 s each, so a loop is 0.5 s or eight frames, and the 160
    // frames below make exactly 20 loops.
    pulse.Append(Tween::To(GetScale(), SetScale(), Vector3{0.8f, 0.8f, 0.8f}, 0.25f).SetEase(Ease::OutCubic))
        .Append(Tween::To(GetScale(), SetScale(), Vector3{1, 1, 1}, 0.25f).SetEase(Ease::OutCubic))
        .SetLoops(-1);
    float lowest = 1.0f;
    for (int i = 0; i < 160; ++i) // 10 s
    {
        Step(1, kStep);
        lowest = std::min(lowest, scale.x);
        // The small margin allows for float rounding at both ends of the range.
        EXPECT_GE(scale.x, 0.8f - 1e-6f);
        EXPECT_LE(scale.x, 1.0f + 1e-6f);
    }
    EXPECT_TRUE(pulse.IsActive());
    // The fourth frame of a loop falls exactly on the end of the shrink, so the lowest point is
    // sampled and not merely approached.
    EXPECT_FLOAT_EQ(lowest, 0.8f);
    EXPECT_EQ(pulse.CompletedLoops(), 20);
    Step(2, kStep); // into the shrink
    EXPECT_LT(scale.x, 1.0f);
    // An endless sequence has no last loop, so completing it goes to the end of the current one,
    // where the scale is back at 1.
    pulse.Complete(); // finishes the loop under way
    EXPECT_EQ(scale, (Vector3{1, 1, 1}));
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsAndAKilledHandleIsHarmless)
{
    int completions = 0, kills = 0;
    auto t = Tween::To(Get(), SetV(), 8.0f, 1.0f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { ++completions; })
                 .OnKill([&] { ++kills; });
    Step(4, kStep);
    // A quarter of the way from 0 to 8 is 2. Killing leaves the value there and runs the kill
    // callback, not the completion.
    t.Kill();
    EXPECT_FLOAT_EQ(value, 2.0f);
    Step(20, kStep);
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    // The handle outlives its tween. These calls must neither revive it nor run its completion.
    t.Complete();
    t.Kill();
    t.Restart();
    t.SetLoops(3);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);

    // Kill with completion jumps to the end first.
    auto u = Tween::To(Get(), SetV(), 8.0f, 1.0f).OnComplete([&] { ++completions; });
    u.Kill(true);
    EXPECT_FLOAT_EQ(value, 8.0f);
    EXPECT_EQ(completions, 1);

    // A handle that never had a tween accepts the same calls.
    Tween none;
    none.Complete();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, ATweenLinkedToAnObjectDiesWithIt)
{
    LoadScene("S",
              [](Scene& s)
              {
                  s.CreateObject("mover");
                  s.CreateObject("holder");
              });
    GameObject* mover = SceneManager::Find("mover");
    int calls = 0;
    // The setter writes through the raw pointer: a call after deletion would be a use after free.
    auto t = Tween::To([mover] { return mover->localPosition; },
                       [mover, &calls](Vector3 v)
                       {
                           ++calls;
                           mover->localPosition = v;
                       },
                       Vector3{10, 0, 0}, 1.0f)
                 .SetLink(mover)
                 .OnComplete([&] { ++calls; });
    // No link is set here: MoveLocal is given the object itself, and its tween must end with the
    // object all the same.
    auto inSequence = Tween::MoveLocal(mover, Vector3{0, 5, 0}, 0.5f);
    int sequenceDone = 0;
    auto seq = Sequence::Create();
    seq.AppendInterval(0.5f).Append(inSequence).OnComplete([&] { ++sequenceDone; });
    Step(2, kStep);
    EXPECT_TRUE(Tweens::IsTweening(mover));
    Destroy(mover); // deleted at the end of the next frame
    Step(1, kStep);
    ASSERT_EQ(SceneManager::Find("mover"), nullptr);
    // Taken once the object is gone. The 40 frames after it are 2.5 s, well past the end of the
    // tween and of the sequence.
    const int before = calls;
    Step(40, kStep);
    EXPECT_EQ(calls, before) << "nothing runs on a deleted object";
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(mover));
    // The sequence keeps its length of 1 s, so its completion still comes.
    EXPECT_EQ(sequenceDone, 1) << "the sequence plays on without its dead tween";

    // Linked to a component: dies when the component is destroyed.
    struct Holder : Component
    {
        float alpha = 1.0f;
    };
    auto* holder = SceneManager::Find("holder")->AddComponent<Holder>();
    auto fade =
        Tween::To([holder] { return holder->alpha; }, [holder](float a) { holder->alpha = a; }, 0.0f, 1.0f)
            .SetLink(holder);
    EXPECT_TRUE(Tweens::IsTweening(holder)) << "the linked component is the target";
    Step(2, kStep);
    // Destroys the component alone; the object that carried it stays.
    Destroy(holder);
    Step(40, kStep);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(TweenTest, TargetOperationsCompleteAndKillEveryTweenOfTheTarget)
{
    int a = 0;
    Tween::To(Get(), SetV(), 3.0f, 1.0f).SetTarget(&value).OnComplete([&] { ++a; });
    // A target is a tag to find tweens by and need not be what they change: this one animates the
    // scale but is filed under value.
    Tween::Punch(GetScale(), SetScale(), Vector3{1, 1, 1}, 1.0f).SetTarget(&value);
    auto other = Tween::To(GetScale(), SetScale(), Vector3{2, 2, 2}, 1.0f).SetTarget(&scale);
    Step(3, kStep);
    // Returns how many tweens were completed. Both filed under value count, though only the first
    // has a completion callback.
    EXPECT_EQ(Tweens::Complete(&value), 2);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(Tweens::IsTweening(&value));
    EXPECT_TRUE(Tweens::IsTweening(&scale));
    EXPECT_EQ(Tweens::Kill(&scale), 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, JoinInsertPrependAndNestedSequences)
{
    float b = 0.0f;
    auto inner = Sequence::Create();
    inner.AppendCallback(Note("inner start")).AppendInterval(0.25f).AppendCallback(Note("inner end"));
    auto seq = Sequence::Create();
    // Join starts b's move together with the one before it, and the inner sequence follows at 0.5
    // s. Prepend then shifts all of this by 0.25 s, so the moves start at 0.25, the inner sequence
    // fills 0.75 to 1 and the total is 1 s. The insert at 0 comes after the shift and stays at the
    // start.
    seq.Append(Tween::To(Get(), SetV(), 1.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tween::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.25f).SetEase(Ease::Linear))
        .Append(inner)
        .Prepend(Tween::DelayedCall(0.25f, Note("prepended")))
        .Insert(0.0f, Tween::DelayedCall(0.0f, Note("at zero")));
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Step(4, kStep); // 0.25 s: the prepended wait is over
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(2, kStep); // 0.375: both moves under way together
    // The moves are 0.125 s under way: a quarter of 0.5 s gives 0.25, and half of 0.25 s brings b
    // to 1.
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Step(20, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"at zero", "prepended", "inner start", "inner end"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.0f);

    // A tween already in a sequence is not taken twice, and a started sequence takes nothing more.
    auto t = Tween::To(Get(), SetV(), 0.0f, 0.25f);
    auto s1 = Sequence::Create();
    auto s2 = Sequence::Create();
    s1.Append(t);
    s2.Append(t);
    EXPECT_FLOAT_EQ(s1.Duration(), 0.25f);
    // The second append is ignored, so s2 stays empty and the tween is played by s1 alone.
    EXPECT_FLOAT_EQ(s2.Duration(), 0.0f);
    Step(1, kStep);
    // One frame has been played, so the sequence has started and its timeline is closed.
    s1.AppendInterval(5.0f);
    EXPECT_FLOAT_EQ(s1.Duration(), 0.25f);
}

TEST_F(TweenTest, DelaysWaitBeforeTheFirstLoop)
{
    value = 1.0f;
    auto t = Tween::To(Get(), SetV(), 5.0f, 0.25f).SetDelay(0.5f).SetLoops(2).SetEase(Ease::Linear);
    // The delay counts once and not per loop: 0.5 + 2 * 0.25 = 1.
    EXPECT_FLOAT_EQ(t.FullDuration(), 1.0f);
    Step(8, kStep);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step(2, kStep); // half way through the first loop
    // Eight frames used up the delay. Two more are half of a loop from 1 to 5, which gives 3.
    EXPECT_FLOAT_EQ(value, 3.0f);
    Step(6, kStep);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, TurnsFadesJumpsAndColours)
{
    // The shortest way from 170° to -170° goes through 180°.
    float angle = 170.0f;
    auto turn = Tween::Rotate([&] { return angle; }, [&](float a) { angle = a; }, -170.0f, 0.5f)
                    .SetEase(Ease::Linear);
    Step(4, kStep);
    // The turn is 20 degrees, so half way is 180. At the end the value is the target as given,
    // -170, and not the equal angle 190.
    EXPECT_FLOAT_EQ(angle, 180.0f);
    Step(10, kStep);
    EXPECT_FLOAT_EQ(angle, -170.0f);
    angle = 170.0f;
    // The full mode follows the plain numbers, 340 degrees down from 170 to -170, and so passes 0
    // half way.
    Tween::Rotate([&] { return angle; }, [&](float a) { angle = a; }, -170.0f, 0.5f, RotateMode::Full)
        .SetEase(Ease::Linear);
    Step(4, kStep);
    EXPECT_FLOAT_EQ(angle, 0.0f);
    Step(10, kStep);

    // A fade touches the alpha only; a colour tween every channel.
    Color c{1.0f, 0.5f, 0.0f, 1.0f};
    Tween::Fade([&] { return c; }, [&](Color v) { c = v; }, 0.0f, 0.25f);
    Step(10, kStep);
    EXPECT_EQ(c, (Color{1.0f, 0.5f, 0.0f, 0.0f}));
    Tween::To([&] { return c; }, [&](Color v) { c = v; }, Color::White(), 0.25f).SetEase(Ease::Linear);
    Step(2, kStep);
    // The fade left the colour at 1, 0.5, 0, 0. Half way to white, green is 0.75 and alpha 0.5.
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    Step(10, kStep);
    EXPECT_EQ(c, Color::White());

    // Two hops of height 75 ending where it started.
    LoadScene("S", [](Scene& s) { s.CreateObject("hopper")->localPosition = {10, 20, 0}; });
    GameObject* hopper = SceneManager::Find("hopper");
    float highest = 0.0f;
    // Two hops in 1 s take 0.5 s each, with the top of the first after four frames. It is measured
    // from the starting height: 20 + 75 = 95.
    auto jump = Tween::Jump(hopper, hopper->position(), 75.0f, 2, 1.0f).SetEase(Ease::Linear);
    while (jump.IsActive())
    {
        Step(1, kStep);
        highest = std::max(highest, hopper->localPosition.y);
        if (Now() == 0.75f)
        {
            EXPECT_FLOAT_EQ(hopper->localPosition.y, 95.0f) << "top of the second hop";
        }
    }
    EXPECT_FLOAT_EQ(highest, 95.0f);
    EXPECT_EQ(hopper->localPosition, (Vector3{10, 20, 0}));

    // A float handed to a callback, and a delayed call.
    std::vector<float> seen;
    // 0.125 s are two frames, so the callback gets 0.5 and 1 and nothing in the third frame. The
    // delayed call of 0.25 s is due in the fourth.
    Tween::Float(0.0f, 1.0f, 0.125f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    int called = 0;
    Tween::DelayedCall(0.25f, [&] { ++called; });
    Step(3, kStep);
    EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(called, 0);
    Step(1, kStep);
    EXPECT_EQ(called, 1);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens)
{
    Tween self;
    // The handle is captured by reference because it is assigned after the lambda is made. The
    // tween kills itself from its own update in the first frame that moves the value.
    self = Tween::To(Get(), SetV(), 1.0f, 1.0f)
               .OnUpdate(
                   [&]
                   {
                       if (value > 0.0f)
                           self.Kill();
                   });
    Sequence chained;
    auto first = Sequence::Create();
    first.AppendInterval(0.125f).OnComplete(
        [&]
        {
            log.push_back("first");
            // Made in the second frame, this sequence starts in the third and ends in the fourth,
            // so both names are logged within the four frames played below.
            chained = Sequence::Create();
            chained.AppendInterval(0.125f).OnComplete(Note("second"));
        });
    auto wiper = Sequence::Create();
    // Both callbacks stand at 0.5 s. The first kills the very sequence that is running it, so the
    // second must not follow.
    wiper.AppendInterval(0.5f).AppendCallback([] { Tweens::KillAll(); }).AppendCallback(Note("after wipe"));
    auto survivor = Tween::To(GetScale(), SetScale(), Vector3{5, 5, 5}, 2.0f);
    Step(4, kStep);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    // 0.875 s have now been played. The survivor needs 2 s, so it can be inactive only because it
    // was killed.
    Step(10, kStep);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"})) << "nothing runs after KillAll";
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, EngineResetDropsEveryTween)
{
    int calls = 0;
    Tween::To(Get(), SetV(), 1.0f, 1.0f).OnComplete([&] { ++calls; });
    Step(2, kStep);
    // The reset drops the tween without completing it, so its callback stays silent even after
    // enough frames to have finished it.
    Engine::Reset();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    Step(40, kStep);
    EXPECT_EQ(calls, 0);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne)
{
    for (int i = 0; i < kEaseCount; ++i)
    {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Input outside 0 to 1 is held at the nearer end.
        EXPECT_EQ(EaseValue(e, -1.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
        EXPECT_NEAR(EaseValue(e, 0.999f), 1.0f, 0.05f) << "no jump at the end";
        EXPECT_NEAR(EaseValue(e, 0.001f), 0.0f, 0.05f) << "no jump at the start";
        std::string name = EaseName(e);
        // Back and Elastic curves leave the range and Bounce curves fall back, so they skip the
        // check for a steady rise. They are picked out by name, so a new curve that does not rise
        // steadily needs one of these words in its name.
        bool overshoots = name.find("Back") != std::string::npos || name.find("Elastic") != std::string::npos;
        bool bounces = name.find("Bounce") != std::string::npos;
        float previous = 0.0f;
        for (int k = 1; k <= 100 && !overshoots && !bounces; ++k)
        {
            float v = EaseValue(e, static_cast<float>(k) / 100.0f);
            EXPECT_GE(v, previous - 1e-6f) << "at " << k;
            previous = v;
        }
    }
    // The first half is 2t², so 0.25 gives 0.125. The second half mirrors it, so 0.75 gives 1 -
    // 0.125 = 0.875.
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.75f), 0.875f);
    // One minus the cube of what is left: 1 - 0.5³ = 0.875, the mirror of the ease-in value below.
    EXPECT_FLOAT_EQ(EaseValue(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.5f), 0.125f);
    // A Back curve pulls below 0 when easing in and shoots past 1 when easing out.
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::InOutQuad);
}

} // namespace
