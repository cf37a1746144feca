#pragma once

namespace Platform::UI {

// What an element asks of a layout on one axis. A negative value means no opinion.
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

} // namespace Platform::UI
