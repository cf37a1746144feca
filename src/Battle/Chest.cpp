/*
 * Runs a chest that champions capture by contest. A champion entering the trigger joins the
 * contenders, and the first one's team gets a ring that fills. Each update drops dead or gone
 * contenders and passes the contest on once the holding team has none left. When the ring is full
 * the capture ends, the player's team is paid if it held the chest, and the chest shrinks away and
 * destroys itself.
 */
#include "Battle/Chest.h"

#include <algorithm>

#include "Actors/ChampionActor.h"
#include "Battle/ChestParameters.h"
#include "ChampionAttachZoneMarker.h"
#include "Constants.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "ObjectPool.h"
#include "Platform/AssetChecks.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Log.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Scene.h"
#include "Platform/Template.h"
#include "Platform/TemplateBuilder.h"
#include "Platform/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/TypeRegistry.h"
#include "Rewards/Reward.h"
#include "Rewards/RewardExtensions.h"
#include "UI/BattlerJoiningIndicator.h"
#include "UI/FloatingText.h"
#include "UI/OverlayPosition.h"
#include "UI/UIController.h"
#include "UpdateSystem.h"

namespace Vorad {

PLATFORM_REGISTER_COMPONENT(Chest);

namespace {
Actors::ChampionActor* PlayerChampion() {
    for (Actors::ChampionActor* champion : ObjectPool<Actors::ChampionActor>::GetList())
        if (champion->IsPlayerActor()) return champion;
    return nullptr;
}

// A chest template must build and carry a chest that names what it pays.
void CheckChestTemplate(const std::string& name) {
    (void)Platform::Assets::LoadTemplate(name);
    // The trial copy is built in a scene of its own, apart from the one being played.
    Platform::Scene trial("(validation)");
    Platform::GameObject* object =
        Platform::TemplateBuilder::BuildTemplate(*Platform::Assets::Json(name), name, nullptr, &trial);
    auto* chest = object->GetComponent<Chest>();
    // Read before the discard, because the chest goes with its object. Afterwards the pointer is
    // only tested for null.
    const bool hasConfig = chest && chest->Config();
    Platform::Lifecycle::Discard(object);
    if (!chest) throw Platform::AssetError(Platform::Assets::Label(name), "", "the root has no chest component");
    if (!hasConfig) throw Platform::AssetError(Platform::Assets::Label(name), "", "the chest names no 'config'");
}
} // namespace

PLATFORM_ASSET_CHECK("Chests/", &CheckChestTemplate);

void Chest::Serialize(Platform::FieldReader& r) {
    r("config", config)
        .Optional("collectVFX", collectVFX)
        .Optional("collectSound", collectSound)
        .Optional("joiningIndicatorOffset", joiningIndicatorOffset);
}

UI::BattlerJoiningIndicator* Chest::JoiningIndicator() const { return battlerJoiningIndicator.Get(); }

void Chest::OnEnable() {
    // The flag pairs each registration with one removal, so a repeated enable does not add the
    // chest to the update twice.
    if (registered) return;
    registered = true;
    UpdateSystem::AddToUpdate(this, UpdateLayer::Update);
}

void Chest::OnDisable() {
    DestroyJoiningIndicator();
    if (!registered) return;
    registered = false;
    UpdateSystem::RemoveFromUpdate(this, UpdateLayer::Update);
}

void Chest::OnTriggerEnter(Platform::Collider* other) {
    // Cleared once a capture completes, so a chest that is shrinking away takes no new contenders.
    if (!isEnableJoining || !other) return;
    auto* marker = other->gameObject()->GetComponent<ChampionAttachZoneMarker>();
    Actors::ChampionActor* champion = marker ? marker->ChampionActor() : nullptr;
    // A team ID of zero or below cannot contest a chest.
    if (!champion || champion->TeamID() <= 0 || champion->IsDead() || champion->IsGone()) return;
    // Must run before the champion is added, since an empty list is what marks the first
    // contender. If team 1 enters and then team 2, the ring stays with team 1 and team 2 waits in
    // the list.
    if (joiningActors.empty()) StartJoining(champion);
    // Contenders stay listed after walking out, so one that walks back in would otherwise be added
    // twice.
    if (std::find(joiningActors.begin(), joiningActors.end(), champion) == joiningActors.end())
        joiningActors.emplace_back(champion);
}

// Leaving the volume is deliberately not handled: a contender stays in the
// contest until it dies.

void Chest::StartJoining(Actors::ChampionActor* champion) {
    // Kept after the contenders are cleared, as OnFillJoining still needs it to decide who is
    // paid.
    joiningTeamID = champion->TeamID();
    DestroyJoiningIndicator();
    const auto* general = Global::GeneralParameters();
    auto* ui = Global::UIController();
    // Without the player's champion there is nobody to show the ring to, so the
    // capture cannot complete either.
    Actors::ChampionActor* player = PlayerChampion();
    if (player && general && ui && ui->BattlerJoiningIndicatorsContainer()) {
        // The ring's look tells the player whether their own team or a rival is capturing.
        const Platform::AssetPath& prefab = joiningTeamID == player->TeamID()
                                                ? general->playerBattlerJoiningIndicatorPrefab
                                                : general->enemyBattlerJoiningIndicatorPrefab;
        if (!prefab.Empty()) {
            Platform::GameObject* object = Platform::Instantiate(prefab.path, ui->BattlerJoiningIndicatorsContainer());
            battlerJoiningIndicator = object ? object->GetComponent<UI::BattlerJoiningIndicator>() : nullptr;
            if (object && !battlerJoiningIndicator)
                Platform::Log::Error("joining indicator template '", prefab.path, "' has no BattlerJoiningIndicator");
        }
    }
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        // Placed at once, so the ring does not wait for the next update to sit above the chest.
        PlaceJoiningIndicator();
        indicator->StartJoining();
        indicator->OnFillComplete.Subscribe(this, &Chest::OnFillJoining);
    }
    // Set even when no ring was made, so UpdateObject still prunes the contenders and hands the
    // contest over.
    isJoining = true;
}

// Hides the ring without destroying it; the next StartJoining or OnDisable does that.
// Unsubscribing keeps the abandoned ring from completing a capture.
void Chest::StopJoining() {
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        indicator->StopFilling();
        indicator->gameObject()->SetActive(false);
        indicator->OnFillComplete.Unsubscribe(this, &Chest::OnFillJoining);
    }
    isJoining = false;
}

void Chest::UpdateObject(UpdateLayer, float) {
    if (!isJoining) return;
    // Pruning comes first so that the team checks below never go through an empty reference.
    std::erase_if(joiningActors,
                  [](const Platform::Ref<Actors::Actor>& a) { return !a || a->IsGone() || a->IsDead(); });
    const int team = joiningTeamID;
    // One living contender of the holding team is enough to keep the ring filling. Teams are read
    // afresh on every update.
    const bool held = std::any_of(joiningActors.begin(), joiningActors.end(),
                                  [team](const Platform::Ref<Actors::Actor>& a) { return a->TeamID() == team; });
    // With contenders of teams 1, 2 and 3 in that order, the death of team 1's champion restarts
    // the ring for team 2, the earliest still listed.
    if (!held) {
        StopJoining();
        // The next contender's team starts over from an empty ring.
        if (!joiningActors.empty())
            if (Actors::ChampionActor* next = joiningActors.front()->AsChampion()) StartJoining(next);
    }
    PlaceJoiningIndicator();
}

// Ends the contest before anything else runs, so the Collected callback already finds the chest
// closed to contenders.
void Chest::OnFillJoining() {
    if (!isJoining) return;
    DestroyJoiningIndicator();
    joiningActors.clear();
    isJoining = false;
    isEnableJoining = false;

    // The callback may destroy this chest, so a reference that notices this is checked before any
    // member is touched again. The callback is called through a copy, which stays alive even if
    // Collected is replaced or destroyed meanwhile.
    Platform::Ref<Chest> self(this);
    if (auto callback = Collected) callback();
    if (!self) return;

    Actors::ChampionActor* player = PlayerChampion();
    if (player && joiningTeamID == player->TeamID()) {
        collectSound.Play();
        PayOut();
    }

    const glm::vec3 position = transform()->Position();
    collectVFX.Play(position);
    Platform::Transform* t = transform();
    // Both tweens start at 0, so the chest shrinks and sinks together over DisappearDuration.
    Platform::Tweens::Sequence()
        .SetTarget(this)
        .Insert(0.0f, Platform::Tweens::Scale(t, 0.0f, DisappearDuration))
        .Insert(0.0f, Platform::Tweens::Move(t, position - glm::vec3(0, SinkDepth, 0), DisappearDuration))
        .OnComplete([self] {
            // The chest may already be gone when the sequence ends, for instance with its scene,
            // hence the check through self.
            if (auto* chest = self.Get()) Platform::Destroy(chest->gameObject());
        });
}

void Chest::PayOut() {
    if (!config) return;
    Rewards::Reward reward;
    reward.Type = Rewards::ERewardType::Currency;
    reward.Currency = config->currencyType;
    // Drawn once and kept, so the floating text shows the same amount that was credited.
    reward.Amount = config->rewardCount.GetRandom();
    Rewards::RewardExtensions::Receive(reward);

    // The reward is already received here, so a missing container or prefab costs only the
    // floating text.
    const auto* parameters = Global::ChestParameters();
    auto* ui = Global::UIController();
    if (!parameters || !ui || !ui->FloatingTextContainer()) return;
    const Platform::AssetPath prefab = parameters->GetFloatingTextPrefab(config->currencyType);
    if (prefab.Empty()) return;
    Platform::GameObject* object = Platform::Instantiate(prefab.path, ui->FloatingTextContainer());
    if (auto* text = object ? object->GetComponent<UI::FloatingText>() : nullptr)
        text->Init(transform()->Position(), static_cast<float>(reward.Amount));
}

void Chest::PlaceJoiningIndicator() {
    auto* indicator = battlerJoiningIndicator.Get();
    if (!indicator) return;
    UI::OverlayPosition::PlaceAbove(indicator->transform(), transform()->Position(), joiningIndicatorOffset);
}

// Unsubscribes before destroying, so the old ring can no longer report a fill to this chest. Does
// nothing when there is no ring, which lets callers use it freely.
void Chest::DestroyJoiningIndicator() {
    if (auto* indicator = battlerJoiningIndicator.Get()) {
        indicator->OnFillComplete.Unsubscribe(this, &Chest::OnFillJoining);
        Platform::Destroy(indicator->gameObject());
    }
    battlerJoiningIndicator = nullptr;
}

} // namespace Vorad
