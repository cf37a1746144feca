/*
 * Implements stateless helpers for random draws, box geometry, number formatting, child objects,
 * scale tweens and scroll positions. DrawInclusive serves the integer-weighted pick in the header.
 * RoundHalfToEven feeds both ToPercentages overloads, and ClampToInt only the one returning int.
 * The scene and interface helpers accept null, and the tween callbacks hold a Ref that they check
 * again when they run.
 */
#include "Extensions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Object.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/UIRect.h"

namespace Vorad {

namespace {
// Independent of the floating-point environment's rounding mode.
double RoundHalfToEven(double x) {
    if (!std::isfinite(x)) return x;
    // std::round sends ties away from zero, so a tie is halved before rounding and doubled after:
    // 2.5 gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

// Casting NaN or an out-of-range double to int is undefined behaviour, so those cases are settled
// before the cast. The cast drops any fraction, so callers round first.
int ClampToInt(double x) {
    if (std::isnan(x)) return 0;
    if (x <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (x >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}
} // namespace

int64_t Extensions::DrawInclusive(int64_t min, int64_t max) {
    if (max <= min) return min;
    // Range excludes its upper bound, hence max + 1; max must stay below the int maximum or that
    // sum would not fit.
    if (min >= std::numeric_limits<int>::min() && max < std::numeric_limits<int>::max())
        return Platform::Random::Range(static_cast<int>(min), static_cast<int>(max + 1));
    // Sums of many large weights: same generator, wider span.
    const uint64_t span = static_cast<uint64_t>(max - min) + 1;
    // A bare modulo would favour small results, so draws from the incomplete last block are
    // repeated. For a span of 10, UINT64_MAX % 10 is 5, so the five values just below UINT64_MAX
    // and UINT64_MAX itself are rejected, and each remainder stays equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = Platform::Random::NextU64();
    } while (r >= limit);
    return min + static_cast<int64_t>(r % span);
}

bool Extensions::Roll(float chance) { return chance >= Platform::Random::Value(); }

// Only the part of value along ab counts. With a = (0,0,0), b = (6,0,0) and value = (3,5,0) the
// result is 18 / 36 = 0.5, whatever the offset of 5 in y.
float Extensions::InverseLerp(const glm::vec3& value, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    if (lengthSquared == 0.0f) return 0.0f;
    return glm::dot(value - a, ab) / lengthSquared;
}

// Clusters do not pull the result as they would a mean: x values 0, 1 and 8 give 4, not 3.
glm::vec3 Extensions::CalculateCentroid(std::span<const glm::vec3> points) {
    if (points.empty()) return glm::vec3(0.0f);
    glm::vec3 lo = points[0];
    glm::vec3 hi = points[0];
    for (const glm::vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return (lo + hi) * 0.5f;
}

std::array<glm::vec3, 8> Extensions::GetVertices(const glm::vec3& center, const glm::vec3& size,
                                                 const Platform::Transform* transform) {
    const glm::vec3 half = size * 0.5f;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of the index selects x, bit 1 selects z and bit 2 selects y. Index 5 (binary 101)
        // is therefore x+, y+, z-. Callers rely on this order.
        const glm::vec3 sign((i & 1) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f);
        const glm::vec3 local = center + sign * half;
        corners[static_cast<size_t>(i)] = transform ? transform->TransformPoint(local) : local;
    }
    return corners;
}

// An exact half goes to the even neighbour: 0.125 gives 12.5 and then 12, 0.375 gives 37.5 and
// then 38.
int Extensions::ToPercentages(float value) { return ClampToInt(RoundHalfToEven(value * 100.0f)); }

float Extensions::ToPercentages(float value, int decimalPlaces) {
    const double percent = value * 100.0f;
    // Beyond 1e16 a double has no decimals left to round.
    if (!std::isfinite(percent) || std::fabs(percent) >= 1e16) return static_cast<float>(percent);
    // Shifts the wanted decimals in front of the point, rounds, and shifts back: 12.345 percent
    // with one decimal becomes 123.45, then 123, then 12.3.
    const double scale = std::pow(10.0, std::clamp(decimalPlaces, 0, 15));
    return static_cast<float>(RoundHalfToEven(percent * scale) / scale);
}

std::string Extensions::ToStringWithDot(float value) {
    // NaN and infinities go first, since their to_chars text has no exponent for the parsing below
    // to find.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // Shortest round-trip digits, then the general layout: fixed notation unless
    // the exponent is large (beyond max(digits, 9)) or the value is below 1e-4.
    char buffer[64];
    // to_chars ignores the locale and picks the shortest digits. 1500 comes out as "1.5e+03",
    // which the next steps split into digits "15" and exponent 3.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9') digits.push_back(c);
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    const int digitCount = static_cast<int>(digits.size());
    // How many digits stand before the decimal point; zero or less means the number starts with
    // "0.". For 1500 it is 4.
    const int pointPosition = exponent + 1;
    std::string out = negative ? "-" : "";
    // 1e9 has point position 10, above 9, and becomes "1E+09". 0.0001 has position -3 and stays
    // fixed, while 0.00001 has -4 and becomes "1E-05".
    if (pointPosition > std::max(digitCount, 9) || pointPosition < -3) {
        out += digits[0];
        if (digitCount > 1) out += "." + digits.substr(1);
        out += exponent >= 0 ? "E+" : "E-";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (pointPosition > 0) {
        const auto whole = static_cast<size_t>(pointPosition);
        // Too few digits for the whole part are padded with zeros: "15" at position 4 gives
        // "1500". No point is written then.
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // 0.00012 has digits "12" and position -3, so three zeros go in between.
        out += "0." + std::string(static_cast<size_t>(-pointPosition), '0') + digits;
    }
    return out;
}

void Extensions::SetLayerRecursively(Platform::GameObject* object, int layer) {
    if (!object) return;
    // An explicit stack keeps deep hierarchies from using up the call stack; the visiting order
    // does not matter, as each object gets the same layer.
    std::vector<Platform::GameObject*> stack{object};
    while (!stack.empty()) {
        Platform::GameObject* o = stack.back();
        stack.pop_back();
        o->SetLayer(layer);
        for (auto& child : o->Children()) stack.push_back(child.get());
    }
}

void Extensions::RemoveAllChilds(Platform::Transform* transform) {
    if (!transform) return;
    for (int i = transform->ChildCount() - 1; i >= 0; --i) Platform::Destroy(transform->GetChild(i)->gameObject());
}

void Extensions::RemoveAllChildsImmediate(Platform::Transform* transform) {
    if (!transform) return;
    // Destruction callbacks may destroy or add siblings: work from a snapshot.
    std::vector<Platform::Ref<Platform::GameObject>> children;
    // Each Ref is checked again before use, so a child already destroyed by a sibling's callback
    // is skipped.
    for (auto& child : transform->gameObject()->Children()) children.emplace_back(child.get());
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Platform::GameObject* child = it->Get()) Platform::DestroyImmediate(child);
}

std::vector<Platform::Transform*> Extensions::GetAllChilds(const Platform::Transform* transform) {
    std::vector<Platform::Transform*> children;
    if (!transform) return children;
    children.reserve(static_cast<size_t>(transform->ChildCount()));
    for (auto& child : transform->gameObject()->Children()) children.push_back(child->transform());
    return children;
}

Platform::TweenHandle Extensions::ScaleAppear(Platform::Transform* target, float duration,
                                              std::function<void()> onComplete, Platform::Ease ease, float delay) {
    if (!target) {
        Platform::Log::Warning("ScaleAppear without a target; nothing animated");
        return {};
    }
    // The scale on entry becomes the end scale, so the target must have its full size when this is
    // called.
    const glm::vec3 scale = target->LocalScale();
    // Zeroed now rather than at the tween's start, so the target stays invisible during the delay.
    target->SetLocalScale(glm::vec3(0.0f));
    Platform::Ref<Platform::Transform> ref(target);
    return Platform::Tweens::Scale(target, scale, duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([ref, scale, callback = std::move(onComplete)] {
            // Overshooting eases must not leave a rounding error behind.
            if (Platform::Transform* t = ref.Get()) t->SetLocalScale(scale);
            if (callback) callback();
        });
}

Platform::TweenHandle Extensions::ScaleDisappear(Platform::Transform* target, float duration, bool resetScaleOnComplete,
                                                 std::function<void()> onComplete, float delay, Platform::Ease ease) {
    if (!target) {
        Platform::Log::Warning("ScaleDisappear without a target; nothing animated");
        return {};
    }
    // Read before the tween changes it, as this is the value a reset restores.
    const glm::vec3 scale = target->LocalScale();
    Platform::Ref<Platform::Transform> ref(target);
    return Platform::Tweens::Scale(target, glm::vec3(0.0f), duration)
        .SetDelay(delay)
        .SetEase(ease)
        .SetUpdate(true)
        .OnComplete([ref, scale, resetScaleOnComplete, callback = std::move(onComplete)] {
            // Set before the callback, so a callback that deactivates the target leaves it with
            // its final scale.
            if (Platform::Transform* t = ref.Get()) t->SetLocalScale(resetScaleOnComplete ? scale : glm::vec3(0.0f));
            if (callback) callback();
        });
}

glm::vec2 Extensions::CalculateNormalizedPosition(Platform::UI::ScrollRect* scrollRect, Platform::UI::UIRect* item) {
    if (!scrollRect) return glm::vec2(0.0f);
    Platform::UI::UIRect* content = scrollRect->Content();
    if (!content) return glm::vec2(0.0f);
    glm::vec2 result = scrollRect->NormalizedPosition();
    if (!item) return result;

    Platform::UI::UIRect* viewport = nullptr;
    if (Platform::GameObject* parent = content->gameObject()->Parent())
        viewport = parent->GetComponent<Platform::UI::UIRect>();
    if (!viewport) viewport = scrollRect->Viewport();
    if (!viewport) return result;

    // Item and content may sit at different depths of the hierarchy, so the item's centre travels
    // through canvas space into the content's local space.
    const glm::vec2 itemCenter = item->LocalToCanvas().Apply(item->LocalRect().Center());
    const glm::vec2 contentSize = content->Size();
    // From the content's lower-left corner rather than its pivot.
    const glm::vec2 focus = content->CanvasToLocal(itemCenter) + contentSize * content->Pivot();
    const glm::vec2 scale(content->transform()->LocalScale());
    const glm::vec2 viewSize = viewport->Size();
    const bool scrolls[2] = {scrollRect->Horizontal(), scrollRect->Vertical()};
    for (int a = 0; a < 2; ++a) {
        // The length of content that does not fit the view. With content 1000, view 400 and an
        // item centred at 500, hidden is 600 and the position (500 - 200) / 600 = 0.5. An item at
        // 100 gives a negative value, clamped to 0.
        const float hidden = contentSize[a] * scale[a] - viewSize[a];
        // Written as a negation so that a NaN size also keeps the current position.
        if (!scrolls[a] || !(hidden > 0)) continue;
        const float position = (focus[a] * scale[a] - viewSize[a] * 0.5f) / hidden;
        if (std::isfinite(position)) result[a] = std::clamp(position, 0.0f, 1.0f);
    }
    return result;
}

} // namespace Vorad
