#pragma once

#include <functional>
#include <string>

#include "Platform/Animation/Animator.h"
#include "PlatformTestSupport.h"

namespace PlatformTests {

// Writes "tag.Event" to the journal for each animation event it hears.
class AnimationEventLog : public Platform::Component, public Platform::IAnimationEventReceiver {
public:
    explicit AnimationEventLog(std::string t = "events") : tag(std::move(t)) {}
    std::string tag;
    // Runs after the journal line; may destroy the object or change parameters.
    std::function<void(AnimationEventLog&, const std::string&)> onEvent;
    void OnAnimationEvent(const std::string& name) override {
        Note(tag + "." + name);
        if (onEvent) onEvent(*this, name);
    }
};

// A world with one object "Unit" (children Body/Arm) playing a test controller.
class AnimatorWorld : public PlatformWorld {
protected:
    Platform::Animator* MakeAnimated(const std::string& controller = "Platform/Animators/Test") {
        unit = Make("Unit");
        Make("Arm", Make("Body", unit));
        auto* animator = unit->AddComponent<Platform::Animator>();
        animator->SetController(controller);
        log = unit->AddComponent<AnimationEventLog>();
        return animator;
    }
    // Events heard since the last call, without the tag.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        for (auto& line : TakeJournal())
            if (line.starts_with("events.")) out.push_back(line.substr(7));
        return out;
    }

    Platform::GameObject* unit = nullptr;
    AnimationEventLog* log = nullptr;
};

} // namespace PlatformTests
