#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Color.h"
#include "Platform/Random.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/TweenHandle.h"

namespace Platform {
class GameObject;
class Transform;
namespace UI {
class ScrollRect;
class UIRect;
} // namespace UI
} // namespace Platform

namespace Vorad {

namespace detail {
template <class F>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// Callbacks are optional: an empty std::function or a null function pointer is skipped.
template <class F>
bool IsCallbackSet(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> || IsStdFunction<F>::value)
        return static_cast<bool>(f);
    else
        return true;
}
} // namespace detail

// Anything with a size and an integer indexer: vectors, arrays, spans, C arrays.
template <class L>
concept IndexableList = requires(const L& list, size_t i) {
    std::size(list);
    list[i];
};

template <IndexableList L>
using ListElement = std::remove_cvref_t<decltype(std::declval<const L&>()[size_t{0}])>;

// The result of a pick that may find nothing. Pointer elements come back as the
// pointer itself, nullptr meaning "nothing"; every other element type comes back
// as std::optional<T>, std::nullopt meaning "nothing".
template <class T>
using Pick = std::conditional_t<std::is_pointer_v<T>, T, std::optional<T>>;

class Extensions {
public:
    // ---- Random picks (all through Platform::Random) ----

    // A uniform element; nothing for an empty list.
    template <IndexableList L>
    static Pick<ListElement<L>> GetRandom(const L& list) {
        const int count = Count(list);
        if (count == 0) return Pick<ListElement<L>>{};
        return list[static_cast<size_t>(Platform::Random::Range(0, count))];
    }

    // Integer weights: weights[i] weighs list[i]. Draws r in [1, sum of all
    // weights] and returns the first element whose cumulative range holds r.
    // Weights below 1 count as zero; elements past the end of the weights are
    // never chosen. Nothing when every weight is zero.
    template <IndexableList L>
    static Pick<ListElement<L>> GetRandom(const L& list, std::span<const int> weights) {
        int64_t sum = 0;
        for (int w : weights)
            if (w > 0) sum += w;
        if (sum <= 0) return Pick<ListElement<L>>{};
        const int64_t r = DrawInclusive(1, sum);
        const size_t n = std::min(static_cast<size_t>(Count(list)), weights.size());
        int64_t total = 0;
        for (size_t i = 0; i < n; ++i) {
            const int w = weights[i];
            if (w <= 0) continue;
            if (r > total && r <= total + w) return list[i];
            total += w;
        }
        return Pick<ListElement<L>>{};
    }

    // Float weights: draws r in [0, sum of all weights] and returns the first
    // element with previous total <= r <= previous total + weight, so a value on
    // a boundary goes to the earlier element. Weights that are not positive and
    // finite count as zero. Nothing when every weight is zero.
    template <IndexableList L>
    static Pick<ListElement<L>> GetRandom(const L& list, std::span<const float> weights) {
        float sum = 0;
        for (float w : weights)
            if (IsUsableWeight(w)) sum += w;
        if (!(sum > 0)) return Pick<ListElement<L>>{};
        const float r = Platform::Random::Range(0.0f, sum);
        const size_t n = std::min(static_cast<size_t>(Count(list)), weights.size());
        float total = 0;
        for (size_t i = 0; i < n; ++i) {
            const float w = weights[i];
            if (!IsUsableWeight(w)) continue;
            if (total <= r && r <= total + w) return list[i];
            total += w;
        }
        return Pick<ListElement<L>>{};
    }

    // `amount` picks without repetition. Each pick removes the first element
    // equal to it from a working copy, so duplicates in the list can each be
    // picked once. Slots past the end of the copy are empty. An empty list (or
    // an amount below 1) gives an empty vector.
    template <IndexableList L>
    static std::vector<Pick<ListElement<L>>> GetRandom(const L& list, int amount) {
        using T = ListElement<L>;
        std::vector<Pick<T>> picks;
        const int count = Count(list);
        if (count == 0 || amount <= 0) return picks;
        std::vector<T> pool;
        pool.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) pool.push_back(list[static_cast<size_t>(i)]);
        picks.reserve(static_cast<size_t>(amount));
        for (int i = 0; i < amount; ++i) {
            if (pool.empty()) {
                picks.push_back(Pick<T>{});
                continue;
            }
            const auto index = static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(pool.size())));
            T picked = pool[index];
            if constexpr (std::equality_comparable<T>) {
                pool.erase(std::find(pool.begin(), pool.end(), picked));
            } else {
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
            }
            picks.push_back(std::move(picked));
        }
        return picks;
    }

    // True when chance is at least a uniform draw in [0, 1]: 1 always hits, below 0 never.
    static bool Roll(float chance);

    // ---- Collections ----

    // Calls back on every element in order; an unset callback does nothing.
    template <class L, class F>
    static void ForEach(L&& list, F&& callback) {
        if (!detail::IsCallbackSet(callback)) return;
        for (auto&& element : list) std::invoke(callback, element);
    }

    // First index whose element equals item, or -1.
    template <IndexableList L, class U>
    static int IndexOf(const L& list, const U& item) {
        const int count = Count(list);
        for (int i = 0; i < count; ++i)
            if (list[static_cast<size_t>(i)] == item) return i;
        return -1;
    }

    // ---- Vectors and colours ----

    static glm::vec3 XY(const glm::vec3& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec3 XZ(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
    static glm::vec3 YZ(const glm::vec3& v) { return {0.0f, v.y, v.z}; }
    static Platform::Color SetAlpha(Platform::Color color, float alpha) {
        color.a = alpha;
        return color;
    }

    // Projection of value onto the line a->b, 0 at a and 1 at b (not clamped).
    // 0 when a and b coincide, where the line has no direction.
    static float InverseLerp(const glm::vec3& value, const glm::vec3& a, const glm::vec3& b);

    // Centre of the points' axis-aligned bounding box; zero for no points.
    static glm::vec3 CalculateCentroid(std::span<const glm::vec3> points);

    // The 8 world-space corners of a box volume given by its local centre and
    // size on `transform`, ordered x fastest, then z, then y:
    // (x-,y-,z-), (x+,y-,z-), (x-,y-,z+), (x+,y-,z+), (x-,y+,z-), (x+,y+,z-), (x-,y+,z+), (x+,y+,z+).
    // A null transform reads the box as already in world space.
    static std::array<glm::vec3, 8> GetVertices(const glm::vec3& center, const glm::vec3& size,
                                                const Platform::Transform* transform);

    // ---- Numbers and text ----

    // value * 100 rounded to the nearest integer, halves to even. NaN gives 0;
    // values beyond the int range are clamped.
    static int ToPercentages(float value);
    // value * 100 rounded to decimalPlaces decimals, halves to even. decimalPlaces
    // is clamped to 0..15.
    static float ToPercentages(float value, int decimalPlaces);
    // Shortest text that reads back as the same float, always with a decimal
    // point whatever the process locale: "1.5", "100", "1E+09", "NaN", "Infinity".
    static std::string ToStringWithDot(float value);

    // ---- Scene objects ----

    // The layer of the object and of all its descendants. Null does nothing.
    static void SetLayerRecursively(Platform::GameObject* object, int layer);
    // Destroys every child at the end of the frame, last child first.
    static void RemoveAllChilds(Platform::Transform* transform);
    // Destroys every child at once, last child first. Children added while it
    // runs (by destruction callbacks) are kept.
    static void RemoveAllChildsImmediate(Platform::Transform* transform);
    // The direct children in order; empty for null.
    static std::vector<Platform::Transform*> GetAllChilds(const Platform::Transform* transform);

    // ---- Interface ----

    // Grows the target from zero back to its current scale after `delay`, on
    // unscaled time so it plays while the game is paused. Ends on the exact scale,
    // then calls onComplete. The tween dies with the target (no callback then). A
    // null target gives an inactive handle.
    static Platform::TweenHandle ScaleAppear(Platform::Transform* target, float duration,
                                             std::function<void()> onComplete = {},
                                             Platform::Ease ease = Platform::Ease::OutBack, float delay = 0);
    // Shrinks the target to zero after `delay`, on unscaled time. At the end the
    // scale is zero, or the scale it had when called if resetScaleOnComplete;
    // then onComplete. A null target gives an inactive handle.
    static Platform::TweenHandle ScaleDisappear(Platform::Transform* target, float duration,
                                                bool resetScaleOnComplete = false,
                                                std::function<void()> onComplete = {}, float delay = 0,
                                                Platform::Ease ease = Platform::Ease::InBack);
    // The normalised position (0 left / bottom .. 1 right / top) that centres item
    // in the scroll view, clamped to 0..1. Axes the view does not scroll on, or on
    // which the content fits its viewport (the content's parent), keep the current
    // position. Zero without a scroll view or content; the current position
    // without an item.
    static glm::vec2 CalculateNormalizedPosition(Platform::UI::ScrollRect* scrollRect, Platform::UI::UIRect* item);

private:
    template <class L>
    static int Count(const L& list) {
        const auto n = std::size(list);
        return n > static_cast<decltype(n)>(INT32_MAX) ? INT32_MAX : static_cast<int>(n);
    }
    static bool IsUsableWeight(float w) { return w > 0 && w <= std::numeric_limits<float>::max(); }
    // Uniform integer in [min, max], both inclusive, for sums beyond the int range too.
    static int64_t DrawInclusive(int64_t min, int64_t max);
};

} // namespace Vorad
