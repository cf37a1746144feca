/*
 * Builds a coin tile from a JSON template under a fresh canvas and checks the text it shows for
 * different amounts. Rewards go in through the base-class SetReward, and the result is read from
 * the child Text. A second tile made without that Text covers the unbound case.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text.h"
#include "Rewards/CurrencyRewardContentUI.h"
#include "Rewards/Reward.h"
#include "TestWorld.h"

using namespace Platform;
using namespace Platform::UI;
using Vorad::Rewards::CurrencyRewardContentUI;
using Vorad::Rewards::Reward;
using Vorad::Rewards::RewardContentUI;

namespace {

class RewardWidgets : public ::testing::Test {
protected:
    RewardWidgets() {
        // The screen size is set before the canvas is created, so the canvas starts out with these
        // dimensions.
        Input::SetScreenSize(1080, 1920);
        canvasObject = GameObject::Create("UI");
        canvasObject->AddComponent<Canvas>();
    }
    // A coin tile as the reward screens build it from its template.
    GameObject* BuildTile() {
        // The valueText entry refers to the child by its name, so "Value" has to match in both
        // places for the widget to find its Text.
        const char* json = R"({
          "components": [{"$type": "UIRect", "sizeDelta": [200, 200]},
                         {"$type": "CurrencyRewardContentUI", "valueText": "Value"}],
          "children": [{"name": "Value", "components": [{"$type": "UIRect"}, {"$type": "Text", "text": "0"}]}]
        })";
        const Template tpl("Rewards/CoinTile", std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        return Instantiate(tpl, canvasObject->transform());
    }

    TestWorld world{false};
    GameObject* canvasObject = nullptr;
};

using RewardWidgetsCurrency = RewardWidgets;

TEST_F(RewardWidgetsCurrency, ShowsTheAmountInShortForm) {
    GameObject* tile = BuildTile();
    ASSERT_NE(tile, nullptr);
    // Displays know the widget by its base only.
    RewardContentUI* widget = tile->GetComponent<RewardContentUI>();
    ASSERT_NE(widget, nullptr);
    Text* value = tile->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
    struct Case {
        int amount;
        const char* text;
    } cases[] = {{999, "999"}, {1000, "1<size=85%>K</size>"}, {1234567, "1.23<size=85%>M</size>"}};
    // 999 stays whole, 1000 becomes 1 with a K and no decimals, and 1234567 / 1000000 gives 1.23
    // with an M. One widget takes all the amounts in turn, so each call must replace the earlier
    // text.
    for (const Case& c : cases) {
        Reward reward;
        reward.Amount = c.amount;
        widget->SetReward(reward);
        EXPECT_EQ(value->GetText(), c.text) << c.amount;
    }
}

TEST_F(RewardWidgetsCurrency, WithoutItsTextItChangesNothing) {
    GameObject* tile = GameObject::Create("Tile", canvasObject->transform());
    auto* widget = tile->AddComponent<CurrencyRewardContentUI>();
    Reward reward;
    reward.Amount = 5;
    // With no Text bound, SetReward must return without touching one.
    widget->SetReward(reward);
    EXPECT_EQ(widget->ValueText(), nullptr);
}

} // namespace
