#pragma once

#include "Platform/Component.h"

namespace Platform {

// Destroys its object after a number of seconds of game time.
class TimedDestroy : public Component {
public:
    static void Attach(GameObject* object, float seconds);
    float seconds = 0;

protected:
    void Start() override;

private:
    Routine Countdown();
};

} // namespace Platform
