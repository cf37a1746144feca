/*
 * Shows one hero or battler as a display-only model on a turntable. SetHero clears the stage,
 * turns the id into a prefab and a material, and hands both to BuildDisplayModel, which
 * instantiates the actor template under an inactive holder, dresses it, strips its logic and only
 * then moves it under the real parent. The result is kept in heroObject, which ClearHero destroys
 * and PlayClickAnimation animates. RotatePivot turns the pivot and does not depend on a model
 * being present.
 */
#include "HeroStage.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Actors/Actor.h"
#include "Actors/ChampionActor.h"
#include "Actors/ChampionBank.h"
#include "Actors/ChampionConfig.h"
#include "Actors/EnemyActorConfig.h"
#include "GameParameters.h"
#include "Global.h"
#include "Heroes/BattlersHelper.h"
#include "Heroes/HeroesHelper.h"
#include "HeroesParameters.h"
#include "Platform/Animation/Animator.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Rendering/MaterialSlots.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"

namespace Vorad {

namespace {

// What a display model keeps: what is seen and what poses it.
bool IsDisplayPart(const Platform::Component* c) {
    // The casts also accept derived classes, so any kind of renderer survives. A component type
    // that the display needs must be added here, or BuildDisplayModel destroys it.
    return dynamic_cast<const Platform::Transform*>(c) || dynamic_cast<const Platform::Renderer*>(c) ||
           dynamic_cast<const Platform::ParticleSystem*>(c) || dynamic_cast<const Platform::Animator*>(c);
}

void SetLayerRecursively(Platform::GameObject* o, int layer) {
    o->SetLayer(layer);
    for (const auto& child : o->Children()) SetLayerRecursively(child.get(), layer);
}

// TeamMaterial counts teams from 1, hence the + 1: selected id 0 asks for team 1 and gets the
// first material of the list.
Platform::MaterialRef SelectedTeamMaterial() {
    const auto* parameters = Global::GameParameters();
    return parameters ? parameters->TeamMaterial(Heroes::HeroesHelper::GetSelectedMaterialID() + 1) : nullptr;
}

} // namespace

void HeroStage::Serialize(Platform::FieldReader& r) {
    r.Optional("pivotTransform", pivotTransform).Optional("playerContainer", playerContainer);
}

Platform::GameObject* HeroStage::BuildDisplayModel(const Platform::AssetPath& prefab, Platform::Transform* parent,
                                                   const Platform::MaterialRef& material, int layer) {
    if (prefab.Empty() || !parent) return nullptr;
    // Built under an inactive holder, none of the actor's logic wakes: it never
    // joins the unit registries, the navigation or the round.
    Platform::GameObject* holder = Platform::GameObject::Create("DisplayModelBuild", parent);
    // Has to precede Instantiate, while the holder is still empty; a model created under an active
    // holder could start its logic at once.
    holder->SetActive(false);
    Platform::GameObject* model = nullptr;
    try {
        model = Platform::Instantiate(prefab.path, holder->transform());
    } catch (...) {
        // Without this a failed build would leave the inactive holder behind under parent.
        Platform::DestroyImmediate(holder);
        throw;
    }

    // Dressing comes before stripping because it works through the actor component, which the loop
    // below destroys. An actor is given the material even when it is empty, whereas a template
    // without an actor keeps its own materials in that case.
    if (auto* actor = model->GetComponent<Actors::Actor>()) {
        actor->SetMaterial(material);
        if (auto* champion = dynamic_cast<Actors::ChampionActor*>(actor))
            if (auto* circle = champion->AttachCircle()) circle->SetActive(false);
    } else if (material) {
        Platform::ReplaceMaterialSlots(model, "skeleton_texture_", material);
    }
    if (layer >= 0) SetLayerRecursively(model, layer);

    // The components are collected first, so nothing is destroyed while the hierarchy is still
    // being walked.
    std::vector<Platform::Component*> parts;
    model->GetComponentsInChildren(parts, true);
    for (auto* c : parts)
        if (!IsDisplayPart(c)) Platform::DestroyImmediate(c);

    // The model leaves the holder only once its logic is gone, since this move is what activates
    // it. It must also come before the holder is destroyed, which would take the model along.
    // Passing false keeps the local pose, so the model takes its place relative to parent.
    model->transform()->SetParent(parent, false);
    Platform::DestroyImmediate(holder);
    return model;
}

void HeroStage::SetHero(int heroID, EActorType actorType, int layer) {
    // Clearing first means that every early return below leaves an empty stage rather than the
    // previous hero.
    ClearHero();
    Platform::Transform* container = playerContainer.Get();
    if (!container) return;

    Platform::AssetPath prefab;
    Platform::MaterialRef material = SelectedTeamMaterial();
    if (actorType == EActorType::Battler) {
        const auto* battler = Heroes::BattlersHelper::GetBattler(heroID);
        if (!battler) {
            Platform::Log::Warning("Hero stage: no battler with id ", heroID);
            return;
        }
        prefab = battler->Prefab();
    } else if (actorType == EActorType::Champion) {
        const auto* bank = Global::PlayerActorBank();
        // A hero id is not used as a catalogue key directly; it is first mapped to the id of the
        // champion the hero plays as.
        const auto* champion = bank ? bank->GetItem(Heroes::HeroesHelper::GetPlayerActorID(heroID)) : nullptr;
        if (!champion) {
            Platform::Log::Warning("Hero stage: no champion for hero ", heroID);
            return;
        }
        prefab = champion->PlayerPrefab();
        // A locked hero wears the locked material in place of the team's. If the heroes' settings
        // are missing, the material becomes empty and does not fall back to the team's.
        if (!Heroes::HeroesHelper::IsUnlocked(heroID)) {
            const auto* heroes = Global::HeroesParameters();
            material = heroes ? heroes->lockedMaterial : nullptr;
        }
    } else {
        Platform::Log::Warning("Hero stage: only champions and battlers are shown");
        return;
    }
    heroObject = BuildDisplayModel(prefab, container, material, layer);
}

void HeroStage::ClearHero() {
    // Destroyed at once, so the old model is gone before SetHero builds the next one in the same
    // container.
    if (auto* model = heroObject.Get()) Platform::DestroyImmediate(model);
    heroObject.Reset();
}

void HeroStage::RotatePivot(float deltaX) {
    Platform::Transform* pivot = pivotTransform.Get();
    if (!pivot) return;
    // Multiplying from the left turns about the world's vertical even if the pivot is tilted. A
    // deltaX of 10 adds a turn of -10 degrees to the current rotation.
    const glm::quat turn = glm::angleAxis(glm::radians(-deltaX), glm::vec3(0, 1, 0));
    pivot->SetRotation(turn * pivot->Rotation());
}

void HeroStage::PlayClickAnimation() {
    Platform::GameObject* model = heroObject.Get();
    if (!model) return;
    if (auto* animator = model->GetComponentInChildren<Platform::Animator>()) animator->SetTrigger("Click");
}

} // namespace Vorad
