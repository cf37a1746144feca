/*
 * Turns requests to move, scale or rotate a transform into getter and setter pairs over four
 * floats, which TweenManager then runs. Each maker rejects a null transform before building its
 * lambdas, since these dereference the pointer whenever they are called. The start value passed
 * along is a zero filler, because the getter supplies the real one when the tween starts. No state
 * is kept here, and the remaining functions forward straight to the manager.
 */
#include "Platform/Tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include "Platform/Transform.h"

namespace Platform {

namespace {

using detail::TweenBlend;

glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// The quaternion constructor takes w first, while the packed form keeps it last. Normalizing is
// needed because an interpolated or overshooting value can leave unit length, and a rotation must
// have it.
glm::quat Unpack(const glm::vec4& v) { return glm::normalize(glm::quat(v.w, v.x, v.y, v.z)); }

TweenHandle Missing(const char* what) {
    Log::Warning("Tween: ", what, " of no transform; no tween made");
    return {};
}

// Requires a non-null transform; local picks the same space for both reading and writing.
TweenHandle Rotation(Transform* t, const glm::vec3& euler, float duration, RotateMode mode, bool local) {
    if (mode == RotateMode::Beyond360) {
        // The start angles are recovered from a quaternion, so they are an equivalent set, not
        // necessarily the numbers last assigned. From no rotation to y = 360, the halfway value is
        // 180 degrees, giving a full spin.
        auto get = [t, local] {
            return glm::vec4(glm::degrees(glm::eulerAngles(local ? t->LocalRotation() : t->Rotation())), 0);
        };
        auto set = [t, local](const glm::vec4& v) {
            const glm::quat q(glm::radians(glm::vec3(v)));
            if (local)
                t->SetLocalRotation(q);
            else
                t->SetRotation(q);
        };
        return TweenManager::CreateValue(t, get, set, glm::vec4(0), glm::vec4(euler, 0), duration, TweenBlend::Lerp);
    }
    auto get = [t, local] { return Pack(local ? t->LocalRotation() : t->Rotation()); };
    auto set = [t, local](const glm::vec4& v) {
        if (local)
            t->SetLocalRotation(Unpack(v));
        else
            t->SetRotation(Unpack(v));
    };
    // Converting the target to a quaternion drops whole turns: 450 degrees about one axis ends at
    // 90, and 360 from no rotation shows no turn.
    return TweenManager::CreateValue(t, get, set, glm::vec4(0), Pack(glm::quat(glm::radians(euler))), duration,
                                     TweenBlend::Slerp);
}

} // namespace

// The transforms are captured as plain pointers: the tween checks its target's
// anchor before every read and write.
TweenHandle Tweens::Move(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return Missing("Move");
    return TweenManager::CreateValue(
        t, [t] { return glm::vec4(t->Position(), 0); }, [t](const glm::vec4& v) { t->SetPosition(glm::vec3(v)); },
        glm::vec4(0), glm::vec4(to, 0), duration, TweenBlend::Lerp);
}

TweenHandle Tweens::MoveLocal(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return Missing("MoveLocal");
    return TweenManager::CreateValue(
        t, [t] { return glm::vec4(t->LocalPosition(), 0); },
        [t](const glm::vec4& v) { t->SetLocalPosition(glm::vec3(v)); }, glm::vec4(0), glm::vec4(to, 0), duration,
        TweenBlend::Lerp);
}

TweenHandle Tweens::Scale(Transform* t, const glm::vec3& to, float duration) {
    if (!t) return Missing("Scale");
    return TweenManager::CreateValue(
        t, [t] { return glm::vec4(t->LocalScale(), 0); }, [t](const glm::vec4& v) { t->SetLocalScale(glm::vec3(v)); },
        glm::vec4(0), glm::vec4(to, 0), duration, TweenBlend::Lerp);
}

TweenHandle Tweens::Scale(Transform* t, float uniform, float duration) {
    // A uniform 2 becomes (2, 2, 2); the null check happens in the vector overload.
    return Scale(t, glm::vec3(uniform), duration);
}

TweenHandle Tweens::Rotate(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    if (!t) return Missing("Rotate");
    return Rotation(t, eulerDegrees, duration, mode, false);
}

TweenHandle Tweens::RotateLocal(Transform* t, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    if (!t) return Missing("RotateLocal");
    return Rotation(t, eulerDegrees, duration, mode, true);
}

SequenceHandle Tweens::Sequence() { return TweenManager::CreateSequence(); }

int Tweens::Kill(const Object* target, bool complete) { return TweenManager::KillTarget(target, complete); }

int Tweens::KillAll(bool complete) { return TweenManager::KillAll(complete); }

bool Tweens::IsTweening(const Object* target) { return TweenManager::IsTweening(target); }

} // namespace Platform
