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
    if (subscribed) EventBus::HeroLevelIncreased.Unsubscribe(this, &LevelPanel::OnHeroLevelIncreased);
}

// A level gained in sight (a reward over the lobby) pulses the number, with its sound.
void LevelPanel::OnHeroLevelIncreased(int id) {
    if (id == heroID) Refresh(true);
}

void LevelPanel::SetHero(int id) { heroID = id; }

void LevelPanel::UpdateLevelData() { Refresh(false); }

void LevelPanel::Refresh(bool animateLevel) {
    auto* bar = experienceBar.Get();
    if (!bar) return;
    const int level = HeroesHelper::GetCurrentLevel(heroID);
    if (HeroesHelper::IsMaxLevel(heroID))
        bar->SetExperience(level, animateLevel);
    else
        bar->SetExperience(HeroesHelper::GetExperienceOnCurrentLevel(heroID),
                           HeroesHelper::GetMaxExperienceOnCurrentLevel(heroID), level, false, animateLevel);
}

} // namespace Vorad::UI
