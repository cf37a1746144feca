#include "Skills/NecrParalysisSkill.h"

#include <vector>

#include "Actors/Actor.h"
#include "Actors/ChampionActor.h"
#include "Buffs/NecrParalysisBuff.h"
#include "EventBus.h"
#include "Global.h"
#include "Platform/GameObject.h"
#include "Platform/Transform.h"
#include "Skills/NecrParalysisSkillParameters.h"
#include "UI/GameplayButton.h"
#include "UI/GameplayButtonsController.h"
#include "UI/IGameplayScreen.h"
#include "UI/ScreenBase.h"
#include "UI/UIController.h"

namespace Vorad::Skills {

NecrParalysisSkill::NecrParalysisSkill(const NecrParalysisSkillParameters& p)
    : paralysisTime(p.paralysisTime), damageCoefficient(p.damageCoefficient), damageRadius(p.damageRadius),
      gameplayButtonSlot(p.gameplayButtonSlot), gameplayButtonPrefab(p.gameplayButtonPrefab),
      activateSound(p.activateSound), activateVfx(p.activateVfx), debuffVfx(p.debuffVfx), cooldown(p.cooldown) {}

NecrParalysisSkill::~NecrParalysisSkill() {
    if (subscribed) EventBus::ScreenShow.Unsubscribe(this, &NecrParalysisSkill::OnScreenShow);
}

void NecrParalysisSkill::Init(Actors::ChampionActor* owner) {
    Skill::Init(owner);
    // Rivals carry the skill too, but the battle screen and its buttons are the player's alone.
    if (!owner || !owner->IsPlayerActor()) return;
    auto* ui = Global::UIController();
    RegisterButton(ui ? ui->GetGameplayScreen() : nullptr);
    // A battle screen shown later gets the button too.
    if (!subscribed) EventBus::ScreenShow.Subscribe(this, &NecrParalysisSkill::OnScreenShow);
    subscribed = true;
}

void NecrParalysisSkill::Start() {
    counter += UsesPerStart;
    RefreshButton();
}

void NecrParalysisSkill::Stop() {
    if (subscribed) EventBus::ScreenShow.Unsubscribe(this, &NecrParalysisSkill::OnScreenShow);
    subscribed = false;
}

float NecrParalysisSkill::SkillDamage() const {
    const Actors::ChampionActor* owner = PlayerActor();
    return owner ? owner->Damage() * damageCoefficient : 0.0f;
}

Buffs::Buff* NecrParalysisSkill::ParalysisOf(const Actors::Actor* enemy) const {
    auto it = paralysisBuffs.find(enemy);
    return it == paralysisBuffs.end() ? nullptr : it->second.get();
}

void NecrParalysisSkill::OnScreenShow(UI::ScreenBase* screen) {
    const Actors::ChampionActor* owner = PlayerActor();
    if (!owner || !owner->IsPlayerActor()) return;
    if (auto* battleScreen = dynamic_cast<UI::IGameplayScreen*>(screen)) RegisterButton(battleScreen);
}

void NecrParalysisSkill::RegisterButton(UI::IGameplayScreen* screen) {
    UI::GameplayButtonsController* row = screen ? screen->GameplayButtonsController() : nullptr;
    UI::GameplayButton* existing = gameplayButton.Get();
    const bool dying = existing && (existing->IsDestroying() || existing->gameObject()->IsDestroyRequested());
    // The same screen shown again keeps the button it has.
    const bool inThisRow = existing && !dying && row && existing->transform()->IsChildOf(row->transform());
    if (row && !inThisRow) {
        // The cooldown goes on in the new button instead of starting full.
        const float fill = existing ? existing->RadialValue() : 1.0f;
        // A button left in another battle screen would fire the skill a second way.
        if (existing && !dying) Platform::Destroy(existing->gameObject());
        // The button shares the skill: it keeps working once the champion lets go.
        std::shared_ptr<NecrParalysisSkill> self = weak_from_this().lock();
        gameplayButton = row->RegisterButton(gameplayButtonPrefab, gameplayButtonSlot, [self] {
            if (self) self->OnButtonClick();
        });
        if (UI::GameplayButton* button = gameplayButton.Get(); button && fill < 1.0f) {
            button->SetRadial(fill, 0.0f);
            button->SetRadial(1.0f, cooldown * (1.0f - fill));
        }
    }
    if (UI::GameplayButton* button = gameplayButton.Get()) {
        button->SetValue(counter);
        button->SetInteractable(counter > 0);
    }
}

void NecrParalysisSkill::RefreshButton() {
    UI::GameplayButton* button = gameplayButton.Get();
    if (!button) return;
    button->SetValue(counter);
    if (button->Interactable() && counter <= 0)
        button->SetInteractable(false);
    else if (!button->Interactable() && counter > 0)
        button->SetInteractable(true);
}

void NecrParalysisSkill::OnButtonClick() {
    UI::GameplayButton* button = gameplayButton.Get();
    if (!button || !button->IsFullRadial()) return;
    Actors::ChampionActor* owner = PlayerActor();
    // A champion that is gone or dead casts nothing.
    if (!owner || owner->IsGone() || owner->IsDead()) return;

    const float damage = SkillDamage();
    const int team = owner->TeamID();
    // Refs: a kill may take other enemies of the list with it.
    std::vector<Platform::Ref<Actors::Actor>> enemies;
    for (Actors::Actor* enemy : owner->GetEnemiesInRange(damageRadius)) enemies.emplace_back(enemy);
    for (const auto& ref : enemies) {
        Actors::Actor* enemy = ref.Get();
        if (!enemy || enemy->IsGone()) continue;
        // A new paralysis restarts the old one instead of stacking on it.
        if (auto it = paralysisBuffs.find(enemy); it != paralysisBuffs.end()) {
            const std::shared_ptr<Buffs::Buff> old = it->second;
            old->Stop();
            paralysisBuffs.erase(enemy);
        }
        enemy->DealDamage(damage, team, false);
        if (!ref || enemy->IsGone() || enemy->IsDead()) continue;
        Paralyse(enemy);
    }

    --counter;
    RefreshButton();
    // The click handlers may have removed the button meanwhile.
    if (auto* b = gameplayButton.Get()) {
        b->SetRadial(0.0f, 0.0f);
        b->SetRadial(1.0f, cooldown);
    }
    if (Platform::GameObject* effect = activateVfx.Play(owner->transform()->Position(), owner->transform()->Rotation()))
        effect->transform()->SetLocalScale(glm::vec3(damageRadius));
    activateSound.Play();
    EventBus::ParalysisUsed.Raise();
}

void NecrParalysisSkill::Paralyse(Actors::Actor* enemy) {
    auto buff = std::make_shared<Buffs::NecrParalysisBuff>();
    paralysisBuffs[enemy] = buff;
    buff->SetTimeOut(paralysisTime);
    std::weak_ptr<NecrParalysisSkill> weak = weak_from_this();
    Buffs::Buff* raw = buff.get();
    buff->Ended.Subscribe([weak, enemy, raw] {
        auto skill = weak.lock();
        if (!skill) return;
        auto it = skill->paralysisBuffs.find(enemy);
        if (it != skill->paralysisBuffs.end() && it->second.get() == raw) skill->paralysisBuffs.erase(it);
    });
    enemy->AddBuff(buff);
    buff->SetVisualization(debuffVfx);
}

} // namespace Vorad::Skills
