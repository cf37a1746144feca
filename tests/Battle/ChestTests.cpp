/*
 * Captures chests in a running combat world: a champion's joining zone touches the chest, its team
 * holds the claim for joinTime, then Collected fires, the player's side is paid if the capture was
 * its own, and the chest sinks until it is destroyed. The fixture parks the player (team 1) and a
 * rival (team 2) out of reach. Its tests call Watch before they place anyone, because gains and
 * floating texts are measured against the baseline taken there. The last test needs no capture and
 * checks that unusable chest configs are refused with the JSON path of the bad value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "Actors/BattlerActor.h"
#include "Actors/ChampionActor.h"
#include "Actors/CombatTestWorld.h"
#include "Battle/Chest.h"
#include "Battle/ChestConfig.h"
#include "Battle/ChestParameters.h"
#include "GeneralParameters.h"
#include "Global.h"
#include "LobbyQueue.h"
#include "Platform/AssetError.h"
#include "Platform/GameObject.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Text.h"
#include "Progress/CurrencyTypeExtensions.h"
#include "UI/BattlerJoiningIndicator.h"
#include "UI/FloatingText.h"
#include "UI/UIController.h"

using namespace Vorad;
using CombatTests::CombatTestWorld;
using Progress::ECurrencyType;

namespace {

constexpr glm::vec3 kChestAt{0, 0, 0};
constexpr glm::vec3 kNear{2, 0, 0}; // the joining zone (radius 3) reaches the chest
// Also 2 from the chest but on the opposite side, so that two champions can contend at the same
// time.
constexpr glm::vec3 kNearOther{-2, 0, 0};
constexpr glm::vec3 kFar{30, 0, 0};
constexpr glm::vec3 kFarOther{-30, 0, 0};

// A chest that always pays 5 of the currency, so a payout shows exactly.
Chest* SpawnChest(ECurrencyType currency) {
    nlohmann::json tpl = nlohmann::json::parse(R"({
      "name": "TestChest",
      "layer": 10,
      "components": [
        {"$type": "Chest", "joiningIndicatorOffset": 100,
         "config": {"prefab": "Chests/SoftChest", "currencyType": "Soft", "rewardCount": {"min": 5, "max": 5}}},
        {"$type": "SphereCollider", "isTrigger": true, "radius": 1}
      ]
    })");
    // The index picks the entry, not its type, so the Chest has to stay first in the components
    // array.
    tpl["components"][0]["config"]["currencyType"] = currency == ECurrencyType::Soft ? "Soft" : "Hard";
    // The edited JSON is moved into the template, so tpl must not be read after this.
    const Platform::Template chest("Tests/Chest", std::make_shared<const nlohmann::json>(std::move(tpl)));
    Platform::GameObject* object = Platform::Instantiate(chest, kChestAt, glm::quat(1, 0, 0, 0));
    return object ? object->GetComponent<Chest>() : nullptr;
}

// Texts from earlier events may still be showing, so tests compare this with the count stored by
// Watch and not with zero.
int FloatingTextsShown() {
    Platform::Transform* container = Global::UIController()->FloatingTextContainer();
    int count = 0;
    for (int i = 0; i < container->ChildCount(); ++i)
        if (container->GetChild(i)->gameObject()->GetComponent<UI::FloatingText>()) ++count;
    return count;
}

// Returns the text of the first child, in child order, that is a floating text with a Label
// holding a Text, or an empty string if there is none. An older text still on screen would come
// first.
std::string FirstFloatingText() {
    Platform::Transform* container = Global::UIController()->FloatingTextContainer();
    for (int i = 0; i < container->ChildCount(); ++i)
        if (container->GetChild(i)->gameObject()->GetComponent<UI::FloatingText>())
            if (auto* label = container->GetChild(i)->Find("Label"))
                if (auto* text = label->gameObject()->GetComponent<Platform::UI::Text>()) return text->GetText();
    return {};
}

class ChestCapture : public ::testing::Test {
protected:
    ChestCapture() {
        // The first start's screens over the lobby come and go before the round's units.
        SettleLobbyQueue(w.world);
        player = w.SpawnChampion(kFar, 1, true);
        rival = w.SpawnChampion(kFarOther, 2);
        // Read from the live parameters, so the waits in the tests follow the tuned capture time.
        joinTime = Global::GeneralParameters()->joinTime;
    }

    // Hooks the chest, lets it run for 0.1 s, then stores the balances and the text count. Call it
    // with a chest that spawned and while nobody is in reach: a payout made before the baseline
    // would vanish from the gains.
    void Watch(Chest* c) {
        chest = c;
        c->Collected = [this] { ++collected; };
        w.Seconds(0.1f);
        soft = Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft);
        hard = Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard);
        texts = FloatingTextsShown();
    }
    // A difference, since the player's balance need not start at zero.
    int SoftGained() const { return Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Soft) - soft; }
    int HardGained() const { return Progress::CurrencyTypeExtensions::GetAmount(ECurrencyType::Hard) - hard; }

    CombatTestWorld w;
    Actors::ChampionActor* player = nullptr;
    Actors::ChampionActor* rival = nullptr;
    // Turns false once the chest is destroyed, which is how the tests see it go; a raw pointer
    // would dangle.
    Platform::Ref<Chest> chest;
    int collected = 0;
    int soft = 0, hard = 0, texts = 0;
    float joinTime = 0;
};

TEST_F(ChestCapture, ThePlayerWhoWalksAwayStillCapturesIsPaidOnceAndTheChestSinks) {
    Watch(SpawnChest(ECurrencyType::Soft));
    CombatTestWorld::Place(player, kNear);
    w.Seconds(0.1f);
    ASSERT_TRUE(chest->IsJoining());
    EXPECT_EQ(chest->JoiningTeamID(), 1);
    ASSERT_NE(chest->JoiningIndicator(), nullptr);

    // Leaving the volume does not drop a living contender.
    CombatTestWorld::Place(player, kFar);
    // 0.1 s of the claim has run already, so this stops 0.3 s short of joinTime, and the 0.4 s
    // further down ends 0.1 s past it.
    w.Seconds(joinTime - 0.4f);
    EXPECT_TRUE(chest->IsJoining());
    EXPECT_EQ(collected, 0);
    EXPECT_EQ(SoftGained(), 0);

    w.Seconds(0.4f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(SoftGained(), 5);
    EXPECT_EQ(HardGained(), 0);
    EXPECT_EQ(FloatingTextsShown(), texts + 1);
    EXPECT_EQ(FirstFloatingText(), "5");
    EXPECT_FALSE(chest->IsEnableJoining());
    EXPECT_EQ(chest->JoiningIndicator(), nullptr);

    // A touch while it sinks starts nothing.
    CombatTestWorld::Place(player, kNear);
    w.Seconds(0.2f);
    EXPECT_FALSE(chest->IsJoining());
    ASSERT_TRUE(chest);
    // The chest was spawned at height 0, so being below that shows the sinking has begun.
    EXPECT_LT(chest->transform()->Position().y, -0.1f);
    // The sinking started about 0.3 s ago, so one more full duration is sure to pass its end.
    w.Seconds(Chest::DisappearDuration);
    EXPECT_FALSE(chest) << "the chest is gone once it has sunk";
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(SoftGained(), 5);
}

TEST_F(ChestCapture, ARivalsCaptureSinksTheChestAndPaysNothing) {
    Watch(SpawnChest(ECurrencyType::Hard));
    CombatTestWorld::Place(rival, kNear);
    w.Seconds(joinTime + 0.2f);
    // Collected reports the capture, not a payment, so it fires for the rival's team as well.
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(HardGained(), 0);
    EXPECT_EQ(SoftGained(), 0);
    EXPECT_EQ(FloatingTextsShown(), texts);
    w.Seconds(Chest::DisappearDuration + 0.1f);
    EXPECT_FALSE(chest);
}

TEST_F(ChestCapture, TheFirstTeamKeepsTheCaptureWhileARivalStandsBy) {
    Watch(SpawnChest(ECurrencyType::Hard));
    CombatTestWorld::Place(player, kNear);
    w.Seconds(joinTime * 0.3f);
    CombatTestWorld::Place(rival, kNearOther);
    w.Seconds(joinTime * 0.3f);
    EXPECT_EQ(chest->JoiningTeamID(), 1);
    // The shares add up to 0.3 + 0.3 + 0.4 = 1 joinTime since the player's arrival. Had the
    // rival's arrival restarted the claim, only 0.7 of it would have run by now.
    w.Seconds(joinTime * 0.4f + 0.1f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(HardGained(), 5);
}

TEST_F(ChestCapture, WhenTheCapturingChampionDiesTheNextContenderStartsFromZero) {
    Watch(SpawnChest(ECurrencyType::Soft));
    CombatTestWorld::Place(player, kNear);
    w.Seconds(0.1f);
    CombatTestWorld::Place(rival, kNearOther);
    w.Seconds(joinTime * 0.6f);
    ASSERT_EQ(chest->JoiningTeamID(), 1);

    player->Die(2);
    w.Seconds(0.1f);
    ASSERT_TRUE(chest->IsJoining());
    EXPECT_EQ(chest->JoiningTeamID(), 2);
    ASSERT_NE(chest->JoiningIndicator(), nullptr);
    // The rival's own claim is at most 0.1 s old, while progress taken over from the player would
    // read above 0.6.
    EXPECT_LT(chest->JoiningIndicator()->Fill(), 0.15f);

    // Carried-over progress would have finished it by now.
    w.Seconds(joinTime * 0.6f);
    EXPECT_EQ(collected, 0);
    // Since the death this makes 0.1 s + 0.6 + 0.4 joinTime + 0.1 s, just enough for a claim that
    // began at zero.
    w.Seconds(joinTime * 0.4f + 0.1f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(SoftGained(), 0) << "the rival's team took it";
}

TEST_F(ChestCapture, OnlyAChampionsJoiningZoneOfAPlayingTeamCaptures) {
    Watch(SpawnChest(ECurrencyType::Soft));
    // A battler's body has no joining zone.
    Actors::BattlerActor* battler = w.SpawnBattler("Archer", kNear, 1);
    // It is on team 1, which may capture, so only the missing joining zone keeps it out.
    ASSERT_NE(battler, nullptr);
    // Champions of the neutral side or of the bosses' side never capture.
    Actors::ChampionActor* neutral = w.SpawnChampion(kNearOther, 0);
    Actors::ChampionActor* bossSide = w.SpawnChampion({0, 0, 2}, -1);
    ASSERT_TRUE(neutral && bossSide);
    // Twice the capture time: had one of the three started a claim, it would have been completed
    // by now.
    w.Seconds(joinTime * 2);
    EXPECT_FALSE(chest->IsJoining());
    EXPECT_EQ(collected, 0);

    // A dead champion touching it starts nothing either.
    rival->Die(1);
    // Team 2 is a playing team and the spot is within reach, so being dead is all that rules this
    // champion out.
    CombatTestWorld::Place(rival, {0, 0, -2});
    w.Seconds(0.2f);
    EXPECT_FALSE(chest->IsJoining());

    // The chest is still there for a real contender.
    CombatTestWorld::Place(player, kNear);
    w.Seconds(joinTime + 0.2f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(SoftGained(), 5);
}

TEST_F(ChestCapture, WithoutThePlayersChampionACaptureNeverCompletes) {
    // The fixture's player pointer dangles from here on, so nothing below may use it.
    Platform::DestroyImmediate(player->gameObject());
    Watch(SpawnChest(ECurrencyType::Soft));
    CombatTestWorld::Place(rival, kNear);
    // One joinTime would finish an ordinary capture. Here the claim starts and stands, but has no
    // indicator and does not complete.
    w.Seconds(joinTime * 3);
    EXPECT_TRUE(chest->IsJoining());
    EXPECT_EQ(chest->JoiningIndicator(), nullptr);
    EXPECT_EQ(collected, 0);
}

TEST_F(ChestCapture, APayoutWithoutAFloatingNumberIsStillReceived) {
    // Leaves the chest no floating text for any currency; the payout must not depend on finding
    // one.
    Global::ChestParameters()->chestFloatingTextPairs.clear();
    Watch(SpawnChest(ECurrencyType::Hard));
    CombatTestWorld::Place(player, kNear);
    w.Seconds(joinTime + 0.2f);
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(HardGained(), 5);
    EXPECT_EQ(FloatingTextsShown(), texts);
    w.Seconds(Chest::DisappearDuration + 0.1f);
    EXPECT_FALSE(chest);
}

TEST(ChestConfig, AKindThatCannotPayIsRefusedWithItsPlace) {
    CombatTestWorld w;
    struct Case {
        const char* json;
        // The path passed to Read, /kind, followed by the field that is to blame. For a minimum of
        // 4 above a maximum of 3 that is max, not min.
        const char* place;
    };
    const Case cases[] = {
        {R"({"prefab": "Chests/SoftChest", "currencyType": "Soft", "rewardCount": {"min": 0, "max": 3}})",
         "/kind/rewardCount/min"},
        {R"({"prefab": "Chests/SoftChest", "currencyType": "Soft", "rewardCount": {"min": 4, "max": 3}})",
         "/kind/rewardCount/max"},
        {R"({"prefab": "Chests/SoftChest", "currencyType": "Gold", "rewardCount": {"min": 1, "max": 3}})",
         "/kind/currencyType"},
        {R"({"prefab": "Chests/NoSuchChest", "currencyType": "Soft", "rewardCount": {"min": 1, "max": 3}})",
         "/kind/prefab"},
    };
    for (const Case& c : cases) {
        std::shared_ptr<const ChestConfig> config;
        Platform::ReadContext ctx{"assets/Tests/Kinds.json"};
        try {
            Platform::JsonRead<std::shared_ptr<const ChestConfig>>::Read(nlohmann::json::parse(c.json), config, ctx,
                                                                         "/kind");
            // Reached only if Read did not throw. It does not end the test, so the remaining kinds
            // are still tried.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const Platform::AssetError& e) {
            EXPECT_EQ(e.File(), "assets/Tests/Kinds.json");
            EXPECT_EQ(e.JsonPath(), c.place) << c.json;
        }
    }
}

} // namespace
