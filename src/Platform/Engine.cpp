/*
 * Builds the world, steps it frame by frame and tears it down. Run and RunFrames both loop over
 * Frame, which turns a time delta into a set order of input, starts, fixed steps, updates,
 * routines, rendering, destroys and scene work. RunPhase calls components and RunSystems calls
 * engine hooks, both over lists that may change while they are walked. Removal therefore empties
 * an entry in place, and the walk erases empty entries once it is done. Constructor and destructor
 * reset shared static services, so two engines must not overlap.
 */
#include "Platform/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Platform/Assets.h"
#include "Platform/Audio/Audio.h"
#include "Platform/DeviceClock.h"
#include "Platform/IDisplay.h"
#include "Platform/Input.h"
#include "Platform/Lifecycle.h"
#include "Platform/Preferences.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Random.h"
#include "Platform/RoutineScheduler.h"
#include "Platform/SceneManager.h"
#include "Platform/Time.h"

namespace Platform {

namespace {
// Set first in the constructor and nulled last in the destructor, so code run during setup and
// teardown can still reach the engine.
Engine* g_current = nullptr;
} // namespace

Engine* Engine::Current() { return g_current; }

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    g_current = this;
    Time::Reset();
    Input::Reset();
    Random::Seed(options_.seed);
    // An empty root skips the call and leaves Assets with the root it already has.
    if (!options_.assetsRoot.empty()) Assets::SetRoot(options_.assetsRoot);
    if (options_.headless)
        DeviceClock::UseSimulated(options_.simulatedClockStart);
    else
        DeviceClock::UseReal();
    Preferences::Open(options_.dataDir.empty() ? Preferences::DefaultDataDir() : options_.dataDir);
    routines_ = std::make_unique<RoutineScheduler>();
    RoutineScheduler::SetCurrent(routines_.get());
    scenes_ = std::make_unique<SceneManager>();
    // Sound keeps real time: it plays on while the game is paused.
    AddSystem(SystemPhase::EndOfFrame, 0, [](float) { Audio::Backend().Tick(Time::UnscaledDeltaTime()); });
}

Engine::~Engine() {
    // Scenes first, so OnDisable and OnDestroy still see a working engine.
    scenes_->UnloadAll();
    // No further frame will run the queued destroys, so they run now, while the scheduler, the
    // listener lists and the scene manager still exist.
    Lifecycle::RunPendingDestroys();
    routines_->Clear();
    Lifecycle::Clear();
    for (auto& list : phases_) list.clear();
    for (auto& list : systems_) list.clear();
    scenes_.reset();
    ProcessStatics::ResetAll();
    // The static pointer is cleared before the scheduler it points to is freed.
    RoutineScheduler::SetCurrent(nullptr);
    routines_.reset();
    Assets::Clear();
    Input::Reset();
    g_current = nullptr;
}

void Engine::Boot(const std::string& baseScene) { scenes_->LoadSceneImmediate(baseScene); }

// Inserts before the first system of greater order, so equal orders keep the order they were added
// in: with orders 0, 0, 5, a new 0 goes in at index 2.
int Engine::AddSystem(SystemPhase phase, int order, std::function<void(float)> step) {
    auto& list = systems_[static_cast<size_t>(phase)];
    const int id = nextSystemId_++;
    auto at = std::find_if(list.begin(), list.end(), [&](const System& s) { return s.order > order; });
    list.insert(at, System{id, order, std::make_shared<std::function<void(float)>>(std::move(step))});
    return id;
}

void Engine::RemoveSystem(int id) {
    // Cleared in place, so a system may remove itself or another while running.
    for (auto& list : systems_)
        for (auto& s : list)
            if (s.id == id) s.step = nullptr;
}

void Engine::RunSystems(SystemPhase phase, float deltaTime) {
    auto& list = systems_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.size(); ++i) {
        // Held by a copy of the pointer: the list may grow meanwhile.
        if (auto step = list[i].step) (*step)(deltaTime);
    }
    // Erased after the walk, since erasing during it would shift the indices.
    std::erase_if(list, [](const System& s) { return !s.step; });
}

void Engine::AddPhaseListener(FramePhase phase, Component* component) {
    auto& list = phases_[static_cast<size_t>(phase)];
    if (std::find(list.begin(), list.end(), component) == list.end()) list.emplace_back(component);
}

// Emptied, not erased, because RunPhase may be walking this list by index.
void Engine::RemovePhaseListener(FramePhase phase, Component* component) {
    auto& list = phases_[static_cast<size_t>(phase)];
    for (auto& ref : list)
        if (ref == component) ref.Reset();
}

void Engine::RunPhase(FramePhase phase, float deltaTime) {
    auto& list = phases_[static_cast<size_t>(phase)];
    // The count is fixed up front, so a listener added during the walk waits for the phase's next
    // run.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].Get();
        // A component made mid-frame gets no phase before its Start, next frame.
        if (c && c->IsActiveAndEnabled() && c->HasStarted()) c->OnFramePhase(phase, deltaTime);
    }
    std::erase_if(list, [](const Ref<Component>& r) { return !r; });
}

void Engine::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    // Events gathered since the last frame become this frame's input.
    if (display_ && !display_->PumpEvents()) quitRequested_ = true;
    Input::BeginFrame();
    DeviceClock::Advance();
    RunSystems(SystemPhase::AfterInput, Time::UnscaledDeltaTime());

    // Starts come before the phases, since RunPhase skips components that have not started.
    Lifecycle::RunPendingStarts();

    // Fixed steps follow scaled time; the cap on a frame's delta bounds how many
    // one frame runs, so fixed time never falls behind.
    fixedAccumulator_ += Time::DeltaTime();
    const double step = Time::FixedDeltaTime();
    // The remainder carries over: with a step of 0.02 and a delta of 0.05, two steps run and about
    // 0.01 is left for the next frame. The step must be above zero for the loop to end.
    while (fixedAccumulator_ >= step) {
        fixedAccumulator_ -= step;
        Time::BeginFixedStep();
        RunPhase(FramePhase::FixedStep, static_cast<float>(step));
        RunSystems(SystemPhase::FixedStep, static_cast<float>(step));
        Time::EndFixedStep();
    }

    RunPhase(FramePhase::Update, Time::DeltaTime());
    RunSystems(SystemPhase::AfterUpdate, Time::DeltaTime());
    routines_->ResumeFrame();
    RunSystems(SystemPhase::AfterRoutines, Time::DeltaTime());
    RunPhase(FramePhase::LateUpdate, Time::DeltaTime());
    RunSystems(SystemPhase::BeforeRender, Time::DeltaTime());
    if (display_) display_->Render();
    routines_->ResumeEndOfFrame();
    if (display_) display_->Present();
    RunSystems(SystemPhase::EndOfFrame, Time::DeltaTime());
    // Destroys and scene work come last, when this frame has no more phases or systems to walk.
    Lifecycle::RunPendingDestroys();
    scenes_->Step();
}

// A quit requested during a frame lets that frame finish, and it is counted in the result.
int Engine::RunFrames(int count) {
    int done = 0;
    while (done < count && !quitRequested_) {
        Frame(options_.headlessStep);
        ++done;
    }
    return done;
}

void Engine::Run() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quitRequested_) {
        const auto frameStart = Clock::now();
        const float delta = std::chrono::duration<float>(frameStart - last).count();
        last = frameStart;
        Frame(options_.headless ? options_.headlessStep : delta);
        const int fps = Time::TargetFrameRate();
        if (!options_.headless && fps > 0) {
            // Measured from the frame's start, so work uses up the budget: at 60 fps, 10 ms of
            // work leaves about 6.7 ms of sleep. After a longer frame the target is already past
            // and the sleep returns at once.
            const auto target =
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(target);
        }
    }
}

} // namespace Platform
