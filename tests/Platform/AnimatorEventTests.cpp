/*
 * Checks when an Animator fires the events of its clips and which receivers hear them. Tests build
 * an animated unit, move time with Update or whole frames, then compare what the receivers
 * recorded, in order, with what the clips should give. Reading the record through Heard or
 * TakeJournal also empties it, so a check covers just the steps since the last read. Heard gives
 * bare event names, while TakeJournal puts the receiver's tag in front, which tells several
 * receivers apart. Handlers set in onEvent run inside Update, so tests use them to change or
 * destroy things in the middle of a step.
 */
#include <gmock/gmock.h>

#include "AnimatorTestSupport.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using namespace PlatformTests;
using PlatformAnimatorEvents = AnimatorWorld;

TEST_F(PlatformAnimatorEvents, EachPassFiresAnEventOnceAlsoWhenOneDeltaSpansManyLoops) {
    Animator* a = MakeAnimated();
    a->Update(0.5f);
    EXPECT_THAT(Heard(), ElementsAre("IdleTick")) << "an event exactly at the end of a step fires in that step";
    a->Update(0.25f);
    a->Update(0.25f);
    EXPECT_THAT(Heard(), IsEmpty()) << "and not again at the start of the next";
    // Goes from 1.0 s to 11.0 s in a 1 s loop whose event sits at 0.5 s, so ten passes give ten
    // events.
    a->Update(10.0f);
    EXPECT_EQ(Heard().size(), 10u);
    // Eighths of a second add up exactly in binary floating point, so the eight steps make one
    // whole pass and the fourth ends right on the event.
    for (int i = 0; i < 8; ++i) a->Update(0.125f);
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(PlatformAnimatorEvents, EventsFireInTimeOrderAcrossLoopsAndTheExitOfAState) {
    Animator* a = MakeAnimated();
    a->SetFloat("Speed", 1);
    a->Play("Walk");
    a->Update(1.0f); // two passes of a 0.5 s clip whose events are declared out of order
    EXPECT_THAT(Heard(), ElementsAre("StepA", "StepB", "StepA", "StepB"));

    a->SetFloat("Speed", 0); // back to Idle, then jump
    a->SetTrigger("Jump");
    // A zero step takes the transition without using up time, so the full second below starts at
    // the beginning of Jump.
    a->Update(0);
    ASSERT_EQ(a->CurrentStateName(), "Jump");
    a->Update(1.0f); // 0.5 s of Jump, then 0.5 s of Idle
    EXPECT_THAT(Heard(), ElementsAre("Lift", "Land", "IdleTick"));
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(PlatformAnimatorEvents, ASpeedParameterScalesTheRateOfEvents) {
    Animator* a = MakeAnimated();
    a->SetBool("Fight", true);
    a->Update(0);
    // At rate 2 one second covers two passes of the 1 s clip, hence two pairs of events.
    a->SetFloat("Rate", 2);
    a->Update(1.0f);
    EXPECT_THAT(Heard(), ElementsAre("Hit", "Done", "Hit", "Done"));
    a->SetFloat("Rate", 0);
    a->Update(5.0f);
    EXPECT_THAT(Heard(), IsEmpty());
    a->SetFloat("Rate", 1);
    // Rate 1 times speed 0.5 turns the next second into half a second of clip, which reaches Hit
    // but not Done.
    a->speed = 0.5f;
    a->Update(1.0f);
    EXPECT_THAT(Heard(), ElementsAre("Hit")) << "the animator's speed scales too";
}

TEST_F(PlatformAnimatorEvents, AReceiverChangingParametersMidEventChangesWhatFollowsAtOnce) {
    Animator* a = MakeAnimated();
    a->SetBool("Fight", true);
    a->Update(0);
    // Transitions are tried again after an event, not just at the start of Update. Fight drops at
    // 0.5 s, and the 2.5 s left over tick at 0.5, 1.5 and 2.5 s of Idle, the last one right at the
    // end of the step.
    log->onEvent = [a](AnimationEventLog&, const std::string& name) {
        if (name == "Hit") a->SetBool("Fight", false);
    };
    a->Update(3.0f);
    EXPECT_THAT(Heard(), ElementsAre("Hit", "IdleTick", "IdleTick", "IdleTick"))
        << "left Attack at 0.5 s, before Done; 2.5 s of Idle follow";
    EXPECT_EQ(a->CurrentStateName(), "Idle");
}

TEST_F(PlatformAnimatorEvents, AReceiverDestroyingTheObjectMidEventStopsEverythingSafely) {
    struct Case {
        const char* name;
        void (*kill)(GameObject*);
    };
    const Case cases[] = {
        {"destroy now", [](GameObject* o) { DestroyImmediate(o); }},
        {"destroy the animator", [](GameObject* o) { DestroyImmediate(o->GetComponent<Animator>()); }},
        {"deactivate", [](GameObject* o) { o->SetActive(false); }},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimated();
        auto* second = unit->AddComponent<AnimationEventLog>("second");
        void (*kill)(GameObject*) = c.kill;
        // Runs while its own receiver is being called, so it holds a copy of the plain function
        // pointer and touches nothing of self after the kill.
        log->onEvent = [kill](AnimationEventLog& self, const std::string&) { kill(self.gameObject()); };
        a->Update(5.0f);
        EXPECT_THAT(TakeJournal(), ElementsAre("events.IdleTick")) << c.name << ": no more receivers, no more passes";
        // Deactivation is the one case that leaves the animator in existence, so a is read here
        // alone. The other 4.5 s of the delta do not move it.
        if (std::string(c.name) == "deactivate") {
            EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.5f) << "stopped where the event was";
            (void)second;
            DestroyImmediate(unit);
        }
    }
}

TEST_F(PlatformAnimatorEvents, AReceiverSwappingTheControllerMidEventLeavesTheEventWholeForTheRest) {
    Animator* a = MakeAnimated();
    // The animator is the only holder of this copy, so the swap frees it (and the event's name).
    a->SetController(std::make_shared<const AnimatorController>(*AnimatorController::Load("Platform/Animators/Test")));
    unit->AddComponent<AnimationEventLog>("second");
    const auto squash = AnimatorController::Load("Platform/Animators/Squash");
    // Captures squash by shared pointer, which keeps the new controller alive as long as the
    // handler. The check lets a repeated call leave the controller as it is.
    log->onEvent = [a, squash](AnimationEventLog&, const std::string&) {
        if (a->Controller() != squash.get()) a->SetController(squash);
    };
    a->Update(0.5f);
    EXPECT_THAT(TakeJournal(), ElementsAre("events.IdleTick", "second.IdleTick"));
    EXPECT_EQ(a->Controller(), squash.get());
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->Update(0.25f);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "the new controller has no events";
}

TEST_F(PlatformAnimatorEvents, DisabledReceiversHearNothingAndEveryEnabledOneHearsInComponentOrder) {
    Animator* a = MakeAnimated();
    unit->AddComponent<AnimationEventLog>("second");
    auto* third = unit->AddComponent<AnimationEventLog>("third");
    third->SetEnabled(false);
    a->Update(0.5f);
    EXPECT_THAT(TakeJournal(), ElementsAre("events.IdleTick", "second.IdleTick"));
}

TEST_F(PlatformAnimatorEvents, FramesAdvanceAnimatorsAfterRoutinesAndBeforeLateUpdate) {
    Animator* a = MakeAnimated();
    AddProbe(unit, "probe", WithPhases);
    Frame(); // Start of both
    // From 0.49 a frame of 1/60 s reaches about 0.507, just past the event at 0.5.
    a->Play("Idle", 0.49f);
    // Drops what the first frame recorded, so the order below comes from a single frame.
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("probe.Update", "events.IdleTick", "probe.LateUpdate"))
        << "an event raised in a frame is seen by LateUpdate of the same frame";
}

TEST_F(PlatformAnimatorEvents, ADisabledAnimatorDoesNotAdvanceInFrames) {
    Animator* a = MakeAnimated();
    Frame();
    const float before = a->CurrentNormalizedTime();
    EXPECT_GT(before, 0.0f) << "ticks headless";
    a->SetEnabled(false);
    Frames(10);
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), before);
    a->SetEnabled(true);
    Frame();
    EXPECT_GT(a->CurrentNormalizedTime(), before);
    // Switching off the whole object has to stop the animator just as disabling the component
    // does.
    unit->SetActive(false);
    const float inactive = a->CurrentNormalizedTime();
    Frames(5);
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), inactive);
}

TEST_F(PlatformAnimatorEvents, PausedTimeHoldsAnimatorsExceptUnscaledOnes) {
    Animator* a = MakeAnimated();
    GameObject* panel = Make("Panel");
    auto* ui = panel->AddComponent<Animator>();
    ui->SetController("Platform/Animators/Test");
    ui->unscaledTime = true;
    Frame();
    const float unitBefore = a->CurrentNormalizedTime(), uiBefore = ui->CurrentNormalizedTime();
    Time::SetTimeScale(0);
    Frames(6);
    // Restored so that the pause does not outlast the test. No frame runs after it, so the times
    // read below are still those of the paused frames.
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), unitBefore);
    EXPECT_NEAR(ui->CurrentNormalizedTime(), uiBefore + 6.0f / 60.0f, 1e-5f);
}

TEST_F(PlatformAnimatorEvents, AReceiverJumpingStatesMidEventPlaysTheRestOfTheDeltaThere) {
    Animator* a = MakeAnimated();
    log->onEvent = [a](AnimationEventLog&, const std::string& name) {
        // Lift arrives here too, and without the name check it would start Jump over again.
        if (name == "IdleTick") a->Play("Jump");
    };
    a->Update(0.75f); // 0.5 s of Idle, then 0.25 s of the 0.5 s jump
    EXPECT_THAT(Heard(), ElementsAre("IdleTick", "Lift"));
    EXPECT_EQ(a->CurrentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a->CurrentNormalizedTime(), 0.5f);
}

TEST_F(PlatformAnimatorEvents, AReceiverMayAdvanceAnotherAnimatorWithinItsEvent) {
    Animator* a = MakeAnimated();
    // MakeAnimated points unit at the newest object, so the first is kept here to reach its
    // receiver later.
    GameObject* first = unit;
    Animator* b = MakeAnimated();
    b->gameObject()->GetComponent<AnimationEventLog>()->tag = "other";
    first->GetComponent<AnimationEventLog>()->onEvent = [b](AnimationEventLog&, const std::string&) {
        b->Update(0.5f);
    };
    unit = first;
    // b moves only inside a's event at 0.5 s, after which a goes on to 1.0 s.
    a->Update(1.0f);
    EXPECT_THAT(TakeJournal(), ElementsAre("events.IdleTick", "other.IdleTick"));
}

TEST_F(PlatformAnimatorEvents, EventTimingIsTheSameWhateverTheFrameLength) {
    // Frames of 1/60 s for 2 s against one frame of 2 s: the same events, in the same order.
    Animator* a = MakeAnimated();
    a->SetBool("Fight", true);
    a->Update(0);
    for (int i = 0; i < 120; ++i) a->Update(1.0f / 60.0f);
    // This read empties the record, so the comparison further down sees the second run alone.
    const auto small = Heard();
    DestroyImmediate(unit);
    Animator* b = MakeAnimated();
    b->SetBool("Fight", true);
    b->Update(0);
    b->Update(2.0f);
    EXPECT_EQ(Heard(), small);
    // Without a fixed list, two empty records would also compare equal.
    EXPECT_THAT(small, ElementsAre("Hit", "Done", "Hit", "Done"));
}

} // namespace
