/*
 * Builds small object trees from inline JSON and drives two things through them: the stage that
 * shows one hero model at a time, and the loader that draws such a scene into a raw image. The
 * stage tests call SetHero, then inspect the model it leaves under the player container: its
 * material, its components, its animator and its place. The loader tests switch the holding object
 * off and on and follow the scene, its camera and its texture through that cycle. Model changes
 * are checked straight after the call, while animation and destruction need frames to be run
 * first.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Actors/Actor.h"
#include "GameParameters.h"
#include "Global.h"
#include "HeroRenderScene.h"
#include "Heroes/HeroesHelper.h"
#include "HeroesParameters.h"
#include "LobbyController.h"
#include "ObjectPool.h"
#include "Platform/Animation/Animator.h"
#include "Platform/GameObject.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Rendering/Material.h"
#include "Platform/Rendering/MeshRenderer.h"
#include "Platform/Rendering/RenderTexture.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RawImage.h"
#include "Platform/UI/UIRect.h"
#include "Progress/EconomyFixture.h"
#include "RenderSceneLoader.h"

using namespace Vorad;

namespace {

constexpr int kLockedHero = 1;   // Maren: locked on a fresh record
constexpr int kStartingHero = 3; // unlocked from the start
// The same number as kLockedHero: ids count separately for each kind, so the EActorType passed
// beside the id decides which model appears.
constexpr int kSwordsman = 1;

// A stage laid out as the lobby scene's.
class HeroStageTest : public EconomyFixture {
protected:
    // The two paths in the JSON are read from the object that carries the component, so they must
    // match the names in the children list below it.
    HeroStageTest() {
        const char* json = R"({"components": [{"$type": "LobbyController", "pivotTransform": "Pivot",
                                               "playerContainer": "Pivot/PlayerContainer"}],
                               "children": [{"name": "Pivot", "children": [{"name": "PlayerContainer"}]}]})";
        const Platform::Template tpl("Tests/Stage",
                                     std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        stage = Platform::Instantiate(tpl)->GetComponent<LobbyController>();
    }

    // Names of the materials in the model's team-tinted slots (the body's first).
    static std::string BodyMaterial(Platform::GameObject* model) {
        // Reads just the first material of the first renderer found under Model/Body. A missing
        // body, renderer or material gives an empty string instead of a null dereference.
        auto* body = model->transform()->Find("Model/Body");
        if (!body) return "";
        auto* renderer = body->gameObject()->GetComponentInChildren<Platform::MeshRenderer>(true);
        return renderer && !renderer->SharedMaterials().empty() && renderer->SharedMaterials()[0]
                   ? renderer->SharedMaterials()[0]->Name()
                   : "";
    }

    LobbyController* stage = nullptr;
};

TEST_F(HeroStageTest, ALockedChampionShowsTheLockedMaterialAndTheTeamColourOnceUnlocked) {
    ASSERT_EQ(Global::LobbyController(), stage);
    // The selection and the material table are one apart here: selecting 2 is expected to show
    // TeamMaterial(3).
    Heroes::HeroesHelper::SelectMaterial(2);
    const std::string team = Global::GameParameters()->TeamMaterial(3)->Name();
    const std::string locked = Global::HeroesParameters()->lockedMaterial->Name();
    // If the two names were equal, the checks below could not tell a locked model from an unlocked
    // one.
    ASSERT_NE(team, locked);

    stage->SetHero(kLockedHero, EActorType::Champion);
    ASSERT_NE(stage->HeroObject(), nullptr);
    EXPECT_EQ(stage->HeroObject()->transform()->Parent(), stage->PlayerContainer());
    EXPECT_EQ(BodyMaterial(stage->HeroObject()), locked);

    // The stage is asked for the same hero again after the unlock, because the material is looked
    // at on the model that this second SetHero puts up.
    Heroes::HeroesHelper::Unlock(kLockedHero);
    stage->SetHero(kLockedHero, EActorType::Champion);
    EXPECT_EQ(BodyMaterial(stage->HeroObject()), team);
    // No frame runs between SetHero and this count, so the old model has to leave the container
    // within the call and not at the end of a frame.
    EXPECT_EQ(stage->PlayerContainer()->ChildCount(), 1) << "the old model is gone";

    // Battlers always wear the selected colour.
    stage->SetHero(kSwordsman, EActorType::Battler);
    // No battler was unlocked in this test, so the team colour here does not depend on the unlock
    // above, which was for a champion.
    EXPECT_EQ(BodyMaterial(stage->HeroObject()), team);
    EXPECT_EQ(stage->HeroObject()->Name(), "Swordsman");
}

TEST_F(HeroStageTest, ADisplayModelKeepsItsLooksAndAnimatorButNeitherMovesNorFights) {
    stage->SetHero(kStartingHero, EActorType::Champion);
    Platform::GameObject* model = stage->HeroObject();
    ASSERT_NE(model, nullptr);
    // Thirty frames give anything still alive on the model the chance to register itself or move
    // before the checks look for traces of it.
    world.Frames(30);

    EXPECT_TRUE(ObjectPool<Actors::Actor>::GetList().empty()) << "the model never joined the units";
    std::vector<Platform::Component*> parts;
    model->GetComponentsInChildren(parts, true);
    std::vector<Platform::MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    // Guards against a model that was stripped too far: without its renderers it would still pass
    // the loop below.
    EXPECT_GT(renderers.size(), 5u);
    for (auto* c : parts) {
        // A list of what may stay, not of what must go, so a new kind of component added to a
        // unit's template fails here until the stage removes it or this line admits it.
        const bool kept = dynamic_cast<Platform::Transform*>(c) || dynamic_cast<Platform::MeshRenderer*>(c) ||
                          dynamic_cast<Platform::Animator*>(c);
        EXPECT_TRUE(kept) << "left on the model: " << c->gameObject()->Name();
    }
    // The ring has to be present and switched off. A missing one stops the test, since the next
    // line dereferences it.
    auto* circle = model->transform()->Find("AttachCircle");
    ASSERT_NE(circle, nullptr);
    EXPECT_FALSE(circle->gameObject()->ActiveSelf()) << "no recruiting ring on the stage";
    EXPECT_EQ(model->transform()->Position(), glm::vec3(0.0f));

    // The animator runs, and a tap makes the model cheer and settle again.
    auto* animator = model->GetComponentInChildren<Platform::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Two frames are enough to enter the cheer, and ninety more to play it out and fall back to
    // Idle without another call.
    stage->PlayClickAnimation();
    world.Frames(2);
    EXPECT_TRUE(animator->IsInState("Cheer"));
    world.Frames(90);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Clearing also takes effect within the call: the pointer is null and the container empty
    // before another frame runs.
    stage->ClearHero();
    EXPECT_EQ(stage->HeroObject(), nullptr);
    EXPECT_EQ(stage->PlayerContainer()->ChildCount(), 0);
    stage->PlayClickAnimation(); // nothing to play on: no effect
}

TEST_F(HeroStageTest, DraggingTurnsTheTurntableTheOtherWayAboutTheVertical) {
    stage->SetHero(kStartingHero, EActorType::Champion);
    // Half of a 10 pixel drag to the right, as the lobby's touch handler passes it.
    stage->RotatePivot(10.0f / 2.0f);
    // The angle has no sign, so this line proves only the size of the turn: 10 / 2 = 5 degrees.
    // The axis below gives the direction.
    EXPECT_NEAR(glm::angle(stage->PivotTransform()->Rotation()), glm::radians(5.0f), 1e-4f);
    const glm::vec3 axis = glm::axis(stage->PivotTransform()->Rotation());
    // An axis pointing down makes the turn -5 degrees about the upward vertical.
    EXPECT_NEAR(axis.y, -1.0f, 1e-4f);
    // A tilted stage still turns about the world's vertical.
    stage->PivotTransform()->SetRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0)));
    // After the 20 degree tilt, forward has a vertical part of about 0.34 in size. A turn about
    // the world's vertical keeps it, while a 90 degree turn about the stage's own tilted axis
    // would bring it to 0.
    const glm::vec3 before = stage->PivotTransform()->Forward();
    stage->RotatePivot(-90.0f);
    const glm::vec3 after = stage->PivotTransform()->Forward();
    EXPECT_NEAR(after.y, before.y, 1e-4f);
}

TEST_F(HeroStageTest, UnknownHeroesAndKindsLeaveTheStageEmpty) {
    stage->SetHero(kStartingHero, EActorType::Champion);
    // An unknown id has to remove the hero already shown, not leave it standing.
    stage->SetHero(999, EActorType::Champion);
    EXPECT_EQ(stage->HeroObject(), nullptr);
    stage->SetHero(999, EActorType::Battler);
    // Id 1 exists both as a champion and as a battler, so it is the Boss kind that is refused
    // here.
    stage->SetHero(1, EActorType::Boss);
    EXPECT_EQ(stage->HeroObject(), nullptr);
    EXPECT_EQ(stage->PlayerContainer()->ChildCount(), 0);
}

// A loader on a canvas, its raw image beside it.
class RenderSceneLoaderTest : public EconomyFixture {
protected:
    // The canvas comes first because the holder is instantiated under it. The loader does its work
    // during that instantiation, so the tests find a scene without running a frame.
    RenderSceneLoaderTest() {
        Platform::GameObject* canvas = Platform::GameObject::Create("Canvas");
        canvas->AddComponent<Platform::UI::Canvas>();
        const char* json = R"({"components": [{"$type": "UIRect"}, {"$type": "RawImage"},
                                {"$type": "RenderSceneLoader", "rawImage": ".", "renderScenePrefab": "Prefabs/HeroRenderScene",
                                 "resolution": [300, 400]}]})";
        const Platform::Template tpl("Tests/Loader",
                                     std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        holder = Platform::Instantiate(tpl, canvas->transform());
        loader = holder->GetComponent<RenderSceneLoader>();
        image = holder->GetComponent<Platform::UI::RawImage>();
    }
    Platform::GameObject* holder = nullptr;
    RenderSceneLoader* loader = nullptr;
    Platform::UI::RawImage* image = nullptr;
};

TEST_F(RenderSceneLoaderTest, EnablingMakesASceneDrawingIntoTheImageAndReenablingAFreshOne) {
    RenderScene* first = loader->RenderScene();
    ASSERT_NE(first, nullptr);
    const auto texture = loader->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Size(), glm::ivec2(300, 400));
    EXPECT_EQ(texture->GetDepthFormat(), Platform::RenderTexture::DepthFormat::Depth16);
    EXPECT_EQ(image->Texture(), texture);
    EXPECT_EQ(first->SceneCamera()->TargetTexture(), texture);
    EXPECT_EQ(first->transform()->Parent(), nullptr) << "at the scene root, not under the interface";
    EXPECT_TRUE(first->SceneCamera()->SeesLayer(RenderScene::RenderSceneLayer));
    EXPECT_FALSE(first->SceneCamera()->SeesLayer(7)) << "the units' layer stays out of it";
    // A Ref can be asked whether its object still lives, which the plain pointer cannot once the
    // scene is destroyed.
    const Platform::Ref<RenderScene> firstRef(first);

    holder->SetActive(false);
    EXPECT_EQ(image->Texture(), nullptr);
    EXPECT_EQ(loader->RenderScene(), nullptr);
    // Switching off happens in two steps: the scene is inactive at once but still exists, so it
    // may be dereferenced here, and it is gone after the next frame.
    EXPECT_FALSE(firstRef->gameObject()->ActiveSelf()) << "its camera stops drawing at once";
    world.Frames(1);
    EXPECT_FALSE(firstRef.IsAlive());

    holder->SetActive(true);
    RenderScene* second = loader->RenderScene();
    ASSERT_NE(second, nullptr);
    // The old texture must not be attached again: the image and the new scene's camera both have
    // to point to the new one.
    EXPECT_NE(loader->RenderTexture(), texture);
    EXPECT_NE(loader->RenderTexture()->Id(), texture->Id());
    EXPECT_EQ(image->Texture(), loader->RenderTexture());
    EXPECT_EQ(second->SceneCamera()->TargetTexture(), loader->RenderTexture());
}

TEST_F(RenderSceneLoaderTest, AHeroInARenderSceneIsOnTheRenderLayerOnly) {
    // The loader hands out the base type and the prefab decides the real one, so SetHero is
    // reachable only through this cast.
    auto* scene = dynamic_cast<HeroRenderScene*>(loader->RenderScene());
    ASSERT_NE(scene, nullptr);
    scene->SetHero(kSwordsman, EActorType::Battler);
    ASSERT_NE(scene->HeroObject(), nullptr);
    std::vector<Platform::Transform*> all;
    scene->gameObject()->GetComponentsInChildren(all, true);
    // Makes sure the hero's own parts are in the list, so that the layer check does not pass on a
    // nearly empty scene.
    EXPECT_GT(all.size(), 10u);
    for (auto* t : all) EXPECT_EQ(t->gameObject()->Layer(), RenderScene::RenderSceneLayer) << t->gameObject()->Name();
    EXPECT_TRUE(ObjectPool<Actors::Actor>::GetList().empty());
}

} // namespace
