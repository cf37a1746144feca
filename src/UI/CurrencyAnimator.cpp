/*
 * Flies copies of a currency counter's icon from a screen point to that counter. Animate finds the
 * counter under the UIController and starts FlyIn, a routine that creates the images together and
 * then launches them one after another. An image first scatters around the start, then moves to
 * the icon and is destroyed there. The images exist apart from the amount shown, which this code
 * does not touch.
 */
#include "UI/CurrencyAnimator.h"

#include <cmath>
#include <vector>

#include "Platform/GameObject.h"
#include "Platform/Random.h"
#include "Platform/Tween/SequenceHandle.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UIRect.h"
#include "UI/CurrencyIndicator.h"
#include "UI/UIController.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(CurrencyAnimator);

void CurrencyAnimator::Serialize(Platform::FieldReader& r) { r.Optional("animationSound", animationSound); }

void CurrencyAnimator::Awake() { instance = this; }

void CurrencyAnimator::OnDestroy() {
    // A newer instance may have taken the pointer in its Awake; the older one must not clear it.
    if (instance == this) instance = nullptr;
}

void CurrencyAnimator::Animate(Progress::ECurrencyType currency, glm::vec2 startPosition, bool playSound) {
    auto* ui = UIController::Instance();
    if (!ui) return;
    std::vector<CurrencyIndicator*> counters;
    ui->gameObject()->GetComponentsInChildren(counters, false);
    CurrencyIndicator* target = nullptr;
    // The search does not stop at a match, so with several counters of one currency the last one
    // found is the target.
    for (auto* c : counters)
        if (c->Currency() == currency) target = c;
    if (!target || !target->Icon()) return;
    StartRoutine(FlyIn(target, startPosition));
    if (playSound) animationSound.Play();
}

Platform::Routine CurrencyAnimator::FlyIn(Platform::Ref<CurrencyIndicator> target, glm::vec2 startPosition) {
    auto* ui = UIController::Instance();
    Platform::UI::Image* icon = target->Icon();
    auto* iconRect = icon->GetComponent<Platform::UI::UIRect>();
    Platform::UI::Canvas* canvas = iconRect ? iconRect->GetCanvas() : nullptr;
    if (!ui || !iconRect || !canvas) co_return;
    const glm::vec2 start = canvas->ScreenToCanvas(startPosition);
    // Read once for the whole burst: if the counter moves later, the images still fly to this
    // point.
    const glm::vec2 end = iconRect->CanvasBounds().Center();
    const glm::vec2 size = iconRect->CanvasBounds().size;

    std::vector<Platform::Ref<Platform::UI::UIRect>> images;
    for (int i = 0; i < ImagesCount; ++i) {
        auto* object = Platform::GameObject::Create("CurrencyImage", ui->transform());
        object->SetLayer(ui->gameObject()->Layer());
        auto* rect = object->AddComponent<Platform::UI::UIRect>();
        // Anchored at the canvas corner, so positions are canvas coordinates.
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(start);
        auto* image = object->AddComponent<Platform::UI::Image>();
        image->SetSprite(icon->Sprite());
        image->SetColor(icon->GetColor());
        // Keeps the flying images from catching touches meant for the UI below them.
        image->SetRaycastTarget(false);
        images.emplace_back(rect);
    }
    for (auto& image : images) {
        // The routine waits between launches, so an image may be gone by its turn.
        if (Platform::UI::UIRect* rect = image.Get()) {
            const float angle = Platform::Random::Range(0.0f, 6.2831853f);
            // The square root spreads the points evenly over the disc instead of crowding the
            // centre: a random value of 0.25 gives radius 75, and that half radius encloses a
            // quarter of the area.
            const float radius = SpawnRadius * std::sqrt(Platform::Random::Value());
            const glm::vec2 scattered = start + radius * glm::vec2(std::cos(angle), std::sin(angle));
            auto apply = [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); };
            // A flight takes 0.45 + 0.5 = 0.95 s. The seventh image starts about 6 * 0.065 = 0.39
            // s after the first, so the burst lasts roughly 1.34 s.
            Platform::Tweens::Sequence()
                .Append(Platform::Tweens::Value(rect, start, scattered, SpawnAnimationDuration, apply))
                .Append(Platform::Tweens::Value(rect, scattered, end, MoveAnimationDuration, apply))
                .AppendCallback([image] {
                    if (image) Platform::Destroy(image->gameObject());
                })
                .SetTarget(rect->gameObject());
        }
        co_await Platform::WaitForSeconds{SpawnInterval};
    }
}

} // namespace Vorad::UI
