#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "Platform/Log.h"
#include "Platform/Object.h"
#include "Platform/Tween/SequenceHandle.h"
#include "Platform/Tween/TweenHandle.h"
#include "Platform/Tween/TweenManager.h"
#include "Platform/Tween/TweenValue.h"

namespace Platform {

class Transform;

// Fast: the short way to the given orientation. Beyond360: the Euler angles
// themselves are tweened, so 0 to 360 spins once.
enum class RotateMode { Fast, Beyond360 };

// Makers of tweens. Each tween is bound to its target: it stops, silently, once
// the target is destroyed, and Kill(target) reaches it. A null target for
// Value/To leaves the tween unbound (it lives until done or killed). Tweens run
// from the next tween update on, with the OutQuad ease unless told otherwise
// (sequences: Linear).
class Tweens {
public:
    template <class G>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<G&>>;

    // From `from` to `to`, passing each value to apply.
    template <class T, class F>
    static TweenHandle Value(const Object* target, const T& from, const std::type_identity_t<T>& to, float duration,
                             F&& apply) {
        static_assert(std::is_invocable_v<F&, T>, "apply takes the tweened value");
        if (IsEmpty(apply)) return Refuse("Value without a setter");
        return TweenManager::CreateValue(
            target, nullptr, [f = std::forward<F>(apply)](const glm::vec4& v) mutable { f(TweenValue<T>::Unpack(v)); },
            TweenValue<T>::Pack(from), TweenValue<T>::Pack(to), duration, detail::TweenBlend::Lerp);
    }

    // From the getter's value when the tween starts (after its delay) to `to`.
    template <class G, class S>
    static TweenHandle To(const Object* target, G&& getter, S&& setter, const ValueOf<G>& to, float duration) {
        using T = ValueOf<G>;
        static_assert(std::is_invocable_v<S&, T>, "the setter takes the getter's type");
        if (IsEmpty(getter) || IsEmpty(setter)) return Refuse("To without a getter or setter");
        return TweenManager::CreateValue(
            target, [g = std::forward<G>(getter)]() mutable { return TweenValue<T>::Pack(g()); },
            [s = std::forward<S>(setter)](const glm::vec4& v) mutable { s(TweenValue<T>::Unpack(v)); }, glm::vec4(0),
            TweenValue<T>::Pack(to), duration, detail::TweenBlend::Lerp);
    }

    // World and local position, local scale, world and local rotation (Euler
    // degrees). A null transform gives an inactive handle.
    static TweenHandle Move(Transform* transform, const glm::vec3& to, float duration);
    static TweenHandle MoveLocal(Transform* transform, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform* transform, const glm::vec3& to, float duration);
    static TweenHandle Scale(Transform* transform, float uniform, float duration);
    static TweenHandle Rotate(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle RotateLocal(Transform* transform, const glm::vec3& eulerDegrees, float duration,
                                   RotateMode mode = RotateMode::Fast);

    static SequenceHandle Sequence();

    // Every tween bound to the target, those inside sequences too (which then
    // leave their place empty). Returns how many were killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);

private:
    template <class F>
    static bool IsEmpty(const F&) {
        return false;
    }
    template <class R, class... A>
    static bool IsEmpty(const std::function<R(A...)>& f) {
        return !f;
    }
    template <class R, class... A>
    static bool IsEmpty(R (*f)(A...)) {
        return f == nullptr;
    }
    static TweenHandle Refuse(const char* what) {
        Log::Warning("Tween: ", what, "; no tween made");
        return {};
    }
};

} // namespace Platform
