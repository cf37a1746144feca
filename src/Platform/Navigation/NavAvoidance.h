#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

// Picks a velocity round moving circles (other agents, standing obstacles) and
// wall segments by weighing candidates on a pattern that is refined round the best
// one. It chooses exactly what Detour's adaptive obstacle-avoidance sampler
// chooses, bit for bit: the same arithmetic in the same order. It does the
// candidate-independent work once per query and leaves out walls no candidate can
// reach within the time horizon. Nothing is allocated after construction.
class NavAvoidance {
public:
    struct Params {
        float velBias = 0.4f;
        float weightDesVel = 2.0f;
        float weightCurVel = 0.75f;
        float weightSide = 0.75f;
        float weightToi = 2.5f;
        float horizTime = 2.5f;
        int adaptiveDivs = 7;
        int adaptiveRings = 2;
        int adaptiveDepth = 5;
    };

    NavAvoidance(int maxCircles, int maxSegments);

    void Reset();
    // Points and velocities are x, y, z; the sampling is on the xz-plane. Past the
    // capacity, more are ignored.
    // In line: the crowd adds several for every query, and they only copy.
    void AddCircle(const float* pos, float radius, const float* vel, const float* dvel) {
        if (circleCount_ >= static_cast<int>(circles_.size())) return;
        Circle& c = circles_[static_cast<std::size_t>(circleCount_++)];
        Copy(c.p, pos);
        c.rad = radius;
        Copy(c.vel, vel);
        Copy(c.dvel, dvel);
    }
    void AddSegment(const float* p, const float* q) {
        if (segmentCount_ >= static_cast<int>(segments_.size())) return;
        Segment& s = segments_[static_cast<std::size_t>(segmentCount_++)];
        Copy(s.p, p);
        Copy(s.q, q);
    }
    int CircleCount() const { return circleCount_; }
    int SegmentCount() const { return segmentCount_; }

    // Writes the chosen velocity to nvel; returns how many candidates were weighed.
    int SampleAdaptive(const float* pos, float radius, float vmax, const float* vel, const float* dvel, float* nvel,
                       const Params& params);

private:
    static void Copy(float* to, const float* from) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }

    struct Circle {
        float p[3];
        float rad;
        float vel[3];
        float dvel[3];
        // Per query: direction to it and the side to pass it on.
        float dp[3];
        float np[3];
        float s0, s2; // from the agent to it
        float c;      // squared distance less the squared sum of radii
    };
    struct Segment {
        float p[3];
        float q[3];
    };
    // A wall prepared for a query.
    struct Wall {
        bool touch;
        float v0, v2;   // along it
        float w0, w2;   // from its start to the agent
        float pvw;      // their perp product
        float sn0, sn2; // its normal, for a touching wall
    };

    void Prepare(const float* pos, float radius, float vmax, const float* dvel);
    // The side and impact penalties of a candidate that passed the first cut; the
    // candidate's total, or minPenalty when it cannot beat it.
    float Weigh(float vx, float vz, float vpen, float vcpen, float tThreshold, float minPenalty);

    std::vector<Circle> circles_;
    std::vector<Segment> segments_;
    std::vector<Wall> walls_;
    std::vector<float> vab_;
    int circleCount_ = 0;
    int segmentCount_ = 0;
    int wallCount_ = 0;

    // The query at hand.
    Params params_;
    float vel_[3] = {};
    float dvel_[3] = {};
    float invHorizTime_ = 0.0f;
    float invVmax_ = 0.0f;

    // The first cut drops a candidate whose minPenalty - vpen - vcpen, when
    // positive, is at most pruneBelow_, for the impact weight and horizon it was
    // worked out for.
    bool pruneKnown_ = false;
    float pruneToi_ = 0.0f, pruneHoriz_ = 0.0f;
    float pruneBelow_ = 0.0f;

    // The pattern's rotations, for the divisions they were worked out for.
    int rotationDivs_ = 0;
    float ca_ = 0.0f, sa_ = 0.0f;
    float halfCa_ = 0.0f, halfSa_ = 0.0f;
};

} // namespace Platform
