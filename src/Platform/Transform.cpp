/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. Each cached world value keeps the WorldStamp it was computed at; when the stamp differs,
 * the next read rebuilds it through the parent, which refreshes its own cache in the same way.
 * World setters convert into the parent's space and store a local value. SetParent and
 * SetSiblingIndex move the owning pointer between or within lists, and SetParent ends with a
 * lifecycle refresh, since the new ancestors may change whether the object is active.
 */
#include "Platform/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"

namespace Platform {

glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

// The product applies from right to left: a point is scaled, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::toMat4(localRotation_);
    m = glm::scale(m, localScale_);
    return m;
}

const glm::mat4& Transform::WorldMatrix() const {
    const uint64_t stamp = WorldStamp();
    if (matrixStamp_ != stamp) {
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
        matrixStamp_ = stamp;
    }
    return worldMatrix_;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    const uint64_t stamp = WorldStamp();
    if (inverseStamp_ != stamp) {
        inverseMatrix_ = glm::inverse(WorldMatrix());
        inverseStamp_ = stamp;
    }
    return inverseMatrix_;
}

glm::mat4 Transform::LocalToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::WorldToLocalMatrix() const { return InverseWorldMatrix(); }

// Needs a parent, which is used without a check. The local position goes through the parent's
// matrix, so this transform's own matrix need not be built.
glm::vec3 Transform::ChildPosition() const {
    const uint64_t stamp = WorldStamp();
    if (positionStamp_ != stamp) {
        worldPosition_ = glm::vec3(parent_->WorldMatrix() * glm::vec4(localPosition_, 1.0f));
        positionStamp_ = stamp;
    }
    return worldPosition_;
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* p = parent_;
    // Counted before the comparison below, so setting a watched transform to the place it already
    // has counts as well.
    if (positionWatched_) ++watchedMoves_;
    const glm::vec3 local = p ? glm::vec3(p->InverseWorldMatrix() * glm::vec4(position, 1.0f)) : position;
    // An unchanged value returns before Touch, which spares the cached world values a rebuild.
    if (SameBits(local, localPosition_)) return;
    localPosition_ = local;
    Touch();
}

glm::quat Transform::ChildRotation() const {
    const uint64_t stamp = WorldStamp();
    if (rotationStamp_ != stamp) {
        worldRotation_ = parent_->Rotation() * localRotation_;
        rotationStamp_ = stamp;
    }
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* p = parent_;
    // World rotation is parent times local, so the parent's inverse on the left gives the local
    // part.
    SetLocalRotation(p ? glm::inverse(p->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::ChildLossyScale() const {
    const uint64_t stamp = WorldStamp();
    if (scaleStamp_ != stamp) {
        // Multiplied axis by axis: parent (2, 2, 2) and local (3, 1, 1) give (6, 2, 2). Rotation
        // is left out, so the skew of a rotated child under an uneven scale is not represented.
        worldScale_ = parent_->LossyScale() * localScale_;
        scaleStamp_ = stamp;
    }
    return worldScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 dir = target - Position();
    // A target within a millionth of a unit (1e-6 squared is 1e-12) gives no usable direction to
    // normalize, and the rotation stays as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(p, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = gameObject();
    GameObject* newParent = parent ? parent->gameObject() : nullptr;
    if (newParent == self->parent_) return;
    // Refusing itself and its own descendants as parent keeps the tree free of cycles.
    if (newParent && (newParent == self || parent->IsChildOf(this))) return;

    if (positionWatched_) ++watchedMoves_;
    // Read before the links change; later the same calls would answer for the new parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    std::unique_ptr<GameObject> owned;
    if (self->parent_) {
        auto& siblings = self->parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == self; });
        // owned keeps the object alive while its emptied slot is erased from the siblings.
        owned = std::move(*it);
        siblings.erase(it);
    } else if (self->scene_) {
        owned = self->scene_->TakeRoot(self);
    }
    // With no owner to take it from, the object keeps its old parent.
    if (!owned) return;

    // The old place lost a child, the new one gains it; both chains up are told.
    if (parent_) parent_->MarkSubtreeChanged();
    self->parent_ = newParent;
    parent_ = parent;
    // The fresh stamp makes the world values cached under the old parent out of date.
    stamp_ = ++clock_;
    subtreeChanged_ = true;
    if (parent_) parent_->MarkSubtreeChanged();
    if (newParent) {
        // The object becomes the last child, whatever its index was before.
        newParent->children_.push_back(std::move(owned));
        SceneManager::SetSceneOfSubtree(self, newParent->scene_);
    } else {
        Scene* scene = self->scene_;
        if (!scene && SceneManager::Instance()) scene = SceneManager::Instance()->ActiveScene();
        scene->AddRoot(std::move(owned));
        SceneManager::SetSceneOfSubtree(self, scene);
    }

    // Without this the local values are kept, and the object shifts to wherever they put it under
    // the new parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Transform* p = Parent();
        if (p) {
            // World scale 6 under a parent of scale 2 gives local 3. A parent axis of 0 can't be
            // divided by, so the local axis becomes 0.
            const glm::vec3 ps = p->LossyScale();
            SetLocalScale(glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0));
        } else {
            SetLocalScale(worldScale);
        }
    }
    Lifecycle::Refresh(self);
}

int Transform::ChildCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()->Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[static_cast<size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    GameObject* self = gameObject();
    if (self->Parent()) {
        auto& siblings = self->Parent()->Children();
        for (size_t i = 0; i < siblings.size(); ++i)
            if (siblings[i].get() == self) return static_cast<int>(i);
    } else if (self->GetScene()) {
        auto& roots = self->GetScene()->Roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == self) return static_cast<int>(i);
    }
    // Also the answer for an object that is in no list, so 0 does not prove that it is the first
    // sibling.
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (self->parent_)
        list = &self->parent_->children_;
    else if (self->scene_)
        list = &self->scene_->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& c) { return c.get() == self; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    // A new order counts as a change of the subtree even though no position moved.
    MarkSubtreeChanged();
    // Clamped after the removal: of four siblings three are left, so index 10 becomes 3 and the
    // object goes last, while a negative index puts it first.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list->size())));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
}

// The index lies far beyond a real list, and the clamp turns it into the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks down one name at a time. Empty parts and "." are skipped, so "Hull//Gun" equals "Hull/Gun"
// and an empty path returns this transform. The first child with a matching name is taken without
// going back: if two are named "Arm", the second is not searched.
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (auto& child : node->gameObject()->Children()) {
            if (child->Name() == part) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

void Transform::ClearSubtreeChanged() {
    // A clear flag ends the walk here. This relies on a change marking the chain of parents above
    // it, so that no marked child sits below an unmarked one.
    if (!subtreeChanged_) return;
    subtreeChanged_ = false;
    for (const auto& child : gameObject()->Children()) child->transform()->ClearSubtreeChanged();
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; a null ancestor gives false.
    for (const Transform* t = this; t; t = t->Parent())
        if (t == ancestor) return true;
    return false;
}

} // namespace Platform
