/*
 * Checks who gets called when an Event is raised, in which order, and what happens when listeners
 * change or die, even in the middle of a raise. Listeners are owner and method pairs, callables
 * with an owner, or bare callables known by their token. Each writes its name and the value to the
 * shared journal, which the tests compare with the expected calls.
 */
#include <memory>

#include <gmock/gmock.h>

#include "Platform/Event.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Deriving from Object is what lets an event notice that the listener has been destroyed.
class Listener : public Object {
public:
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnHit(int v) { Note(name + ".hit" + std::to_string(v)); }
    void OnOther(int v) { Note(name + ".other" + std::to_string(v)); }
    // Virtual, so that unsubscribing is also tried with a pointer to a virtual method.
    virtual void OnVirtual(int v) { Note(name + ".virtual" + std::to_string(v)); }
    std::string name;
};

// Owners need not be Objects; they are then never skipped.
struct PlainListener {
    void OnHit(int v) { Note("plain.hit" + std::to_string(v)); }
};

class PlatformEvent : public ::testing::Test {
protected:
    // The journal is shared between tests, so entries left by an earlier one are dropped first.
    PlatformEvent() { Journal().clear(); }
    Event<int> event;
};

TEST_F(PlatformEvent, ListenersAreCalledInOrderAndOncePerSubscription) {
    Listener a("a"), b("b");
    event.Subscribe(&a, &Listener::OnHit);
    event.Subscribe(&b, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnHit);
    event.Raise(1);
    // The call operator does the same as Raise.
    event(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.hit1", "b.hit1", "a.hit1", "a.hit2", "b.hit2", "a.hit2"));
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST_F(PlatformEvent, UnsubscribingAPairRemovesEveryListenerWithThatOwnerAndMethod) {
    Listener a("a"), b("b");
    PlainListener plain;
    event.Subscribe(&a, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnOther);
    event.Subscribe(&b, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnHit);
    event.Subscribe(&a, &Listener::OnVirtual);
    event.Subscribe(&plain, &PlainListener::OnHit);
    event.Subscribe(&plain, &PlainListener::OnHit);

    // Both parts of the pair must match: the two OnHit entries of a go, although others lie
    // between them, while a's other methods and b's OnHit stay.
    event.Unsubscribe(&a, &Listener::OnHit);
    event.Unsubscribe(&plain, &PlainListener::OnHit);
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.other1", "b.hit1", "a.virtual1"));

    event.Unsubscribe(&a, &Listener::OnVirtual);
    event.Raise(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.other2", "b.hit2"));
}

TEST_F(PlatformEvent, RemovingWhatWasNeverSubscribedIsHarmless) {
    Listener a("a"), b("b");
    event.Unsubscribe(&a, &Listener::OnHit); // empty event
    // A default token belongs to no listener, and neither does the made-up id further down; both
    // must leave the list alone.
    event.Unsubscribe(EventToken{});
    event.Subscribe(&a, &Listener::OnHit);
    event.Unsubscribe(&b, &Listener::OnHit);
    event.Unsubscribe(&a, &Listener::OnOther);
    event.Unsubscribe(EventToken{12345});
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("a.hit1"));
}

TEST_F(PlatformEvent, TokensRemoveExactlyTheirListener) {
    const EventToken first = event.Subscribe([](int v) { Note("first" + std::to_string(v)); });
    const EventToken second = event.Subscribe([](int v) { Note("second" + std::to_string(v)); });
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_NE(first.id, second.id);
    event.Unsubscribe(first);
    // Using a spent token again must not remove the listener that is still there.
    event.Unsubscribe(first);
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("second1"));
    event.Unsubscribe(second);
    EXPECT_FALSE(event.HasListeners());
    event.Raise(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PlatformEvent, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Listener late("late"), doomed("doomed");
    event.Subscribe([&](int v) {
        Note("changer" + std::to_string(v));
        // Only the first raise makes changes. In it doomed is still called although just removed,
        // and late is not called although just added; the second raise shows both changes.
        if (v == 1) {
            event.Subscribe(&late, &Listener::OnHit);
            event.Unsubscribe(&doomed, &Listener::OnHit);
        }
    });
    event.Subscribe(&doomed, &Listener::OnHit);
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("changer1", "doomed.hit1"));
    event.Raise(2);
    EXPECT_THAT(TakeJournal(), ElementsAre("changer2", "late.hit2"));
}

TEST_F(PlatformEvent, ClearingOrRaisingAgainFromAListenerIsSafe) {
    int depth = 0;
    event.Subscribe([&](int v) {
        Note("outer" + std::to_string(v));
        // The depth counter lets only the first call raise again; without it the listener would
        // recurse without end.
        if (depth++ == 0) event.Raise(v + 1);
    });
    event.Subscribe([&](int v) {
        Note("clearer" + std::to_string(v));
        event.Clear();
    });
    event.Raise(1);
    // The inner raise, with 2, runs in full and clears the event. The outer raise then still calls
    // clearer with 1, because clearing does not cut short a raise that is under way.
    EXPECT_THAT(TakeJournal(), ElementsAre("outer1", "outer2", "clearer2", "clearer1"));
    event.Raise(3);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(PlatformEvent, ListenersOfDestroyedObjectsAreSkipped) {
    auto gone = std::make_unique<Listener>("gone");
    auto bound = std::make_unique<Listener>("bound");
    Listener stays("stays");
    event.Subscribe(gone.get(), &Listener::OnHit);
    // This callable never uses its owner; it is skipped just because the owner passed with it is
    // gone.
    event.Subscribe(bound.get(), [](int v) { Note("bound callable" + std::to_string(v)); });
    event.Subscribe(&stays, &Listener::OnHit);
    gone.reset();
    bound.reset();
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("stays.hit1"));
}

// Unlike an Unsubscribe, which waits for the next raise, the death of an owner counts at once: the
// victim is alive when the raise begins and gone when its turn comes.
TEST_F(PlatformEvent, ListenerDestroyedDuringTheRaiseIsSkippedInThatRaise) {
    auto victim = std::make_unique<Listener>("victim");
    event.Subscribe([&](int) { victim.reset(); });
    event.Subscribe(victim.get(), &Listener::OnHit);
    event.Raise(1);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

using PlatformEventWorld = PlatformWorld;

TEST_F(PlatformEventWorld, ComponentListenersAreSkippedOnceTheirObjectIsDestroyed) {
    Event<int> hit;
    GameObject* object = Make("Listener");
    TestProbe* probe = AddProbe(object, "probe");
    // The lambda uses the raw probe pointer, which is valid only because the probe is also given
    // as owner, so the call is skipped once it is destroyed.
    hit.Subscribe(probe, [probe](int v) { Note(probe->tag + ".got" + std::to_string(v)); });
    hit.Raise(1);
    Destroy(object);
    hit.Raise(2); // deferred: still alive this frame
    Frame();
    hit.Raise(3);
    EXPECT_THAT(JournalOf("probe.got"), ElementsAre("probe.got1", "probe.got2"));
}

TEST(PlatformEventArguments, ReferencesAndSeveralArgumentsPassThrough) {
    Event<const std::string&, int&> event;
    event.Subscribe([](const std::string& s, int& count) { count += static_cast<int>(s.size()); });
    event.Subscribe([](const std::string&, int& count) { count *= 2; });
    int count = 1;
    event.Raise("abc", count);
    // Both listeners change the caller's own variable, in order: 1 + 3 = 4, then 4 * 2 = 8. The
    // other order would give 5.
    EXPECT_EQ(count, 8);
}

} // namespace
