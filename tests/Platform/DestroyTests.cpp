/*
 * Checks how objects and components are destroyed, either at the end of the frame through Destroy
 * or on the spot through DestroyImmediate, and what a Ref reads afterwards. Probes write their
 * callbacks to a shared journal, which the tests compare with the exact order they expect.
 * TakeJournal also empties the journal, so tests call it after the setup to drop the entries made
 * there, while JournalOf picks out matching entries and leaves them in place.
 */
#include <gmock/gmock.h>

#include "Platform/Routine.h"
#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using PlatformDestroy = PlatformWorld;

// Only the root probe is set up with WithPhases, so the child adds no update entries. In the
// expected list each OnDisable of the tree comes before the first OnDestroy, and the parent comes
// before its child in both groups.
TEST_F(PlatformDestroy, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    Ref<TestProbe> rootProbe = AddProbe(root, "root", WithPhases);
    Ref<TestProbe> childProbe = AddProbe(child, "child");
    Ref<GameObject> rootRef = root, childRef = child;
    Frame();
    TakeJournal();

    Destroy(root);
    EXPECT_TRUE(root->IsDestroyRequested());
    EXPECT_TRUE(rootRef && childRef && rootProbe && childProbe);
    // The request by itself runs no callback; it only marks the object.
    EXPECT_THAT(TakeJournal(), IsEmpty());

    // Still updated in this frame; children go with it, disabled first.
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("root.Update", "root.LateUpdate", "root.OnDisable", "child.OnDisable",
                                           "root.OnDestroy", "child.OnDestroy"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rootProbe);
    EXPECT_FALSE(childProbe);
    EXPECT_EQ(base->RootCount(), 0);
}

TEST_F(PlatformDestroy, DestroyRequestedInUpdateLeavesTheObjectForTheRestOfTheFrame) {
    GameObject* victim = Make("Victim");
    Ref<TestProbe> victimProbe = AddProbe(victim, "victim", WithPhases);
    AddProbe(Make("Killer"), "killer", [victim](TestProbe& p) {
        p.phases = true;
        p.onUpdate = [victim](TestProbe& self) {
            // The first Frame() brings the count to 1, so the request falls in the second, whose
            // journal is checked below. The victim's LateUpdate in that list shows that it
            // outlives the request until the frame ends.
            if (self.updates == 2) Destroy(victim);
        };
    });
    Frame();
    TakeJournal();

    Frame();
    EXPECT_THAT(JournalOf("victim."),
                ElementsAre("victim.Update", "victim.LateUpdate", "victim.OnDisable", "victim.OnDestroy"));
    EXPECT_FALSE(victimProbe);
    // JournalOf left the killer's entries in place; drop them so that the last check sees one
    // frame only.
    TakeJournal();
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("killer.Update", "killer.LateUpdate"));
}

// The journal is not emptied after the setup, so the list also shows that Awake and OnEnable run
// while the probe is being added. No Start appears because no frame has run. The middle object has
// no probe, yet the teardown must pass through it to reach the grandchild.
TEST_F(PlatformDestroy, DestroyImmediateRunsCallbacksAndFreesAtOnce) {
    GameObject* root = Make("Root");
    GameObject* child = Make("Child", root);
    GameObject* grandchild = Make("Grandchild", child);
    AddProbe(root, "root");
    AddProbe(grandchild, "grand");
    Ref<GameObject> childRef = child;
    Ref<Transform> grandTransform = grandchild->transform();

    DestroyImmediate(root);
    EXPECT_THAT(TakeJournal(), ElementsAre("root.Awake", "root.OnEnable", "grand.Awake", "grand.OnEnable",
                                           "root.OnDisable", "grand.OnDisable", "root.OnDestroy", "grand.OnDestroy"));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(grandTransform);
    EXPECT_EQ(base->RootCount(), 0);
    Frame(); // nothing left over for the deferred pass
}

TEST_F(PlatformDestroy, DestroyingAChildDetachesItFromItsParent) {
    GameObject* root = Make("Root");
    GameObject* first = Make("First", root);
    Make("Second", root);
    DestroyImmediate(first);
    // ASSERT stops the test here if the list is empty, before GetChild(0) is used. Second has
    // moved from index 1 to index 0.
    ASSERT_EQ(root->transform()->ChildCount(), 1);
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->Name(), "Second");
}

TEST_F(PlatformDestroy, DestroyingAComponentLeavesItsObject) {
    GameObject* hero = Make("Hero");
    Ref<TestProbe> deferred = AddProbe(hero, "deferred");
    Ref<TestProbe> immediate = AddProbe(hero, "immediate");
    TakeJournal();

    // The deferred request is made first, yet only the immediate one shows in the journal below,
    // and GetComponent still finds the deferred probe.
    Destroy(deferred.Get());
    DestroyImmediate(immediate.Get());
    EXPECT_THAT(TakeJournal(), ElementsAre("immediate.OnDisable", "immediate.OnDestroy"));
    EXPECT_FALSE(immediate);
    EXPECT_EQ(hero->GetComponent<TestProbe>(), deferred.Get());

    Frame(); // a component due to go still gets its first frame
    EXPECT_THAT(TakeJournal(), ElementsAre("deferred.Start", "deferred.OnDisable", "deferred.OnDestroy"));
    EXPECT_FALSE(deferred);
    EXPECT_EQ(hero->GetComponent<TestProbe>(), nullptr);
    // The one component left is the transform.
    EXPECT_EQ(hero->Components().size(), 1u);

    // The transform goes only with its object.
    DestroyImmediate(hero->transform());
    Destroy(hero->transform());
    Frame();
    EXPECT_NE(hero->transform(), nullptr);
}

TEST_F(PlatformDestroy, ComponentsThatNeverAwokeGetNoOnDestroy) {
    GameObject* hero = Make("Hero");
    // The object must be inactive before the probe is added, otherwise Awake would run at once and
    // an OnDestroy would be due.
    hero->SetActive(false);
    Ref<TestProbe> probe = AddProbe(hero, "hero");
    DestroyImmediate(hero);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    EXPECT_FALSE(probe);
}

TEST_F(PlatformDestroy, RepeatedAndEmptyRequestsAreHarmless) {
    GameObject* hero = Make("Hero");
    AddProbe(hero, "hero");
    TakeJournal();
    Destroy(hero);
    Destroy(hero);
    // The casts choose between the GameObject and Component overloads, which a bare nullptr could
    // not do.
    Destroy(static_cast<GameObject*>(nullptr));
    Destroy(static_cast<Component*>(nullptr));
    DestroyImmediate(static_cast<GameObject*>(nullptr));
    DestroyImmediate(static_cast<Component*>(nullptr));
    // Two requests are still pending for this object. The Frame() below must pass over them
    // without touching freed memory or calling the callbacks a second time.
    DestroyImmediate(hero); // before the deferred pass reaches it
    Frame();
    EXPECT_THAT(TakeJournal(), ElementsAre("hero.OnDisable", "hero.OnDestroy"));
}

// The request for the second object is made inside the first one's OnDestroy, when the
// end-of-frame pass is already running. Only one Frame() follows, so the pass has to pick up
// requests added while it works instead of leaving them for the next frame.
TEST_F(PlatformDestroy, DestructionAskedForDuringDestructionRunsInTheSamePass) {
    GameObject* second = Make("Second");
    Ref<GameObject> secondRef = second;
    AddProbe(second, "second");
    GameObject* first = Make("First");
    AddProbe(first, "first", [second](TestProbe& p) { p.onDestroy = [second](TestProbe&) { Destroy(second); }; });
    Destroy(first);
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_THAT(JournalOf("second.OnDestroy"), ElementsAre("second.OnDestroy"));
}

TEST_F(PlatformDestroy, DestroyingASiblingDuringTeardownCallsEachOnDestroyOnce) {
    GameObject* hero = Make("Hero");
    // b reaches back to a sibling already torn down, c ahead to one not yet.
    TestProbe* a = AddProbe(hero, "a");
    AddProbe(hero, "b", [a](TestProbe& p) { p.onDestroy = [a](TestProbe&) { DestroyImmediate(a); }; });
    TestProbe* c = AddProbe(hero, "c");
    TestProbe* d = AddProbe(hero, "d");
    c->onDestroy = [d](TestProbe&) { DestroyImmediate(d); };
    TakeJournal();
    // Teardown goes through a, b, c and d in the order they were added. When b runs, a has already
    // had its OnDestroy and must not get another; when c runs, it destroys d early, and the
    // teardown must then not call d again.
    DestroyImmediate(hero);
    EXPECT_THAT(JournalOf("a.OnDestroy"), ElementsAre("a.OnDestroy"));
    EXPECT_THAT(JournalOf("b.OnDestroy"), ElementsAre("b.OnDestroy"));
    EXPECT_THAT(JournalOf("c.OnDestroy"), ElementsAre("c.OnDestroy"));
    EXPECT_THAT(JournalOf("d.OnDestroy"), ElementsAre("d.OnDestroy"));
}

// A self-destroying singleton duplicate: AddComponent must not hand back freed memory.
TEST_F(PlatformDestroy, ComponentThatDestroysItsObjectInAwakeIsReturnedEmpty) {
    GameObject* hero = Make("Hero");
    Ref<GameObject> heroRef = hero;
    TestProbe* probe = AddProbe(
        hero, "dup", [](TestProbe& p) { p.onAwake = [](TestProbe& self) { DestroyImmediate(self.gameObject()); }; });
    EXPECT_EQ(probe, nullptr);
    EXPECT_FALSE(heroRef);
    // Awake was cut short by the destruction, so the probe was never enabled and has neither
    // OnEnable nor OnDisable, but having begun Awake it still gets OnDestroy.
    EXPECT_THAT(TakeJournal(), ElementsAre("dup.Awake", "dup.OnDestroy"));

    // Here the component removes only itself, so the object stays usable and just the returned
    // pointer is null.
    GameObject* other = Make("Other");
    EXPECT_EQ(
        AddProbe(other, "self", [](TestProbe& p) { p.onAwake = [](TestProbe& self) { DestroyImmediate(&self); }; }),
        nullptr);
    EXPECT_EQ(other->GetComponent<TestProbe>(), nullptr);
}

// AddComponent returns null when its object is already going, which the callback notes as
// "refused". The last check makes sure that no probe tagged "late" ran any callback, which also
// rules out one that was created and then dropped.
TEST_F(PlatformDestroy, AddingComponentsToAnObjectBeingDestroyedIsRefused) {
    GameObject* hero = Make("Hero");
    AddProbe(hero, "hero", [](TestProbe& p) {
        p.onDestroy = [](TestProbe& self) {
            Note(self.gameObject()->AddComponent<TestProbe>("late") ? "added" : "refused");
        };
    });
    DestroyImmediate(hero);
    EXPECT_THAT(JournalOf("refused"), ElementsAre("refused"));
    EXPECT_THAT(JournalOf("late."), IsEmpty());
}

// Refs compare by the object they point to, and a Ref to a derived type converts to one of its
// base. Destroying the object empties every Ref to it, including those to its components, while
// Refs to other objects keep their target.
TEST(PlatformRef, EmptyEqualityConversionAndReset) {
    Engine engine(TestEngineOptions());
    engine.Scenes().CreateScene("Base");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    TestProbe* probe = a->AddComponent<TestProbe>("p");

    Ref<GameObject> empty, null = nullptr;
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_TRUE(empty == null);

    Ref<GameObject> ra = a, ra2 = a, rb = b;
    EXPECT_TRUE(ra == ra2);
    EXPECT_FALSE(ra == rb);
    EXPECT_TRUE(ra == a);
    EXPECT_EQ(ra->Name(), "A");
    EXPECT_EQ(&*ra, a);

    Ref<TestProbe> rp = probe;
    Ref<Component> asComponent = rp;
    EXPECT_EQ(asComponent.Get(), static_cast<Component*>(probe));

    // Reset lets go of this one Ref only; ra still points to the same object.
    ra2.Reset();
    EXPECT_FALSE(ra2);
    EXPECT_TRUE(ra);

    DestroyImmediate(a);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(asComponent);
    EXPECT_TRUE(ra == empty); // both read as empty now
    EXPECT_TRUE(rb);
}

// The Refs are declared outside the block so that the engine is destroyed first. Reading them
// afterwards must not depend on anything the engine owned.
TEST(PlatformRef, RefsOutliveTheEngineAndReadEmpty) {
    Ref<GameObject> object;
    Ref<TestProbe> probe;
    {
        Engine engine(TestEngineOptions());
        engine.Scenes().CreateScene("Base");
        GameObject* o = GameObject::Create("Kept");
        object = o;
        probe = o->AddComponent<TestProbe>("kept");
        engine.RunFrames(2);
    }
    EXPECT_FALSE(object);
    EXPECT_FALSE(probe);
}

} // namespace
