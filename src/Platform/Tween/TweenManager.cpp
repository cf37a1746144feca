#include "Platform/Tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/Tween/TweenRecord.h"

namespace Platform {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenBlend;
using detail::TweenKind;
using detail::TweenRecord;

namespace {

struct Entry {
    uint32_t index;
    uint64_t serial;
};

// Records in fixed chunks: they keep their address while callbacks create more,
// and neighbours share cache lines.
struct Pool {
    static constexpr uint32_t kShift = 6;
    static constexpr uint32_t kChunk = 1u << kShift;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks;
    uint32_t count = 0;

    TweenRecord& operator[](uint32_t i) { return chunks[i >> kShift][i & (kChunk - 1)]; }
    uint32_t size() const { return count; }
    uint32_t Add() {
        if ((count >> kShift) >= chunks.size()) chunks.push_back(std::make_unique<TweenRecord[]>(kChunk));
        return count++;
    }
};

struct State {
    Pool pool;
    std::vector<uint32_t> freeSlots;
    std::vector<Entry> active;  // top level, creation order
    std::vector<Entry> pending; // created since the last update began
    bool updating = false;
    Engine* hooked = nullptr;
};

State g;
// Never reset, so a handle from an earlier world can never match a newer tween.
uint64_t g_serial = 0;
uint64_t g_resets = 0;
bool g_resetRegistered = false;

using Slot = std::function<void()> TweenRecord::*;

inline bool Alive(uint32_t i, uint64_t serial) {
    return i < g.pool.size() && g.pool[i].serial == serial && serial != 0 && !g.pool[i].killed;
}

bool TargetGone(const TweenRecord& r) { return r.bound && (!r.anchor || !r.anchor->target); }

bool Finite(const TweenRecord& r) { return r.loops >= 0; }

bool Backward(const TweenRecord& r, int64_t loop) { return r.loopType == LoopType::Yoyo && loop % 2 != 0; }

double SafeSeconds(float seconds, const char* what) {
    if (!std::isfinite(seconds)) {
        Log::Warning("Tween: ", what, " is not a number of seconds (", seconds, "); using 0");
        return 0;
    }
    return std::max(0.0, static_cast<double>(seconds));
}

void Hook() {
    if (!g_resetRegistered) {
        g_resetRegistered = true;
        ProcessStatics::OnReset([] { TweenManager::Reset(); });
    }
    Engine* engine = Engine::Current();
    if (engine && g.hooked != engine) {
        g.hooked = engine;
        engine->AddSystem(SystemPhase::AfterRoutines, TweenManager::kSystemOrder,
                          [](float deltaTime) { TweenManager::Update(deltaTime, Time::UnscaledDeltaTime()); });
    }
}

uint32_t Allocate(TweenKind kind) {
    Hook();
    uint32_t i;
    if (!g.freeSlots.empty()) {
        i = g.freeSlots.back();
        g.freeSlots.pop_back();
    } else {
        i = g.pool.Add();
    }
    TweenRecord& r = g.pool[i];
    r.serial = ++g_serial;
    r.kind = kind;
    g.pending.push_back({i, r.serial});
    return i;
}

// Returns a record to the pool, its children first. The old contents die last,
// so destructors of captured state see a clean slot.
void Release(uint32_t i) {
    TweenRecord& r = g.pool[i];
    for (const SequenceItem& item : r.items)
        if (item.child != kNoTween && g.pool[item.child].serial == item.childSerial) Release(item.child);
    TweenRecord old = std::move(r);
    r = TweenRecord{};
    // The item list keeps its capacity for the next sequence.
    r.items.swap(old.items);
    r.items.clear();
    g.freeSlots.push_back(i);
}

// Runs a callback moved out of its record, so that it may replace itself, kill
// its tween or create others. True while the tween lives on.
bool Fire(uint32_t i, Slot slot) {
    TweenRecord& r = g.pool[i];
    const uint64_t serial = r.serial;
    if (r.*slot) {
        std::function<void()> callback = std::move(r.*slot);
        r.*slot = nullptr;
        const uint64_t resets = g_resets;
        callback();
        if (g_resets != resets) return false;
        if (r.serial == serial && !(r.*slot)) r.*slot = std::move(callback);
    }
    return Alive(i, serial);
}

// Kills a tween and what it contains. Silent kills (target gone, reset) run no
// callback: they may belong to the object that is gone.
void KillTree(uint32_t i, bool notify) {
    TweenRecord& r = g.pool[i];
    if (r.killed || r.serial == 0) return;
    r.killed = true;
    for (size_t k = 0; k < r.items.size(); ++k) {
        const SequenceItem& item = r.items[k];
        if (item.child != kNoTween && Alive(item.child, item.childSerial)) KillTree(item.child, notify);
    }
    if (notify && r.onKill) {
        std::function<void()> callback = std::move(r.onKill);
        r.onKill = nullptr;
        callback();
    }
}

glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
glm::vec4 FromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

// The start and end of an incremental loop: each continues from the last.
void ShiftToLoop(const TweenRecord& r, int64_t loop, glm::vec4& a, glm::vec4& b) {
    const float k = static_cast<float>(loop);
    if (r.blend == TweenBlend::Lerp) {
        const glm::vec4 delta = r.to - r.from;
        a = r.from + delta * k;
        b = a + delta;
        return;
    }
    const glm::quat from = ToQuat(r.from);
    glm::quat step = ToQuat(r.to) * glm::inverse(from);
    if (step.w < 0) step = -step;
    const glm::quat turn = glm::angleAxis(glm::angle(step) * k, glm::axis(step));
    const glm::quat start = turn * from;
    a = FromQuat(start);
    b = FromQuat(step * start);
}

glm::vec4 ValueAt(const TweenRecord& r, int64_t loop, double t) {
    const float u = static_cast<float>(Backward(r, loop) ? 1 - t : t);
    const float e = EaseEvaluate(r.ease, u);
    glm::vec4 a = r.from, b = r.to;
    if (r.loopType == LoopType::Incremental && loop > 0) ShiftToLoop(r, loop, a, b);
    if (r.blend == TweenBlend::Slerp) return FromQuat(glm::slerp(ToQuat(a), ToQuat(b), e));
    return a + (b - a) * e;
}

bool Goto(uint32_t i, double pos, bool silent);

// Puts a child at `local` seconds into its slot (its delay included). Reached
// backwards, its start means before it: an instant child shows its start value.
void RenderChild(uint32_t c, uint64_t serial, double local, double length, bool backward, bool silent) {
    if (!Alive(c, serial)) return; // a killed child keeps its place, inert
    TweenRecord& r = g.pool[c];
    if (TargetGone(r)) {
        KillTree(c, false);
        return;
    }
    const double p = std::min(local, length) - r.delay;
    if (p < 0 || (backward && p <= 0)) {
        if (r.started) Goto(c, -1, silent);
        return;
    }
    Goto(c, p, silent);
}

// Moves a sequence's playhead from a to b, rendering the children it passes
// (forward in timeline order, backward in reverse) and firing the callbacks it
// crosses. A playhead of -1 (or past the end) means the items at 0 (or at the
// end) are still to be passed in this loop.
bool MovePlayhead(uint32_t i, double a, double b, bool silent) {
    if (a == b) return true;
    const uint64_t serial = g.pool[i].serial;
    const bool forward = b > a;
    const size_t n = g.pool[i].items.size();
    for (size_t s = 0; s < n; ++s) {
        const size_t k = forward ? s : n - 1 - s;
        SequenceItem& item = g.pool[i].items[k];
        if (item.child == kNoTween) {
            const bool crossed = forward ? (a < item.at && item.at <= b) : (b <= item.at && item.at < a);
            if (crossed && !silent && item.callback) {
                std::function<void()> callback = std::move(item.callback);
                item.callback = nullptr;
                const uint64_t resets = g_resets;
                callback();
                if (g_resets != resets) return false;
                // The sequence is locked once playing, so the item is still there.
                if (g.pool[i].serial == serial) g.pool[i].items[k].callback = std::move(callback);
            }
        } else {
            // Children at the edges are visited again: an instant child there may
            // have to flip; unchanged ones return at once.
            const bool touched =
                forward ? (item.at <= b && item.at + item.length >= a) : (item.at <= a && item.at + item.length >= b);
            if (touched) RenderChild(item.child, item.childSerial, b - item.at, item.length, !forward, silent);
        }
        if (!Alive(i, serial)) return false;
    }
    g.pool[i].playhead = b;
    return true;
}

// Sequence time: the ease of the whole sequence bends its timeline.
bool RenderSequence(uint32_t i, int64_t loop, double t, bool silent) {
    const uint64_t serial = g.pool[i].serial;
    const double d = g.pool[i].duration;
    auto position = [&](int64_t k, double u) {
        const TweenRecord& r = g.pool[i];
        const double x = Backward(r, k) ? 1 - u : u;
        // Linear stays in double, so children land exactly on their times.
        if (r.ease == Ease::Linear) return d * x;
        return d * std::clamp(static_cast<double>(EaseEvaluate(r.ease, static_cast<float>(x))), 0.0, 1.0);
    };
    // Where the playhead really is, reading the "still to pass" marks as the ends.
    auto real = [&](double p) { return std::clamp(p, 0.0, d); };
    const int64_t current = g.pool[i].playheadLoop;
    if (loop != current) {
        // Finish the loop in progress in the direction of travel, skip whole
        // loops in between, and enter the new loop at its near end.
        const bool ahead = loop > current;
        const double leave = ahead ? position(current, 1) : position(current, 0);
        const double enter = ahead ? position(loop, 0) : position(loop, 1);
        if (real(g.pool[i].playhead) != leave && !MovePlayhead(i, g.pool[i].playhead, leave, silent)) return false;
        if (real(g.pool[i].playhead) != enter) {
            // A restart: every child goes back (or on) without callbacks.
            if (!MovePlayhead(i, enter == 0 ? d + 1 : -1, enter, true)) return false;
            g.pool[i].playhead = enter == 0 ? -1 : d + 1;
        }
        g.pool[i].playheadLoop = loop;
    }
    if (!MovePlayhead(i, g.pool[i].playhead, position(loop, t), silent)) return false;
    return Alive(i, serial);
}

bool Apply(uint32_t i, const glm::vec4& value) {
    TweenRecord& r = g.pool[i];
    const uint64_t serial = r.serial;
    if (TargetGone(r)) {
        KillTree(i, false);
        return false;
    }
    if (r.set) r.set(value);
    return Alive(i, serial);
}

// Puts a tween at `pos` seconds of play (after its delay; negative: before its
// start): starts it if need be, applies its value or moves its children, then
// runs its callbacks unless silent (rewinds). False once the tween is gone.
bool Goto(uint32_t i, double pos, bool silent) {
    TweenRecord& r = g.pool[i];
    const uint64_t serial = r.serial;
    if (TargetGone(r)) {
        KillTree(i, false);
        return false;
    }
    const bool finite = Finite(r);
    const double d = r.duration;
    const bool before = pos < 0;
    int64_t loop;
    double t;
    bool atEnd = false;
    bool instantLoop = false;
    if (before) {
        if (!r.started) return true;
        pos = 0;
        loop = 0;
        t = 0;
    } else if (finite && pos >= d * r.loops) {
        pos = d * r.loops;
        loop = r.loops - 1;
        t = 1;
        atEnd = true;
    } else if (d <= 0) {
        // Endless and instant: one loop per update, never a division by zero.
        loop = r.completedLoops;
        t = 1;
        instantLoop = true;
    } else {
        loop = static_cast<int64_t>(std::floor(pos / d));
        t = std::clamp((pos - static_cast<double>(loop) * d) / d, 0.0, 1.0);
    }
    if (r.started && !instantLoop && pos == r.elapsed && atEnd == r.complete) return true;
    const bool forward = !before && pos >= r.elapsed;
    if (!r.started) {
        r.started = true;
        if (r.get) {
            r.from = r.get();
            if (!Alive(i, serial)) return false;
        }
        if (!silent && !Fire(i, &TweenRecord::onStart)) return false;
    }
    TweenRecord& q = g.pool[i];
    const int64_t done = atEnd ? q.loops : (instantLoop ? loop + 1 : loop);
    const bool stepped = forward && done > q.completedLoops;
    const bool completing = atEnd && !q.complete;
    q.elapsed = pos;
    q.completedLoops = done;
    q.complete = atEnd;
    if (q.kind == TweenKind::Value) {
        if (!Apply(i, ValueAt(q, loop, t))) return false;
    } else if (!RenderSequence(i, loop, t, silent)) {
        return false;
    }
    if (silent) return true;
    if (!Fire(i, &TweenRecord::onUpdate)) return false;
    if (stepped && !Fire(i, &TweenRecord::onStepComplete)) return false;
    if (completing && !Fire(i, &TweenRecord::onComplete)) return false;
    return true;
}

void Advance(uint32_t i, double dt) {
    TweenRecord& r = g.pool[i];
    const uint64_t serial = r.serial;
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
    }
    if (!Goto(i, r.elapsed + dt, false)) return;
    if (Alive(i, serial) && g.pool[i].complete && g.pool[i].autoKill) KillTree(i, true);
}

void Step(Entry e, double scaled, double unscaled) {
    if (!Alive(e.index, e.serial)) return;
    TweenRecord& r = g.pool[e.index];
    if (r.parent != kNoTween) return;
    if (TargetGone(r)) {
        KillTree(e.index, false);
        return;
    }
    if (r.paused || r.complete) return;
    const double dt = r.unscaled ? unscaled : scaled;
    if (!(dt > 0)) return;
    r.stepped = true;
    Advance(e.index, dt);
}

void CompleteTween(uint32_t i) {
    TweenRecord& r = g.pool[i];
    const uint64_t serial = r.serial;
    if (r.complete) return;
    if (TargetGone(r)) {
        KillTree(i, false);
        return;
    }
    r.delayElapsed = r.delay;
    if (!Finite(r)) {
        // An endless tween ends with the loop in progress.
        const double current =
            r.duration > 0 ? std::floor(r.elapsed / r.duration) : static_cast<double>(r.completedLoops);
        r.loops = static_cast<int>(std::min(current + 1, static_cast<double>(INT_MAX)));
    }
    if (!Goto(i, r.duration * r.loops, false)) return;
    if (Alive(i, serial) && g.pool[i].autoKill) KillTree(i, true);
}

bool Nested(const TweenRecord& r, const char* what) {
    if (r.parent == kNoTween) return false;
    Log::Warning("Tween: ", what, " of a tween inside a sequence is up to the sequence; ignored");
    return true;
}

TweenRecord* SequenceToEdit(SequenceHandle sequence) {
    TweenRecord* s = TweenManager::Find(sequence);
    if (!s) return nullptr;
    if (s->kind != TweenKind::Sequence) {
        Log::Warning("Tween: not a sequence");
        return nullptr;
    }
    // Its layout is fixed once it plays or sits inside another sequence.
    if (s->started || s->stepped || s->parent != kNoTween) {
        Log::Warning("Tween: a sequence cannot change once it has started or is nested; ignored");
        return nullptr;
    }
    return s;
}

void InsertItem(TweenRecord& s, SequenceItem item, bool first) {
    auto at = first ? std::lower_bound(s.items.begin(), s.items.end(), item.at,
                                       [](const SequenceItem& x, double v) { return x.at < v; })
                    : std::upper_bound(s.items.begin(), s.items.end(), item.at,
                                       [](double v, const SequenceItem& x) { return v < x.at; });
    s.lastAddedAt = item.at;
    s.duration = std::max(s.duration, item.at + item.length);
    s.items.insert(at, std::move(item));
}

void Shift(TweenRecord& s, double by) {
    for (auto& item : s.items) item.at += by;
    s.duration += by;
}

} // namespace

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    if (g.updating) return;
    g.updating = true;
    struct Done {
        ~Done() { g.updating = false; }
    } done;
    const uint64_t resets = g_resets;
    const double scaled = scaledDelta > 0 ? scaledDelta : 0.0;
    const double unscaled = unscaledDelta > 0 ? unscaledDelta : 0.0;
    g.active.insert(g.active.end(), g.pending.begin(), g.pending.end());
    g.pending.clear();
    const size_t count = g.active.size();
    for (size_t k = 0; k < count; ++k) {
        Step(g.active[k], scaled, unscaled);
        if (g_resets != resets) return;
    }
    std::erase_if(g.active, [](const Entry& e) {
        const TweenRecord& r = g.pool[e.index];
        if (r.serial != e.serial || r.parent != kNoTween) return true;
        if (!r.killed) return false;
        Release(e.index);
        return true;
    });
}

int TweenManager::ActiveCount() {
    int n = 0;
    for (const auto* list : {&g.active, &g.pending})
        for (const Entry& e : *list)
            if (Alive(e.index, e.serial) && g.pool[e.index].parent == kNoTween) ++n;
    return n;
}

size_t TweenManager::PoolSize() { return g.pool.size(); }

void TweenManager::Reset() {
    State old;
    std::swap(old, g);
    ++g_resets;
    // `old` dies here, with every callback it held; g is already clean.
}

TweenHandle TweenManager::CreateValue(const Object* target, std::function<glm::vec4()> get,
                                      std::function<void(const glm::vec4&)> set, const glm::vec4& from,
                                      const glm::vec4& to, float duration, TweenBlend blend) {
    const uint32_t i = Allocate(TweenKind::Value);
    TweenRecord& r = g.pool[i];
    if (target) {
        r.anchor = target->Anchor();
        r.bound = true;
    }
    r.get = std::move(get);
    r.set = std::move(set);
    r.from = from;
    r.to = to;
    r.duration = SafeSeconds(duration, "duration");
    r.blend = blend;
    return TweenHandle(i, r.serial);
}

SequenceHandle TweenManager::CreateSequence() {
    const uint32_t i = Allocate(TweenKind::Sequence);
    // A timeline runs evenly unless told otherwise; its tweens have their own eases.
    g.pool[i].ease = Ease::Linear;
    return SequenceHandle(i, g.pool[i].serial);
}

// A tween whose target is gone reads as inactive at once; its record goes with
// the next update.
TweenRecord* TweenManager::Find(TweenHandle handle) {
    if (!Alive(handle.index_, handle.serial_)) return nullptr;
    TweenRecord& r = g.pool[handle.index_];
    return TargetGone(r) ? nullptr : &r;
}

bool TweenManager::IsPlaying(TweenHandle handle) {
    const TweenRecord* r = Find(handle);
    if (!r || r->complete) return false;
    while (r->parent != kNoTween) r = &g.pool[r->parent];
    return !r->paused && !r->complete;
}

void TweenManager::Complete(TweenHandle handle) {
    const TweenRecord* r = Find(handle);
    if (!r || Nested(*r, "completing")) return;
    CompleteTween(handle.index_);
}

void TweenManager::Kill(TweenHandle handle, bool complete) {
    const TweenRecord* r = Find(handle);
    if (!r) return;
    if (complete && r->parent == kNoTween) {
        CompleteTween(handle.index_);
        if (!Find(handle)) return;
    }
    KillTree(handle.index_, true);
}

void TweenManager::Restart(TweenHandle handle) {
    TweenRecord* r = Find(handle);
    if (!r || Nested(*r, "restarting")) return;
    if (TargetGone(*r)) {
        KillTree(handle.index_, false);
        return;
    }
    if (r->started && !Goto(handle.index_, -1, true)) return;
    TweenRecord& q = g.pool[handle.index_];
    q.elapsed = 0;
    q.delayElapsed = 0;
    q.completedLoops = 0;
    q.complete = false;
    q.paused = false;
    q.playhead = -1;
    q.playheadLoop = 0;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    const detail::Anchor* anchor = target->Anchor().get();
    auto boundHere = [&](uint32_t i) {
        const TweenRecord& r = g.pool[i];
        return r.serial != 0 && !r.killed && r.bound && r.anchor.get() == anchor;
    };
    int n = 0;
    // Top-level tweens in creation order, then those inside sequences.
    std::vector<Entry> top(g.active);
    top.insert(top.end(), g.pending.begin(), g.pending.end());
    for (const Entry& e : top) {
        if (!Alive(e.index, e.serial) || g.pool[e.index].parent != kNoTween || !boundHere(e.index)) continue;
        ++n;
        Kill(TweenHandle(e.index, e.serial), complete);
    }
    const size_t count = g.pool.size();
    for (uint32_t i = 0; i < count; ++i) {
        if (!boundHere(i) || g.pool[i].parent == kNoTween) continue;
        ++n;
        KillTree(i, true);
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    std::vector<Entry> top(g.active);
    top.insert(top.end(), g.pending.begin(), g.pending.end());
    int n = 0;
    for (const Entry& e : top) {
        if (!Alive(e.index, e.serial) || g.pool[e.index].parent != kNoTween) continue;
        ++n;
        Kill(TweenHandle(e.index, e.serial), complete);
    }
    return n;
}

bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    const detail::Anchor* anchor = target->Anchor().get();
    for (uint32_t i = 0; i < g.pool.size(); ++i) {
        const TweenRecord& r = g.pool[i];
        if (r.serial != 0 && !r.killed && r.bound && r.anchor.get() == anchor) return true;
    }
    return false;
}

void TweenManager::Place(SequenceHandle sequence, TweenHandle tween, Placement placement, float time) {
    TweenRecord* s = SequenceToEdit(sequence);
    if (!s) return;
    TweenRecord* c = Find(tween);
    if (!c) {
        Log::Warning("Tween: adding a tween that is gone to a sequence; ignored");
        return;
    }
    if (c == s) {
        Log::Warning("Tween: a sequence cannot contain itself; ignored");
        return;
    }
    if (c->parent != kNoTween || c->started || c->stepped) {
        Log::Warning("Tween: only a tween that has not played yet can join a sequence; ignored");
        return;
    }
    if (c->loops < 0) {
        Log::Warning("Tween: endless loops inside a sequence play once");
        c->loops = 1;
    }
    SequenceItem item;
    item.length = c->delay + c->duration * c->loops;
    item.child = tween.index_;
    item.childSerial = tween.serial_;
    switch (placement) {
    case Placement::Append:
        item.at = s->duration;
        break;
    case Placement::Join:
        item.at = s->lastAddedAt;
        break;
    case Placement::Insert:
        item.at = SafeSeconds(time, "insert time");
        break;
    case Placement::Prepend:
        Shift(*s, item.length);
        item.at = 0;
        break;
    }
    c->parent = sequence.index_;
    InsertItem(*s, std::move(item), placement == Placement::Prepend);
}

void TweenManager::PlaceCallback(SequenceHandle sequence, std::function<void()> callback, float time, bool append) {
    TweenRecord* s = SequenceToEdit(sequence);
    if (!s) return;
    SequenceItem item;
    item.at = append ? s->duration : SafeSeconds(time, "callback time");
    item.callback = std::move(callback);
    InsertItem(*s, std::move(item), false);
}

void TweenManager::PlaceInterval(SequenceHandle sequence, float seconds, bool prepend) {
    TweenRecord* s = SequenceToEdit(sequence);
    if (!s) return;
    const double length = SafeSeconds(seconds, "interval");
    if (prepend) {
        Shift(*s, length);
        s->lastAddedAt = 0;
    } else {
        s->lastAddedAt = s->duration;
        s->duration += length;
    }
}

} // namespace Platform
