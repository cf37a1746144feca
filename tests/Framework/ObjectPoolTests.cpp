/*
 * Checks a list of raw pointers kept per type: its order, removal, separation between types and
 * clearing at engine shutdown. The lists outlive a single test, so the tests either remove what
 * they added or let a TestWorld's end clear it; a leftover would point to a dead local and upset
 * the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ObjectPool.h"
#include "TestWorld.h"

using namespace Vorad;

namespace {

// Types local to this file get lists of their own, apart from those of game classes.
struct Unit {};
struct Shot {};

TEST(ObjectPool, KeepsInsertionOrderAndRemovesTheFirstOccurrence) {
    Unit a, b, c;
    ObjectPool<Unit>::Add(&a);
    ObjectPool<Unit>::Add(&b);
    ObjectPool<Unit>::Add(&a);
    ObjectPool<Unit>::Add(&c);
    // Null is ignored: the list below has four entries, not five.
    ObjectPool<Unit>::Add(nullptr);
    EXPECT_EQ(ObjectPool<Unit>::GetList(), (std::vector<Unit*>{&a, &b, &a, &c}));

    ObjectPool<Unit>::Remove(&a);
    EXPECT_EQ(ObjectPool<Unit>::GetList(), (std::vector<Unit*>{&b, &a, &c}));
    ObjectPool<Unit>::Remove(&b);
    ObjectPool<Unit>::Remove(&b); // not there any more: nothing happens
    EXPECT_EQ(ObjectPool<Unit>::GetList(), (std::vector<Unit*>{&a, &c}));
    ObjectPool<Unit>::Remove(&a);
    ObjectPool<Unit>::Remove(&c);
    EXPECT_TRUE(ObjectPool<Unit>::GetList().empty());
}

TEST(ObjectPool, EachTypeHasItsOwnList) {
    Unit u;
    Shot s;
    ObjectPool<Unit>::Add(&u);
    ObjectPool<Shot>::Add(&s);
    EXPECT_EQ(ObjectPool<Unit>::GetList(), (std::vector<Unit*>{&u}));
    EXPECT_EQ(ObjectPool<Shot>::GetList(), (std::vector<Shot*>{&s}));
    ObjectPool<Unit>::Remove(&u);
    ObjectPool<Shot>::Remove(&s);
}

TEST(ObjectPool, EmptiedWhenTheEngineShutsDown) {
    Unit leftover;
    // First used before any engine exists, then again inside two worlds in a row.
    ObjectPool<Unit>::Add(&leftover);
    { TestWorld world(false); }
    // The entry was added before the world existed, yet that world's shutdown clears it.
    EXPECT_TRUE(ObjectPool<Unit>::GetList().empty());
    {
        TestWorld world(false);
        ObjectPool<Unit>::Add(&leftover);
    }
    EXPECT_TRUE(ObjectPool<Unit>::GetList().empty());
}

} // namespace
