/*
 * Loads small banks of items from the test data and checks lookup by id, the reading of
 * subclasses, the selection list, and the results for missing and broken files. A bank is loaded
 * from its JSON file on first use and then shared, and an id object searches it when asked for its
 * item. Singletons, settings and banks belong to the current world, so the tests of their lifetime
 * end that world by resetting its engine before they build a new one.
 */
#include <gtest/gtest.h>

#include "DataBanks/DataBank.h"
#include "DataBanks/DataBankItemID.h"
#include "GameParameters.h"
#include "Platform/Assets.h"
#include "Singleton.h"
#include "StaticScriptableObject.h"
#include "TestWorld.h"

namespace {

class Fruit : public DataBanks::DataBankItem {
public:
    int sweetness = 0;
    void Serialize(Platform::FieldReader& r) override {
        // Without the base call, the fields that the item shares with other entries, such as its
        // id, would not be read.
        DataBankItem::Serialize(r);
        r("sweetness", sweetness);
    }
};
class Berry : public Fruit {
public:
    int seeds = 0;
    void Serialize(Platform::FieldReader& r) override {
        Fruit::Serialize(r);
        r("seeds", seeds);
    }
};
// Lets an entry with "$type" be created as a Berry where the bank holds Fruit.
PLATFORM_REGISTER_TYPE(Fruit, Berry);

// The class passes itself as a template argument, so each bank type gets an instance of its own.
class FruitBank : public DataBanks::DataBank<FruitBank, Fruit> {};
class FruitID : public DataBanks::DataBankItemID<FruitBank, Fruit> {};
class EmptyBank : public DataBanks::DataBank<EmptyBank, Fruit> {};
class EmptyID : public DataBanks::DataBankItemID<EmptyBank, Fruit> {};
class BrokenBank : public DataBanks::DataBank<BrokenBank, Fruit> {};
class MissingBank : public DataBanks::DataBank<MissingBank, Fruit> {};

class Banks : public ::testing::Test {
protected:
    Banks() : world(false) { Platform::Assets::SetRoot(std::string(VORAD_TEST_DATA) + "/assets"); }
    TestWorld world;
};

TEST_F(Banks, EntriesComeInlineOrFromTheirOwnFileAndDuplicatesResolveToTheFirst) {
    FruitBank* bank = FruitBank::Instance();
    ASSERT_NE(bank, nullptr);
    // Four entries but three ids: 1, 5, and 2 twice. The lookup of id 2 below must give Plum and
    // not Second plum.
    ASSERT_EQ(bank->Items().size(), 4u);
    EXPECT_EQ(bank->GetItem(2)->Name(), "Plum");
    EXPECT_EQ(bank->GetItem(1)->Name(), "Apple") << "named after its own file";
    EXPECT_EQ(bank->GetItem(1)->sweetness, 5);
    auto* cherry = dynamic_cast<Berry*>(bank->GetItem(5));
    ASSERT_NE(cherry, nullptr) << "\"$type\" picks the subclass";
    EXPECT_EQ(cherry->seeds, 1);
    EXPECT_EQ(bank->GetItem(3), nullptr);
    EXPECT_EQ(FruitBank::Instance(), bank) << "loaded once";
}

TEST_F(Banks, IdsResolveCacheAndFollowChanges) {
    FruitID id;
    EXPECT_FALSE(id.IsValid());
    EXPECT_EQ(id.Item(), nullptr);
    id.id = -3;
    EXPECT_FALSE(id.IsValid());
    id.id = 2;
    EXPECT_TRUE(id.IsValid());
    EXPECT_EQ(id.Item()->Name(), "Plum");
    id.id = 5;
    EXPECT_EQ(id.Item()->Name(), "Cherry") << "a changed id is resolved again";
    EXPECT_EQ(FruitID::Create<FruitID>(1).Item()->Name(), "Apple");
}

TEST_F(Banks, SelectionListStartsWithNoneAndSortsByName) {
    using List = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(EmptyID::AvailableItemIDsForSelection(), (List{{"None", 0}}));
    // None stays on top, outside the sort by name. Both entries with id 2 are listed, though a
    // lookup gives only the first.
    EXPECT_EQ(FruitID::AvailableItemIDsForSelection(),
              (List{{"None", 0}, {"Apple [1]", 1}, {"Cherry [5]", 5}, {"Plum [2]", 2}, {"Second plum [2]", 2}}));
}

TEST_F(Banks, AMissingBankIsEmptyAndABrokenOneNamesTheField) {
    EXPECT_EQ(MissingBank::Instance(), nullptr);
    try {
        BrokenBank::Instance();
        FAIL() << "a broken bank must not load";
    } catch (const Platform::AssetError& e) {
        EXPECT_EQ(e.File(), "assets/DataBanks/BrokenBank.json");
        EXPECT_EQ(e.JsonPath(), "/items/1/id");
    }
}

struct Counter {
    int value = 0;
};

TEST_F(Banks, SingletonsAndSettingsLiveUntilTheWorldEnds) {
    Vorad::Singleton<Counter>::Instance()->value = 7;
    EXPECT_EQ(Vorad::Singleton<Counter>::Instance()->value, 7);
    // The test data has no GameParameters: empty, and tried again next time.
    EXPECT_EQ(Vorad::GameParameters::Instance(), nullptr);
    // Ends the first world early, since its destructor would otherwise run only after the new one
    // was built.
    world.engine.reset();
    TestWorld fresh(false);
    EXPECT_EQ(Vorad::Singleton<Counter>::Instance()->value, 0) << "a new world starts like a new process";
    ASSERT_NE(Vorad::GameParameters::Instance(), nullptr);
    EXPECT_GE(Vorad::GameParameters::Instance()->memberNames.size(), 30u);
}

class Tuning : public Vorad::StaticScriptableObject<Tuning> {
public:
    int level = 0;
    void Serialize(Platform::FieldReader& r) { r("level", level); }
};
class StandInBank : public DataBanks::DataBank<StandInBank, Fruit> {};

// Put in place before anything read them: they must still go with the world,
// or a test's stand-ins would leak into every later test of the process.
TEST_F(Banks, SettingsAndBanksPutInPlaceGoWithTheirWorld) {
    auto tuning = std::make_shared<Tuning>();
    tuning->level = 3;
    Tuning::SetInstance(tuning);
    StandInBank::SetInstance(std::make_shared<StandInBank>());
    ASSERT_EQ(Tuning::Instance()->level, 3);
    world.engine.reset();
    TestWorld fresh(false);
    // The local pointer still owns the tuning object, so null here shows that the shared slot was
    // cleared, not that the object died.
    EXPECT_EQ(Tuning::Instance(), nullptr);
    EXPECT_EQ(StandInBank::Instance(), nullptr);
}

TEST(GameParametersDefaults, MatchTheDesign) {
    Vorad::GameParameters p;
    EXPECT_EQ(p.minChampion, 5);
    EXPECT_EQ(p.maxChampion, 8);
    EXPECT_EQ(p.maxReviveCount, 2);
    EXPECT_EQ(p.roundDuration, 300);
    EXPECT_FLOAT_EQ(p.championReviveTime, 10);
}

} // namespace
