/*
 * Fills a container with one tile per reward and closes on the apply button. Show starts the base
 * class's transition, then connects the button and creates the tiles from the parameters. Nothing
 * here grants a reward, so a tile that can't be made costs only its picture.
 */
#include "UI/RewardsScreen.h"

#include "GeneralParameters.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "Rewards/RewardContentUI.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(RewardsScreen);

void RewardsScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("applyButton", applyButton)("rewardContainer", rewardContainer).Optional("showSound", showSound);
}

void RewardsScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    // Null or parameters of another type leave this null, and the screen then opens without tiles.
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // The flag keeps a repeated Show from connecting the button twice.
    if (auto* button = applyButton.Get(); button && !subscribed) {
        button->Clicked.Subscribe(this, &RewardsScreen::OnApply);
        subscribed = true;
    }
    const auto* general = GeneralParameters::Instance();
    if (parameters && general && rewardContainer) {
        for (const Rewards::Reward& reward : parameters->Rewards) {
            const Platform::AssetPath* tile = general->rewardScreenRewardContents.GetRewardContentUI(reward);
            if (!tile) {
                Platform::Log::Warning("no reward tile for reward type ", static_cast<int>(reward.Type));
                continue;
            }
            Platform::GameObject* object = Platform::Instantiate(tile->path, rewardContainer.Get());
            if (auto* content = object ? object->GetComponent<Rewards::RewardContentUI>() : nullptr)
                content->SetReward(reward);
        }
    }
    showSound.Play();
}

void RewardsScreen::OnApply() { Hide(); }

void RewardsScreen::OnDestroy() {
    // The button can be gone before the screen is, so the flag alone is not enough.
    if (subscribed && applyButton) applyButton->Clicked.Unsubscribe(this, &RewardsScreen::OnApply);
}

} // namespace Vorad::UI
