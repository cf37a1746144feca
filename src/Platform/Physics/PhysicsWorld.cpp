/*
 * Keeps a snapshot of each registered collider in a slot and answers queries and finds trigger
 * contacts from these snapshots. Refresh takes the snapshot and passes it on to the grid and,
 * through Publish, to the compact arrays the pair search reads. Step syncs, finds the touching
 * pairs, compares them with the known contacts and delivers the differences as notices. Listeners
 * may add, remove or disable colliders while being called, so notices and listener lists are
 * addressed by index and a removed slot is freed only after its exits are delivered.
 */
#include "Platform/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/ITriggerListener.h"
#include "Platform/Physics/Layers.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {
std::unique_ptr<PhysicsWorld> g_world;

const bool registered = [] {
    ProcessStatics::OnReset([] { g_world.reset(); });
    return true;
}();

uint8_t Bit(int side) { return static_cast<uint8_t>(1u << side); }

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A zero component gives positive infinity, also for -0, where the division would give negative
// infinity: (0, 0, -2) becomes (inf, inf, -0.5).
glm::vec3 InverseDirection(const glm::vec3& d) {
    glm::vec3 inv;
    for (int i = 0; i < 3; ++i) inv[i] = d[i] != 0 ? 1.0f / d[i] : std::numeric_limits<float>::infinity();
    return inv;
}

const std::string& NameOf(const GameObject* o) {
    static const std::string none = "?";
    return o ? o->Name() : none;
}
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (!g_world) g_world = std::make_unique<PhysicsWorld>();
    // Done on every call because the current engine may have changed since the last one; for an
    // engine already hooked it returns at once.
    g_world->HookEngine();
    return *g_world;
}

// Null before the first Get and after a reset; unlike Get it neither creates the world nor hooks
// it.
PhysicsWorld* PhysicsWorld::Existing() { return g_world.get(); }

PhysicsWorld::PhysicsWorld() = default;

// Colliders can outlive the world, so their slot numbers are taken back: a later Remove or Forget
// then returns at once instead of using a slot of the next world. The stored engine pointer is
// compared before it is used, since that engine may be gone.
PhysicsWorld::~PhysicsWorld() {
    for (Proxy& p : proxies_)
        if (p.live && p.collider) p.collider->proxy_ = -1;
    if (engine_ && engine_ == Engine::Current()) engine_->RemoveSystem(systemId_);
}

void PhysicsWorld::HookEngine() {
    Engine* engine = Engine::Current();
    if (!engine || engine == engine_) return;
    engine_ = engine;
    // The callback looks the world up when it runs instead of capturing this, so it does nothing
    // once the world has been reset.
    systemId_ = engine->AddSystem(SystemPhase::FixedStep, 0, [](float) {
        if (g_world) g_world->Step();
    });
}

// Gives the collider a slot and takes its first snapshot. Adding one that already has a slot does
// nothing.
void PhysicsWorld::Add(Collider* collider) {
    if (!collider || collider->proxy_ >= 0) return;
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // proxies_ and coarse_ grow together, and every fourth slot opens a new block: slots 0 to
        // 3 share block 0, slot 4 starts block 1.
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
        coarse_.emplace_back();
        if (slot / 4 >= blocks_.size()) blocks_.emplace_back();
    }
    Proxy& p = proxies_[slot];
    // A slot already listed as dirty stays marked, so that it is listed once.
    const bool dirty = p.dirty;
    p = Proxy{};
    p.dirty = dirty;
    p.collider = collider;
    p.object = collider->gameObject();
    p.id = collider->InstanceID();
    p.live = true;
    collider->proxy_ = static_cast<int>(slot);
    // Comes last, as it reads the object and collider stored above. A fresh proxy is not placed,
    // so the early return for unchanged shapes cannot apply and the slot is marked dirty.
    Refresh(slot);
}

// Takes the collider out of the search, then delivers the exits owed before returning: first the
// notices still in flight that name it, then the contacts left over. Listeners run in between and
// may call back into the world, so its own proxy_ is cleared at the start, which turns a nested
// Remove of the same collider into a no-op.
void PhysicsWorld::Remove(Collider* collider) {
    if (!collider || collider->proxy_ < 0) return;
    const auto slot = static_cast<uint32_t>(collider->proxy_);
    collider->proxy_ = -1;
    const uint64_t id = proxies_[slot].id;
    // Out of pairs and queries at once; the slot stays reserved until the end.
    proxies_[slot].live = false;
    if (proxies_[slot].placed) grid_.Remove(slot);
    proxies_[slot].placed = false;
    Publish(slot);

    // Its own object hears the exits only when just the collider was switched
    // off; a deactivated or dying object is not called into.
    GameObject* object = collider->gameObject();
    const bool ownSide = !collider->enabled() && object && object->ActiveInHierarchy();

    // Held through both loops, so that a nested Remove does not clear notices_ in EndNotices while
    // this one still goes through it by index.
    ++running_;
    // Announcements in flight that involve it are finished now, while it exists.
    for (size_t n = 0; n < notices_.size(); ++n) {
        Notice& nt = notices_[n];
        if (nt.stage >= 2 || (nt.lowId != id && nt.highId != id)) continue;
        const int own = nt.lowId == id ? 0 : 1;
        if (nt.enter) {
            // The contact ends; whoever already heard the enter hears the exit.
            uint8_t entered = 0;
            // Turns the enter into an exit for those who heard it. Say the low side is done and
            // the high side has told 2 of 5 listeners: entered is 3, the high list is cut to 2,
            // and the notice restarts at stage 0. The low side then gathers its listeners anew and
            // hears the exit, and the high side uses the shortened list. If nobody was told yet,
            // entered is 0 and the notice runs out silently.
            if (const int c = FindContact(nt.lowId, nt.highId); c >= 0) {
                entered = contacts_[static_cast<size_t>(c)].entered;
                EraseContact(c);
            }
            for (int side = 0; side < 2; ++side) {
                if ((nt.gathered & Bit(side)) && side == nt.stage) {
                    // Part-way through this side: only the listeners already told.
                    lists_[static_cast<size_t>(nt.list[side])].resize(nt.cursor);
                } else if (nt.gathered & Bit(side)) {
                    ReleaseList(nt.list[side]);
                    nt.gathered = static_cast<uint8_t>(nt.gathered & ~Bit(side));
                }
            }
            nt.enter = false;
            nt.sides = entered;
            nt.stage = 0;
            nt.cursor = 0;
        }
        if (!ownSide) nt.sides = static_cast<uint8_t>(nt.sides & ~Bit(own));
        RunNotice(n);
    }
    // Contacts already announced.
    for (;;) {
        // Searched from the start each round, because the listeners called by RunNotice may change
        // contacts_ and make a kept index stale.
        int found = -1;
        for (size_t c = 0; c < contacts_.size(); ++c) {
            if (contacts_[c].pair.lowId == id || contacts_[c].pair.highId == id) {
                found = static_cast<int>(c);
                break;
            }
        }
        if (found < 0) break;
        // Copied and erased before anyone is called, so that a removal of the partner inside a
        // listener does not announce the same exit again.
        const Contact contact = contacts_[static_cast<size_t>(found)];
        EraseContact(found);
        uint8_t sides = contact.entered;
        if (!ownSide) sides = static_cast<uint8_t>(sides & ~Bit(contact.pair.lowId == id ? 0 : 1));
        if (sides == 0) continue;
        AddNotice(contact.pair, false, sides);
        RunNotice(notices_.size() - 1);
    }
    --running_;

    // Cleared only now, as AddNotice fetches the collider through its slot. The slot joins the
    // free list last, so a collider added by a listener above cannot have taken it.
    proxies_[slot].collider = nullptr;
    proxies_[slot].object = nullptr;
    freeSlots_.push_back(slot);
    EndNotices();
}

// The last resort for a collider that is destroyed while still registered: no listener is called.
// Its open notices are finished, so that RunNotice does not use their pointers again, and its
// contacts vanish. With nothing left to deliver, the slot is free at once.
void PhysicsWorld::Forget(Collider* collider) {
    if (!collider || collider->proxy_ < 0) return;
    const auto slot = static_cast<uint32_t>(collider->proxy_);
    collider->proxy_ = -1;
    Proxy& p = proxies_[slot];
    Log::Warning("collider on '", NameOf(p.object),
                 "' was destroyed without being disabled; its contacts end unannounced");
    const uint64_t id = p.id;
    if (p.placed) grid_.Remove(slot);
    const bool dirty = p.dirty;
    p = Proxy{};
    p.dirty = dirty;
    Publish(slot);
    freeSlots_.push_back(slot);
    for (Notice& nt : notices_)
        if (nt.stage < 2 && (nt.lowId == id || nt.highId == id)) Finish(nt);
    std::erase_if(contacts_, [&](const Contact& c) { return c.pair.lowId == id || c.pair.highId == id; });
}

// The flag keeps a slot from being listed twice in dirty_, which FindPairs empties.
void PhysicsWorld::MarkDirty(uint32_t slot) {
    Proxy& p = proxies_[slot];
    if (p.dirty) return;
    p.dirty = true;
    dirty_.push_back(slot);
}

// Copies what the pair search reads into the compact arrays; it has to follow any change to a
// proxy's bounds, layer, trigger flag, live or placed state. Slot 6 goes to block 1, lane 2. A
// layer bit of 0 takes the slot out of the search, since both ScreenAll and FindDirtyPairs ask for
// a shared bit. The trigger flag becomes all ones or all zeros to serve as a lane mask.
void PhysicsWorld::Publish(uint32_t slot) {
    const Proxy& p = proxies_[slot];
    Coarse& c = coarse_[slot];
    c.bounds = p.bounds;
    c.layerBit = p.live && p.placed ? p.layerBit : 0;
    c.contactMask = p.contactMask;
    c.trigger = p.trigger;
    CoarseBlock& b = blocks_[slot / 4];
    const unsigned lane = slot % 4;
    b.minX[lane] = c.bounds.min.x;
    b.minY[lane] = c.bounds.min.y;
    b.minZ[lane] = c.bounds.min.z;
    b.maxX[lane] = c.bounds.max.x;
    b.maxY[lane] = c.bounds.max.y;
    b.maxZ[lane] = c.bounds.max.z;
    b.layerBit[lane] = c.layerBit;
    b.contactMask[lane] = c.contactMask;
    b.trigger[lane] = c.trigger ? ~0u : 0u;
}

// Tests the box against every slot, four at a time, and lists those that pass in ascending order.
// The searching collider can be among them; the caller drops it.
void PhysicsWorld::ScreenAll(const Aabb& box, uint32_t bit, uint32_t mask, bool solid,
                             std::vector<uint32_t>& out) const {
    out.clear();
    const Floats loX = {box.min.x, box.min.x, box.min.x, box.min.x};
    const Floats loY = {box.min.y, box.min.y, box.min.y, box.min.y};
    const Floats loZ = {box.min.z, box.min.z, box.min.z, box.min.z};
    const Floats hiX = {box.max.x, box.max.x, box.max.x, box.max.x};
    const Floats hiY = {box.max.y, box.max.y, box.max.y, box.max.y};
    const Floats hiZ = {box.max.z, box.max.z, box.max.z, box.max.z};
    const Words zero = {0, 0, 0, 0}, bits = {bit, bit, bit, bit};
    // A lane survives the last term of the test unless the search is for a solid and the other is
    // not a trigger; for a trigger's search this is zero and drops nothing.
    const Words solidOnly = solid ? ~zero : zero;
    typedef uint64_t Halves __attribute__((vector_size(16)));
    const auto floats = [](const float* v) {
        Floats f;
        std::memcpy(&f, v, sizeof f);
        return f;
    };
    const auto words = [](const uint32_t* v) {
        Words w;
        std::memcpy(&w, v, sizeof w);
        return w;
    };
    const CoarseBlock* const blocks = blocks_.data();
    const auto count = static_cast<uint32_t>(blocks_.size());
    for (uint32_t k = 0; k < count; ++k) {
        const CoarseBlock& c = blocks[k];
        // The other's layer is one bit (0 when out of the search), this one's too.
        const Words pass =
            (Words)(loX <= floats(c.maxX)) & (Words)(floats(c.minX) <= hiX) & (Words)(loY <= floats(c.maxY)) &
            (Words)(floats(c.minY) <= hiY) & (Words)(loZ <= floats(c.maxZ)) & (Words)(floats(c.minZ) <= hiZ) &
            (Words)((words(c.contactMask) & bits) == bits) & ~(Words)((words(c.layerBit) & mask) == zero) &
            ~(solidOnly & ~words(c.trigger));
        // Looks at the four lanes as two 64-bit halves, so a block without any match is skipped
        // after one test.
        const Halves h = (Halves)pass;
        if ((h[0] | h[1]) == 0) continue;
        for (unsigned l = 0; l < 4; ++l)
            if (pass[l]) out.push_back(k * 4 + l);
    }
}

// Takes a new snapshot of the collider and, if anything a test reads has changed, marks it dirty
// and updates grid and arrays.
void PhysicsWorld::Refresh(uint32_t slot) {
    Proxy& p = proxies_[slot];
    // Stored even when the shape turns out unchanged, so that SyncTransforms does not come back
    // for the same write.
    p.stamp = p.object->transform()->WorldStamp();
    const WorldShape shape = p.collider->ComputeWorldShape();
    const bool trigger = p.collider->IsTrigger();
    const uint32_t contactMask = p.collider->ContactLayers().value;
    const int layer = p.object->Layer();
    // A turn about a capsule's own axis, or a write undone, leaves everything a
    // pair test or a query reads as it was: its pairs stand.
    if (p.placed && layer == p.layer && trigger == p.trigger && contactMask == p.contactMask && shape.SameAs(p.shape))
        return;
    MarkDirty(slot);
    p.shape = shape;
    p.trigger = trigger;
    p.contactMask = contactMask;
    p.layer = layer;
    if (p.layer >= 0 && p.layer < Layers::Count) {
        p.layerBit = 1u << p.layer;
    } else {
        p.layerBit = 0;
        if (!p.warnedLayer)
            Log::Warning("collider on '", NameOf(p.object), "' has layer ", p.layer,
                         ", outside 0-31: it makes no contacts and no query finds it");
        p.warnedLayer = true;
    }
    // Depends on the contact matrix as well, which is why FindPairs works it out again for every
    // proxy when a row has changed.
    p.reaches = ReachOf(p);
    const Aabb bounds = p.shape.Bounds();
    if (p.shape.IsFinite() && bounds.IsFinite()) {
        // Written only for finite shapes. A collider that turns non-finite keeps its last good box
        // but leaves the grid, and Publish gives it layer bit 0; once finite again it is inserted
        // anew, not updated.
        p.bounds = bounds;
        if (p.placed)
            grid_.Update(slot, bounds);
        else
            grid_.Insert(slot, bounds);
        p.placed = true;
        Publish(slot);
        return;
    }
    if (p.placed) grid_.Remove(slot);
    p.placed = false;
    Publish(slot);
    if (!p.warnedShape)
        Log::Warning("collider on '", NameOf(p.object),
                     "' has a position, rotation or size that is not finite: it is left out until it is");
    p.warnedShape = true;
}

void PhysicsWorld::Resync(Collider* collider) {
    if (collider && collider->proxy_ >= 0) Refresh(static_cast<uint32_t>(collider->proxy_));
}

// Watches the transform's stamp and the object's layer only. A change of size, trigger flag or
// contact layers that leaves both alone needs Resync to be seen.
void PhysicsWorld::SyncTransforms() {
    for (uint32_t slot = 0; slot < proxies_.size(); ++slot) {
        const Proxy& p = proxies_[slot];
        // A still collider would be placed where it already is.
        if (!p.live || (p.stamp == p.object->transform()->WorldStamp() && p.layer == p.object->Layer())) continue;
        Refresh(slot);
    }
}

void PhysicsWorld::SetCellSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        Log::Warning("physics cell size ", size, " ignored: it must be a positive number");
        return;
    }
    grid_.SetCellSize(size);
}

// Puts the lower id first together with its slot, so a pair looks the same whichever side found
// it: slot 5 with id 90 and slot 2 with id 40 give {40, 90, 2, 5}.
void PhysicsWorld::AddCandidate(uint32_t i, uint32_t j, std::vector<Pair>& out) const {
    const uint64_t a = proxies_[i].id, b = proxies_[j].id;
    out.push_back(a < b ? Pair{a, b, i, j} : Pair{b, a, j, i});
}

// Brings candidates_ up to date, sorted. The first search, and one after a change in the contact
// matrix, looks at everything; otherwise only pairs with a dirty collider are tested again.
void PhysicsWorld::FindPairs() {
    bool full = !pairsKnown_;
    for (int layer = 0; layer < Layers::Count; ++layer) {
        const uint32_t row = Layers::ContactMask(layer);
        // No early exit here: all rows have to be copied, or the next step would find a difference
        // again and repeat the full search.
        if (row != contactRows_[layer]) full = true;
        contactRows_[layer] = row;
    }
    if (full) {
        for (Proxy& p : proxies_) p.reaches = ReachOf(p);
        FindAllPairs();
    } else {
        FindDirtyPairs();
    }
    // After a full search the flags are still set, as only FindDirtyPairs clears them on its way.
    for (uint32_t slot : dirty_) proxies_[slot].dirty = false;
    dirty_.clear();
    pairsKnown_ = true;
}

// Only triggers query the grid, since a pair needs at least one. Colliders on the same object do
// not pair with each other.
void PhysicsWorld::FindAllPairs() {
    candidates_.clear();
    for (uint32_t i = 0; i < proxies_.size(); ++i) {
        const Proxy& t = proxies_[i];
        if (!t.live || !t.placed || !t.trigger || t.layerBit == 0) continue;
        grid_.Query(t.bounds, [&](uint32_t j) {
            if (j == i) return;
            const Proxy& o = proxies_[j];
            if (!o.live || !o.placed || o.layerBit == 0 || o.object == t.object) return;
            // Two triggers: the older one's query reports the pair.
            if (o.trigger && o.id < t.id) return;
            if (MakesPair(t, o)) AddCandidate(i, j, candidates_);
        });
    }
    std::sort(candidates_.begin(), candidates_.end());
}

void PhysicsWorld::FindDirtyPairs() {
    // Everything a pair test reads changes only by a refresh that marks the
    // collider dirty, or by its removal: the last search's pairs between clean,
    // live colliders stand (a reused slot holds another id).
    std::erase_if(candidates_, [&](const Pair& pair) {
        const Proxy& a = proxies_[pair.lowSlot];
        const Proxy& b = proxies_[pair.highSlot];
        return a.dirty || b.dirty || !a.live || !b.live || a.id != pair.lowId || b.id != pair.highId;
    });
    // Pairs with a dirty collider are tested afresh, each once: of two dirty
    // ones, the one whose query comes later reports it.
    freshPairs_.clear();
    for (uint32_t i : dirty_) {
        Proxy& m = proxies_[i];
        if (!m.dirty) continue;
        // Cleared before its own search. With slots 3 and 7 dirty, the search of 3 passes over 7,
        // still dirty, and the search of 7 finds 3 clean and reports the pair.
        m.dirty = false;
        if (!m.live || !m.placed || m.layerBit == 0) continue;
        const Aabb box = m.bounds;
        const uint32_t bit = m.layerBit, mask = m.contactMask;
        // A solid (not a trigger) pairs only with triggers: its search skips the rest first.
        const auto consider = [&](uint32_t j, auto solid) {
            // Whichever side tests the pair, each one's contact layers hold the
            // other's layer and the boxes meet.
            const Coarse& c = coarse_[j];
            if ((solid && !c.trigger) || (c.layerBit & mask) == 0 || (c.contactMask & bit) == 0 ||
                !box.Overlaps(c.bounds) || j == i)
                return;
            const Proxy& o = proxies_[j];
            if (o.dirty || o.object == m.object) return;
            // Tested from the side the full search takes, so that it rounds alike.
            if (m.trigger && (!o.trigger || m.id < o.id)) {
                if (MakesPair(m, o)) AddCandidate(i, j, freshPairs_);
            } else if (o.trigger) {
                if (MakesPair(o, m)) AddCandidate(j, i, freshPairs_);
            }
        };
        const auto search = [&](auto solid) {
            const auto visit = [&](uint32_t j) { consider(j, solid); };
            // The screen above makes the grid's own checks and visiting order moot:
            // a box too wide for its cells (a fog wall) scans every slot. A placed
            // collider's box is its grid entry's, so the grid's cells for it serve.
            if (grid_.QueryEntryCells(i, visit)) {
                for (uint32_t j : grid_.Oversized()) visit(j);
            } else {
                ScreenAll(box, bit, mask, solid, wide_);
                for (uint32_t j : wide_) visit(j);
            }
        };
        // The flag travels as a type, so each kind of search is compiled with the answer known.
        if (m.trigger)
            search(std::false_type{});
        else
            search(std::true_type{});
    }
    if (freshPairs_.empty()) return;
    std::sort(freshPairs_.begin(), freshPairs_.end());
    mergedPairs_.clear();
    // Both inputs are sorted, so merging keeps the order without sorting the old pairs again. The
    // swap leaves the old storage for the next step to reuse.
    std::merge(candidates_.begin(), candidates_.end(), freshPairs_.begin(), freshPairs_.end(),
               std::back_inserter(mergedPairs_));
    candidates_.swap(mergedPairs_);
}

// One full step: sync, find pairs, compare with the contacts known so far, deliver. It does not
// nest. running_ is checked too, since a Remove outside a step also calls listeners, and one of
// them may ask for a step.
void PhysicsWorld::Step() {
    if (stepping_ || running_ > 0) {
        if (!warnedNested_) Log::Warning("physics step asked for while contacts are being delivered; it is skipped");
        warnedNested_ = true;
        return;
    }
    stepping_ = true;
    SyncTransforms();
    FindPairs();

    // Old and new pairs are both sorted: one merge finds what began and what ended.
    nextContacts_.clear();
    enters_.clear();
    size_t i = 0, j = 0;
    // With contacts 1-2 and 1-5 and candidates 1-2 and 3-6, the first is in both and keeps its
    // entered bits, 1-5 gets an exit, and 3-6 becomes a new contact with nobody told yet. A
    // contact whose enter reached no side ends without a notice.
    while (i < contacts_.size() || j < candidates_.size()) {
        if (j == candidates_.size() || (i < contacts_.size() && contacts_[i].pair < candidates_[j])) {
            if (contacts_[i].entered != 0) AddNotice(contacts_[i].pair, false, contacts_[i].entered);
            ++i;
        } else if (i == contacts_.size() || candidates_[j] < contacts_[i].pair) {
            nextContacts_.push_back(Contact{candidates_[j], 0});
            enters_.push_back(candidates_[j]);
            ++j;
        } else {
            nextContacts_.push_back(contacts_[i]);
            ++i;
            ++j;
        }
    }
    // The new set has to be in place before delivery, because RunNotice drops an enter whose
    // contact it cannot find. Enters are queued after the exits, with 3 meaning both sides.
    contacts_.swap(nextContacts_);
    for (const Pair& pair : enters_) AddNotice(pair, true, 3);

    // Removals during delivery append and finish their own notices.
    for (size_t n = 0; n < notices_.size(); ++n)
        if (notices_[n].stage < 2) RunNotice(n);
    stepping_ = false;
    EndNotices();
}

// Reads the colliders through the pair's slots, so both must still be held there. The ids are kept
// as well, since a slot may pass to another collider; the refs let RunNotice notice a collider
// that is gone. In sides, bit 0 is the low collider and bit 1 the high one.
void PhysicsWorld::AddNotice(const Pair& pair, bool enter, uint8_t sides) {
    Notice nt;
    nt.lowId = pair.lowId;
    nt.highId = pair.highId;
    nt.low = proxies_[pair.lowSlot].collider;
    nt.high = proxies_[pair.highSlot].collider;
    nt.lowRef = nt.low;
    nt.highRef = nt.high;
    nt.enter = enter;
    nt.sides = sides;
    notices_.push_back(std::move(nt));
}

// Delivers one notice as a small state machine: stage is the side being told (0 low, 1 high, 2
// done) and cursor its next listener. All progress is stored in the notice, not in locals, so a
// Remove inside a listener can turn the notice into an exit and run it to its end; the outer loop
// then sees stage 2 and stops.
void PhysicsWorld::RunNotice(size_t index) {
    ++running_;
    for (;;) {
        // Fetched afresh each round: listeners may append notices.
        Notice& nt = notices_[index];
        if (nt.stage >= 2) break;
        const int side = nt.stage;
        if (!nt.lowRef || !nt.highRef) {
            Finish(nt);
            break;
        }
        if ((nt.sides & Bit(side)) == 0) {
            EndSide(nt);
            continue;
        }
        if (nt.enter) {
            // An enter whose contact already ended is dropped.
            const int c = FindContact(nt.lowId, nt.highId);
            if (c < 0) {
                Finish(nt);
                break;
            }
            // Set before the side's first listener is called, so that a removal from within that
            // call knows this side is owed an exit.
            if ((nt.gathered & Bit(side)) == 0) contacts_[static_cast<size_t>(c)].entered |= Bit(side);
        }
        Collider* self = side == 0 ? nt.low : nt.high;
        Collider* other = side == 0 ? nt.high : nt.low;
        if ((nt.gathered & Bit(side)) == 0) {
            // The listeners are fixed here: a component added during delivery is not told by this
            // side's list. The next round starts calling them, or ends the side if there are none.
            const int list = AcquireList();
            Gather(self->gameObject(), lists_[static_cast<size_t>(list)]);
            Notice& fresh = notices_[index];
            fresh.list[side] = list;
            fresh.gathered |= Bit(side);
            fresh.cursor = 0;
            continue;
        }
        const auto& listeners = lists_[static_cast<size_t>(nt.list[side])];
        if (nt.cursor >= listeners.size()) {
            EndSide(nt);
            continue;
        }
        // The cursor moves on before the call, so a Remove made by this listener counts it among
        // those already told. The listener pointer is copied out first, as the call may grow
        // lists_ and move the entry.
        const Listener& entry = listeners[nt.cursor++];
        Component* component = entry.component.Get();
        // The listener pointer is raw and means nothing once its component is gone, so the ref is
        // checked first.
        if (!component || component->IsDestroying()) continue;
        ITriggerListener* listener = entry.listener;
        if (nt.enter)
            listener->OnTriggerEnter(other);
        else
            listener->OnTriggerExit(other);
    }
    --running_;
}

// Gives back the current side's list, if it has one, and moves on to the next side with the cursor
// at its start.
void PhysicsWorld::EndSide(Notice& nt) {
    if (nt.stage < 2 && (nt.gathered & Bit(nt.stage))) {
        ReleaseList(nt.list[nt.stage]);
        nt.gathered = static_cast<uint8_t>(nt.gathered & ~Bit(nt.stage));
    }
    ++nt.stage;
    nt.cursor = 0;
}

// Marks the notice done but leaves it in notices_, so that the indices held by outer loops stay
// right; EndNotices clears them later.
void PhysicsWorld::Finish(Notice& nt) {
    for (int side = 0; side < 2; ++side)
        if (nt.gathered & Bit(side)) ReleaseList(nt.list[side]);
    nt.gathered = 0;
    nt.stage = 2;
}

// Hands out a list by index, a used one before a new one. Indices stay valid when lists_ grows,
// which references would not.
int PhysicsWorld::AcquireList() {
    if (!freeLists_.empty()) {
        const int list = freeLists_.back();
        freeLists_.pop_back();
        return list;
    }
    lists_.emplace_back();
    return static_cast<int>(lists_.size() - 1);
}

// Clearing drops the component refs but keeps the memory for the next user. The index is set to
// -1, so releasing it again does nothing.
void PhysicsWorld::ReleaseList(int& list) {
    if (list < 0) return;
    lists_[static_cast<size_t>(list)].clear();
    freeLists_.push_back(list);
    list = -1;
}

// Runs dynamic_cast once per concrete type and remembers the byte distance from component to
// listener, which is the same for every object of that type. A distance of 48 means later
// components of the type are answered by adding 48. Types that do not listen are remembered as
// well.
ITriggerListener* PhysicsWorld::ListenerOf(Component* component) {
    const std::type_info* type = &typeid(*component);
    auto it = listenerTypes_.find(type);
    if (it == listenerTypes_.end()) {
        auto* listener = dynamic_cast<ITriggerListener*>(component);
        const ptrdiff_t offset = listener ? reinterpret_cast<char*>(listener) - reinterpret_cast<char*>(component)
                                          : kNotListening;
        it = listenerTypes_.emplace(type, offset).first;
    }
    if (it->second == kNotListening) return nullptr;
    return reinterpret_cast<ITriggerListener*>(reinterpret_cast<char*>(component) + it->second);
}

// Collects the object's listeners in component order, each with a ref that tells later whether its
// component still exists. A null object gives an empty list.
void PhysicsWorld::Gather(GameObject* object, std::vector<Listener>& out) {
    out.clear();
    if (!object) return;
    for (const auto& c : object->Components()) {
        if (c->IsDestroying()) continue;
        if (ITriggerListener* listener = ListenerOf(c.get()))
            out.push_back(Listener{Ref<Component>(c.get()), listener});
    }
}

// Binary search, so contacts_ has to stay sorted. The ids decide the match; the slots in the key
// are placeholders. The index returned holds only until contacts_ changes.
int PhysicsWorld::FindContact(uint64_t lowId, uint64_t highId) const {
    const Pair key{lowId, highId, 0, 0};
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& c, const Pair& k) { return c.pair < k; });
    if (it == contacts_.end() || it->pair.lowId != lowId || it->pair.highId != highId) return -1;
    return static_cast<int>(it - contacts_.begin());
}

// Closes the gap instead of moving the last contact into it, which would break the order
// FindContact needs.
void PhysicsWorld::EraseContact(int index) { contacts_.erase(contacts_.begin() + index); }

void PhysicsWorld::EndNotices() {
    // Only the outermost delivery forgets the finished notices.
    if (!stepping_ && running_ == 0) notices_.clear();
}

// The order of the arguments does not matter. A contact counts from the step that found it, even
// before its enter has been delivered.
bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    const uint64_t x = a.InstanceID(), y = b.InstanceID();
    return FindContact(std::min(x, y), std::max(x, y)) >= 0;
}

// A registered collider answers with the box of its last finite sync, which may lag behind its
// transform; an unregistered one is worked out on the spot.
Aabb PhysicsWorld::BoundsOf(const Collider& collider) const {
    if (collider.proxy_ < 0) return collider.ComputeWorldShape().Bounds();
    return proxies_[static_cast<size_t>(collider.proxy_)].bounds;
}

bool PhysicsWorld::Accepts(const Proxy& p, uint32_t layerMask, bool includeTriggers) const {
    // As of the last sync, like the shape: no pointer chasing per candidate.
    return p.live && p.placed && (p.layerBit & layerMask) != 0 && (includeTriggers || !p.trigger);
}

// Normalizes the direction, so distances are in world units whatever its length: (0, 3, 4) becomes
// (0, 0.6, 0.8). An infinite distance passes; a negative one finds nothing, without a warning. The
// warning flag is shared with the sphere queries, so one message covers both kinds.
bool PhysicsWorld::CheckRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit) {
    const float length = glm::length(direction);
    if (Finite(origin) && Finite(direction) && length > 1e-12f && !std::isnan(maxDistance)) {
        unit = direction / length;
        return maxDistance >= 0;
    }
    if (!warnedQuery_)
        Log::Warning("ray cast ignored: origin and direction must be finite, the direction not zero and the "
                     "distance a number");
    warnedQuery_ = true;
    return false;
}

bool PhysicsWorld::CheckSphereQuery(const glm::vec3& center, float radius) {
    // A radius of 0 is accepted and asks about a single point.
    if (Finite(center) && std::isfinite(radius) && radius >= 0) return true;
    if (!warnedQuery_) Log::Warning("sphere query ignored: centre and radius must be finite, the radius not negative");
    warnedQuery_ = true;
    return false;
}

// Finds the nearest hit; hit is left untouched when there is none.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           RaycastHit& hit, bool includeTriggers) {
    glm::vec3 d;
    if (!CheckRay(origin, direction, maxDistance, d)) return false;
    bool found = false;
    uint64_t foundId = 0;
    const glm::vec3 inv = InverseDirection(d);
    grid_.Raycast(origin, d, maxDistance, [&](uint32_t slot, float& limit) {
        const Proxy& p = proxies_[slot];
        if (!Accepts(p, layerMask, includeTriggers)) return;
        float t0 = 0, t1 = limit;
        // Clipping against the box is the cheap test before the exact one on the shape.
        if (!p.bounds.ClipRay(origin, inv, t0, t1)) return;
        float t;
        glm::vec3 n;
        if (!p.shape.Raycast(origin, d, limit, t, n)) return;
        // Equal distances go to the older collider, whatever order the cells gave.
        if (found && (t > hit.distance || (t == hit.distance && p.id > foundId))) return;
        found = true;
        foundId = p.id;
        hit = RaycastHit{origin + d * t, n, t, p.collider};
        // Lowers the limit for the candidates still to come, so anything that begins beyond the
        // best hit so far fails the clip above.
        limit = t;
    });
    return found;
}

int PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                             std::vector<RaycastHit>& hits, bool includeTriggers) {
    hits.clear();
    glm::vec3 d;
    if (!CheckRay(origin, direction, maxDistance, d)) return 0;
    const glm::vec3 inv = InverseDirection(d);
    // Unlike in Raycast the limit stays at maxDistance, since farther hits count too.
    grid_.Raycast(origin, d, maxDistance, [&](uint32_t slot, float&) {
        const Proxy& p = proxies_[slot];
        if (!Accepts(p, layerMask, includeTriggers)) return;
        float t0 = 0, t1 = maxDistance;
        if (!p.bounds.ClipRay(origin, inv, t0, t1)) return;
        float t;
        glm::vec3 n;
        if (p.shape.Raycast(origin, d, maxDistance, t, n)) hits.push_back(RaycastHit{origin + d * t, n, t, p.collider});
    });
    // The grid hands over slots in its own order; sorting by distance and then by id makes the
    // result repeatable.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceID() < b.collider->InstanceID();
    });
    return static_cast<int>(hits.size());
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                                bool includeTriggers) {
    out.clear();
    if (!CheckSphereQuery(center, radius)) return 0;
    const WorldShape sphere = WorldShape::Sphere(center, radius);
    const Aabb box = sphere.Bounds();
    grid_.Query(box, [&](uint32_t slot) {
        const Proxy& p = proxies_[slot];
        // Ordered from cheap to costly: flags and layer, then the boxes, then the exact shapes.
        if (Accepts(p, layerMask, includeTriggers) && box.Overlaps(p.bounds) && sphere.Overlaps(p.shape))
            out.push_back(p.collider);
    });
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceID() < b->InstanceID(); });
    return static_cast<int>(out.size());
}

// Same test as OverlapSphere without collecting or sorting. After the first match the remaining
// callbacks return at once.
bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool includeTriggers) {
    if (!CheckSphereQuery(center, radius)) return false;
    const WorldShape sphere = WorldShape::Sphere(center, radius);
    const Aabb box = sphere.Bounds();
    bool found = false;
    grid_.Query(box, [&](uint32_t slot) {
        if (found) return;
        const Proxy& p = proxies_[slot];
        found = Accepts(p, layerMask, includeTriggers) && box.Overlaps(p.bounds) && sphere.Overlaps(p.shape);
    });
    return found;
}

} // namespace Platform
