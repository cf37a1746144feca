#pragma once

#include <string>

namespace Platform {

// Components on an Animator's own object that hear its clip events ("Attack").
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

} // namespace Platform
