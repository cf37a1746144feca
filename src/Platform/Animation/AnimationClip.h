#pragma once

#include <string>
#include <vector>

#include "Platform/Animation/AnimationTrack.h"
#include "Platform/FieldReader.h"

namespace Platform {

// A named stretch of time with events and procedural pose tracks.
struct AnimationClip {
    struct Event {
        std::string name;
        float time = 0; // seconds into the clip
        double at = 0;  // time / length, worked out once on load
        void Serialize(FieldReader& r);
    };

    std::string name;
    float length = 1;
    std::vector<Event> events; // sorted by time on load (stable: ties keep their order)
    std::vector<AnimationTrack> tracks;

    void Serialize(FieldReader& r);
};

} // namespace Platform
