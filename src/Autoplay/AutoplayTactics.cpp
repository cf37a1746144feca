/*
 * Chooses what the champion should do next and which way to push the stick for it. Decide tries
 * the choices by urgency: leaving the fog, then fighting or fleeing, then a roam still under way,
 * then collecting, then a new roam. Each choice hands its goal to Head, which turns it into a
 * direction along the navigation mesh, and WatchStuck can overrule the result. The intent, roam
 * goal and danger point last from one call to the next, so Reset must clear them before an
 * unrelated round.
 */
#include "Autoplay/AutoplayTactics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "AI/NavMeshManager.h"
#include "Actors/Actor.h"
#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Battle/Chest.h"
#include "Battle/ShrinkingZoneController.h"
#include "ObjectPool.h"
#include "Platform/GameObject.h"
#include "Platform/Navigation/NavMesh.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Runes/RuneObject.h"

namespace Vorad::Autoplay {

namespace {

// A fight is taken at this ratio of strengths and, once taken, kept down to the lower one.
constexpr float FightRatio = 1.15f;
constexpr float KeepFightingRatio = 0.8f;
// Prey out of the way is worth a detour only when clearly weaker.
constexpr float HuntRatio = 1.6f;
// Below this share of its health the champion runs from any fight.
constexpr float LowHealth = 0.25f;
// After running, ground this close to the danger is avoided for a while.
constexpr float DangerRadius = 12;
constexpr double DangerMemory = 3;
// Moving less than this over the watch time while pushing the stick is being stuck.
constexpr float StuckDistance = 1;
constexpr double StuckTime = 1.5;
// Seconds for which the roam goal picked after getting stuck keeps collecting from taking over.
constexpr double UnstickTime = 2.5;
constexpr double RoamTime = 6;
// Route corners nearer than this count as reached.
constexpr float CornerReached = 0.6f;

float GroundDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

glm::vec3 PositionOf(const Actors::Actor& actor) { return actor.transform()->Position(); }

} // namespace

void AutoplayTactics::Strength::Add(const Actors::Actor& unit) {
    if (unit.IsDead()) return;
    // Armour scales health, so 100 health at armour 1.5 counts as 150. The floor keeps a unit with
    // no armour value from counting as nothing.
    health += unit.CurrentHealth() * std::max(unit.ArmorValue(), 0.1f);
    // The attack speed value is used as the time between blows: 20 damage at 0.5 makes 40 per
    // second. The floor prevents a division by zero.
    damagePerSecond += unit.Damage() / std::max(unit.AttackSpeedValue(), 0.05f);
}

void AutoplayTactics::Strength::Add(const Strength& other) {
    health += other.health;
    damagePerSecond += other.damagePerSecond;
}

AutoplayTactics::Strength AutoplayTactics::ArmyStrength(const Actors::ChampionActor& champion) {
    Strength strength;
    strength.Add(champion);
    for (const auto& battler : champion.Teammates())
        if (battler) strength.Add(*battler);
    return strength;
}

AutoplayTactics::AutoplayTactics(uint64_t seed) : random(seed) {}

const char* AutoplayTactics::IntentName(EIntent intent) {
    switch (intent) {
    case EIntent::Rest:
        return "rest";
    case EIntent::LeaveFog:
        return "leave the fog";
    case EIntent::Flee:
        return "flee";
    case EIntent::Fight:
        return "fight";
    case EIntent::Rune:
        return "take a rune";
    case EIntent::Chest:
        return "take a chest";
    case EIntent::Recruit:
        return "recruit";
    case EIntent::Hunt:
        return "hunt";
    case EIntent::Roam:
        return "roam";
    }
    return "";
}

void AutoplayTactics::Reset() {
    intent = EIntent::Rest;
    // With pushing false, the next WatchStuck takes a fresh position and time, so the old watch
    // position needs no clearing.
    pushing = false;
    watchTime = 0;
    // Game time does not go below zero, so -1 reads as already over.
    roamUntil = -1;
    dangerUntil = -1;
}

bool AutoplayTactics::Decide(const Actors::ChampionActor* champion, const ShrinkingZoneController* zone,
                             glm::vec2& direction) {
    if (!champion || champion->IsDead() || !champion->IsEnabled()) {
        intent = EIntent::Rest;
        pushing = false;
        return false;
    }
    const glm::vec3 position = PositionOf(*champion);
    const double now = Platform::Time::TimeSinceStart();

    fogActive = zone && zone->gameObject()->ActiveInHierarchy() && zone->CurrentSize() > 0;
    if (fogActive) {
        fogCenter = zone->transform()->Position();
        // The zone's size is a full side: 40 reaches 20 either way from the centre.
        fogHalfSize = zone->CurrentSize() / 2;
    }

    // Copied: nothing below changes the registry, but it must not be walked while it could.
    actors.assign(ObjectPool<Actors::Actor>::GetList().begin(), ObjectPool<Actors::Actor>::GetList().end());

    bool push = false;
    // The half unit of margin turns the champion inward just before the edge: with a half side of
    // 20 it starts beyond 19.5.
    if (fogActive && (zone->ZoneCount(champion) > 0 || !InsideSafeArea(position, 0.5f))) {
        intent = EIntent::LeaveFog;
        push = Head(position, fogCenter, direction);
    } else if (DecideFight(*champion, position, now, push, direction)) {
    } else if (now < roamUntil) {
        // Keeps to the chosen goal until its time is up, so the champion does not waver between
        // goals. Fog and enemies, tested above, still break in.
        intent = EIntent::Roam;
        push = Head(position, roamGoal, direction);
    } else if (!DecideCollect(*champion, position, now, push, direction)) {
        push = Roam(position, now, direction);
    }

    // Runs after every kind of decision, as a fight or a flight can be blocked by a wall too.
    if (WatchStuck(position, now, push)) {
        PickRoamGoal(position);
        roamUntil = now + UnstickTime;
        intent = EIntent::Roam;
        push = Head(position, roamGoal, direction);
    }
    // Stored only after WatchStuck, which needs the value from the look before.
    pushing = push;
    // Drops the raw pointers, since actors may be gone by the next call; the vector keeps its
    // memory for reuse.
    actors.clear();
    return push;
}

// Returns true when enemies in range settle the decision, even if the stick is to rest; push
// carries that separately. False lets Decide go on to its other choices.
bool AutoplayTactics::DecideFight(const Actors::ChampionActor& champion, const glm::vec3& position, double now,
                                  bool& push, glm::vec2& direction) {
    Strength threat;
    glm::vec3 threatCenter(0.0f);
    int threats = 0;
    const Actors::Actor* target = nullptr;
    float targetDistance = std::numeric_limits<float>::infinity();
    bool targetIsLeader = false;
    for (Actors::Actor* actor : actors) {
        if (!champion.IsEnemy(actor)) continue;
        const glm::vec3 at = PositionOf(*actor);
        const float distance = GroundDistance(position, at);
        if (distance > ThreatRange) continue;
        threat.Add(*actor);
        threatCenter += at;
        ++threats;
        // Champions and bosses are what a fight is about; their soldiers follow.
        const bool leader = actor->AsChampion() || actor->IsBoss();
        // A leader replaces a soldier at whatever distance, and between equals the nearer wins.
        // With a soldier at 3 and champions at 10 and 7, the champion at 7 is the target.
        if ((leader && !targetIsLeader) || (leader == targetIsLeader && distance < targetDistance)) {
            target = actor;
            targetDistance = distance;
            targetIsLeader = leader;
        }
    }
    if (threats == 0 || threat.Value() <= 0) {
        // Ends the fight, so the next one must meet the higher entry ratio again. A threat of zero
        // also stops here, before it could be divided by.
        if (intent == EIntent::Fight) intent = EIntent::Rest;
        return false;
    }

    const float ratio = ArmyStrength(champion).Value() / threat.Value();
    const bool healthy = champion.NormalizeHealth() >= LowHealth;
    // Two thresholds stop flickering between fight and flight: at a ratio of 1.0 a running fight
    // goes on, but a new one is refused and the champion flees.
    if (healthy && ratio >= (intent == EIntent::Fight ? KeepFightingRatio : FightRatio)) {
        intent = EIntent::Fight;
        // In reach the champion's own attack picks its targets; the stick rests.
        push =
            target && targetDistance > champion.AttackRange() * 0.9f && Head(position, PositionOf(*target), direction);
        return true;
    }

    intent = EIntent::Flee;
    threatCenter /= static_cast<float>(threats);
    dangerPoint = threatCenter;
    dangerUntil = now + DangerMemory;
    glm::vec2 away(position.x - threatCenter.x, position.z - threatCenter.z);
    const float length = glm::length(away);
    // Standing right on the enemies' centre gives no direction, so one is picked instead of
    // dividing by zero.
    away = length > 1e-3f ? away / length : glm::vec2(1, 0);
    glm::vec3 goal = position + glm::vec3(away.x, 0, away.y) * 8.0f;
    if (fogActive) {
        // Running into the fog only trades one damage for another: bend towards the middle.
        goal += (fogCenter - goal) * 0.35f;
        // Kept from going negative, because clamp needs its lower bound not to exceed the upper.
        const float half = std::max(fogHalfSize - FogMargin, 0.0f);
        goal.x = std::clamp(goal.x, fogCenter.x - half, fogCenter.x + half);
        goal.z = std::clamp(goal.z, fogCenter.z - half, fogCenter.z + half);
    }
    push = Head(position, goal, direction);
    return true;
}

bool AutoplayTactics::DecideCollect(const Actors::ChampionActor& champion, const glm::vec3& position, double now,
                                    bool& push, glm::vec2& direction) {
    const int team = champion.TeamID();
    const Strength own = ArmyStrength(champion);
    Candidate best;
    best.score = std::numeric_limits<float>::infinity();
    // The lowest score wins, and a tie keeps the earlier offer. Scores are ground distances with a
    // weight, so a smaller factor makes a kind of goal worth a longer walk.
    auto offer = [&](EIntent what, const glm::vec3& at, float score) {
        if (score >= best.score || !InsideSafeArea(at, FogMargin)) return;
        if (now < dangerUntil && GroundDistance(at, dangerPoint) < DangerRadius) return;
        best = {what, at, score};
    };

    for (Actors::Actor* actor : actors) {
        if (actor->IsDead()) continue;
        const glm::vec3 at = PositionOf(*actor);
        const float distance = GroundDistance(position, at);
        if (actor->TeamID() == 0) {
            auto* battler = actor->AsBattler();
            if (!battler) continue;
            if (battler->IsJoining() && battler->JoiningTeamID() == team) {
                // A claim in progress breaks if the champion walks off.
                if (distance <= HoldRange) {
                    // Returns before other goals are weighed, since standing still is what
                    // completes the claim.
                    intent = EIntent::Recruit;
                    push = false;
                    return true;
                }
                // Half the distance draws the champion back to a claim already begun: one 12 away
                // scores 6 and beats a fresh battler at 7.
                offer(EIntent::Recruit, at, distance * 0.5f);
            } else if (!battler->IsJoining()) {
                offer(EIntent::Recruit, at, distance);
            }
        } else if (champion.IsEnemy(actor) && (actor->AsChampion() || actor->IsBoss())) {
            Strength prey;
            // A rival champion is weighed with its whole army, a boss on its own.
            if (Actors::ChampionActor* rival = actor->AsChampion())
                prey = ArmyStrength(*rival);
            else
                prey.Add(*actor);
            // The extra 10 lets easier gains go first: prey at 5 scores 15, the same as a rune 25
            // away.
            if (own.Value() >= prey.Value() * HuntRatio) offer(EIntent::Hunt, at, distance + 10);
        }
    }

    // Spawned chests and runes are roots of the scene things are spawned into.
    auto* scenes = Platform::SceneManager::Instance();
    if (Platform::Scene* scene = scenes ? scenes->ActiveScene() : nullptr)
        for (const auto& root : scene->Roots()) {
            if (!root->ActiveSelf()) continue;
            if (auto* rune = root->GetComponent<Runes::RuneObject>(); rune && !rune->IsCollected()) {
                const glm::vec3 at = root->transform()->Position();
                offer(EIntent::Rune, at, GroundDistance(position, at) * 0.6f);
            } else if (auto* chest = root->GetComponent<Chest>();
                       chest && chest->IsEnableJoining() && !chest->IsJoining()) {
                const glm::vec3 at = root->transform()->Position();
                offer(EIntent::Chest, at, GroundDistance(position, at) * 0.7f);
            }
        }

    if (best.intent == EIntent::Rest) return false;
    intent = best.intent;
    // Already being at the goal clears push, yet the choice stands and no roam starts.
    push = Head(position, best.position, direction);
    return true;
}

bool AutoplayTactics::Roam(const glm::vec3& position, double now, glm::vec2& direction) {
    intent = EIntent::Roam;
    if (now >= roamUntil || GroundDistance(position, roamGoal) < 1.5f) {
        PickRoamGoal(position);
        roamUntil = now + RoamTime;
    }
    return Head(position, roamGoal, direction);
}

void AutoplayTactics::PickRoamGoal(const glm::vec3& position) {
    const AI::NavMeshManager* navigation = AI::NavMeshManager::Instance();
    const auto* triangles = navigation ? &navigation->CachedTriangles() : nullptr;
    // A fallback that holds if no triangle passes: the middle of the zone, or staying put without
    // fog.
    roamGoal = fogActive ? fogCenter : position;
    if (!triangles || triangles->empty()) return;
    std::uniform_int_distribution<size_t> pick(0, triangles->size() - 1);
    // Random tries are capped, since a small zone may hold few fitting triangles, or none.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const auto& t = (*triangles)[pick(random)];
        const glm::vec3 centre = (t.P1 + t.P2 + t.P3) / 3.0f;
        if (InsideSafeArea(centre, FogMargin) && GroundDistance(centre, position) > 3) {
            roamGoal = centre;
            return;
        }
    }
}

bool AutoplayTactics::InsideSafeArea(const glm::vec3& point, float margin) const {
    if (!fogActive) return true;
    const float half = fogHalfSize - margin;
    // The area is a square. A margin larger than the half side makes this false for every point,
    // the centre included.
    return std::abs(point.x - fogCenter.x) <= half && std::abs(point.z - fogCenter.z) <= half;
}

bool AutoplayTactics::Head(const glm::vec3& from, const glm::vec3& goal, glm::vec2& direction) {
    glm::vec3 next = goal;
    Platform::NavMesh& mesh = Platform::NavMesh::Current();
    // With no mesh or no valid path, the stick points straight at the goal.
    if (mesh.IsBuilt() && mesh.FindPath(from, goal, corners) != Platform::NavPathStatus::Invalid) {
        next = corners.empty() ? goal : corners.back();
        // The path may begin at the champion's own feet, so corners within reach are passed over
        // for the first one that gives a usable direction.
        for (const glm::vec3& corner : corners)
            if (GroundDistance(corner, from) > CornerReached) {
                next = corner;
                break;
            }
    }
    const glm::vec2 offset(next.x - from.x, next.z - from.z);
    const float length = glm::length(offset);
    // Close enough counts as arrived; direction is left untouched, so callers must look at the
    // result first.
    if (length < 0.3f) return false;
    direction = offset / length;
    return true;
}

bool AutoplayTactics::WatchStuck(const glm::vec3& position, double now, bool push) {
    // The watch restarts whenever the stick rests or the champion gets clear of the watched spot.
    // Pushing from second 10 and still within 1 unit at 11.5 reports stuck.
    if (!push || !pushing || GroundDistance(position, watchPosition) > StuckDistance) {
        watchPosition = position;
        watchTime = now;
        return false;
    }
    if (now - watchTime < StuckTime) return false;
    // Starts a new watch, which gives the way out its own time before stuck is reported again.
    watchPosition = position;
    watchTime = now;
    return true;
}

} // namespace Vorad::Autoplay
