#include "Platform/Navigation/NavAvoidance.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <DetourCommon.h>

// Every expression below is written the way Detour's sampler writes it, and the
// file is built without contracting multiply-adds (see CMakeLists.txt): a single
// rounding more or less would change which candidate wins.

namespace Platform {

namespace {

constexpr int kMaxPatternDivs = 32;
constexpr int kMaxPatternRings = 4;
constexpr float kPi = 3.14159265f;

// The cut of the candidate loop, as Detour writes it: true when even no impact at
// all would not take the candidate below the best so far.
bool Cut(float weightToi, float horizTime, float minPen) {
    const float tThreshold = (weightToi / minPen - 0.1f) * horizTime;
    return tThreshold - horizTime > -FLT_EPSILON;
}

void Normalize2D(float* v) {
    float d = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    if (d == 0) return;
    d = 1.0f / d;
    v[0] *= d;
    v[2] *= d;
}

} // namespace

NavAvoidance::NavAvoidance(int maxCircles, int maxSegments)
    : circles_(static_cast<size_t>(std::max(maxCircles, 0))), segments_(static_cast<size_t>(std::max(maxSegments, 0))),
      walls_(segments_.size()), vab_(circles_.size() * 2) {}

void NavAvoidance::Reset() {
    circleCount_ = 0;
    segmentCount_ = 0;
}

void NavAvoidance::Prepare(const float* pos, float radius, float vmax, const float* dvel) {
    for (int i = 0; i < circleCount_; ++i) {
        Circle& cir = circles_[static_cast<size_t>(i)];
        const float orig[3] = {0, 0, 0};
        float dv[3];
        dtVsub(cir.dp, cir.p, pos);
        dtVnormalize(cir.dp);
        dtVsub(dv, cir.dvel, dvel);
        const float a = dtTriArea2D(orig, cir.dp, dv);
        if (a < 0.01f) {
            cir.np[0] = -cir.dp[2];
            cir.np[2] = cir.dp[0];
        } else {
            cir.np[0] = cir.dp[2];
            cir.np[2] = -cir.dp[0];
        }
        cir.np[1] = 0.0f;
        // What the sweep against it needs of the agent's place alone.
        float s[3];
        dtVsub(s, cir.p, pos);
        const float r = radius + cir.rad;
        cir.s0 = s[0];
        cir.s2 = s[2];
        cir.c = dtVdot2D(s, s) - r * r;
    }

    // A wall no candidate reaches in time is left out. Candidates are at most
    // m = |vmax + 0.001| long (the sampler's own test, in floats), and a wall
    // counts only while twice its hit time is below the horizon, where the time of
    // impact starts. For a candidate u and a wall along v from p, with w = pos - p,
    // the hit time is t = perp(v, w) / perp(u, v), and |perp(u, v)| <= |u| |v|
    // (Cauchy-Schwarz); the few roundings on the way take |t| at most ~1e-6 below
    // |perp(v, w)| / (m |v|). A wall with |perp(v, w)| >= m |v| horizTime / 2
    // (1 + 1e-4) therefore gives every candidate either t < 0 (no hit) or
    // 2 t > horizTime, which never lowers the time of impact: no penalty changes.
    // A zero-length wall never hits. Touching walls always stay.
    const float longest = std::fabs(vmax + 0.001f);
    const double far = static_cast<double>(longest) * static_cast<double>(params_.horizTime) * 0.5 * (1.0 + 1e-4);
    wallCount_ = 0;
    for (int i = 0; i < segmentCount_; ++i) {
        const Segment& seg = segments_[static_cast<size_t>(i)];
        Wall& wall = walls_[static_cast<size_t>(wallCount_)];
        float t;
        wall.touch = dtDistancePtSegSqr2D(pos, seg.p, seg.q, t) < dtSqr(0.01f);
        float v[3], w[3];
        dtVsub(v, seg.q, seg.p);
        dtVsub(w, pos, seg.p);
        const float pvw = dtVperp2D(v, w);
        const double length = std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[2]) * v[2]);
        if (!wall.touch && (length == 0.0 || std::fabs(static_cast<double>(pvw)) >= far * length)) continue;
        wall.v0 = v[0];
        wall.v2 = v[2];
        wall.w0 = w[0];
        wall.w2 = w[2];
        wall.pvw = pvw;
        wall.sn0 = -v[2];
        wall.sn2 = v[0];
        ++wallCount_;
    }
}

float NavAvoidance::Weigh(float vx, float vz, float vpen, float vcpen, float tThreshold, float minPenalty) {
    const Params& prm = params_;
    // The earliest impact is the least over all obstacles, whatever their order,
    // and the candidate is out as soon as it falls below the threshold: walls are
    // tried first, they are cheaper, and the side bias is summed only for a
    // candidate still in.
    float tmin = prm.horizTime;
    for (int i = 0; i < wallCount_; ++i) {
        const Wall& wall = walls_[static_cast<size_t>(i)];
        float htmin;
        if (wall.touch) {
            // Very close: moving away is free, anything else hits at once.
            if (wall.sn0 * vx + wall.sn2 * vz < 0.0f) continue;
            htmin = 0.0f;
        } else {
            float d = vz * wall.v0 - vx * wall.v2;
            if (std::fabs(d) < 1e-6f) continue;
            d = 1.0f / d;
            const float t = wall.pvw * d;
            if (t < 0 || t > 1) continue;
            const float s = (vz * wall.w0 - vx * wall.w2) * d;
            if (s < 0 || s > 1) continue;
            htmin = t;
        }
        // Walls are avoided less than agents.
        htmin *= 2.0f;
        if (htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }

    const float rx = vx * 2.0f - vel_[0];
    const float rz = vz * 2.0f - vel_[2];
    for (int i = 0; i < circleCount_; ++i) {
        const Circle& cir = circles_[static_cast<size_t>(i)];
        // Both sides take half the effort (reciprocal velocity obstacles).
        const float v0 = rx - cir.vel[0];
        const float v2 = rz - cir.vel[2];
        vab_[static_cast<size_t>(i) * 2] = v0;
        vab_[static_cast<size_t>(i) * 2 + 1] = v2;
        float a = v0 * v0 + v2 * v2;
        if (a < 0.0001f) continue; // not moving towards each other
        const float b = v0 * cir.s0 + v2 * cir.s2;
        const float d = b * b - a * cir.c;
        if (d < 0.0f) continue;
        a = 1.0f / a;
        const float rd = std::sqrt(d);
        float htmin = (b - rd) * a;
        const float htmax = (b + rd) * a;
        // Overlapping: avoid more.
        if (htmin < 0.0f && htmax > 0.0f) htmin = -htmin * 0.5f;
        if (htmin >= 0.0f && htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }

    float side = 0;
    for (int i = 0; i < circleCount_; ++i) {
        const Circle& cir = circles_[static_cast<size_t>(i)];
        const float vab[3] = {vab_[static_cast<size_t>(i) * 2], 0.0f, vab_[static_cast<size_t>(i) * 2 + 1]};
        side += dtClamp(dtMin(dtVdot2D(cir.dp, vab) * 0.5f + 0.5f, dtVdot2D(cir.np, vab) * 2), 0.0f, 1.0f);
    }
    // Normalised, so that the side bias does not dominate.
    if (circleCount_) side /= static_cast<float>(circleCount_);

    const float spen = prm.weightSide * side;
    const float tpen = prm.weightToi * (1.0f / (0.1f + tmin * invHorizTime_));
    return vpen + vcpen + spen + tpen;
}

int NavAvoidance::SampleAdaptive(const float* pos, float radius, float vmax, const float* vel, const float* dvel,
                                 float* nvel, const Params& params) {
    params_ = params;
    dtVcopy(vel_, vel);
    dtVcopy(dvel_, dvel);
    invHorizTime_ = 1.0f / params_.horizTime;
    invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;
    Prepare(pos, radius, vmax, dvel);
    dtVset(nvel, 0, 0, 0);

    const int nd = std::clamp(params_.adaptiveDivs, 1, kMaxPatternDivs);
    const int nr = std::clamp(params_.adaptiveRings, 1, kMaxPatternRings);
    const int depth = params_.adaptiveDepth;
    const float da = (1.0f / static_cast<float>(nd)) * kPi * 2;
    if (rotationDivs_ != nd) {
        rotationDivs_ = nd;
        ca_ = std::cos(da);
        sa_ = std::sin(da);
        halfCa_ = std::cos(da * 0.5f);
        halfSa_ = std::sin(da * 0.5f);
    }
    const float ca = ca_;
    const float sa = sa_;

    // The pattern, lined up with the desired velocity; odd rings turned by half a
    // division.
    float ddir[6];
    dtVcopy(ddir, dvel);
    Normalize2D(ddir);
    ddir[3] = ddir[0] * halfCa_ - ddir[2] * halfSa_;
    ddir[5] = ddir[0] * halfSa_ + ddir[2] * halfCa_;
    ddir[4] = ddir[1];

    float pat[(kMaxPatternDivs * kMaxPatternRings + 1) * 2];
    int npat = 0;
    pat[npat * 2 + 0] = 0;
    pat[npat * 2 + 1] = 0;
    npat++;
    for (int j = 0; j < nr; ++j) {
        const float r = static_cast<float>(nr - j) / static_cast<float>(nr);
        pat[npat * 2 + 0] = ddir[(j % 2) * 3] * r;
        pat[npat * 2 + 1] = ddir[(j % 2) * 3 + 2] * r;
        float* last1 = pat + npat * 2;
        float* last2 = last1;
        npat++;
        for (int i = 1; i < nd - 1; i += 2) {
            // One step clockwise, one anticlockwise.
            pat[npat * 2 + 0] = last1[0] * ca + last1[1] * sa;
            pat[npat * 2 + 1] = -last1[0] * sa + last1[1] * ca;
            pat[npat * 2 + 2] = last2[0] * ca - last2[1] * sa;
            pat[npat * 2 + 3] = last2[0] * sa + last2[1] * ca;
            last1 = pat + npat * 2;
            last2 = last1 + 2;
            npat += 2;
        }
        if ((nd & 1) == 0) {
            // The ring's last point, opposite the first. (Detour writes it one
            // place too far and weighs an unset point instead.)
            pat[npat * 2 + 0] = last2[0] * ca - last2[1] * sa;
            pat[npat * 2 + 1] = last2[0] * sa + last2[1] * ca;
            npat++;
        }
    }

    float cr = vmax * (1.0f - params_.velBias);
    float res[3];
    dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
    const float reach = dtSqr(vmax + 0.001f);
    const bool plainSum = params_.weightDesVel >= 0.0f && params_.weightCurVel >= 0.0f && params_.weightSide >= 0.0f &&
                          params_.weightToi >= 0.0f && params_.horizTime > 0.0f;
    // For a positive minPenalty - vpen - vcpen the cut drops the candidate below
    // some bound alone: the threshold falls as that difference grows (each rounded
    // step is monotonic, the weight and horizon positive). The bound is found once,
    // by bisection on the floats' bits, from the cut itself.
    const bool cutKnown = plainSum && params_.weightToi > 0.0f && std::isfinite(params_.weightToi) &&
                          std::isfinite(params_.horizTime);
    if (cutKnown && (!pruneKnown_ || pruneToi_ != params_.weightToi || pruneHoriz_ != params_.horizTime)) {
        pruneKnown_ = true;
        pruneToi_ = params_.weightToi;
        pruneHoriz_ = params_.horizTime;
        const auto cutAt = [&](uint32_t bits) {
            float m;
            std::memcpy(&m, &bits, sizeof m);
            return Cut(pruneToi_, pruneHoriz_, m);
        };
        // The largest positive float the cut drops, 0 when it drops none.
        uint32_t lo = 0, hi = 0x7f800000u; // cutAt holds at lo (or lo is 0), fails at hi
        if (cutAt(hi)) {
            lo = hi;
        } else {
            while (hi - lo > 1) {
                const uint32_t mid = lo + (hi - lo) / 2;
                if (cutAt(mid))
                    lo = mid;
                else
                    hi = mid;
            }
        }
        std::memcpy(&pruneBelow_, &lo, sizeof pruneBelow_);
    }
    // The pattern by axis, so that a level's candidates and their speed
    // penalties, which do not depend on one another, are worked out side by side.
    // Worked out in whole fours (the last padded with the centre point, never
    // weighed), so that no candidate is left to a slower tail.
    constexpr int kMaxPattern = (kMaxPatternDivs * kMaxPatternRings + 1 + 3) & ~3;
    const int lanes = (npat + 3) & ~3;
    alignas(16) float patX[kMaxPattern];
    alignas(16) float patZ[kMaxPattern];
    for (int i = 0; i < npat; ++i) {
        patX[i] = pat[i * 2 + 0];
        patZ[i] = pat[i * 2 + 1];
    }
    for (int i = npat; i < lanes; ++i) patX[i] = patZ[i] = 0.0f;
    const float weightDes = params_.weightDesVel;
    const float weightCur = params_.weightCurVel;
    const float invVmax = invVmax_;
    const float dvx = dvel_[0], dvz = dvel_[2];
    const float cvx = vel_[0], cvz = vel_[2];
    alignas(16) float candX[kMaxPattern];
    alignas(16) float candZ[kMaxPattern];
    alignas(16) float candLen[kMaxPattern];
    alignas(16) float candDes[kMaxPattern];
    alignas(16) float candCur[kMaxPattern];

    int ns = 0;
    for (int k = 0; k < depth; ++k) {
        const float rx = res[0], rz = res[2];
        for (int i = 0; i < lanes; ++i) {
            const float vx = rx + patX[i] * cr;
            const float vz = rz + patZ[i] * cr;
            candX[i] = vx;
            candZ[i] = vz;
            candLen[i] = vx * vx + vz * vz;
            // The distances to the desired and the current velocity, as Detour
            // works them out.
            const float ddx = dvx - vx, ddz = dvz - vz;
            candDes[i] = weightDes * (std::sqrt(ddx * ddx + ddz * ddz) * invVmax);
            const float cdx = cvx - vx, cdz = cvz - vz;
            candCur[i] = weightCur * (std::sqrt(cdx * cdx + cdz * cdz) * invVmax);
        }
        float minPenalty = FLT_MAX;
        float bvel[3];
        dtVset(bvel, 0, 0, 0);
        for (int i = 0; i < npat; ++i) {
            if (candLen[i] > reach) continue;
            ns++;
            const float vx = candX[i];
            const float vz = candZ[i];
            const float vpen = candDes[i];
            const float vcpen = candCur[i];
            const float minPen = minPenalty - vpen - vcpen;
            // Past the best on these two penalties alone: a rounded minPenalty - vpen
            // - vcpen below 0 means, rounding being monotonic, that the rounded
            // vpen + vcpen is at least minPenalty, and adding the side and impact
            // penalties, which are never negative, cannot take the sum below it.
            // Detour weighs such a candidate in full only to drop it. (The cut below
            // never drops one with plain weights: its threshold is then negative.)
            if (minPen < 0.0f && plainSum) continue;
            if (cutKnown && minPen > 0.0f) {
                if (minPen <= pruneBelow_) continue;
            } else if (Cut(params_.weightToi, params_.horizTime, minPen)) {
                continue;
            }
            // The time of impact below which this candidate cannot beat the best so far.
            const float tThreshold = (params_.weightToi / minPen - 0.1f) * params_.horizTime;
            const float penalty = Weigh(vx, vz, vpen, vcpen, tThreshold, minPenalty);
            if (penalty < minPenalty) {
                minPenalty = penalty;
                dtVset(bvel, vx, 0.0f, vz);
            }
        }
        dtVcopy(res, bvel);
        cr *= 0.5f;
    }
    dtVcopy(nvel, res);
    return ns;
}

} // namespace Platform
