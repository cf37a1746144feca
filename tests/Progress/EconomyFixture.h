#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Global.h"
#include "Heroes/HeroLevelInfo.h"
#include "HeroesParameters.h"
#include "Platform/Event.h"
#include "Platform/Preferences.h"
#include "Progress/PlayerProgress.h"
#include "TempDir.h"
#include "TestWorld.h"
#include "UpgradeParameters.h"

// A headless world over the shipped assets whose preference store lives in a
// folder of its own, with small tables to put in place of the shipped ones.
class EconomyFixture : public ::testing::Test {
protected:
    EconomyFixture() : world(false) { Platform::Preferences::Open(store.Path()); }

    static Vorad::Progress::PlayerProgress& Record() { return *Vorad::Global::PlayerProgress(); }
    static bool Saved() { return Platform::Preferences::HasKey(Vorad::Progress::PlayerProgress::PrefsKey); }

    // Rows of {requiredExperience, countImprovementPoints}.
    static void UseLevels(const std::vector<std::pair<int, int>>& rows) {
        auto p = std::make_shared<Vorad::HeroesParameters>();
        for (auto [experience, points] : rows) {
            Vorad::Heroes::HeroLevelInfo row;
            row.requiredExperience = experience;
            row.countImprovementPoints = points;
            p->heroLevelsInfo.push_back(row);
        }
        Vorad::HeroesParameters::SetInstance(p);
    }
    // The table most cases use: levels 1 to 4, a point more on each.
    static void UseSmallLevels() { UseLevels({{0, 0}, {100, 1}, {300, 2}, {600, 3}}); }

    static void UseUpgrades(int battlerCost, int championCost, float damage, float armor, float health,
                            float attackSpeed) {
        auto p = std::make_shared<Vorad::UpgradeParameters>();
        p->battlerUpgradeCost = battlerCost;
        p->championUpgradeCost = championCost;
        p->damageUpgradeStep = damage;
        p->armorUpgradeStep = armor;
        p->healthUpgradeStep = health;
        p->attackSpeedUpgradeStep = attackSpeed;
        Vorad::UpgradeParameters::SetInstance(p);
    }

    TempDir store; // outlives the world, which closes the store
    TestWorld world;
};

// Records the arguments of every raise of one event while it lives.
template <class A>
class Raised {
public:
    explicit Raised(Platform::Event<A>& e) : event(e) {
        token = e.Subscribe([this](A a) { args.push_back(a); });
    }
    ~Raised() { event.Unsubscribe(token); }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

    std::vector<A> args;

private:
    Platform::Event<A>& event;
    Platform::EventToken token;
};
