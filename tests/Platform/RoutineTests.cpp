/*
 * Checks when coroutine routines started on a component are resumed, and what ends them. The small
 * routines at the top write lines to a shared journal at each step; a test starts them on a probe,
 * runs frames and compares the journal, so the order of lines is the order of execution. Further
 * groups cover nesting, errors and the ways a host can go away, with a Guard in the routine
 * showing when its frame is let go. TakeJournal empties the journal and JournalOf leaves it as it
 * is, which matters for what a later check still sees.
 */
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include "Platform/Routine.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/Time.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Notes when the routine's frame lets go of it: at its end, or when stopped.
struct Guard {
    std::string tag;
    ~Guard() { Note(tag + ".released"); }
};

// The PlatformRoutine fixture spends frame 1 in its constructor, so the first frame a test runs
// there is marked @2.
std::string At() { return "@" + std::to_string(Time::FrameCount()); }

// Writes its number before each wait, so a count of 2 gives 'r.0' inside the start, 'r.1' a frame
// later and 'r.done' a frame after that. With 0 it ends without waiting.
Routine Steps(std::string tag, int count) {
    Guard guard{tag};
    for (int i = 0; i < count; ++i) {
        Note(tag + "." + std::to_string(i));
        co_await NextFrame{};
    }
    Note(tag + ".done");
}

// Has no end of its own, so its 'released' line can only come from being stopped.
Routine Forever(std::string tag) {
    Guard guard{tag};
    for (;;) {
        Note(tag + ".tick");
        co_await NextFrame{};
    }
}

Routine Scaled(std::string tag, float seconds) {
    co_await WaitForSeconds{seconds};
    Note(tag + ".done");
}

Routine Realtime(std::string tag, float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    Note(tag + ".done");
}

// Two end-of-frame waits in a row and then a plain one: the frame numbers show whether a wait
// begun at the end of a frame ends in that same frame or in the next.
Routine EndOfFrames(std::string tag) {
    co_await EndOfFrame{};
    Note(tag + ".eof1" + At());
    co_await EndOfFrame{};
    Note(tag + ".eof2" + At());
    co_await NextFrame{};
    Note(tag + ".next" + At());
}

// Waits some frames, then for the end of a frame.
Routine EndOfFrameAfter(std::string tag, int frames) {
    Guard guard{tag};
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    co_await EndOfFrame{};
    Note(tag + ".eof" + At());
}

// The test holds the same flag and counter, so it can change the answer and count the checks while
// the routine waits.
Routine Until(std::string tag, std::shared_ptr<bool> flag, std::shared_ptr<int> checks) {
    auto ready = [flag, checks] {
        ++*checks;
        return *flag;
    };
    co_await WaitUntil{ready};
    Note(tag + ".done" + At());
}

// The condition itself switches the host off, which ends the routine mid-check.
Routine UntilHostStops(Component* host) {
    // The label is read after the call that ends the routine, so the closure and its string must
    // survive until the check returns. At 64 characters the string lies on the heap in the usual
    // standard libraries, where a use after release is easier for memory checkers to see.
    auto ready = [host, label = std::string(64, 'x')] {
        host->SetEnabled(false);
        return label.empty();
    };
    co_await WaitUntil{ready};
    Note("never");
}

Routine UntilInline(std::string tag, const bool* flag) {
    // The closure is a temporary here, kept in the coroutine frame until the wait is over. The
    // flag is a plain pointer and must outlive the routine.
    co_await WaitUntil{[flag] { return *flag; }};
    Note(tag + ".done" + At());
}

Routine Child(std::string tag, int frames) {
    Guard guard{tag};
    for (int i = 0; i < frames; ++i) {
        Note(tag + ".step");
        co_await NextFrame{};
    }
    Note(tag + ".done");
}

// The child's tag is built from the parent's, so a filter on 'p.' leaves out the lines of
// 'p/child.'.
Routine Parent(std::string tag, int childFrames) {
    Guard guard{tag};
    Note(tag + ".begin");
    co_await Child(tag + "/child", childFrames);
    Note(tag + ".after");
    co_await NextFrame{};
    Note(tag + ".end");
}

Routine Middle(std::string tag, float seconds) {
    Guard guard{tag};
    co_await Scaled(tag + "/leaf", seconds);
    Note(tag + ".after leaf");
}

// Three levels, with the timed wait in the innermost: the outer two have no wait of their own and
// depend on the leaf's.
Routine Outer(std::string tag, float seconds) {
    co_await Middle(tag + "/middle", seconds);
    Note(tag + ".done");
}

// With waitFirst off the exception leaves during the start, otherwise during a later resume.
// Either way unwinding destroys the guard, so 'released' comes before anything a catcher writes.
Routine Thrower(std::string message, bool waitFirst) {
    Guard guard{"thrower"};
    if (waitFirst) co_await NextFrame{};
    throw std::runtime_error(message);
}

Routine Catcher(std::string tag) {
    try {
        co_await Thrower("boom", true);
    } catch (const std::exception& e) {
        Note(tag + ".caught " + e.what());
    }
    // Stands after the handler because C++ allows no co_await inside a catch block. It also shows
    // that the parent can go on waiting normally after the error.
    co_await NextFrame{};
    Note(tag + ".end");
}

Routine NotCatching(std::string tag) {
    Guard guard{tag};
    co_await Thrower("deep boom", true);
    Note(tag + ".never");
}

// The handle exists only once StartRoutine has returned, so it comes through a shared pointer that
// the test fills afterwards; the first wait leaves time for that. A stop from inside takes hold at
// the next wait: 'after stop' is still written, 'never' is not.
Routine StopsItself(std::string tag, std::shared_ptr<RoutineHandle> self, Component* host) {
    Guard guard{tag};
    co_await NextFrame{};
    host->StopRoutine(*self);
    Note(tag + ".after stop");
    co_await NextFrame{};
    Note(tag + ".never");
}

// As with a routine stopping itself, the code runs on to its next wait although the host is
// already gone. It must not touch the object after the call.
Routine DestroysItsHost(std::string tag, GameObject* object) {
    Guard guard{tag};
    co_await NextFrame{};
    DestroyImmediate(object);
    Note(tag + ".destroyed");
    co_await NextFrame{};
    Note(tag + ".never");
}

// Its wait comes first, so that the inner routine is started from within a resume and not from the
// test.
Routine StartsAnother(std::string tag, Component* host) {
    co_await NextFrame{};
    host->StartRoutine(Steps(tag + "/inner", 2));
    Note(tag + ".started" + At());
}

class PlatformRoutine : public PlatformWorld {
protected:
    PlatformRoutine() {
        hostObject = Make("Host");
        host = AddProbe(hostObject, "host");
        Frame(); // past the host's Start
        TakeJournal();
    }
    RoutineScheduler& Scheduler() { return engine.Routines(); }

    // Frames run until the journal shows line; the frame number, or -1.
    int FramesUntil(const std::string& line, int limit) {
        // The line must not be in the journal beforehand, or the first frame would already count
        // as a hit. The journal is not emptied, so the caller can still check everything written
        // on the way.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (!JournalOf(line).empty()) return i;
        }
        return -1;
    }

    GameObject* hostObject = nullptr;
    TestProbe* host = nullptr;
};

TEST_F(PlatformRoutine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    const RoutineHandle handle = host->StartRoutine(Steps("r", 2));
    EXPECT_TRUE(handle);
    EXPECT_TRUE(Scheduler().IsRunning(handle));
    EXPECT_THAT(TakeJournal(), ElementsAre("r.0"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("r.1"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("r.done", "r.released"));
    EXPECT_FALSE(Scheduler().IsRunning(handle));
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, RoutineWithoutWaitsFinishesInsideStart) {
    const RoutineHandle handle = host->StartRoutine(Steps("r", 0));
    EXPECT_THAT(TakeJournal(), ElementsAre("r.done", "r.released"));
    EXPECT_FALSE(Scheduler().IsRunning(handle));
}

TEST_F(PlatformRoutine, NextFrameResumesBetweenUpdateAndLateUpdate) {
    TestProbe* phased = AddProbe(Make("Phased"), "p", WithPhases);
    phased->StartRoutine(Steps("r", 2));
    // Drops the probe's setup lines and 'r.0', which was written during the start.
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Start", "p.Update", "r.1", "p.LateUpdate"));
}

TEST_F(PlatformRoutine, RoutineStartedInUpdateWaitsForTheNextFrame) {
    AddProbe(Make("Starter"), "p", [](TestProbe& p) {
        p.phases = true;
        p.onUpdate = [](TestProbe& self) {
            // Start once only; without the check each frame would add another routine.
            if (self.updates == 1) self.StartRoutine(Steps("u", 2));
        };
    });
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Start", "p.Update", "u.0", "p.LateUpdate"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Update", "u.1", "p.LateUpdate"));
}

TEST_F(PlatformRoutine, RoutineStartedDuringThePassWaitsForTheNextFrame) {
    host->StartRoutine(StartsAnother("s", host));
    Frame();
    // The inner routine runs to its first wait inside StartRoutine, hence before 'started'. Its
    // second step does not come in the same pass, though that pass is still going on.
    EXPECT_THAT(TakeJournal(), ElementsAre("s/inner.0", "s.started@2"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("s/inner.1"));
}

class PlatformRoutineTimeScale : public PlatformRoutine, public ::testing::WithParamInterface<float> {};

TEST_P(PlatformRoutineTimeScale, WaitsEndOnTheFrameTheirClockPassesTheMark) {
    Time::SetTimeScale(GetParam());
    host->StartRoutine(Scaled("scaled", 0.5f));
    host->StartRoutine(Realtime("real", 0.5f));
    // Read right after the starts with no frame in between, so both clocks count from the moment
    // the waits began.
    const double scaledStart = Time::TimeSinceStart(), realStart = Time::UnscaledTime();
    double scaledAt = -1, realAt = -1;
    float scaledDelta = 0, realDelta = 0;
    // At half speed the scaled wait takes about 60 frames, so 200 leaves room and still ends the
    // loop if a wait hangs.
    for (int i = 0; i < 200 && (scaledAt < 0 || realAt < 0); ++i) {
        Frame();
        if (scaledAt < 0 && !JournalOf("scaled.done").empty()) {
            scaledAt = Time::TimeSinceStart() - scaledStart;
            scaledDelta = Time::DeltaTime();
        }
        if (realAt < 0 && !JournalOf("real.done").empty()) {
            realAt = Time::UnscaledTime() - realStart;
            realDelta = Time::UnscaledDeltaTime();
        }
    }
    // Two bounds pin down the frame: its clock has reached 0.5 s, and one delta earlier it had
    // not.
    ASSERT_GE(scaledAt, 0.5);
    EXPECT_LT(scaledAt - scaledDelta, 0.5);
    ASSERT_GE(realAt, 0.5);
    EXPECT_LT(realAt - realDelta, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Scales, PlatformRoutineTimeScale, ::testing::Values(0.5f, 1.0f, 2.0f),
                         [](const auto& tp) { return "x" + std::to_string(static_cast<int>(tp.param * 10)); });

TEST_F(PlatformRoutine, ScaledWaitNeverEndsWhilePausedButRealtimeWaitDoes) {
    Time::SetTimeScale(0);
    host->StartRoutine(Scaled("scaled", 0.5f));
    host->StartRoutine(Realtime("real", 0.5f));
    const int realFrames = FramesUntil("real.done", 600);
    // Half a second is 30 frames of 1/60 s; 31 allows for rounding in the summed clock.
    EXPECT_GE(realFrames, 30);
    EXPECT_LE(realFrames, 31);
    Frames(600);
    EXPECT_THAT(JournalOf("scaled."), IsEmpty());

    // The scaled wait still needs its full half second of game time.
    Time::SetTimeScale(1);
    const int scaledFrames = FramesUntil("scaled.done", 100);
    EXPECT_GE(scaledFrames, 30);
    EXPECT_LE(scaledFrames, 31);
}

TEST_F(PlatformRoutine, EndOfFrameResumesAfterLateUpdateAndAWaitBegunThereEndsNextFrame) {
    TestProbe* phased = AddProbe(Make("Phased"), "p", WithPhases);
    phased->StartRoutine(EndOfFrames("r"));
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Start", "p.Update", "p.LateUpdate", "r.eof1@2"));
    // The wait begun at the end of frame 2 is not met by that same end, or both lines would carry
    // @2.
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Update", "p.LateUpdate", "r.eof2@3"));
    // A plain wait begun at the end of a frame returns to the usual place, between Update and
    // LateUpdate of the next one.
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.Update", "r.next@4", "p.LateUpdate"));
}

// The end of a frame resumes its waiting routines in the order they were started,
// whenever in the frame each began to wait; stopped ones and those of hosts gone
// are let go without a resume.
TEST_F(PlatformRoutine, EndOfFrameResumesInStartOrderWhateverOrderTheWaitsBegan) {
    TestProbe* doomed = AddProbe(Make("Doomed"), "doomed");
    host->StartRoutine(EndOfFrameAfter("a", 1)); // begins its wait last, in the frame
    const RoutineHandle stopped = host->StartRoutine(EndOfFrameAfter("s", 0));
    host->StartRoutine(EndOfFrameAfter("b", 0));
    doomed->StartRoutine(EndOfFrameAfter("d", 0));
    host->StartRoutine(EndOfFrameAfter("c", 0));
    host->StopRoutine(stopped);
    DestroyImmediate(doomed->gameObject());
    EXPECT_THAT(JournalOf("s."), ElementsAre("s.released"));
    EXPECT_THAT(JournalOf("d."), ElementsAre("d.released"));
    TakeJournal();
    Frame();
    std::vector<std::string> resumed;
    for (const auto& line : TakeJournal())
        if (line.find(".eof") != std::string::npos) resumed.push_back(line);
    // 'a' began to wait for the end only during frame 2, long after 'b' and 'c', yet it comes
    // first because it was started first.
    EXPECT_THAT(resumed, ElementsAre("a.eof@2", "b.eof@2", "c.eof@2"));
}

TEST_F(PlatformRoutine, WaitUntilChecksOncePerFrameFromTheNextFrame) {
    auto flag = std::make_shared<bool>(true);
    auto checks = std::make_shared<int>(0);
    host->StartRoutine(Until("u", flag, checks));
    EXPECT_EQ(*checks, 0); // not even a condition already true ends the wait at once
    *flag = false;
    Frames(3);
    // Frames 2, 3 and 4 made one check each; the fourth check, in frame 5, ends the wait. The
    // count then stays at 4, as a finished wait is not asked again.
    EXPECT_EQ(*checks, 3);
    EXPECT_THAT(JournalOf("u."), IsEmpty());
    *flag = true;
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("u.done@5"));
    Frames(2);
    EXPECT_EQ(*checks, 4);

    bool open = false;
    host->StartRoutine(UntilInline("inline", &open));
    Frames(2);
    open = true;
    Frame();
    // Frames 6 and 7 passed above and 8 and 9 with the flag closed, so the wait ends in frame 10.
    EXPECT_THAT(TakeJournal(), ElementsAre("inline.done@10"));
}

TEST_F(PlatformRoutine, ConditionThatStopsItsOwnRoutineIsSafe) {
    host->StartRoutine(UntilHostStops(host));
    // The first check already disables the host. The second frame shows that the routine is not
    // looked at again.
    Frames(2);
    EXPECT_THAT(JournalOf("never"), IsEmpty());
    EXPECT_FALSE(host->enabled());
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->StartRoutine(Parent("p", 2));
    EXPECT_THAT(TakeJournal(), ElementsAre("p.begin", "p/child.step"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p/child.step"));
    Frame();
    // The end of the child and the parent's next step fall in one frame; returning from a child
    // costs no extra frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("p/child.done", "p/child.released", "p.after"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("p.end", "p.released"));
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, NestedRoutineWithoutWaitsContinuesTheParentAtOnce) {
    host->StartRoutine(Parent("p", 0));
    EXPECT_THAT(TakeJournal(), ElementsAre("p.begin", "p/child.done", "p/child.released", "p.after"));
}

TEST_F(PlatformRoutine, DeeplyNestedTimedWaitIsHonoured) {
    host->StartRoutine(Outer("o", 0.1f));
    const int frames = FramesUntil("o.done", 100);
    // 0.1 s is six frames, or seven with rounding. More would mean that the levels above the leaf
    // add waits of their own.
    EXPECT_GE(frames, 6);
    EXPECT_LE(frames, 7);
    EXPECT_THAT(TakeJournal(), ElementsAre("o/middle/leaf.done", "o/middle.after leaf", "o/middle.released", "o.done"));
}

TEST_F(PlatformRoutine, StoppingAParentReleasesTheNestedChildToo) {
    const RoutineHandle handle = host->StartRoutine(Parent("p", 5));
    Frame();
    TakeJournal();
    host->StopRoutine(handle);
    // The innermost frame goes first, so a child's locals are gone before those of the parent they
    // may refer to.
    EXPECT_THAT(TakeJournal(), ElementsAre("p/child.released", "p.released"));
    Frames(3);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PlatformRoutine, ErrorOfANestedRoutineCanBeCaughtByItsParent) {
    host->StartRoutine(Catcher("c"));
    Frames(2);
    // The first frame throws and catches, the second ends the wait after the handler. Nothing is
    // logged, since the error did not leave the outermost routine.
    EXPECT_THAT(TakeJournal(), ElementsAre("thrower.released", "c.caught boom", "c.end"));
    EXPECT_THAT(Logged(), IsEmpty());
}

// A nested case runs NotCatching, which makes its thrower wait in any case; waitFirst chooses
// something only when nested is false.
struct ThrowCase {
    const char* name;
    bool nested;
    bool waitFirst;
};
// GoogleTest finds this by its name and prints the case by it instead of dumping the bytes of the
// struct.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class PlatformRoutineError : public PlatformRoutine, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(PlatformRoutineError, IsLoggedAndStopsOnlyThatRoutine) {
    // Runs beside the failing routine to show that the error does not spread to it or to the host.
    host->StartRoutine(Forever("other"));
    const RoutineHandle handle = GetParam().nested ? host->StartRoutine(NotCatching("n"))
                                                   : host->StartRoutine(Thrower("kaboom", GetParam().waitFirst));
    Frames(3);
    EXPECT_FALSE(Scheduler().IsRunning(handle));
    EXPECT_EQ(Scheduler().Count(), 1u);
    EXPECT_TRUE(LoggedContains(GetParam().nested ? "deep boom" : "kaboom")) << ::testing::PrintToString(Logged());
    EXPECT_THAT(JournalOf("thrower."), ElementsAre("thrower.released"));
    if (GetParam().nested) {
        // The error passes through the parent, which unwinds as well and never reaches its line
        // after the wait.
        EXPECT_THAT(JournalOf("n."), ElementsAre("n.released"));
    }
    // One tick during the start and one for each of the three frames.
    EXPECT_THAT(JournalOf("other.tick"), ::testing::SizeIs(4));
    EXPECT_TRUE(host->IsActiveAndEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformRoutineError,
                         ::testing::Values(ThrowCase{"BeforeFirstWait", false, false},
                                           ThrowCase{"AfterAWait", false, true},
                                           ThrowCase{"InANestedRoutine", true, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

struct StopCase {
    const char* name;
    // Stops the routine (handle) hosted on host, on object, under parent.
    void (*stop)(GameObject* parent, GameObject* object, TestProbe* host, RoutineHandle handle);
    // Deferred destruction: the routine still runs in the frame of the request.
    bool deferred;
    // Brings the host back afterwards, which must not revive the routine.
    void (*revive)(GameObject* parent, GameObject* object, TestProbe* host);
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PlatformRoutineStop : public PlatformWorld, public ::testing::WithParamInterface<StopCase> {};

TEST_P(PlatformRoutineStop, RoutineEndsWithItsHost) {
    GameObject* parent = Make("Parent");
    GameObject* object = Make("Object", parent);
    TestProbe* hostProbe = AddProbe(object, "host");
    TestProbe* bystander = AddProbe(Make("Bystander"), "bystander");
    // The routine and the bystander have different hosts, so a stop that reaches too far would
    // show in the bystander's ticks.
    const RoutineHandle handle = hostProbe->StartRoutine(Forever("r"));
    bystander->StartRoutine(Forever("b"));
    Frame();
    TakeJournal();

    GetParam().stop(parent, object, hostProbe, handle);
    if (GetParam().deferred) {
        EXPECT_THAT(JournalOf("r."), IsEmpty());
        Frame();
        // Destroy lets the frame go on first, so the routine gets one more tick and is released
        // after it.
        EXPECT_THAT(JournalOf("r."), ElementsAre("r.tick", "r.released"));
    } else {
        EXPECT_THAT(JournalOf("r."), ElementsAre("r.released"));
        Frame();
        // JournalOf left the earlier line in place, so the same single line means that the frame
        // added neither a tick nor a second release.
        EXPECT_THAT(JournalOf("r."), ElementsAre("r.released"));
    }
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
    TakeJournal();

    // Null for the ways that leave nothing to switch back on. After the others the host is active
    // again, yet the routine must stay gone.
    if (GetParam().revive) GetParam().revive(parent, object, hostProbe);
    Frames(3);
    EXPECT_THAT(JournalOf("r."), IsEmpty());
    EXPECT_THAT(JournalOf("b.tick"), ::testing::SizeIs(3));
}

// The lambdas capture nothing and so convert to the plain function pointers of StopCase; all they
// need comes in as arguments. The flag after each stop says whether the release waits for the end
// of the frame, which holds for the two Destroy cases but not for DestroyImmediate.
INSTANTIATE_TEST_SUITE_P(
    Ways, PlatformRoutineStop,
    ::testing::Values(
        StopCase{"ByHandle", [](GameObject*, GameObject*, TestProbe* h, RoutineHandle r) { h->StopRoutine(r); }, false,
                 nullptr},
        StopCase{"StopAllRoutines", [](GameObject*, GameObject*, TestProbe* h, RoutineHandle) { h->StopAllRoutines(); },
                 false, nullptr},
        StopCase{"DisablingTheHost",
                 [](GameObject*, GameObject*, TestProbe* h, RoutineHandle) { h->SetEnabled(false); }, false,
                 [](GameObject*, GameObject*, TestProbe* h) { h->SetEnabled(true); }},
        StopCase{"DeactivatingTheObject",
                 [](GameObject*, GameObject* o, TestProbe*, RoutineHandle) { o->SetActive(false); }, false,
                 [](GameObject*, GameObject* o, TestProbe*) { o->SetActive(true); }},
        StopCase{"DeactivatingTheParent",
                 [](GameObject* p, GameObject*, TestProbe*, RoutineHandle) { p->SetActive(false); }, false,
                 [](GameObject* p, GameObject*, TestProbe*) { p->SetActive(true); }},
        StopCase{"DestroyingTheObject", [](GameObject*, GameObject* o, TestProbe*, RoutineHandle) { Destroy(o); }, true,
                 nullptr},
        StopCase{"DestroyingTheHost", [](GameObject*, GameObject*, TestProbe* h, RoutineHandle) { Destroy(h); }, true,
                 nullptr},
        StopCase{"DestroyingTheParentAtOnce",
                 [](GameObject* p, GameObject*, TestProbe*, RoutineHandle) { DestroyImmediate(p); }, false, nullptr}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PlatformRoutine, StoppingByHandleLeavesOtherRoutinesAndIgnoresStaleHandles) {
    const RoutineHandle a = host->StartRoutine(Forever("a"));
    const RoutineHandle b = host->StartRoutine(Forever("b"));
    EXPECT_FALSE(a == b);
    host->StopRoutine(a);
    // A handle already stopped, an empty one and a made-up one must all pass without effect: 'a'
    // is released once and 'b' ticks on.
    host->StopRoutine(a);
    host->StopRoutine(RoutineHandle{});
    host->StopRoutine(RoutineHandle{9999});
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("a.tick", "b.tick", "a.released", "b.tick"));
    EXPECT_TRUE(Scheduler().IsRunning(b));
}

// StopAll looks only at hosts it knows to have routines: what it knows must follow
// routines of the host ending, being cleared away, and new ones starting.
TEST_F(PlatformRoutine, StopAllFindsAHostsRoutinesWhileOthersOfItComeAndGo) {
    host->StartRoutine(Steps("a", 1));
    host->StartRoutine(Forever("b"));
    Frames(2); // a ends and is cleared away; b stays
    TakeJournal();
    host->StopAllRoutines();
    EXPECT_THAT(TakeJournal(), ElementsAre("b.released"));
    Frame(); // b is cleared away: the host has none left
    host->StartRoutine(Forever("c"));
    TakeJournal();
    host->StopAllRoutines();
    EXPECT_THAT(TakeJournal(), ElementsAre("c.released"));
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, RoutineCanStopItself) {
    // Filled in by the next line, before any frame can resume the routine and read it.
    auto self = std::make_shared<RoutineHandle>();
    *self = host->StartRoutine(StopsItself("s", self, host));
    Frames(3);
    EXPECT_THAT(TakeJournal(), ElementsAre("s.after stop", "s.released"));
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, RoutineThatDestroysItsOwnHostEndsCleanly) {
    host->StartRoutine(DestroysItsHost("d", hostObject));
    Frames(3);
    // The release follows the last line the routine wrote itself, so its frame was not freed under
    // the running code.
    EXPECT_THAT(JournalOf("d."), ElementsAre("d.destroyed", "d.released"));
    EXPECT_EQ(Scheduler().Count(), 0u);
}

TEST_F(PlatformRoutine, InactiveOrDisabledHostStartsNothing) {
    hostObject->SetActive(false);
    // A refused start gives an empty handle. The body is not entered at all, so not even a
    // 'released' line from its guard appears.
    EXPECT_FALSE(host->StartRoutine(Steps("inactive", 1)));
    hostObject->SetActive(true);
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartRoutine(Steps("disabled", 1)));
    Frames(2);
    EXPECT_THAT(JournalOf("inactive."), IsEmpty());
    EXPECT_THAT(JournalOf("disabled."), IsEmpty());
    EXPECT_EQ(Scheduler().Count(), 0u);
    EXPECT_TRUE(LoggedContains("routine not started"));
}

TEST_F(PlatformRoutine, RoutineStartedInOnEnableRunsAndOneStartedInOnDisableDoesNot) {
    TestProbe* probe = AddProbe(Make("Loop"), "loop", [](TestProbe& p) {
        p.onEnable = [](TestProbe& self) { self.StartRoutine(Forever("enabled")); };
        p.onDisable = [](TestProbe& self) {
            // During OnDisable the host already counts as switched off, so a start is refused
            // there.
            Note(self.StartRoutine(Forever("late")) ? "late started" : "late refused");
        };
    });
    Frame();
    probe->SetEnabled(false);
    Frame();
    // The first tick belongs to the start inside OnEnable, ahead of the probe's own Start. On
    // disabling, OnDisable runs to its end before the running routine is released.
    EXPECT_THAT(TakeJournal(), ElementsAre("loop.Awake", "loop.OnEnable", "enabled.tick", "loop.Start", "enabled.tick",
                                           "loop.OnDisable", "late refused", "enabled.released"));
}

} // namespace
