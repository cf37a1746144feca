#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Component.h"

namespace Platform {

// Position, rotation and scale relative to the parent. Every GameObject has one,
// always its first component; the children order is the GameObject's.
class Transform final : public Component {
public:
    glm::vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (positionWatched_) ++watchedMoves_;
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Touch();
    }
    glm::quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        if (SameBits(q, localRotation_)) return;
        localRotation_ = q;
        Touch();
    }
    glm::vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Touch();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values are kept from the last call until the parent chain changes
    // (see WorldStamp), composed the same way as when made afresh.
    // A root's world values are its local ones: answered here, without a call.
    glm::vec3 Position() const { return parent_ ? ChildPosition() : localPosition_; }
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const { return parent_ ? ChildRotation() : localRotation_; }
    void SetRotation(const glm::quat& q);
    glm::vec3 LossyScale() const { return parent_ ? ChildLossyScale() : localScale_; }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }

    Transform* Parent() const { return parent_; }
    // Re-parents; a null parent makes it a root of its scene. With
    // worldPositionStays the world pose is kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // Finds a descendant by a slash-separated path of child names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Watched transforms count their position changes (local writes, world
    // writes, re-parenting) in one process-wide counter, so that a spatial index
    // over them knows when it went stale without walking its entries.
    void SetPositionWatched(bool value) { positionWatched_ = value; }
    bool PositionWatched() const { return positionWatched_; }
    static uint64_t WatchedMoves() { return watchedMoves_; }

    // A local write that changes a value, and re-parenting, give the transform a
    // fresh number of one process-wide clock. The world stamp is the largest
    // number along the parent chain, so it differs from an earlier reading exactly
    // when the world pose may have changed since.
    uint64_t WorldStamp() const {
        uint64_t stamp = stamp_;
        for (const Transform* t = parent_; t; t = t->parent_) stamp = t->stamp_ > stamp ? t->stamp_ : stamp;
        return stamp;
    }

    // Set on a transform and all its ancestors when something at or below it
    // changed: a local value, the parent, activation, or the children (added,
    // removed, re-ordered). A watcher of a subtree (a canvas) reads it at the
    // subtree's root and clears the subtree once it has caught up. A set flag
    // always has set flags above it, so marking stops at the first one.
    bool SubtreeChanged() const { return subtreeChanged_; }
    void MarkSubtreeChanged() {
        for (Transform* t = this; t && !t->subtreeChanged_; t = t->parent_) t->subtreeChanged_ = true;
    }
    void ClearSubtreeChanged();

private:
    friend class GameObject;
    friend class Lifecycle;

    template <class T>
    static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    // The kept world matrix and its inverse, brought up to date and lent out
    // rather than copied.
    const glm::mat4& WorldMatrix() const;
    const glm::mat4& InverseWorldMatrix() const;
    glm::vec3 ChildPosition() const;
    glm::quat ChildRotation() const;
    glm::vec3 ChildLossyScale() const;
    void Touch() {
        stamp_ = ++clock_;
        MarkSubtreeChanged();
    }

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr; // the parent object's transform, kept by the hierarchy's edits
    uint64_t stamp_ = ++clock_;
    bool positionWatched_ = false;
    bool subtreeChanged_ = false;

    // World values and the world stamp each was made at (0: never).
    mutable uint64_t positionStamp_ = 0, rotationStamp_ = 0, scaleStamp_ = 0, matrixStamp_ = 0, inverseStamp_ = 0;
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::mat4 inverseMatrix_{1.0f};

    static inline uint64_t watchedMoves_ = 0;
    static inline uint64_t clock_ = 0;
};

} // namespace Platform
