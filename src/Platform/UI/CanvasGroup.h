#pragma once

#include "Platform/Component.h"

namespace Platform::UI {

// Settings for a whole subtree: its alpha multiplies down the hierarchy; without
// interactable no handler in it gets touch events (touches still stop at its
// graphics); without blocksRaycasts its graphics are not hit at all, so touches
// reach what lies below.
class CanvasGroup final : public Component {
public:
    float Alpha() const { return alpha_; }
    // Clamped to 0..1; not a number counts as 0.
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    // Groups above this one have no say in its subtree.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // Whether the groups above and on object let its handlers take events.
    static bool AllowsInteraction(const GameObject* object);

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace Platform::UI
