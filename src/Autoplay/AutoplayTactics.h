#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Object.h"

namespace Vorad {
class ShrinkingZoneController;
}
namespace Vorad::Actors {
class Actor;
class ChampionActor;
} // namespace Vorad::Actors

namespace Vorad::Autoplay {

// The bot's judgement in a round: where the player's champion should go next.
// It leaves the fog first, runs from fights it would lose and takes those it
// would win, and otherwise collects: runes, chests, free battlers, then weaker
// prey. Routes follow the navigation mesh, so walls do not trap it.
class AutoplayTactics {
public:
    enum class EIntent { Rest, LeaveFog, Flee, Fight, Rune, Chest, Recruit, Hunt, Roam };

    // Strength of a group in a fight: its health (armor makes it last) times its
    // damage per second, so twice the army is four times as strong.
    struct Strength {
        float health = 0;
        float damagePerSecond = 0;
        void Add(const Actors::Actor& unit);
        void Add(const Strength& other);
        float Value() const { return health * damagePerSecond; }
    };

    // Fights within this distance of the champion are weighed.
    static constexpr float ThreatRange = 16;
    // Targets closer to a fog wall than this are left alone.
    static constexpr float FogMargin = 2.5f;
    // Standing this close to a battler being claimed keeps the claim going.
    static constexpr float HoldRange = 2.2f;

    explicit AutoplayTactics(uint64_t seed);

    // Decides for this moment for the player's champion, with the round's fog
    // zone if there is one. True with a unit direction on the ground (x, z) when
    // the stick should push; false when it should rest, letting the champion's
    // own attack do the fighting or holding its ground.
    bool Decide(const Actors::ChampionActor* champion, const ShrinkingZoneController* zone, glm::vec2& direction);
    EIntent Intent() const { return intent; }
    static const char* IntentName(EIntent intent);
    // Forgets the last round: targets, routes and stuck watch.
    void Reset();

    // The champion and its living battlers.
    static Strength ArmyStrength(const Actors::ChampionActor& champion);

private:
    struct Candidate {
        EIntent intent = EIntent::Rest;
        glm::vec3 position{0.0f};
        float score = 0;
    };

    bool InsideSafeArea(const glm::vec3& point, float margin) const;
    // Direction of the first leg of the route to goal; false once there.
    bool Head(const glm::vec3& from, const glm::vec3& goal, glm::vec2& direction);
    // Each returns whether it decided; push and direction carry the decision.
    bool DecideFight(const Actors::ChampionActor& champion, const glm::vec3& position, double now, bool& push,
                     glm::vec2& direction);
    bool DecideCollect(const Actors::ChampionActor& champion, const glm::vec3& position, double now, bool& push,
                       glm::vec2& direction);
    bool Roam(const glm::vec3& position, double now, glm::vec2& direction);
    void PickRoamGoal(const glm::vec3& position);
    // True when the stick has pushed for a while without getting anywhere.
    bool WatchStuck(const glm::vec3& position, double now, bool push);

    std::mt19937_64 random;
    EIntent intent = EIntent::Rest;
    std::vector<glm::vec3> corners;
    std::vector<Actors::Actor*> actors;

    // The safe square of the fog, as of this decision.
    bool fogActive = false;
    glm::vec3 fogCenter{0.0f};
    float fogHalfSize = 0;
    // Where the champion was when the stuck watch last saw it move.
    glm::vec3 watchPosition{0.0f};
    double watchTime = 0;
    bool pushing = false;
    glm::vec3 roamGoal{0.0f};
    double roamUntil = -1;
    // Where the last lost-looking fight was, kept clear of for a while.
    glm::vec3 dangerPoint{0.0f};
    double dangerUntil = -1;
};

} // namespace Vorad::Autoplay
