/*
 * Runs a champion through a battle, from its entry in the champion pool to its final removal.
 * Battlers join and leave through AddTeammate and RemoveTeammate, and each change re-places the
 * formation and sums the team damage again. Statistics come from the selected hero for the
 * player's champion and from the config for the others. A death hands over or kills the army, then
 * StartDestroying either leaves a revive countdown running or removes the object. The timer, the
 * delayed routine and outside calls can interleave, so steps that run later check isDead, the
 * round or a weak reference before they act.
 */
#include "Actors/ChampionActor.h"

#include <algorithm>
#include <cmath>

#include "AI/AIInputControllerBase.h"
#include "Actors/ActorConfig.h"
#include "Actors/BattlerActor.h"
#include "Actors/BattlerArcherActor.h"
#include "Actors/BattlerMagicianActor.h"
#include "Actors/BattlerSwordsmanActor.h"
#include "Actors/BattlerTankActor.h"
#include "Battle/LevelController.h"
#include "Buffs/Buff.h"
#include "ChampionAttachZoneMarker.h"
#include "Configuration/PerkConfig.h"
#include "Configuration/PerkParameters.h"
#include "Configuration/PlayerConfiguration.h"
#include "EventBus.h"
#include "Extensions.h"
#include "GameParameters.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "Heroes/HeroConfig.h"
#include "Heroes/HeroesHelper.h"
#include "ObjectPool.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"
#include "Progress/PlayerProgress.h"
#include "Skills/Skill.h"
#include "Skills/SkillConfig.h"
#include "Skills/SkillParameters.h"
#include "SpecsHelper.h"
#include "Timer.h"
#include "UI/HealthBar.h"
#include "UI/PositionTip.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad::Actors {

namespace {

// Places n battlers on an arc of the given capacity: a partly filled arc takes
// its middle slots, a full one spans it edge to edge.
void PlaceOnArc(const std::vector<BattlerActor*>& group, size_t first, size_t count, float radius, float center,
                float arc, int capacity) {
    // At least 2, because the step between slots divides by m - 1.
    const int m = capacity > 2 ? capacity : 2;
    const int n = static_cast<int>(count);
    const int s = (m - n) / 2; // truncates toward zero, also when the arc is overfull
    for (int i = 0; i < n; ++i) {
        // Angles are in degrees until here. With capacity 6, arc 120 and center 0 the slots lie 24
        // degrees apart; two battlers get s = 2 and stand at -60 + 48 = -12 and -60 + 72 = 12.
        const float angle =
            glm::radians(center - arc / 2 + arc / static_cast<float>(m - 1) * static_cast<float>(s + i));
        // Sine goes to x and cosine to z, so 0 degrees lies along +z and 90 along +x; the height
        // offset is 0.
        group[first + static_cast<size_t>(i)]->SetPointOffset(
            glm::vec3(radius * std::sin(angle), 0.0f, radius * std::cos(angle)));
    }
}

// Covers a whole group; the longer overload also takes a range, so the reserve can be split over
// two arcs without copying it.
void PlaceOnArc(const std::vector<BattlerActor*>& group, float radius, float center, float arc, int capacity) {
    PlaceOnArc(group, 0, group.size(), radius, center, arc, capacity);
}

// A champion template must build, with the champion and its statistics at the
// root and a joining zone that points back at it. It stands in for the general
// unit check on this folder.
void CheckChampionTemplate(const std::string& name) {
    (void)Platform::Assets::LoadTemplate(name);
    // The trial object gets a scene of its own, apart from any scene in play.
    Platform::Scene trial("(validation)");
    Platform::GameObject* object =
        Platform::TemplateBuilder::BuildTemplate(*Platform::Assets::Json(name), name, nullptr, &trial);
    const ChampionActor* champion = object->GetComponent<ChampionActor>();
    // The findings are stored as flags because the object they are read from is discarded before
    // they are reported.
    const bool hasStatistics = champion && !champion->configRef.Empty();
    const auto* zone = object->GetComponentInChildren<ChampionAttachZoneMarker>(true);
    const bool zoneOwned = zone && zone->championActor.Get() == champion;
    // Discarded ahead of the throws, so a failed check passes through here too. After this the
    // champion pointer is only tested for null, not followed.
    Platform::Lifecycle::Discard(object);
    // Tested first: with no champion, a zone that points at nothing would compare equal and count
    // as owned.
    if (!champion) throw Platform::AssetError(Platform::Assets::Label(name), "", "the root has no champion component");
    if (!hasStatistics) throw Platform::AssetError(Platform::Assets::Label(name), "", "the champion names no 'config'");
    if (!zoneOwned)
        throw Platform::AssetError(Platform::Assets::Label(name), "", "no joining zone points at the champion");
}

// Draws from the surrounding cube until a point falls inside the ball. That keeps the points
// evenly spread, and as the ball fills about 52% of the cube it takes about two draws on average.
glm::vec3 RandomInsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Platform::Random::Range(-1.0f, 1.0f), Platform::Random::Range(-1.0f, 1.0f),
                          Platform::Random::Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace

PLATFORM_ASSET_CHECK("Actors/Champions/", &CheckChampionTemplate);

ChampionActor::ChampionActor() = default;
ChampionActor::~ChampionActor() = default;

void ChampionActor::Serialize(Platform::FieldReader& r) {
    Actor::Serialize(r);
    r.Optional("attachCircle", attachCircle)
        .Optional("applyConfigurationVFX", applyConfigurationVFX)
        .Optional("applyConfigurationSound", applyConfigurationSound)
        .Optional("maxTanks", maxTanks)
        .Optional("maxSwordsmen", maxSwordsmen)
        .Optional("maxArchers", maxArchers)
        .Optional("maxMagicians", maxMagicians)
        .Optional("maxReserve", maxReserve)
        .Optional("swordsmanRadius", swordsmanRadius)
        .Optional("tankRadius", tankRadius)
        .Optional("archerRadius", archerRadius)
        .Optional("magicianRadius", magicianRadius)
        .Optional("reserveRadius", reserveRadius);
    // Ranges are tested after all fields are read, so the defaults pass through the same tests as
    // values from the template. Zero is allowed and sends that kind straight to the reserve.
    const std::pair<const char*, int> slots[] = {{"maxTanks", maxTanks},
                                                 {"maxSwordsmen", maxSwordsmen},
                                                 {"maxArchers", maxArchers},
                                                 {"maxMagicians", maxMagicians},
                                                 {"maxReserve", maxReserve}};
    for (const auto& [name, value] : slots)
        if (value < 0) r.FailAt(r.ChildPath(name), "a number of formation slots cannot be negative");
    const std::pair<const char*, float> radii[] = {{"swordsmanRadius", swordsmanRadius},
                                                   {"tankRadius", tankRadius},
                                                   {"archerRadius", archerRadius},
                                                   {"magicianRadius", magicianRadius},
                                                   {"reserveRadius", reserveRadius}};
    // The negated test also catches NaN, which a plain value < 0 would let through.
    for (const auto& [name, value] : radii)
        if (!(value >= 0)) r.FailAt(r.ChildPath(name), "a formation radius must be 0 or more");
}

Platform::GameObject* ChampionActor::AttachCircle() const { return attachCircle.Get(); }

// ---- Lifecycle ----

void ChampionActor::Awake() {
    Actor::Awake();
    // Death does not end the object by itself here: StartDestroying decides whether it waits for a
    // revival or goes.
    DontDestoryOnDeath();
    // The pool changes before ChampionsChanged is called, here and in OnDestroy, so that call
    // works with an up-to-date pool.
    ObjectPool<ChampionActor>::Add(this);
    ChampionsChanged();
}

void ChampionActor::Start() {
    Actor::Start();
    // Each link of this chain may be missing; the champion then simply starts without a skill.
    const Heroes::HeroConfig* hero = config ? Heroes::HeroesHelper::GetHero(config->ID()) : nullptr;
    const Skills::SkillConfig* skillConfig = hero ? hero->MainSkill() : nullptr;
    const Skills::SkillParameters* parameters = skillConfig ? skillConfig->SkillParameters() : nullptr;
    if (std::shared_ptr<Skills::Skill> skill = parameters ? parameters->GetSkill() : nullptr) {
        // Listed before Init, so the skill is already among the active ones while it sets itself
        // up.
        activeSkills.push_back(skill);
        skill->Init(this);
    }
    // A copy: a skill may end itself while it starts.
    const auto skills = activeSkills;
    for (const auto& skill : skills) skill->Start();
    // OnDisable leaves this subscription in place; OnDestroy removes it.
    EventBus::BattlerStartingJoined.Subscribe(this, &ChampionActor::OnBattlerStartingJoined);
}

void ChampionActor::OnEnable() {
    Actor::OnEnable();
    auto* general = Global::GeneralParameters();
    auto* ui = Global::UIController();
    // The tip needs both its prefab and a container in the UI; without either the champion plays
    // on with no tip.
    if (!general || general->positionTipEnemyPrefab.Empty() || !ui || !ui->PositionTipContainer()) return;
    Platform::GameObject* object =
        Platform::Instantiate(general->positionTipEnemyPrefab.path, ui->PositionTipContainer());
    auto* tip = object ? object->GetComponent<UI::PositionTip>() : nullptr;
    // A prefab without the component would leave a stray object in the UI, so the instance is
    // destroyed before the error is logged.
    if (!tip) {
        if (object) Platform::DestroyImmediate(object);
        Platform::Log::Error("'", general->positionTipEnemyPrefab.path, "' has no position tip");
        return;
    }
    tip->SetPivot(transform());
    // Kept so that OnDisable can destroy it; each enabling, a revival included, makes a new tip.
    positionTip = tip;
}

void ChampionActor::OnDisable() {
    Actor::OnDisable();
    // The reference may already be empty, for example when no tip could be made.
    if (auto* tip = positionTip.Get()) tip->Destroy();
    positionTip = nullptr;
    StopSkills();
}

void ChampionActor::OnDestroy() {
    Actor::OnDestroy();
    // A pending revival has nothing left to revive, so the countdown ends with the champion.
    if (reviveTimer) reviveTimer->Stop();
    reviveTimer.reset();
    EventBus::BattlerStartingJoined.Unsubscribe(this, &ChampionActor::OnBattlerStartingJoined);
    ObjectPool<ChampionActor>::Remove(this);
    ChampionsChanged();
}

void ChampionActor::StopSkills() {
    // Skills are made only on the first frame: a champion switched off comes back without them.
    const auto skills = std::move(activeSkills);
    activeSkills.clear();
    // Runs over the moved-out list, so a Stop that touches activeSkills cannot upset the loop.
    for (const auto& skill : skills) skill->Stop();
}

void ChampionActor::OnBattlerStartingJoined(Actor* battler, int joiningTeamID) {
    // Every subscribed champion hears of each joining; only those of the joined team pass it on to
    // their AI.
    if (joiningTeamID != teamID) return;
    if (auto* ai = AIController()) ai->OnJoiningStarted(dynamic_cast<BattlerActor*>(battler));
}

// Looked up on each call and null for a champion that has no AI, so callers must test the result.
AI::AIInputControllerBase* ChampionActor::AIController() const {
    return gameObject() ? gameObject()->GetComponent<AI::AIInputControllerBase>() : nullptr;
}

// ---- Statistics ----

float ChampionActor::CalculateInitialDamage() {
    // The player's figures are worked out from the selected hero's id and do not read this
    // object's config. The other statistics make the same choice.
    if (isPlayerActor)
        return SpecsHelper::CalculateSpecs(Heroes::HeroesHelper::GetSelectedID(), ESpecType::Damage,
                                           EActorType::Champion);
    return config ? config->Damage() : 0.0f;
}

float ChampionActor::CalculateInitialMaxHealth() {
    if (isPlayerActor)
        return SpecsHelper::CalculateSpecs(Heroes::HeroesHelper::GetSelectedID(), ESpecType::MaxHealth,
                                           EActorType::Champion);
    return config ? config->Health() : 0.0f;
}

float ChampionActor::CalculateInitialAttackSpeed() {
    if (isPlayerActor)
        return SpecsHelper::CalculateSpecs(Heroes::HeroesHelper::GetSelectedID(), ESpecType::AttackSpeed,
                                           EActorType::Champion);
    return config ? config->AttackSpeed() : 0.0f;
}

float ChampionActor::CalculateInitialArmor() {
    if (isPlayerActor)
        return SpecsHelper::CalculateSpecs(Heroes::HeroesHelper::GetSelectedID(), ESpecType::Armor,
                                           EActorType::Champion);
    // Without a config armor falls back to 1, where the other three statistics fall back to 0.
    return config ? config->Armor() : 1.0f;
}

// Uses the enemy damage text whatever the team, unlike the health bar below.
Platform::AssetPath ChampionActor::DamageFloatingTextPrefab() const {
    auto* general = Global::GeneralParameters();
    return general ? general->enemyDamageFloatingTextPrefab : Platform::AssetPath{};
}

Platform::AssetPath ChampionActor::GetHPBar() const {
    auto* general = Global::GeneralParameters();
    if (!general) return {};
    return IsPlayerTeam() ? general->playerChampionHealthBarPrefab : general->enemyChampionHealthBarPrefab;
}

void ChampionActor::SetTeam(int value) {
    Actor::SetTeam(value);
    // The material follows the team on every change; without game parameters the old one stays.
    if (auto* game = Global::GameParameters()) SetMaterial(game->TeamMaterial(value));
}

// The champion's own damage is part of the team total, so a change to it means a new sum.
void ChampionActor::DamageChanged() { RecalculateTeamDamage(); }

void ChampionActor::CreateHealthBar() {
    Actor::CreateHealthBar();
    // A new bar has not yet been given the total, so it is pushed once the bar exists.
    RecalculateTeamDamage();
}

// Sums afresh from the champion and its living battlers instead of adjusting the old total, so no
// error can build up. Emptied references are skipped.
void ChampionActor::RecalculateTeamDamage() {
    float sum = Damage();
    for (const auto& ref : teammates)
        if (BattlerActor* b = ref.Get(); b && !b->IsDead()) sum += b->Damage();
    teamDamage = sum;
    // TeamDamage() drops the fraction: a sum of 27.8 reaches the bar as 27.
    if (auto* bar = healthBar.Get()) bar->SetDamage(TeamDamage());
}

// ---- Army ----

void ChampionActor::AddTeammate(BattlerActor* actor) {
    if (!actor) return;
    // A battler listed twice would take two slots and count twice in the damage and health sums.
    if (std::find(teammates.begin(), teammates.end(), actor) != teammates.end()) return;
    teammates.emplace_back(actor);
    UpdateBattlerPositions();
    RecalculateTeamDamage();
}

void ChampionActor::RemoveTeammate(BattlerActor* actor) {
    auto it = std::find(teammates.begin(), teammates.end(), actor);
    // Null is ruled out before the erase, because it could match a reference whose battler is
    // gone.
    if (!actor || it == teammates.end()) return;
    teammates.erase(it);
    // Comes after the erase, since both calls read teammates; those behind the one who left may
    // move to other slots.
    UpdateBattlerPositions();
    RecalculateTeamDamage();
}

float ChampionActor::GetTeamHealth() const {
    // Fallen battlers still count in the divisor: a broken army reads as weak.
    float sum = NormalizeHealth();
    for (const auto& ref : teammates)
        if (BattlerActor* b = ref.Get(); b && !b->IsDead()) sum += b->NormalizeHealth();
    // The extra 1 stands for the champion and keeps the divisor above zero with no army. A
    // champion at 1.0 with one battler at 0.5 and one fallen gives 1.5 / 3 = 0.5.
    return sum / static_cast<float>(teammates.size() + 1);
}

void ChampionActor::SetAttackEnabled(bool state) {
    // The target is dropped whether attacks go on or off, so an earlier aim does not carry over.
    SetEnemyTarget(nullptr);
    isAttackEnabled = state;
}

// Leads to the same call as OnDamage, so a hit on the army and one on the champion rouse the AI
// alike.
void ChampionActor::OnTeamDamage() { GoToAttack(); }

void ChampionActor::OnDamage(float damage, int teamIDSource) {
    (void)damage;
    (void)teamIDSource;
    GoToAttack();
}

void ChampionActor::GoToAttack() {
    if (auto* ai = AIController()) ai->OnOwnerAttacked();
}

// Sorts the army by kind in order of joining, then spreads each group over its arc. A kind with no
// free slot spills into the reserve: with maxTanks at 6 the seventh tank goes there, and moves up
// when an earlier one is removed. Fallen battlers hold their slots while they are listed.
void ChampionActor::UpdateBattlerPositions() {
    std::vector<BattlerActor*> tanks, swordsmen, archers, magicians, reserve;
    const auto below = [](const std::vector<BattlerActor*>& group, int limit) {
        return static_cast<int>(group.size()) < limit;
    };
    for (const auto& ref : teammates) {
        BattlerActor* b = ref.Get();
        if (!b) continue;
        if (dynamic_cast<BattlerTankActor*>(b) && below(tanks, maxTanks))
            tanks.push_back(b);
        else if (dynamic_cast<BattlerSwordsmanActor*>(b) && below(swordsmen, maxSwordsmen))
            swordsmen.push_back(b);
        else if (dynamic_cast<BattlerArcherActor*>(b) && below(archers, maxArchers))
            archers.push_back(b);
        else if (dynamic_cast<BattlerMagicianActor*>(b) && below(magicians, maxMagicians))
            magicians.push_back(b);
        else if (below(reserve, maxReserve))
            reserve.push_back(b);
        // Anyone else keeps the offset it had.
    }
    // Tanks and swordsmen share the front arc and magicians and archers the back one; the radii
    // alone keep the rows apart.
    PlaceOnArc(tanks, tankRadius, FrontCenter, FrontArc, maxTanks);
    PlaceOnArc(swordsmen, swordsmanRadius, FrontCenter, FrontArc, maxSwordsmen);
    PlaceOnArc(magicians, magicianRadius, BackCenter, BackArc, maxMagicians);
    PlaceOnArc(archers, archerRadius, BackCenter, BackArc, maxArchers);
    // Halving rounds down, so the odd one goes right: three reserves give one on the left and two
    // on the right.
    const size_t left = reserve.size() / 2;
    PlaceOnArc(reserve, 0, left, reserveRadius, LeftCenter, SideArc, maxReserve / 2);
    // With an odd maxReserve this side can exceed its capacity: of five, three stand here on an
    // arc for two, at 60, 120 and 180 degrees.
    PlaceOnArc(reserve, left, reserve.size() - left, reserveRadius, RightCenter, SideArc, maxReserve / 2);
}

// ---- Perks ----

void ChampionActor::ApplyConfiguration(const Configuration::PlayerConfiguration& playerConfiguration) {
    // Matching goes by address and by copy, so a perk chosen twice is listed twice. With A, A, B
    // active and A, C selected, the steps below stop B and the older A, keep the newer A and add
    // C.
    std::vector<const Configuration::PerkConfig*> selected;
    for (const auto& perk : playerConfiguration.GetSelectedPerks())
        if (perk) selected.push_back(&*perk);

    // Keep one active perk per selected copy, last applied first; stop the rest.
    std::vector<const Configuration::PerkConfig*> unmatched = selected;
    // Walks from the newest entry back, so the latest copies are matched first and an erase does
    // not shift the entries still to be visited.
    for (size_t i = activePerks.size(); i-- > 0;) {
        // Stopping a buff may remove further perks, so the index is tested against the present
        // size.
        if (i >= activePerks.size()) continue;
        auto it = std::find(unmatched.begin(), unmatched.end(), activePerks[i].perk);
        if (it != unmatched.end()) {
            unmatched.erase(it);
            continue;
        }
        // This copy keeps the buff alive past the erase. The entry goes first, so that Stop runs
        // with the list already updated.
        const std::shared_ptr<Buffs::Buff> buff = activePerks[i].buff;
        activePerks.erase(activePerks.begin() + static_cast<std::ptrdiff_t>(i));
        if (buff) buff->Stop();
    }

    // Add a buff for every selected copy that has no active perk yet.
    std::vector<const Configuration::PerkConfig*> applied;
    for (const auto& active : activePerks) applied.push_back(active.perk);
    for (const Configuration::PerkConfig* perk : selected) {
        auto it = std::find(applied.begin(), applied.end(), perk);
        if (it != applied.end()) {
            // One active entry covers one selected copy; without this erase a second copy would
            // never get its buff.
            applied.erase(it);
            continue;
        }
        const auto* parameters = perk->GetPerkParameters();
        std::shared_ptr<Buffs::Buff> buff = parameters ? parameters->GetBuff() : nullptr;
        if (!buff) {
            // The perk is not recorded as active, so the next call tries it again.
            Platform::Log::Error("perk ", perk->ID(), " makes no buff");
            continue;
        }
        // Recorded before AddBuff, so the perk is already on the list while its buff is being
        // added.
        activePerks.push_back(ActivePerk{perk, buff});
        AddBuff(buff);
    }

    // A fallen champion still takes on the perks, but without the effect and the sound.
    if (!isDead) {
        applyConfigurationVFX.Play(transform()->Position());
        applyConfigurationSound.Play();
    }
}

// ---- Death and revival ----

bool ChampionActor::OnDeath(int teamIDSource) {
    // A source of 0 or less names no killer team, so the army then dies with its champion.
    ChampionActor* killer = teamIDSource > 0 ? GetChampion(teamIDSource) : nullptr;
    // The army changes sides only for another champion who is still alive to lead it.
    const bool defect = killer && killer != this && !killer->IsDead();
    // A copy: dying and changing sides both take battlers out of the army.
    const auto army = teammates;
    for (size_t i = army.size(); i-- > 0;) {
        BattlerActor* battler = army[i].Get();
        if (!battler) continue;
        if (!defect) {
            battler->Die(0);
        } else if (!battler->IsDead()) {
            // Leaves this army before its team changes, so it is not counted here under a new
            // team.
            RemoveTeammate(battler);
            battler->SetTeam(teamIDSource);
        }
    }
    if (auto* circle = attachCircle.Get()) circle->SetActive(false);
    SetAnimTrigger(DeathHash());
    // Counted before the routine starts, which compares the number with the revive limit and
    // scales the wait by it.
    ++deathCount;
    StartRoutine(StartDestroying());
    return true;
}

Platform::Routine ChampionActor::StartDestroying() {
    // Without game parameters the limit is 0, so the first death is final.
    const auto* game = Global::GameParameters();
    const int maxReviveCount = game ? game->maxReviveCount : 0;
    // With a limit of 2 the first two deaths start a countdown and the third ends in Destroy. The
    // countdown begins before the delay below, so the wait is measured from the death.
    if (deathCount <= maxReviveCount) StartReviveCountdown();
    // The body stays on the field for this delay. A revival may come within it, which is why
    // isDead is tested again before the object is switched off.
    co_await Platform::WaitForSeconds{DelayBeforeDeath};
    // Switching the object off stops this routine only once it returns.
    if (isDead) gameObject()->SetActive(false);
    if (deathCount > maxReviveCount) Destroy(0);
}

void ChampionActor::StartReviveCountdown() {
    const auto* game = Global::GameParameters();
    // Each death lengthens the wait: with a revive time of 5 the first takes 5 and the second 10.
    const float wait = (game ? game->championReviveTime : 0.0f) * static_cast<float>(deathCount);
    // An older countdown is stopped, or it could revive the champion ahead of the new one.
    if (reviveTimer) reviveTimer->Stop();
    // The callback holds a weak reference, since a bare this could dangle if the champion were
    // destroyed first.
    Platform::Ref<ChampionActor> self(this);
    reviveTimer = Timer::Create(wait, [self] {
        if (ChampionActor* champion = self.Get()) champion->OnReviveTimerEnded();
    });
}

void ChampionActor::OnReviveTimerEnded() {
    // Without a running round (it ended, or there is none) the champion stays down.
    auto* level = Global::LevelController();
    if (!level || !level->isLevelStarted) return;
    // Released before Revive, so ReviveTimer() reports no countdown while the champion is being
    // revived.
    reviveTimer.reset();
    Revive();
}

void ChampionActor::OnRevive() {
    // A revival need not come from the timer; a countdown still running would otherwise fire on a
    // living champion.
    if (reviveTimer) reviveTimer->Stop();
    reviveTimer.reset();
    // Switching the object on runs OnEnable again, which brings back the position tip.
    gameObject()->SetActive(true);
    if (auto* circle = attachCircle.Get()) circle->SetActive(true);
    auto* level = Global::LevelController();
    if (!level) return;
    const int escort = Platform::Random::Range(3, 5);
    for (int i = 0; i < escort; ++i) {
        // The offset comes from a ball of radius 1, so the escort appears close around the
        // champion.
        const glm::vec3 position = transform()->Position() + Extensions::XZ(RandomInsideUnitSphere());
        // The escort consists of fresh battlers for this team; the army lost at death is not
        // called back.
        level->SpawnBattler(position, teamID);
    }
}

} // namespace Vorad::Actors
