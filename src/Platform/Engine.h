#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Platform {

class RoutineScheduler;

// Where engine systems (physics, navigation, tweens, animation, interface) hook
// into the frame, in frame order.
enum class SystemPhase {
    AfterInput = 0,    // input of the frame is known: interface touch dispatch
    FixedStep = 1,     // after each fixed step's listeners: trigger contacts
    AfterUpdate = 2,   // after the Update phase: navigation agents
    AfterRoutines = 3, // after routines resume: tweens, animators (their events fire)
    BeforeRender = 4,  // after LateUpdate: interface layout, draw lists
    EndOfFrame = 5,    // after rendering and end-of-frame routines
    Count = 6
};
class SceneManager;
class IDisplay;

struct EngineOptions {
    std::filesystem::path assetsRoot;
    bool headless = true;
    // Headless frames advance by this fixed step and run as fast as they can.
    float headlessStep = 1.0f / 60.0f;
    uint64_t seed = 1;
    // Start of the simulated local clock, seconds since 1970 (headless runs).
    int64_t simulatedClockStart = 0;
    // Where the preference store lives; empty means the user's data folder.
    std::filesystem::path dataDir;
};

// The world: scenes, routines, the frame loop and its phases. One exists at a
// time; destroying it tears the world down and resets process statics, so a
// new engine starts like a new process.
class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    const EngineOptions& Options() const { return options_; }
    bool Headless() const { return options_.headless; }
    SceneManager& Scenes() { return *scenes_; }
    RoutineScheduler& Routines() { return *routines_; }

    void SetDisplay(IDisplay* display) { display_ = display; }
    IDisplay* Display() const { return display_; }

    // Loads the base scene (index 0) at once.
    void Boot(const std::string& baseScene);
    // One frame with the given unscaled delta (headless runs pass the fixed step).
    void Frame(float unscaledDelta);
    // Headless: n frames of the fixed step, or fewer if quit is requested.
    int RunFrames(int count);
    // Windowed main loop, paced to the target frame rate, until quit.
    void Run();

    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // A system's step in a phase; systems of one phase run in ascending order, then
    // in the order added. Returns an id for RemoveSystem.
    int AddSystem(SystemPhase phase, int order, std::function<void(float deltaTime)> step);
    void RemoveSystem(int id);

    void AddPhaseListener(FramePhase phase, Component* component);
    void RemovePhaseListener(FramePhase phase, Component* component);

private:
    void RunPhase(FramePhase phase, float deltaTime);
    void RunSystems(SystemPhase phase, float deltaTime);

    struct System {
        int id;
        int order;
        std::shared_ptr<std::function<void(float)>> step;
    };
    std::array<std::vector<System>, static_cast<size_t>(SystemPhase::Count)> systems_;
    int nextSystemId_ = 1;

    EngineOptions options_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<SceneManager> scenes_;
    IDisplay* display_ = nullptr;
    std::array<std::vector<Ref<Component>>, static_cast<size_t>(FramePhase::Count)> phases_;
    double fixedAccumulator_ = 0;
    bool quitRequested_ = false;
};

} // namespace Platform
