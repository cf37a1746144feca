/*
 * Declares the panel that ties a hero id to an experience bar.
 */
#pragma once

#include "Platform/Component.h"
#include "Platform/Object.h"

namespace Vorad::UI {

class ExperienceBar;

// The level bar of the hero on display.
class LevelPanel : public Platform::Component {
public:
    // Stores the id without redrawing, so UpdateLevelData has to follow for the bar to change.
    void SetHero(int heroID);
    void UpdateLevelData();
    int HeroID() const { return heroID; }

    void Serialize(Platform::FieldReader& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnHeroLevelIncreased(int id);

    Platform::Ref<ExperienceBar> experienceBar;
    int heroID = 0;
    bool subscribed = false;
};

} // namespace Vorad::UI
