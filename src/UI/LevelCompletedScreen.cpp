/*
 * Presents the result of a round and pays out what it earned. Show picks the win or lose object,
 * turns the level's coins and experience into rewards, builds a tile for each one it can and hands
 * them over, then fills in the statistics and connects the buttons. Either button runs its
 * callback from the parameters and then hides the screen if it still exists and is not hiding
 * already.
 */
#include "UI/LevelCompletedScreen.h"

#include <string>

#include "Battle/LevelController.h"
#include "Extensions.h"
#include "GeneralParameters.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Template.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/Text.h"
#include "Rewards/RewardContentUI.h"
#include "Rewards/RewardExtensions.h"
#include "UI/ButtonUI.h"

namespace Vorad::UI {

PLATFORM_REGISTER_COMPONENT(LevelCompletedScreen);

void LevelCompletedScreen::Serialize(Platform::FieldReader& r) {
    ScreenBase::Serialize(r);
    r("rewardsRoot", rewardsRoot)("exitButton", exitButton)("againButton", againButton);
    r.Optional("winObject", winObject).Optional("loseObject", loseObject).Optional("sound", sound);
    r.Optional("championKillsText", championKillsText)
        .Optional("battlersKillsText", battlersKillsText)
        .Optional("useBonusesText", useBonusesText);
}

void LevelCompletedScreen::Show(std::shared_ptr<ScreenParameters> value) {
    ScreenBase::Show(value);
    parameters = std::dynamic_pointer_cast<Parameters>(value);
    // Missing parameters, or parameters of another type, count as a loss.
    const bool isWin = parameters && parameters->IsWin;
    if (auto* win = winObject.Get()) win->SetActive(isWin);
    if (auto* lose = loseObject.Get()) lose->SetActive(!isWin);

    const LevelController* level = LevelController::Instance();
    // Granted once per screen: showing it again must not pay the round twice.
    if (!granted) {
        granted = true;
        std::vector<Rewards::Reward> earned;
        // Without a level the list stays empty, and amounts of 0 or less add no entry, so no tile
        // ever shows a zero reward.
        if (level) {
            if (const int coins = level->EarnedCoins(); coins > 0) {
                Rewards::Reward reward;
                reward.Type = Rewards::ERewardType::Currency;
                reward.Currency = Progress::ECurrencyType::Soft;
                reward.Amount = coins;
                earned.push_back(reward);
            }
            if (const int experience = level->EarnedExperience(); experience > 0) {
                Rewards::Reward reward;
                reward.Type = Rewards::ERewardType::HeroExperience;
                reward.Amount = experience;
                earned.push_back(reward);
            }
        }
        // The converted list feeds both the tiles and Receive, so the player is shown the same
        // rewards that are granted.
        rewards = Rewards::RewardExtensions::ConvertRewards(earned);

        if (auto* root = rewardsRoot.Get()) {
            root->gameObject()->SetActive(!rewards.empty());
            const auto* general = GeneralParameters::Instance();
            // Without GeneralParameters no tiles are built, but the rewards are still received
            // further down.
            for (size_t i = 0; i < rewards.size() && general; ++i) {
                const Platform::AssetPath* tile = general->rewardScreenRewardContents.GetRewardContentUI(rewards[i]);
                if (!tile) {
                    Platform::Log::Warning("no reward tile for reward type ", static_cast<int>(rewards[i].Type));
                    continue;
                }
                Platform::GameObject* object = Platform::Instantiate(tile->path, root);
                if (!object) continue;
                if (auto* content = object->GetComponent<Rewards::RewardContentUI>()) content->SetReward(rewards[i]);
                // The delay grows with the index, so tiles appear one after another: the first
                // waits FirstRewardDelay, the third two intervals more. A reward skipped above
                // still uses up its turn.
                Extensions::ScaleAppear(object->transform(), RewardAppearDuration, {}, Platform::Ease::OutBack,
                                        FirstRewardDelay + RewardsAppearanceInverval * static_cast<float>(i));
            }
        }
        // Kept outside the rewardsRoot block so that the payout does not depend on there being
        // anywhere to draw tiles.
        Rewards::RewardExtensions::Receive(rewards);
        sound.Play();
    }

    // The statistics are filled in on every Show, unlike the rewards, and read 0 when there is no
    // level.
    if (auto* text = championKillsText.Get()) text->SetText(std::to_string(level ? level->ChampionKills() : 0));
    if (auto* text = battlersKillsText.Get()) text->SetText(std::to_string(level ? level->BattlersKills() : 0));
    if (auto* text = useBonusesText.Get()) text->SetText(std::to_string(level ? level->UseBonuses() : 0));
    Subscribe(true);
}

void LevelCompletedScreen::Subscribe(bool value) {
    // Makes repeated calls harmless: a second Show does not connect the buttons twice, and
    // OnDestroy after Hide does nothing.
    if (subscribed == value) return;
    subscribed = value;
    if (value) {
        if (exitButton) exitButton->Clicked.Subscribe(this, &LevelCompletedScreen::OnExitClicked);
        if (againButton) againButton->Clicked.Subscribe(this, &LevelCompletedScreen::OnAgainClicked);
    } else {
        if (exitButton) exitButton->Clicked.Unsubscribe(this, &LevelCompletedScreen::OnExitClicked);
        if (againButton) againButton->Clicked.Unsubscribe(this, &LevelCompletedScreen::OnAgainClicked);
    }
}

void LevelCompletedScreen::OnExitClicked() {
    // Leaving may load the lobby at once and take this screen with it.
    Platform::Ref<LevelCompletedScreen> self(this);
    // The local copy keeps the parameters, and the callback stored in them, alive even if the call
    // destroys this screen.
    if (auto keep = parameters; keep && keep->OnExit) keep->OnExit();
    // The order matters: self is empty once the screen is destroyed, and then IsHiding must not be
    // called. IsHiding covers a callback that has already hidden the screen.
    if (self && !IsHiding()) Hide();
}

void LevelCompletedScreen::OnAgainClicked() {
    Platform::Ref<LevelCompletedScreen> self(this);
    // Takes the same precautions as OnExitClicked, since starting again may also remove this
    // screen during the call.
    if (auto keep = parameters; keep && keep->OnTryAgain) keep->OnTryAgain();
    if (self && !IsHiding()) Hide();
}

void LevelCompletedScreen::Hide() {
    ScreenBase::Hide();
    Subscribe(false);
}

// Covers a screen destroyed without Hide, whose buttons would otherwise keep a handler to it.
void LevelCompletedScreen::OnDestroy() { Subscribe(false); }

} // namespace Vorad::UI
