/*
 * Loads a clip with its events and tracks, checks the values playback depends on, then sorts the
 * events and turns their times into fractions of the length.
 */
#include "Platform/Animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void AnimationClip::Event::Serialize(FieldReader& r) {
    r("name", name)("time", time);
    if (name.empty()) r.FailAt(r.ChildPath("name"), "an event needs a name");
}

void AnimationClip::Serialize(FieldReader& r) {
    r("name", name)("length", length).Optional("events", events).Optional("tracks", tracks);
    if (name.empty()) r.FailAt(r.ChildPath("name"), "a clip needs a name");
    if (!std::isfinite(length) || length <= 0) r.FailAt(r.ChildPath("length"), "must be a positive number of seconds");
    for (size_t i = 0; i < events.size(); ++i) {
        if (!std::isfinite(events[i].time) || events[i].time < 0 || events[i].time > length)
            r.FailAt(r.ChildPath("events") + "/" + std::to_string(i) + "/time",
                     "must lie within the clip (0.." + std::to_string(length) + " s)");
    }
    // Animator walks the events by index and looks only at the next one, so they must be in time
    // order.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.time < b.time; });
    // An event at 0.5 s in a 2 s clip gets 0.25.
    for (Event& e : events) e.at = e.time / double(length);
}

} // namespace Platform
