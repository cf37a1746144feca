#pragma once

namespace Vorad {

// Stops and restarts game time; the wall-clock round timer is not affected.
class GamePause {
public:
    static void Pause();
    static void Unpause();
};

} // namespace Vorad
