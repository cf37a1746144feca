/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. The tests build a sequence from Unit or transform tweens, step the engine in quarter
 * seconds and compare the written values with the timeline worked out by hand. A nested tween
 * gives up its own clock and controls to its sequence. The later tests cover what happens when a
 * sequence is completed, restarted or killed, loses a target, or contains another sequence.
 */
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "TestWorld.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A quarter second is an exact binary fraction, so many frames add up without rounding and a
// boundary is met exactly on its frame.
class PlatformTweenSequence : public ::testing::Test {
protected:
    PlatformTweenSequence() : world(false) {}

    void Quarters(int count) {
        for (int i = 0; i < count; ++i) world.engine->Frame(0.25f);
    }
    // Runs to `quarter` quarter seconds since the sequence was made.
    void At(int quarter) {
        // Advances by the difference from the last call, so a test must name its quarters in
        // rising order; an earlier one would run no frames.
        Quarters(quarter - done);
        done = quarter;
    }
    // The setter holds a reference to value, which must outlive the tween. Tests start their
    // values at -1, outside the 0 to 1 range, so an untouched value can be told from one set to
    // its start.
    static TweenHandle Unit(float& value, float duration = 1, const Object* target = nullptr) {
        return Tweens::Value(target, 0.0f, 1.0f, duration, [&value](float v) { value = v; }).SetEase(Ease::Linear);
    }

    TestWorld world;
    // Counts frames run through At alone; direct calls to Quarters do not move it.
    int done = 0;
};

TEST_F(PlatformTweenSequence, AppendJoinInsertAndIntervalsLayOutTheTimeline) {
    float a = -1, b = -1, c = -1, d = -1;
    int called = 0;
    // With the half second put in front: a 0.5-1.5, b 0.5-1, d 0.75-1.25, c 1.5-2.5,
    // then a pause and the callback at 3.
    SequenceHandle s = Tweens::Sequence()
                           .Append(Unit(a))
                           .Join(Unit(b, 0.5f))
                           .Append(Unit(c))
                           .Insert(0.25f, Unit(d, 0.5f))
                           .AppendInterval(0.5f)
                           .AppendCallback([&] { ++called; })
                           .PrependInterval(0.5f);
    // The last tween ends at 2.5 and the pause adds 0.5.
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    At(1);
    EXPECT_EQ(a, -1) << "still in the interval in front";
    // At 0.5 s a and b begin exactly and write their start value, while d waits until 0.75.
    At(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(d, -1);
    // At 1 s a is half done, b has just ended, and d is 0.25 s into its 0.5 s.
    At(4);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_EQ(c, -1);
    At(8);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_FLOAT_EQ(c, 0.5f);
    // At 2.75 s c has finished, but the pause still holds back the callback and keeps the sequence
    // alive.
    At(11);
    EXPECT_FLOAT_EQ(c, 1);
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(s.IsActive());
    At(12);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(PlatformTweenSequence, ConsecutiveMovesStartFromWhereTheLastOneEndedAndLoopBack) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<std::pair<int, glm::vec3>> expected;
    };
    // One pass lasts 2 s. Quarter 10 is 2.5 s: Restart is 0.5 s into the second pass, at (0.5, 0,
    // 0), while Yoyo has come back to 1.5 s on the timeline, at (1, 1, 0).
    const Case cases[] = {
        {"restart", LoopType::Restart, {{6, {1, 1, 0}}, {10, {0.5f, 0, 0}}, {14, {1, 1, 0}}, {16, {1, 2, 0}}}},
        {"yoyo", LoopType::Yoyo, {{6, {1, 1, 0}}, {10, {1, 1, 0}}, {14, {0.5f, 0, 0}}, {16, {0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quarters count from the making of this case's sequence, so the counter starts over.
        // A fresh mover likewise starts from the origin.
        done = 0;
        Transform* t = GameObject::Create("Mover")->transform();
        Tweens::Sequence()
            .Append(Tweens::MoveLocal(t, {1, 0, 0}, 1).SetEase(Ease::Linear))
            .Append(Tweens::MoveLocal(t, {1, 2, 0}, 1).SetEase(Ease::Linear))
            .SetLoops(2, c.type);
        for (auto [quarter, position] : c.expected) {
            At(quarter);
            EXPECT_NEAR(t->LocalPosition().x, position.x, 1e-5f) << quarter;
            EXPECT_NEAR(t->LocalPosition().y, position.y, 1e-5f) << quarter;
        }
    }
}

TEST_F(PlatformTweenSequence, CallbacksFireInTimelineOrderOncePerPass) {
    struct Case {
        const char* name;
        LoopType type;
        std::vector<std::string> expected;
    };
    // A pass is 0.5 s long with mid at 0.25. The tween's start is reported on the first pass
    // alone, but its completion on both forward passes.
    const Case cases[] = {
        {"restart", LoopType::Restart, {"a", "t.start", "mid", "t.done", "b", "a", "mid", "t.done", "b", "done"}},
        // Back the other way: the turning point passes once, the child does not complete backwards.
        {"yoyo", LoopType::Yoyo, {"a", "t.start", "mid", "t.done", "b", "mid", "a", "done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        auto note = [&log](const char* what) { return [&log, what] { log.push_back(what); }; };
        float value = -1;
        Tweens::Sequence()
            .AppendCallback(note("a"))
            .Append(Unit(value, 0.5f).OnStart(note("t.start")).OnComplete(note("t.done")))
            .AppendCallback(note("b"))
            .InsertCallback(0.25f, note("mid"))
            .SetLoops(2, c.type)
            .OnComplete(note("done"));
        // Two passes take four quarters; the fifth would reveal a callback fired after the end.
        Quarters(5);
        EXPECT_THAT(log, ElementsAreArray(c.expected));
    }
}

TEST_F(PlatformTweenSequence, ACallbackKillingItsSequenceStopsItThere) {
    float a = -1, b = -1;
    int kills = 0, completes = 0;
    // Declared ahead of the sequence so that the callback can capture it by reference and see the
    // handle assigned afterwards.
    SequenceHandle s;
    TweenHandle second = Unit(b, 0.5f);
    s = Tweens::Sequence()
            .Append(Unit(a, 0.5f))
            .AppendCallback([&] { s.Kill(); })
            .Append(second)
            .OnKill([&] { ++kills; })
            .OnComplete([&] { ++completes; });
    // Runs 0.5 s past the full length of 1 s, so b would have been written if the kill had not
    // stopped the sequence.
    Quarters(6);
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_EQ(b, -1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(second.IsActive()) << "nested tweens go with their sequence";
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(completes, 0);
}

TEST_F(PlatformTweenSequence, NestedTweensBelongToTheirSequence) {
    float a = -1, loose = -1, endless = -1;
    TweenHandle child = Unit(a);
    SequenceHandle s = Tweens::Sequence().Append(child);
    EXPECT_EQ(TweenManager::ActiveCount(), 1) << "only the sequence is updated on its own";
    Quarters(1);
    EXPECT_FLOAT_EQ(a, 0.25f) << "advanced once, by its sequence";

    // The sequence drives it: these are ignored.
    child.Pause();
    child.Complete();
    // Had these taken effect, the value after the next frame would not be 0.5: the delay alone
    // would hold it back.
    child.SetLoops(3).SetDelay(2).SetUpdate(true);
    EXPECT_TRUE(child.IsPlaying());
    Quarters(1);
    EXPECT_FLOAT_EQ(a, 0.5f);
    // The child reports the state of its sequence, since it has no pause of its own while nested.
    s.Pause();
    EXPECT_FALSE(child.IsPlaying());
    s.Play();

    // Too late for a started sequence, or for a tween that has played, or twice.
    TweenHandle late = Unit(loose);
    // The sequence has already run 0.5 s, so the append is refused and the length stays 1.
    s.Append(late);
    EXPECT_FLOAT_EQ(s.Duration(), 1);
    Quarters(1);
    EXPECT_FLOAT_EQ(loose, 0.25f) << "still runs on its own";
    SequenceHandle other = Tweens::Sequence();
    // Both are refused for different reasons: late has begun to play on its own, and child already
    // belongs to s. The other sequence therefore stays empty.
    other.Append(late).Append(child);
    EXPECT_FLOAT_EQ(other.Duration(), 0);
    SequenceHandle self = Tweens::Sequence();
    // Accepting itself as a child would make the sequence its own parent.
    self.Append(self);
    EXPECT_FLOAT_EQ(self.Duration(), 0);

    // Endless loops inside a sequence play once.
    SequenceHandle once = Tweens::Sequence().Append(Unit(endless).SetLoops(-1));
    // Counting the endless child as one pass keeps the length finite.
    EXPECT_FLOAT_EQ(once.Duration(), 1);
    Quarters(4);
    EXPECT_FLOAT_EQ(endless, 1);
    EXPECT_FALSE(once.IsActive());
}

TEST_F(PlatformTweenSequence, TheSequenceEaseDelayAndChildLoopsShapeItsTimeline) {
    float eased = -1, looped = -1, delayed = -1;
    // The ease bends the timeline as a whole. At 1 s, 0.5 s is left after the delay, InQuad maps
    // it to 0.25, and the linear child shows that value.
    Tweens::Sequence().Append(Unit(eased)).SetEase(Ease::InQuad).SetDelay(0.5f);
    // A child keeps its own loops and delay as its length in the sequence.
    SequenceHandle s =
        Tweens::Sequence().Append(Unit(looped).SetLoops(2, LoopType::Yoyo)).Append(Unit(delayed, 0.5f).SetDelay(0.5f));
    // Two loops of 1 s, then a 0.5 s delay and a 0.5 s tween.
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    At(1);
    EXPECT_EQ(eased, -1);
    At(4);
    EXPECT_FLOAT_EQ(eased, 0.25f) << "half way through an InQuad timeline";
    At(6);
    EXPECT_FLOAT_EQ(looped, 0.5f) << "on its way back";
    // The second child's slot starts at 2 s and its delay lasts until 2.5, so 2.25 s is still too
    // early; at 2.75 s it is half way.
    At(9);
    EXPECT_EQ(delayed, -1) << "in its own delay";
    At(11);
    EXPECT_FLOAT_EQ(delayed, 0.5f);
}

TEST_F(PlatformTweenSequence, CompletingFinishesEveryChildAndCallbackOnce) {
    float a = -1, b = -1;
    int aDone = 0, bDone = 0, called = 0, finished = 0;
    SequenceHandle s = Tweens::Sequence()
                           .Append(Unit(a).OnComplete([&] { ++aDone; }))
                           .Append(Unit(b).OnComplete([&] { ++bDone; }))
                           .AppendCallback([&] { ++called; })
                           .AppendInterval(1)
                           .OnComplete([&] { ++finished; });
    Quarters(1);
    // Here a is under way and b has not begun, yet both must reach their end and report it, and
    // the trailing interval is skipped.
    s.Complete();
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(s.IsActive());
    Quarters(4);
    EXPECT_EQ(called, 1);

    // An empty sequence is over on its first update.
    int emptyDone = 0;
    // A NaN interval adds no length, which leaves the sequence empty.
    Tweens::Sequence().AppendInterval(std::numeric_limits<float>::quiet_NaN()).OnComplete([&] { ++emptyDone; });
    Quarters(1);
    EXPECT_EQ(emptyDone, 1);
}

TEST_F(PlatformTweenSequence, ARestartedSequenceRewindsItsChildrenAndPlaysAgain) {
    Transform* t = GameObject::Create("Mover")->transform();
    int called = 0, finished = 0;
    SequenceHandle s = Tweens::Sequence()
                           .Append(Tweens::MoveLocal(t, {1, 0, 0}, 0.5f))
                           .Append(Tweens::MoveLocal(t, {1, 1, 0}, 0.5f))
                           .AppendCallback([&] { ++called; })
                           .SetAutoKill(false)
                           .OnComplete([&] { ++finished; });
    Quarters(4);
    EXPECT_TRUE(s.IsComplete());
    EXPECT_EQ(t->LocalPosition(), glm::vec3(1, 1, 0));
    // Rewinding runs from the last child to the first: the second move returns to (1, 0, 0), then
    // the first to the origin. The opposite order would leave the mover at (1, 0, 0).
    s.Restart();
    EXPECT_EQ(t->LocalPosition(), glm::vec3(0)) << "both moves went back, last one first";
    Quarters(4);
    EXPECT_EQ(t->LocalPosition(), glm::vec3(1, 1, 0));
    EXPECT_EQ(called, 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(PlatformTweenSequence, AChildWhoseTargetIsGoneLeavesAGapAndTheRestPlaysOn) {
    GameObject* target = GameObject::Create("Target");
    GameObject* killed = GameObject::Create("Killed");
    float a = -1, b = -1, c = -1;
    int touched = 0, finished = 0;
    Tweens::Sequence()
        .Append(Tweens::Value(target, 0.0f, 1.0f, 1.0f,
                              [&, target](float v) {
                                  ++touched;
                                  a = v;
                                  (void)target->Name();
                              }))
        .Join(Unit(c, 1, killed))
        .Append(Unit(b))
        .OnComplete([&] { ++finished; });
    Quarters(1);
    // The setter reads the target's name, so one more call after this would touch a destroyed
    // object.
    DestroyImmediate(target);
    // Killing by target also reaches a tween nested in a sequence.
    EXPECT_EQ(Tweens::Kill(killed), 1);
    // Eight quarters make up the full 2 s. The lost children keep their slot, so b still starts at
    // 1 s and ends on time.
    Quarters(7);
    EXPECT_EQ(touched, 1);
    EXPECT_FLOAT_EQ(c, 0.25f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(finished, 1);

    // A sequence bound to an object goes with it, children and all.
    GameObject* owner = GameObject::Create("Owner");
    float d = -1;
    int callbacks = 0;
    // The timeline callback and OnKill share one counter, so a final 0 shows that neither ran when
    // the owner was destroyed.
    SequenceHandle bound =
        Tweens::Sequence().Append(Unit(d)).AppendCallback([&] { ++callbacks; }).SetTarget(owner).OnKill([&] {
            ++callbacks;
        });
    Quarters(1);
    DestroyImmediate(owner);
    EXPECT_FALSE(bound.IsActive());
    Quarters(4);
    EXPECT_FLOAT_EQ(d, 0.25f);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(PlatformTweenSequence, NestedSequencesPlayInsideTheirParentBothWays) {
    float w = -1, x = -1, y = -1, flip = -1;
    SequenceHandle inner = Tweens::Sequence().Append(Unit(x, 0.5f)).Append(Unit(y, 0.5f));
    // An instant child in the middle flips on the way there and back.
    Tweens::Sequence()
        .Append(Unit(w, 0.5f))
        .Append(inner)
        .Insert(0.75f, Tweens::Value(nullptr, 0.0f, 1.0f, 0.0f, [&](float v) { flip = v; }))
        .SetLoops(2, LoopType::Yoyo);
    // The timeline is w from 0 to 0.5, x to 1 and y to 1.5. At 0.75 x is half way, and the instant
    // child has flipped on reaching its moment exactly.
    At(3);
    EXPECT_FLOAT_EQ(w, 1);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(flip, 1);
    At(5);
    EXPECT_FLOAT_EQ(y, 0.5f);
    At(7); // back at 1.25
    EXPECT_FLOAT_EQ(y, 0.5f);
    At(9); // back at 0.75
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 0);
    // Out and back take 3 s. Everything is at its start value again, the flip included, and the
    // nested sequence ends with its parent.
    At(12);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(flip, 0);
    EXPECT_FALSE(inner.IsActive());
}

} // namespace
