/*
 * Shows or hides a marker through its canvas group's alpha. Enabling adds the derived class's
 * listeners first and then checks the condition, so changes made while disabled are caught up.
 */
#include "AlertIndicatorBase.h"

#include "Platform/FieldReader.h"
#include "Platform/UI/CanvasGroup.h"

namespace Vorad {

void AlertIndicatorBase::Serialize(Platform::FieldReader& r) { r("canvasGroup", canvasGroup); }

void AlertIndicatorBase::OnEnable() {
    AddListeners();
    SetState(CheckConditions());
}

void AlertIndicatorBase::OnDisable() { RemoveListeners(); }

void AlertIndicatorBase::UpdateState() { SetState(CheckConditions()); }

void AlertIndicatorBase::SetState(bool shown) {
    isShown = shown;
    if (auto* group = canvasGroup.Get()) group->SetAlpha(shown ? 1.0f : 0.0f);
}

} // namespace Vorad
