#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform::UI {
class CanvasGroup;
}

namespace Vorad {

// A marker on a button that shows while its condition holds; the derived class
// says what to listen to and when to re-evaluate.
class AlertIndicatorBase : public Platform::Component {
public:
    void UpdateState();
    bool IsShown() const { return isShown; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    virtual void AddListeners() {}
    virtual void RemoveListeners() {}
    virtual bool CheckConditions() = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetState(bool shown);

    Platform::Ref<Platform::UI::CanvasGroup> canvasGroup;
    bool isShown = false;
};

} // namespace Vorad
