/*
 * Holds GetComponent and GetComponents to the answers dynamic_cast would give, for concrete
 * classes, base classes and an interface that is not itself a component. Two classes carry that
 * interface at different offsets, and the lookups are repeated and interleaved so that anything
 * remembered for one class would show up as a wrong answer for the other. The last test checks
 * that components report their object's transform.
 */
#include <vector>

#include <gmock/gmock.h>

#include "Platform/Transform.h"
#include "PlatformTestSupport.h"

using namespace Platform;
using namespace PlatformTests;

namespace {

using PlatformComponentLookup = PlatformWorld;

// An interface that sits at a different place in each class that has it, so a
// cast remembered for one class is wrong for the other.
struct IMarked {
    virtual ~IMarked() = default;
    // Lets a test get from the interface back to the component; called through a wrongly adjusted
    // pointer, it would not return the right one.
    virtual const Component* Self() const = 0;
};

class MarkedFirst : public Component, public IMarked {
public:
    const Component* Self() const override { return this; }
};

// Its virtual table pointer and 40 bytes of data push IMarked further back in MarkedLater than in
// MarkedFirst.
class Padding {
public:
    virtual ~Padding() = default;
    double pad[5] = {};
};

class MarkedLater : public Component, public Padding, public IMarked {
public:
    const Component* Self() const override { return this; }
};

// Gets the interface only by inheritance, so a lookup has to handle a class that does not name
// IMarked itself.
class MarkedFirstChild : public MarkedFirst {};
class Unmarked : public Component {};

TEST_F(PlatformComponentLookup, LookupsAnswerAsDynamicCastForEveryClassAndOrder) {
    GameObject* later = Make("Later");
    Unmarked* plain = later->AddComponent<Unmarked>();
    MarkedLater* laterMark = later->AddComponent<MarkedLater>();
    GameObject* first = Make("First");
    MarkedFirstChild* child = first->AddComponent<MarkedFirstChild>();
    MarkedFirst* firstMark = first->AddComponent<MarkedFirst>();
    GameObject* none = Make("None");
    none->AddComponent<Unmarked>();

    // Twice over, interleaved: the second round is answered from what the first saw.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        IMarked* a = later->GetComponent<IMarked>();
        ASSERT_NE(a, nullptr);
        // Going through Component first forces a cast at run time across the bases, the same task
        // the lookup has.
        EXPECT_EQ(a, dynamic_cast<IMarked*>(static_cast<Component*>(laterMark)));
        EXPECT_EQ(a->Self(), laterMark);
        IMarked* b = first->GetComponent<IMarked>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Self(), child);
        // A miss is asked for twice as well, since a remembered "no" must stay with its own class.
        EXPECT_EQ(none->GetComponent<IMarked>(), nullptr);

        // A subclass listed first is what a base-class lookup finds.
        EXPECT_EQ(first->GetComponent<MarkedFirst>(), child);
        EXPECT_EQ(later->GetComponent<MarkedFirst>(), nullptr);
        EXPECT_EQ(later->GetComponent<Unmarked>(), plain);
        EXPECT_EQ(first->GetComponent<MarkedFirstChild>(), child);

        std::vector<IMarked*> marks;
        // The second call appends without clearing: two marks from the first object plus one from
        // the other make three, in the order the components were added.
        first->GetComponents(marks);
        later->GetComponents(marks);
        ASSERT_EQ(marks.size(), 3u);
        EXPECT_EQ(marks[0]->Self(), child);
        EXPECT_EQ(marks[1]->Self(), firstMark);
        EXPECT_EQ(marks[2]->Self(), laterMark);
    }
}

TEST_F(PlatformComponentLookup, EveryComponentReportsItsObjectsTransformAlsoAfterAMove) {
    GameObject* holder = Make("Holder");
    GameObject* unit = Make("Unit");
    // One component is added before the move and one after it, so both a transform noted early and
    // one looked up late are covered.
    Unmarked* early = unit->AddComponent<Unmarked>();
    unit->transform()->SetParent(holder->transform(), false);
    Unmarked* late = unit->AddComponent<Unmarked>();
    EXPECT_EQ(unit->transform()->transform(), unit->transform());
    EXPECT_EQ(early->transform(), unit->transform());
    EXPECT_EQ(late->transform(), unit->transform());
    EXPECT_EQ(early->transform()->Parent(), holder->transform());
}

} // namespace
