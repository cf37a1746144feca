#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "Platform/Object.h"
#include "Platform/Routine.h"

namespace Platform {

class Component;

class RoutineScheduler;

struct RoutineState {
    uint64_t id = 0;
    RoutineScheduler* owner = nullptr;
    const Component* host = nullptr;
    std::shared_ptr<detail::Anchor> hostLife;
    Routine::Handle root;
    Routine::Handle current;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    uint64_t endOfFramePass = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool finished = false;
};

// Owns every running routine and resumes them in the frame phases.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(const Component* host, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* host);
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;

    // After the Update phase: frame, seconds and condition waits.
    void ResumeFrame();
    // After rendering: end-of-frame waits.
    void ResumeEndOfFrame();
    void Clear();
    uint64_t EndOfFramePasses() const { return endOfFramePasses_; }
    // A routine of this scheduler began an end-of-frame wait.
    void NoteEndOfFrameWait(RoutineState& state) { endOfFrameWaits_.push_back(&state); }

    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* scheduler);

private:
    void Resume(RoutineState& state);
    void Finish(RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<RoutineState>> routines_;
    // Entries of routines_ per host, finished ones included until compacted: most
    // components that go have never hosted one, and StopAll need not scan for them.
    std::unordered_map<const Component*, size_t> hostEntries_;
    // Routines that began an end-of-frame wait since the last such pass (and those
    // that began it during the pass): the pass looks at these alone, not at all.
    std::vector<RoutineState*> endOfFrameWaits_;
    std::vector<RoutineState*> endOfFramePass_;
    uint64_t nextId_ = 1;
    uint64_t endOfFramePasses_ = 0;
    int iterating_ = 0;
    int passing_ = 0; // inside the end-of-frame pass, which holds pointers to states
    // Some routine finished since the last compaction: only then is there anything to erase.
    bool finishedSinceCompact_ = false;
};

} // namespace Platform
