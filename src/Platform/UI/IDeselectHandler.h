#pragma once

namespace Platform::UI {

// The object stopped being the selected one: a press elsewhere, or code.
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

} // namespace Platform::UI
