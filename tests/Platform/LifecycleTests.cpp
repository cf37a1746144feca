/*
 * Pins down the order in which components receive Awake, OnEnable, Start, the update phases,
 * OnDisable and OnDestroy. Probes write each callback to a shared journal as "name.Callback", and
 * TakeJournal() hands over the entries and empties it, so each expectation covers only what
 * happened since the last take. Activation callbacks run inside the call that causes them, while
 * Start and the phases need a Frame(). The tests vary what can disturb that order: disabling,
 * inactive parents, callbacks that change the hierarchy, templates and reparenting.
 */
#include <gmock/gmock.h>

#include "Platform/Assets.h"
#include "Platform/Template.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using PlatformLifecycle = PlatformWorld;

TEST_F(PlatformLifecycle, AddComponentAwakensAndEnablesAtOnceAndStartsBeforeTheFirstUpdate) {
    AddProbe(Make("Hero"), "hero", WithPhases);
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Awake", "hero.OnEnable"));

    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Start", "hero.Update", "hero.LateUpdate"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Update", "hero.LateUpdate"));
}

// This probe is added without phases, so frames add only Start to the journal. The second Frame()
// would show a repeated Start if re-enabling queued one.
TEST_F(PlatformLifecycle, FullOrderAcrossDisableEnableAndDestroy) {
    GameObject* hero = Make("Hero");
    TestProbe* probe = AddProbe(hero, "hero");
    Frame();
    probe->SetEnabled(false);
    probe->SetEnabled(false); // no change, no callback
    probe->SetEnabled(true);
    Frame();
    DestroyImmediate(hero);

    // Awake and Start run once, however often the component is toggled.
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Awake", "hero.OnEnable", "hero.Start", "hero.OnDisable",
                                           "hero.OnEnable", "hero.OnDisable", "hero.OnDestroy"));
}

// Awake depends on the object being active, not on the component being added. The two frames
// passed while inactive must not use up the Start, which comes in the first frame after
// activation.
TEST_F(PlatformLifecycle, ComponentAddedToInactiveObjectWaitsForActivation) {
    GameObject* hero = Make("Hero");
    hero->SetActive(false);
    AddProbe(hero, "hero");
    Frames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    hero->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Awake", "hero.OnEnable"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Start"));
}

TEST_F(PlatformLifecycle, DisabledComponentIsAwokenButNotEnabledOrStarted) {
    GameObject* hero = Make("Hero");
    // The setup callback disables the probe before it would be enabled, which is why the journal
    // has neither OnEnable nor OnDisable, only Awake.
    TestProbe* probe = AddProbe(hero, "hero", [](TestProbe& p) {
        p.phases = true;
        p.SetEnabled(false);
    });
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    Frames(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Awake"));

    probe->SetEnabled(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.OnEnable"));
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Start", "hero.Update", "hero.LateUpdate"));
}

// Awake follows the active state of the object, OnEnable also needs the component's own flag. Both
// probes sit on the same child, so only that flag differs between them.
TEST_F(PlatformLifecycle, DisabledComponentInAnActivatedHierarchyIsOnlyAwoken) {
    GameObject* root = Make("Root");
    root->SetActive(false);
    GameObject* child = Make("Child", root);
    AddProbe(child, "on");
    AddProbe(child, "off", Disabled);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    root->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("on.Awake", "on.OnEnable", "off.Awake"));
}

TEST_F(PlatformLifecycle, SetActiveOnParentPropagatesToChildren) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* grandchild = Make("Grandchild", child);
    AddProbe(root, "root");
    // Callbacks see the state of the whole subtree already changed.
    AddProbe(child, "child", [](TestProbe& p) {
        // Runs inside child's OnDisable, before grand has had its own. Reading "no" there proves
        // that the active flags of the subtree change first and the callbacks follow.
        p.onDisable = [](TestProbe& self) {
            Note(std::string("child sees grandchild active: ") +
                 (self.gameObject()->Children()[0]->ActiveInHierarchy() ? "yes" : "no"));
        };
    });
    AddProbe(grandchild, "grand");
    Frame();
    // Drops the Awake, OnEnable and Start entries so that the next expectation holds only the
    // effects of SetActive.
    TakeJournal();

    root->SetActive(false);
    EXPECT_THAT(TakeJournal(), ElementsAre("root.OnDisable", "child.OnDisable", "child sees grandchild active: no",
                                           "grand.OnDisable"));
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    // ActiveSelf is the object's own switch and is untouched by the parent; only ActiveInHierarchy
    // combines it with the ancestors.
    EXPECT_TRUE(child->ActiveSelf());

    // A child switched off under an inactive parent stays off when the parent returns.
    child->SetActive(false);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    root->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("root.OnEnable"));
    EXPECT_FALSE(grandchild->ActiveInHierarchy());

    child->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("child.OnEnable", "grand.OnEnable"));
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
}

// The activation walk must check the state again after each callback. Here first's Awake switches
// the root off, so first gets no OnEnable, and second and child are not even awoken.
TEST_F(PlatformLifecycle, AwakeThatDeactivatesItsObjectStopsTheRestOfTheActivation) {
    GameObject* root = Make("Root");
    root->SetActive(false);
    AddProbe(root, "first",
             [](TestProbe& p) { p.onAwake = [](TestProbe& self) { self.gameObject()->SetActive(false); }; });
    AddProbe(root, "second");
    AddProbe(Make("Child", root), "child");

    root->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("first.Awake"));
    EXPECT_FALSE(root->ActiveSelf());

    // Awake has already run for first and is not repeated, so its hook cannot switch the object
    // off again. The walk resumes with first.OnEnable and gives the others their full sequence.
    root->SetActive(true);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("first.OnEnable", "second.Awake", "second.OnEnable", "child.Awake", "child.OnEnable"));
}

// A component made in the middle of a frame starts at the beginning of the next
// one, and gets no frame phase before its Start.
class PlatformLifecycleMidFrame : public PlatformWorld, public ::testing::WithParamInterface<FramePhase> {};

TEST_P(PlatformLifecycleMidFrame, StartIsDeferredToTheNextFrame) {
    const FramePhase spawnIn = GetParam();
    auto spawn = [this](TestProbe& self) {
        // The spawner's callback runs again in later frames; the check for children keeps it to a
        // single "late" object.
        if (self.gameObject()->Children().empty())
            AddProbe(Make("Late", self.gameObject()), "late", [](TestProbe& p) {
                p.phases = true;
                p.fixed = true;
                p.onFixed = [](TestProbe&) { Note("late.Fixed"); };
            });
    };
    // Only the phase under test is switched on for the spawner, and the spawn hook goes to the
    // matching callback.
    AddProbe(Make("Spawner"), "spawner", [&](TestProbe& p) {
        p.phases = spawnIn == FramePhase::Update;
        p.fixed = spawnIn == FramePhase::FixedStep;
        (spawnIn == FramePhase::Update ? p.onUpdate : p.onFixed) = spawn;
    });
    // Fixed steps every frame, so every phase runs in each frame.
    Time::SetFixedDeltaTime(engine.Options().headlessStep);
    Frame();
    const std::vector<std::string> first = TakeJournal();
    // Awake has to be there, otherwise the absence of the later callbacks would only show that
    // nothing was spawned.
    EXPECT_NE(std::find(first.begin(), first.end(), "late.Awake"), first.end());
    for (const char* early : {"late.Start", "late.Fixed", "late.Update", "late.LateUpdate"})
        EXPECT_EQ(std::find(first.begin(), first.end(), early), first.end()) << early << " in the spawning frame";

    Frame();
    const std::vector<std::string> second = TakeJournal();
    ASSERT_FALSE(second.empty());
    // Being first in the journal means that Start comes before every phase of this frame,
    // including the fixed step.
    EXPECT_EQ(second.front(), "late.Start");
    EXPECT_NE(std::find(second.begin(), second.end(), "late.Update"), second.end());
}

INSTANTIATE_TEST_SUITE_P(Phases, PlatformLifecycleMidFrame,
                         ::testing::Values(FramePhase::FixedStep, FramePhase::Update),
                         [](const auto& tp) { return tp.param == FramePhase::Update ? "Update" : "FixedStep"; });

// A pending Start survives being disabled for two frames. Once it has run, another disable and
// enable must not queue it again, so the journal holds exactly one.
TEST_F(PlatformLifecycle, StartWaitsWhileDisabledAndRunsOnceReEnabled) {
    TestProbe* probe = AddProbe(Make("Hero"), "hero");
    probe->SetEnabled(false);
    Frames(2);
    EXPECT_THAT(JournalOf("hero.Start"), IsEmpty());
    probe->SetEnabled(true);
    Frame();
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    Frame();
    EXPECT_THAT(JournalOf("hero.Start"), ElementsAre("hero.Start"));
}

// The pending Start has to be dropped with the component. OnDisable and OnDestroy still run, since
// it had been enabled.
TEST_F(PlatformLifecycle, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    GameObject* hero = Make("Hero");
    AddProbe(hero, "hero");
    DestroyImmediate(hero);
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.Awake", "hero.OnEnable", "hero.OnDisable", "hero.OnDestroy"));
}

// Each object completes Awake and OnEnable before its child begins. Sleeper is inactive in the
// template, so it is missing from the journal until it is switched on by hand.
TEST_F(PlatformLifecycle, TemplateInstancesRunTheLifecycleOfEveryActiveObject) {
    GameObject* tree = Instantiate("Platform/Templates/ProbeTree");
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Name(), "ProbeTree");
    EXPECT_EQ(tree->GetScene(), base);
    EXPECT_THAT(TakeJournal(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));

    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("root.Start", "child.Start"));

    GameObject* sleeper = tree->transform()->Find("Sleeper")->gameObject();
    EXPECT_FALSE(sleeper->ActiveSelf());
    sleeper->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("sleeper.Awake", "sleeper.OnEnable"));
}

// The parent is given to Instantiate itself, so the instance is never active on its own. If it
// were attached only afterwards, Awake would already have run.
TEST_F(PlatformLifecycle, TemplateUnderAnInactiveParentWaitsForTheParent) {
    GameObject* holder = Make("Holder");
    holder->SetActive(false);
    GameObject* tree = Instantiate("Platform/Templates/ProbeTree", holder->transform());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Parent(), holder);
    EXPECT_THAT(TakeJournal(), IsEmpty());

    holder->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(PlatformLifecycle, LoadingATemplateRunsNoLifecycleAndLeavesNothingBehind) {
    auto tpl = Assets::LoadTemplate("Platform/Templates/ProbeTree");
    ASSERT_NE(tpl, nullptr);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    // A template's objects must not appear as roots in the scene; only instances do.
    EXPECT_EQ(base->RootCount(), 0);
    EXPECT_EQ(Assets::LoadTemplate("Platform/Templates/ProbeTree"), tpl); // cached
}

TEST_F(PlatformLifecycle, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject* hidden = Make("Hidden");
    hidden->SetActive(false);
    GameObject* hero = Make("Hero");
    AddProbe(hero, "hero");
    TakeJournal();

    hero->transform()->SetParent(hidden->transform());
    EXPECT_FALSE(hero->ActiveInHierarchy());
    // Root membership follows the parent: with hero under Hidden just one root is left, and
    // clearing the parent makes it two again.
    EXPECT_EQ(base->RootCount(), 1);
    hero->transform()->SetParent(nullptr);
    EXPECT_TRUE(hero->ActiveInHierarchy());
    EXPECT_EQ(base->RootCount(), 2);
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.OnDisable", "hero.OnEnable"));
}

} // namespace
