#pragma once

namespace Platform {

// The window side of a frame: events in, picture out. Headless runs have none.
class IDisplay {
public:
    virtual ~IDisplay() = default;
    // Feeds input; returns false when the user asked to close.
    virtual bool PumpEvents() = 0;
    virtual void Render() = 0;
    virtual void Present() = 0;
};

} // namespace Platform
