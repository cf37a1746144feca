/*
 * Plays one number over a world point: Init sets the text and builds a sequence of rise, punch and
 * fade, and its completion hands the object to FloatingTextPool::Finish. The rise tween only
 * changes riseOffset; Follow, run on each update, projects the world point again and adds that
 * offset, so the text stays on its point while the camera moves. Init may be called again on a
 * reused object and resets what the last run left behind.
 */
#include "UI/FloatingText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"
#include "UI/FloatingTextPool.h"
#include "UI/OverlayPosition.h"
#include "UpdateSystem.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(FloatingText);

void FloatingText::FadeAnimation::Serialize(Platform::FieldReader& r) {
    r.Optional("duration", duration).Optional("rise", rise).Optional("fadeDelay", fadeDelay);
    r.Optional("punchScale", punchScale).Optional("punchDuration", punchDuration);
    std::string ease;
    r.Optional("riseEase", ease);
    if (!ease.empty()) {
        const auto named = Platform::EaseFromName(ease);
        if (!named) r.FailAt(r.ChildPath("riseEase"), "unknown ease '" + ease + "'");
        riseEase = *named;
    }
    const auto seconds = [&r](const char* key, float v) {
        // Written as a negated test so that NaN, which fails every comparison, is rejected as
        // well.
        if (!(v >= 0.0f) || !std::isfinite(v)) r.FailAt(r.ChildPath(key), "must be a number of seconds, 0 or more");
    };
    seconds("duration", duration);
    seconds("fadeDelay", fadeDelay);
    seconds("punchDuration", punchDuration);
    if (!std::isfinite(rise)) r.FailAt(r.ChildPath("rise"), "must be a number");
    // The starting scale is 1 + punchScale: -0.5 starts at half size, while -1 would start at
    // nothing.
    if (!(punchScale > -1.0f) || !std::isfinite(punchScale))
        r.FailAt(r.ChildPath("punchScale"), "must be greater than -1 (a scale above zero)");
}

void FloatingText::Serialize(Platform::FieldReader& r) {
    r.Optional("text", text).Optional("fadeAnimation", fadeAnimation);
}

int FloatingText::ShownValue(float value) {
    // NaN also lands here, as the negated comparison catches it. So 0.4 shows 1, and 12.9 shows 12
    // through the cast below.
    if (!(value >= 1.0f)) return 1;
    // Converting a float beyond the int range is undefined, so large values are capped before the
    // cast.
    return value >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}

void FloatingText::Init(glm::vec3 position, float value) {
    initialPosition = position;
    initialized = true;
    if (auto* label = text.Get()) label->SetText(std::to_string(ShownValue(value)));

    // A reused object may still hold an earlier sequence, whose callbacks would write the offset
    // and alpha of the new run.
    playing.Kill();
    riseOffset = 0.0f;
    const FadeAnimation& a = fadeAnimation;
    Platform::Transform* t = transform();
    const glm::vec3 size = t->LocalScale();
    auto sequence = Platform::Tweens::Sequence().SetTarget(this);
    sequence.Insert(0.0f, Platform::Tweens::Value(this, 0.0f, a.rise, a.duration, [this](float v) {
                              riseOffset = v;
                          }).SetEase(a.riseEase));
    if (a.punchScale != 0.0f && a.punchDuration > 0.0f) {
        // The size was read before this enlargement, so the tween has the original to settle back
        // to. At the default 0.3, a scale of 1 starts at 1.3.
        t->SetLocalScale(size * (1.0f + a.punchScale));
        sequence.Insert(0.0f, Platform::Tweens::Scale(t, size, std::min(a.punchDuration, a.duration)));
    }
    if (auto* group = GetComponent<Platform::UI::CanvasGroup>()) {
        group->SetAlpha(1.0f);
        // A delay longer than the whole run is cut to it, which keeps the fade's length from going
        // negative. By default the fade starts at 0.35 and takes the remaining 0.45 seconds.
        const float delay = std::min(a.fadeDelay, a.duration);
        sequence.Insert(delay, Platform::Tweens::Value(group, 1.0f, 0.0f, a.duration - delay, [group](float v) {
                                   group->SetAlpha(v);
                               }).SetEase(Platform::Ease::Linear));
    }
    // Keeps the whole length even when every part is shorter.
    if (a.duration > 0.0f) sequence.InsertCallback(a.duration, [] {});
    playing = sequence.OnComplete([this] { FloatingTextPool::Finish(*this); });
    // Places the text at once, without waiting for the next update at the position it had before.
    Follow();
}

void FloatingText::OnEnable() {
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void FloatingText::OnDisable() {
    // Only a registration is undone: a stray removal would cancel a later add.
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void FloatingText::OnDestroy() { playing.Kill(); }

void FloatingText::UpdateObject(UpdateLayer, float) {
    if (IsActiveAndEnabled()) Follow();
}

void FloatingText::Follow() {
    if (!initialized || !OverlayPosition::Drawn()) return;
    glm::vec3 screen;
    // A point that cannot be projected leaves the text where it was last placed.
    if (!OverlayPosition::WorldToScreen(initialPosition, screen)) return;
    if (riseOffset != 0.0f) {
        auto* rect = GetComponent<Platform::UI::UIRect>();
        Platform::UI::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
        // The rise is in canvas units but the point is in screen units: 60 units at a scale factor
        // of 2 move it by 120.
        if (canvas) screen.y += riseOffset * canvas->ScaleFactor();
    }
    OverlayPosition::Place(transform(), screen);
}

} // namespace Vorad::UI
