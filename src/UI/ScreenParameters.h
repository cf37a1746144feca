#pragma once

namespace Vorad::UI {

// Base of every screen's argument record; screens with arguments declare a
// nested Parameters derived from it.
class ScreenParameters {
public:
    virtual ~ScreenParameters() = default;

protected:
    ScreenParameters() = default;
};

} // namespace Vorad::UI
