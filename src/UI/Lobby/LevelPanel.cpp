/*
 * Shows one hero's level and experience on a bar. It redraws when UpdateLevelData is called and
 * when that same hero gains a level; level gains of other heroes are ignored.
 */
#include "UI/Lobby/LevelPanel.h"

#include "EventBus.h"
#include "Heroes/HeroesHelper.h"
#include "Platform/FieldReader.h"
#include "Platform/TypeRegistry.h"
#include "UI/ExperienceBar.h"

namespace Vorad::UI {

using Heroes::HeroesHelper;

PLATFORM_REGISTER_COMPONENT(LevelPanel);

void LevelPanel::Serialize(Platform::FieldReader& r) { r("experienceBar", experienceBar); }

void LevelPanel::Start() {
    EventBus::HeroLevelIncreased.Subscribe(this, &LevelPanel::OnHeroLevelIncreased);
    subscribed = true;
}

void LevelPanel::OnDestroy() {
    // Start may not have run, in which case there is no subscription to remove.
    if (subscribed) EventBus::HeroLevelIncreased.Unsubscribe(this, &LevelPanel::OnHeroLevelIncreased);
}

void LevelPanel::OnHeroLevelIncreased(int id) {
    if (id == heroID) UpdateLevelData();
}

void LevelPanel::SetHero(int id) { heroID = id; }

void LevelPanel::UpdateLevelData() {
    auto* bar = experienceBar.Get();
    if (!bar) return;
    const int level = HeroesHelper::GetCurrentLevel(heroID);
    // At the maximum level the bar gets just the level; otherwise it also gets the experience
    // gained within the current level and the amount that level needs.
    if (HeroesHelper::IsMaxLevel(heroID))
        bar->SetExperience(level, false);
    else
        bar->SetExperience(HeroesHelper::GetExperienceOnCurrentLevel(heroID),
                           HeroesHelper::GetMaxExperienceOnCurrentLevel(heroID), level, false, false);
}

} // namespace Vorad::UI
