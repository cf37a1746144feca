/*
 * Starts up to two endless tweens on the object's own transform, one for local position and one
 * for scale, which share a target value and a duration. The settings are checked when they are
 * read from the asset. Start hands them to the tweens once, so a setter has to be called before it
 * to have an effect.
 */
#include "LoopScaler.h"

#include <cmath>

#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(LoopScaler);

namespace {
bool IsValid(LoopAxe axe) { return axe >= LoopAxe::none && axe <= LoopAxe::all; }

// `from` with the chosen axis (or every axis) set to value.
glm::vec3 Towards(glm::vec3 from, LoopAxe axe, float value) {
    // The value is an absolute target, not an offset. From (2, 5, 7) with value 1, `all` gives (1,
    // 1, 1) and Y gives (2, 1, 7).
    if (axe == LoopAxe::all) return glm::vec3(value);
    // X, Y and Z are numbered 1 to 3, so subtracting 1 gives the vector index. `none` would give
    // -1, so callers must exclude it first.
    from[static_cast<int>(axe) - 1] = value;
    return from;
}
} // namespace

void LoopScaler::Serialize(Platform::FieldReader& r) {
    r.Optional("_moveAxe", _moveAxe)
        .Optional("_scaleAxe", _scaleAxe)
        .Optional("_maxValue", _maxValue)
        .Optional("_duration", _duration);
    if (!IsValid(_moveAxe)) r.FailAt(r.ChildPath("_moveAxe"), "must be none, X, Y, Z or all (0 to 4)");
    if (!IsValid(_scaleAxe)) r.FailAt(r.ChildPath("_scaleAxe"), "must be none, X, Y, Z or all (0 to 4)");
    if (!std::isfinite(_maxValue)) r.FailAt(r.ChildPath("_maxValue"), "must be a finite number");
    if (!(_duration >= 0) || !std::isfinite(_duration))
        r.FailAt(r.ChildPath("_duration"), "must be a finite number of seconds, 0 or more");
}

void LoopScaler::Start() {
    Platform::Transform* t = transform();
    // Validity is tested again because the setters take a value without the checks made in
    // Serialize.
    if (IsValid(_moveAxe) && _moveAxe != LoopAxe::none)
        moveTween = Platform::Tweens::MoveLocal(t, Towards(t->LocalPosition(), _moveAxe, _maxValue), _duration)
                        .SetLoops(-1, Platform::LoopType::Yoyo);
    if (IsValid(_scaleAxe) && _scaleAxe != LoopAxe::none)
        scaleTween = Platform::Tweens::Scale(t, Towards(t->LocalScale(), _scaleAxe, _maxValue), _duration)
                         .SetLoops(-1, Platform::LoopType::Yoyo);
}

} // namespace Vorad
