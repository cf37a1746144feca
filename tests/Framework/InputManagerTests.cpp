#include <gtest/gtest.h>

#include "InputManager.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "TestWorld.h"
#include "UpdateSystem.h"

using namespace Vorad;

namespace {

class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() {
        Platform::GameObject::Create("Services")->AddComponent<UpdateSystem>();
        manager = Platform::GameObject::Create("Input")->AddComponent<InputManager>();
        manager->OnClick.Subscribe([this] { ++clicks; });
    }

    // One frame; taps are fed before it, as the display backend does.
    int Frame(bool tap = false) {
        if (tap) {
            Platform::Input::PointerDown(0, {10, 10});
            Platform::Input::PointerUp(0, {10, 10});
        }
        const int before = clicks;
        world.Frames(1);
        return clicks - before;
    }

    TestWorld world{false};
    InputManager* manager = nullptr;
    int clicks = 0;
};

TEST_F(InputManagerTest, RaisesOncePerPressIncludingTheFirstFrame) {
    EXPECT_EQ(InputManager::Instance(), manager);
    EXPECT_EQ(Frame(true), 1);
    EXPECT_EQ(Frame(), 0);
    // Holding the pointer down is one press, not one per frame.
    Platform::Input::PointerDown(0, {5, 5});
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 0);
    Platform::Input::PointerUp(0, {5, 5});
    EXPECT_EQ(Frame(), 0);
    // A second finger while the first is down is not a primary press.
    Platform::Input::PointerDown(1, {5, 5});
    EXPECT_EQ(Frame(), 1);
    Platform::Input::PointerDown(2, {6, 6});
    EXPECT_EQ(Frame(), 0);
}

TEST_F(InputManagerTest, SilentWhileDisabledAndBackWhenEnabled) {
    EXPECT_EQ(Frame(), 0);
    manager->SetEnabled(false);
    EXPECT_EQ(Frame(true), 0);
    manager->SetEnabled(true);
    EXPECT_EQ(Frame(true), 1);
    // Off and on again within one frame keeps exactly one registration.
    manager->SetEnabled(false);
    manager->SetEnabled(true);
    EXPECT_EQ(Frame(true), 1);
}

TEST_F(InputManagerTest, DisabledBeforeItsFirstFrameTicksOnceEnabled) {
    auto* late = Platform::GameObject::Create("Late")->AddComponent<InputManager>();
    int lateClicks = 0;
    late->OnClick.Subscribe([&] { ++lateClicks; });
    late->SetEnabled(false);
    Frame(true);
    EXPECT_EQ(lateClicks, 0);
    // Off and on before any tick: the stray removal must not cancel the first registration.
    auto* flicker = Platform::GameObject::Create("Flicker")->AddComponent<InputManager>();
    int flickerClicks = 0;
    flicker->OnClick.Subscribe([&] { ++flickerClicks; });
    flicker->SetEnabled(false);
    flicker->SetEnabled(true);
    late->SetEnabled(true);
    Frame(true);
    EXPECT_EQ(lateClicks, 1);
    EXPECT_EQ(flickerClicks, 1);
}

TEST_F(InputManagerTest, InstanceIsClearedWhenDestroyed) {
    Platform::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(InputManager::Instance(), nullptr);
    EXPECT_EQ(Frame(true), 0);
}

} // namespace
