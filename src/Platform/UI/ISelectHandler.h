#pragma once

namespace Platform::UI {

// The event system made this object the selected one (focus for text entry).
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};

} // namespace Platform::UI
