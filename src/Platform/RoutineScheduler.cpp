/*
 * Runs coroutines as timed routines and resumes each one when its wait is over. Start hands the
 * coroutine to a RoutineState and runs it to its first wait; the wait types call SuspendOn, which
 * writes into that state what is awaited, and ResumeFrame and ResumeEndOfFrame read it to decide
 * which routines are due. Finishing and erasing are separate steps: Finish destroys the coroutine,
 * while its state stays in routines_ until Compact runs with no resume or end-of-frame pass under
 * way.
 */
#include "Platform/RoutineScheduler.h"

#include <algorithm>

#include "Platform/Component.h"
#include "Platform/Log.h"
#include "Platform/Time.h"

namespace Platform {

namespace {
RoutineScheduler* g_current = nullptr;

// A condition may stop its own routine, which clears the stored predicate, so it
// is held outside the state while it runs.
bool ConditionMet(RoutineState& s) {
    if (!s.predicate) return true;
    std::function<bool()> predicate = std::move(s.predicate);
    const bool met = predicate();
    // Put back for the check in the next frame, unless the condition stopped its own routine.
    if (!met && !s.finished) s.predicate = std::move(predicate);
    return met;
}
} // namespace

RoutineScheduler* RoutineScheduler::Current() { return g_current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* scheduler) { g_current = scheduler; }

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        // The parent becomes current again before control passes straight to it, without waiting
        // for another scheduler pass.
        if (p.state) p.state->current = Handle::from_address(p.parent.address());
        return p.parent;
    }
    // A coroutine without a parent is the root, so its end is the end of the routine; the no-op
    // handle returns control to Resume.
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

// The child shares the parent's state, so its waits are recorded there, and it becomes current so
// that the scheduler resumes the innermost coroutine. Returning it starts it at once.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    auto& cp = child.promise();
    cp.state = parent.promise().state;
    cp.parent = parent;
    if (cp.state) cp.state->current = child;
    return child;
}

void Routine::NestedAwaiter::await_resume() {
    // An error in a nested routine surfaces at the co_await in its parent, which may catch it. If
    // no parent does, it reaches the root's promise and Resume logs it.
    if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void detail::SuspendOn(Routine::Handle h, WaitKind kind, double amount, std::function<bool()> predicate) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->wait = kind;
    // ResumeFrame asks for a later frame than this one, so even a wait of 0 seconds does not end
    // in the frame it began.
    s->frame = Time::FrameCount();
    s->predicate = std::move(predicate);
    switch (kind) {
    case WaitKind::Seconds:
        // Stored as a point in time: a wait of 0.5 begun at 10.0 is due from 10.5 on.
        s->until = Time::TimeSinceStart() + amount;
        break;
    case WaitKind::RealtimeSeconds:
        s->until = Time::UnscaledTime() + amount;
        break;
    default:
        s->until = 0;
        break;
    }
    if (kind == WaitKind::EndOfFrame) {
        s->endOfFramePass = s->owner ? s->owner->EndOfFramePasses() : 0;
        if (s->owner) s->owner->NoteEndOfFrameWait(*s);
    }
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(const Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = this;
    state->host = host;
    // Both passes test this shared anchor and finish the routine once its target is null.
    if (host) state->hostLife = host->Anchor();
    state->root = routine.Release();
    state->current = state->root;
    state->root.promise().state = state.get();
    // The state lives on the heap, so this reference and the promise's pointer stay valid when
    // routines_ grows.
    RoutineState& ref = *state;
    routines_.push_back(std::move(state));
    ++hostEntries_[host];
    const RoutineHandle handle{ref.id};
    // Runs synchronously up to its first wait, like a call.
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.finished || !state.current) return;
    // Wiped before resuming, so whatever is set afterwards was asked for by the routine during
    // this run.
    state.wait = WaitKind::None;
    state.predicate = nullptr;
    // While this is set, Finish only marks the routine, because destroying a coroutine that is not
    // suspended is undefined behaviour.
    state.running = true;
    ++iterating_;
    Routine::Handle h = state.current;
    h.resume();
    --iterating_;
    state.running = false;
    if (state.root && state.root.done()) state.finished = true;
    if (state.root && state.root.promise().error) {
        try {
            std::rethrow_exception(state.root.promise().error);
        } catch (const std::exception& e) {
            Log::Error("routine stopped by an error: ", e.what());
        } catch (...) {
            Log::Error("routine stopped by an unknown error");
        }
        state.finished = true;
    }
    // Also covers a routine stopped during its own run: running is off again, so Finish can now
    // destroy it.
    if (state.finished) Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    state.finished = true;
    finishedSinceCompact_ = true;
    if (state.running) return; // destroyed once its resume returns
    if (state.root) {
        // The root is emptied before it is destroyed, so a destructor inside the coroutine that
        // leads back here finds nothing to destroy twice.
        Routine::Handle root = std::exchange(state.root, {});
        state.current = {};
        root.destroy();
    }
    state.predicate = nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& s : routines_) {
        if (s->id == handle.id && !s->finished) {
            Finish(*s);
            return;
        }
    }
}

void RoutineScheduler::StopAll(const Component* host) {
    if (!hostEntries_.contains(host)) return;
    // By index with the size read anew, since destructors run by Finish may start routines and
    // grow the vector.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineState& s = *routines_[i];
        if (s.host == host && !s.finished) Finish(s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (auto& s : routines_)
        if (s->id == handle.id) return !s->finished;
    // An id whose state was already erased counts as not running.
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& s : routines_) n += s->finished ? 0 : 1;
    return n;
}

void RoutineScheduler::ResumeFrame() {
    const uint64_t frame = Time::FrameCount();
    const double now = Time::TimeSinceStart();
    const double realNow = Time::UnscaledTime();
    // Routines started during the pass are appended and not yet due.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineState& s = *routines_[i];
        if (s.finished || s.running) continue;
        if (s.hostLife && !s.hostLife->target) {
            Finish(s);
            continue;
        }
        if (s.frame >= frame) continue;
        bool due = false;
        switch (s.wait) {
        case WaitKind::NextFrame:
            due = true;
            break;
        case WaitKind::Seconds:
            due = now >= s.until;
            break;
        case WaitKind::RealtimeSeconds:
            due = realNow >= s.until;
            break;
        case WaitKind::Until:
            due = ConditionMet(s);
            break;
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            break;
        }
        // A condition may stop its routine and still return true.
        if (due && !s.finished) Resume(s);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Raised first, so that waits begun before the pass hold a lower number than those begun in
    // it: in the sixth pass, 5 against 6.
    ++endOfFramePasses_;
    // The waits noted so far, in the order the routines were started (the order of
    // routines_). Waits begun during the pass are noted afresh for the next one.
    endOfFramePass_.swap(endOfFrameWaits_);
    endOfFrameWaits_.clear();
    // Waits are noted as they begin, which may differ from start order: if routine 2 waits before
    // routine 1, the list is [2, 1] until sorted.
    const auto byStart = [](const RoutineState* a, const RoutineState* b) { return a->id < b->id; };
    if (!std::is_sorted(endOfFramePass_.begin(), endOfFramePass_.end(), byStart))
        std::sort(endOfFramePass_.begin(), endOfFramePass_.end(), byStart);
    ++passing_;
    // By index: a routine clearing the scheduler empties the list under the loop.
    for (size_t k = 0; k < endOfFramePass_.size(); ++k) {
        RoutineState& s = *endOfFramePass_[k];
        if (s.finished || s.running || s.wait != WaitKind::EndOfFrame) continue;
        if (s.hostLife && !s.hostLife->target) {
            Finish(s);
            continue;
        }
        // A wait begun during this very pass belongs to the next frame's end.
        if (s.endOfFramePass >= endOfFramePasses_) continue;
        Resume(s);
    }
    --passing_;
    endOfFramePass_.clear();
    Compact();
}

void RoutineScheduler::Compact() {
    if (iterating_ > 0 || passing_ > 0 || !finishedSinceCompact_) return;
    finishedSinceCompact_ = false;
    const auto gone = [](const RoutineState* s) { return s->finished && !s->running; };
    // The waits go first: they point into states that the next erase frees.
    std::erase_if(endOfFrameWaits_, gone);
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineState>& s) {
        if (!s->finished || s->running) return false;
        const auto it = hostEntries_.find(s->host);
        // The count drops with each erased entry. A host with three entries of which two are
        // finished keeps a count of 1, and at 0 its key goes, which lets StopAll return early.
        if (--it->second == 0) hostEntries_.erase(it);
        return true;
    });
}

void RoutineScheduler::Clear() {
    // Destroying frames may run destructors that stop other routines.
    while (!routines_.empty()) {
        // Moved out first, so a destructor that calls Stop finds routines_ empty, and one that
        // starts a routine adds it to the emptied list, which the outer loop then clears in its
        // next round.
        auto list = std::move(routines_);
        routines_.clear();
        hostEntries_.clear();
        endOfFrameWaits_.clear();
        endOfFramePass_.clear();
        for (auto& s : list) {
            s->running = false;
            Finish(*s);
        }
    }
}

} // namespace Platform
