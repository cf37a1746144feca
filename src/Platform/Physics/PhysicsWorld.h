#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Object.h"
#include "Platform/Physics/Aabb.h"
#include "Platform/Physics/GridBroadPhase.h"
#include "Platform/Physics/RaycastHit.h"
#include "Platform/Physics/WorldShape.h"

namespace Platform {

class Collider;
class Component;
class Engine;
class GameObject;
class ITriggerListener;

// The enabled colliders, their grid and their trigger contacts. One exists per
// engine, made on first use; the engine's fixed step resolves contacts.
//
// Contacts are compared once per step: pairs that began to overlap get enter,
// pairs that stopped get exit, exits first, each in order of the pair's
// collider creation, the lower collider's object first, then its listeners in
// component order. A collider switched off ends its contacts at once: the other
// side hears exit while the collider still exists, and so does its own object
// when only the collider was disabled (SetEnabled(false)); a collider destroyed,
// or on an object deactivated or dying, leaves its own side uncalled. Listeners may add, switch off or destroy
// anything meanwhile: a listener hears exit only after it heard enter, and
// contacts that end before they were announced are dropped.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    static PhysicsWorld* Existing();

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Collider hooks: enable, disable, and a destructor that skipped disable.
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Forget(Collider* collider);

    // Re-reads one collider's pose, size, layer and flags.
    void Resync(Collider* collider);
    // Re-reads the pose and layer of every collider whose transform chain or
    // object layer changed since it was last read (sizes and flags are read when set).
    void SyncTransforms();
    // SyncTransforms, then contacts; refused while contacts are being delivered.
    void Step();
    // Steps re-test only the pairs of colliders re-read or removed since the last
    // step; this makes the next one search all pairs afresh (the result is the same).
    void ForgetPairs() { pairsKnown_ = false; }

    float CellSize() const { return grid_.CellSize(); }
    void SetCellSize(float size);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool includeTriggers);
    int RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& hits, bool includeTriggers);
    int OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                      bool includeTriggers);
    bool CheckSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool includeTriggers);

    Aabb BoundsOf(const Collider& collider) const;
    size_t ColliderCount() const { return grid_.Count(); }
    size_t ContactCount() const { return contacts_.size(); }
    bool InContact(const Collider& a, const Collider& b) const;

private:
    // Hot fields first: queries and pair tests read the first cache line only.
    struct Proxy {
        uint32_t layerBit = 0; // 0 for a layer outside 0-31
        uint32_t contactMask = 0;
        uint32_t reaches = 0; // contactMask as far as the matrix row of its layer allows
        int layer = 0;
        bool trigger = false;
        bool live = false;
        bool placed = false; // in the grid; false while the shape is not finite
        bool warnedShape = false;
        bool warnedLayer = false;
        bool dirty = false; // its pairs are to be tested afresh at the next search
        GameObject* object = nullptr;
        Aabb bounds;
        uint64_t id = 0;    // the collider's instance id: creation order
        uint64_t stamp = 0; // the transform's world stamp at the last refresh
        Collider* collider = nullptr;
        WorldShape shape;
    };
    // What most candidates of the pair search fail on, packed apart from the
    // proxies: a query meets many colliders and keeps few.
    struct Coarse {
        Aabb bounds;
        uint32_t layerBit = 0; // 0 unless live and placed
        uint32_t contactMask = 0;
        bool trigger = false;
    };
    // The same, four slots to a block and field by field, for the boxes too wide
    // for the grid: they screen every slot, four at a time.
    typedef float Floats __attribute__((vector_size(16)));
    typedef uint32_t Words __attribute__((vector_size(16)));
    struct alignas(16) CoarseBlock {
        float minX[4] = {}, minY[4] = {}, minZ[4] = {}, maxX[4] = {}, maxY[4] = {}, maxZ[4] = {};
        uint32_t layerBit[4] = {}, contactMask[4] = {}, trigger[4] = {}; // trigger: all ones
    };
    struct Pair {
        uint64_t lowId, highId;
        uint32_t lowSlot, highSlot;
        bool operator<(const Pair& o) const { return lowId != o.lowId ? lowId < o.lowId : highId < o.highId; }
    };
    struct Contact {
        Pair pair;
        uint8_t entered = 0; // sides told of the enter: bit 0 the lower collider, bit 1 the higher
    };
    // One enter or exit being told to both sides, side by side and listener by
    // listener, so that a removal in the middle can finish or undo it exactly.
    struct Notice {
        uint64_t lowId = 0, highId = 0;
        Ref<Collider> lowRef, highRef;
        Collider* low = nullptr;
        Collider* high = nullptr;
        bool enter = false;
        uint8_t sides = 3;    // sides to tell
        uint8_t stage = 0;    // side being told; 2 when done
        uint8_t gathered = 0; // sides whose listener list is held in list[]
        uint32_t cursor = 0;  // next listener of the side being told
        int list[2] = {-1, -1};
    };

    void HookEngine();
    void Refresh(uint32_t slot);
    void FindPairs();
    void FindAllPairs();
    void FindDirtyPairs();
    // The test of one pair as the full search makes it: t is the trigger whose query
    // finds the pair (the older one of two triggers).
    static bool MakesPair(const Proxy& t, const Proxy& o) {
        return (t.reaches & o.layerBit) != 0 && (o.contactMask & t.layerBit) != 0 && t.bounds.Overlaps(o.bounds) &&
               t.shape.Overlaps(o.shape);
    }
    uint32_t ReachOf(const Proxy& p) const { return p.layerBit != 0 ? p.contactMask & contactRows_[p.layer] : 0; }
    void AddCandidate(uint32_t t, uint32_t o, std::vector<Pair>& out) const;
    // The slots whose coarse data passes consider's screen in FindDirtyPairs, in slot order.
    void ScreenAll(const Aabb& box, uint32_t bit, uint32_t mask, bool solid, std::vector<uint32_t>& out) const;
    void MarkDirty(uint32_t slot);
    void Publish(uint32_t slot);
    void AddNotice(const Pair& pair, bool enter, uint8_t sides);
    void RunNotice(size_t index);
    void EndSide(Notice& notice);
    void Finish(Notice& notice);
    int AcquireList();
    void ReleaseList(int& list);
    struct Listener {
        Ref<Component> component;
        ITriggerListener* listener = nullptr; // the same object, valid while component is
    };
    void Gather(GameObject* object, std::vector<Listener>& out);
    ITriggerListener* ListenerOf(Component* component);
    int FindContact(uint64_t lowId, uint64_t highId) const;
    void EraseContact(int index);
    void EndNotices();
    bool Accepts(const Proxy& p, uint32_t layerMask, bool includeTriggers) const;
    bool CheckRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit);
    bool CheckSphereQuery(const glm::vec3& center, float radius);

    Engine* engine_ = nullptr;
    int systemId_ = 0;
    GridBroadPhase grid_;
    std::vector<Proxy> proxies_;
    std::vector<Coarse> coarse_; // by slot, as of each proxy's last change
    std::vector<CoarseBlock> blocks_; // slot s in block s / 4, lane s % 4
    std::vector<uint32_t> wide_;      // slots a wide box's screen passed
    std::vector<uint32_t> freeSlots_;
    std::vector<Contact> contacts_; // sorted by pair
    std::vector<Contact> nextContacts_;
    std::vector<Pair> candidates_; // sorted; kept from one search to the next
    std::vector<Pair> freshPairs_;
    std::vector<Pair> mergedPairs_;
    std::vector<uint32_t> dirty_; // slots marked dirty, each once, in marking order
    bool pairsKnown_ = false;     // candidates_ holds the last search's result
    std::vector<Pair> enters_;
    std::vector<Notice> notices_;
    std::vector<std::vector<Listener>> lists_;
    // Whether a component type listens, and where in it the listener sits: a
    // cross-cast walks the whole hierarchy, and the place is the same in every
    // object of one most-derived type.
    static constexpr ptrdiff_t kNotListening = PTRDIFF_MAX;
    std::unordered_map<const std::type_info*, ptrdiff_t> listenerTypes_;
    std::vector<int> freeLists_;
    uint32_t contactRows_[32] = {};
    bool stepping_ = false;
    int running_ = 0; // depth of notices being told
    bool warnedQuery_ = false;
    bool warnedNested_ = false;
};

} // namespace Platform
