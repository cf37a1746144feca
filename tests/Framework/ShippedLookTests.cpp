/*
 * Checks that what the shipped data refers to can be seen in play. The first test collects effect
 * names from the JSON of every asset, plays each one and watches it for most of its life. The
 * other two stay with the JSON: animated models must have the parts their clips move, and solids
 * that shape navigation must have a mesh. The helpers walk nested objects recursively, and closing
 * counts keep a scan that finds nothing from passing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Animation/AnimatorController.h"
#include "Platform/Assets.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/ParticleSystem.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Transform.h"
#include "TestWorld.h"
#include "UpdateSystem.h"
#include "VFXManager.h"

using namespace Vorad;
using nlohmann::json;

namespace {

struct NamedEffect {
    std::string where; // asset and JSON pointer, for messages
    std::string field; // the field holding the effect record
    std::string name;
};

// Walks objects and arrays and records each vfxName with the key it was found under. Array
// elements inherit the key of their array: an effect in the first slot of "visualization" gets the
// pointer "/visualization/0" and the field "visualization", which Attached later relies on.
void FindEffects(const json& node, const std::string& asset, const std::string& pointer, const std::string& field,
                 std::vector<NamedEffect>& out) {
    if (node.is_object()) {
        auto it = node.find("vfxName");
        if (it != node.end() && it->is_string()) out.push_back({asset + " " + pointer, field, it->get<std::string>()});
        // The search goes on inside an effect record too, so nested effects are found.
        for (auto& [key, value] : node.items()) FindEffects(value, asset, pointer + "/" + key, key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i)
            FindEffects(node[i], asset, pointer + "/" + std::to_string(i), field, out);
    }
}

// True for an empty string as well, since no character is found in it.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Buffs and runes attach their effect and remove it themselves; everything else plays once.
bool Attached(const std::string& field) { return field == "visualization" || field == "debuffVfx"; }

class ShippedEffects : public ::testing::Test {
protected:
    ShippedEffects() : world(false) {
        // The update system and effect manager must exist and have run one frame before a test
        // asks VFXManager::Instance() for effects.
        auto* services = Platform::GameObject::Create("Services");
        services->AddComponent<UpdateSystem>();
        services->AddComponent<VFXManager>();
        world.Frames(1);
    }
    TestWorld world;
};

// Every effect the data names exists and plays by itself: a one-shot has gone quiet
// before the manager removes it, an attached one still shows while a buff lasts.
TEST_F(ShippedEffects, EveryNamedEffectPlaysAsItIsUsed) {
    std::vector<std::string> assets;
    Platform::Assets::ListAll(assets);
    std::vector<NamedEffect> named;
    for (const std::string& a : assets) FindEffects(*Platform::Assets::Json(a), a, "", "", named);

    std::set<std::string> used;
    for (const NamedEffect& e : named) {
        // A blank name means that no effect is wanted there.
        if (Blank(e.name)) continue;
        used.insert(e.name);
        ASSERT_TRUE(Platform::Assets::Exists("VFX/" + e.name)) << e.where << " names VFX/" << e.name;
        auto* carrier = Platform::GameObject::Create("Carrier");
        // Attached effects are created on a carrier and the others played at a point, as the game
        // uses them. The Ref shows later whether the effect still exists.
        Platform::Ref<Platform::GameObject> effect(Attached(e.field)
                                                       ? VFXManager::Instance()->Create(e.name, carrier->transform())
                                                       : VFXManager::Instance()->Play(e.name, {0, 0, 0}, {1, 0, 0, 0}));
        ASSERT_TRUE(effect) << e.where;
        std::vector<Platform::ParticleSystem*> particles;
        std::vector<Platform::Renderer*> renderers;
        effect->GetComponentsInChildren(particles);
        effect->GetComponentsInChildren(renderers);
        ASSERT_FALSE(particles.empty() && renderers.empty()) << "VFX/" << e.name << " shows nothing";
        bool playing = false;
        for (auto* p : particles) playing = playing || p->IsPlaying();
        // A mesh shows without being started; an effect made only of particles must have at least
        // one system running already.
        EXPECT_TRUE(playing || !renderers.empty()) << "VFX/" << e.name << " does not start by itself";

        world.Frames(570); // 9.5 s: a rune's boost lasts 10 s, a one-shot goes at 10 s
        // Besides proving that the effect was not removed early, this guards the raw particle and
        // renderer pointers below, which are valid only while it exists.
        ASSERT_TRUE(effect) << e.where;
        if (Attached(e.field)) {
            // One part still showing is enough for an attached effect, whereas a one-shot must
            // have no live particle system left.
            bool showing = false;
            for (auto* p : particles) showing = showing || p->IsPlaying();
            for (auto* r : renderers) showing = showing || (r->IsActiveAndEnabled() && r->IsVisible());
            EXPECT_TRUE(showing) << "VFX/" << e.name << " (" << e.where << ") fades while its owner still shows it";
        } else {
            for (auto* p : particles)
                EXPECT_FALSE(p->IsAlive()) << "VFX/" << e.name << " (" << e.where << ") is cut off when removed";
            // A mesh does not run out as particles do, so a one-shot with one would vanish
            // abruptly.
            EXPECT_TRUE(renderers.empty())
                << "VFX/" << e.name << " (" << e.where << ") keeps a mesh on screen until it is removed";
        }
        // Cleared after each round so that effects do not pile up in the world; the effect goes
        // first, while its Ref still points to a live object.
        Platform::DestroyImmediate(effect.Get());
        Platform::DestroyImmediate(carrier);
    }
    // The data names effects; an effect nothing names is dead weight.
    std::vector<std::string> shipped;
    Platform::Assets::ListAll(shipped, "VFX");
    // substr(4) drops the "VFX/" prefix, so "VFX/Spark" is looked up as "Spark".
    for (const std::string& s : shipped) EXPECT_TRUE(used.count(s.substr(4))) << "nothing plays " << s;
    EXPECT_FALSE(used.empty());
}

// The child at a slash-separated path below an object of a template, or nullptr.
const json* ChildAt(const json& object, const std::string& path) {
    // Goes down one level per path part. An empty path has no parts and gives the object itself,
    // so a clip may pose the animated object directly.
    const json* at = &object;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        const json* next = nullptr;
        if (auto it = at->find("children"); it != at->end())
            for (const json& child : *it)
                if (child.value("name", "") == part) next = &child;
        // One missing level ends the search; deeper parts are not looked for elsewhere.
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

// Checks every animator in the object's tree and counts them in animated. Binding paths are
// resolved from the object that carries the animator, not from the root of the asset.
void CheckAnimated(const json& object, const std::string& asset, int& animated) {
    if (auto it = object.find("components"); it != object.end())
        for (const json& c : *it) {
            // An animator without a controller has no bindings to check and is not counted.
            if (c.value("$type", "") != "Animator" || !c.contains("controller")) continue;
            ++animated;
            const std::string controller = c["controller"].get<std::string>();
            auto ctrl = Platform::AnimatorController::Load(controller);
            for (const auto& b : ctrl->bindings)
                EXPECT_NE(ChildAt(object, b.path), nullptr)
                    << asset << ": " << object.value("name", "?") << " has no " << b.path << " for " << controller;
        }
    if (auto it = object.find("children"); it != object.end())
        for (const json& child : *it) CheckAnimated(child, asset, animated);
}

// Poses are optional per track, so a renamed or missing limb would only stop moving.
TEST(ShippedModels, EveryAnimatedModelHasThePartsItsClipsPose) {
    TestWorld world(false);
    std::vector<std::string> assets;
    Platform::Assets::ListAll(assets);
    int animated = 0;
    for (const std::string& a : assets) {
        // rfind from position 0 is a prefix test: only actor templates and scenes are searched.
        if (a.rfind("Actors/", 0) != 0 && a.rfind("Scenes/", 0) != 0) continue;
        const json& root = *Platform::Assets::Json(a);
        // A scene lists its roots under "objects", while an actor template is itself the root
        // object.
        if (auto it = root.find("objects"); it != root.end())
            for (const json& o : *it) CheckAnimated(o, a, animated);
        else
            CheckAnimated(root, a, animated);
    }
    // A lower bound, so that a scan which misses the animators cannot pass by checking nothing.
    EXPECT_GE(animated, 14) << "every champion, battler and boss template carries an animator";
}

// True if the object or a descendant has a MeshRenderer. Children with a collider of their own are
// passed over together with everything below them: they are separate solids, and their mesh must
// not vouch for this one.
bool Drawn(const json& object) {
    if (auto it = object.find("components"); it != object.end())
        for (const json& c : *it)
            if (c.value("$type", "") == "MeshRenderer") return true;
    if (auto it = object.find("children"); it != object.end())
        for (const json& child : *it)
            if (!child.contains("components") ||
                std::none_of(child.at("components").begin(), child.at("components").end(),
                             [](const json& c) { return c.value("$type", "").find("Collider") != std::string::npos; }))
                if (Drawn(child)) return true;
    return false;
}

// Judges each object with NavMeshGeometry on its own and then descends, so a drawn parent does not
// excuse an undrawn solid below it.
void CheckSolidsDrawn(const json& object, const std::string& map, int& solids) {
    if (auto it = object.find("components"); it != object.end())
        for (const json& c : *it)
            if (c.value("$type", "") == "NavMeshGeometry") {
                ++solids;
                EXPECT_TRUE(Drawn(object)) << map << ": " << object.value("name", "?") << " blocks or carries "
                                           << "units but is not drawn";
            }
    if (auto it = object.find("children"); it != object.end())
        for (const json& child : *it) CheckSolidsDrawn(child, map, solids);
}

// Ground, walls and obstacles that shape navigation are what a player must see.
TEST(ShippedMaps, EverySolidOfEveryBattleMapIsDrawn) {
    TestWorld world(false);
    for (const char* map : {"Scenes/OpenField", "Scenes/Ruins", "Scenes/Gorge"}) {
        int solids = 0;
        for (const json& o : Platform::Assets::Json(map)->at("objects")) CheckSolidsDrawn(o, map, solids);
        // Fails if the walk finds hardly any solids, when the checks above would prove little.
        EXPECT_GT(solids, 5) << map;
    }
}

} // namespace
