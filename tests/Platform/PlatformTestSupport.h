#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Assets.h"
#include "Platform/Component.h"
#include "Platform/Engine.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Log.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"

namespace PlatformTests {

// What the probes saw, in order, as "tag.Callback".
std::vector<std::string>& Journal();
void Note(std::string line);
// Returns the journal and starts a new one.
std::vector<std::string> TakeJournal();
// Lines of the journal that start with prefix ("tag.").
std::vector<std::string> JournalOf(std::string_view prefix);

// Warnings and errors logged since the world was made.
std::vector<std::string>& Logged();
bool LoggedContains(std::string_view fragment);

// Writes each lifecycle callback to the journal. With "phases" set it also
// writes the Update and LateUpdate phases; with "fixed" set, fixed steps.
// Hooks run after the journal line; they must not capture test locals by
// reference, since teardown may call them after the test body has returned.
class TestProbe : public Platform::Component {
public:
    explicit TestProbe(std::string t = "probe") : tag(std::move(t)) {}

    std::string tag;
    bool phases = false;
    bool fixed = false;
    int updates = 0;
    int fixedSteps = 0;
    std::function<void(TestProbe&)> onAwake, onEnable, onStart, onDisable, onDestroy, onUpdate, onFixed;

    void Serialize(Platform::FieldReader& r) override { r.Optional("tag", tag).Optional("phases", phases); }
    void OnFramePhase(Platform::FramePhase phase, float deltaTime) override;

protected:
    void Awake() override;
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* what, const std::function<void(TestProbe&)>& hook);
};

inline void WithPhases(TestProbe& p) { p.phases = true; }
inline void Disabled(TestProbe& p) { p.SetEnabled(false); }

// Headless options whose preference store lives in a folder of this process,
// removed at exit, never in the user's data folder.
Platform::EngineOptions TestEngineOptions();

// A headless engine with an empty base scene over the test assets.
class PlatformWorld : public ::testing::Test {
protected:
    PlatformWorld();
    ~PlatformWorld() override;

    void Frame() { engine.Frame(engine.Options().headlessStep); }
    void Frames(int n) { engine.RunFrames(n); }

    // An active object in the active scene, or under parent.
    Platform::GameObject* Make(const std::string& name, Platform::GameObject* parent = nullptr);
    // A probe added to object; configure runs before it is added (hooks, flags,
    // SetEnabled(false)). Empty when the probe did not survive being added.
    TestProbe* AddProbe(Platform::GameObject* object, const std::string& tag,
                        const std::function<void(TestProbe&)>& configure = nullptr);

    Platform::Engine engine;
    Platform::Scene* base = nullptr;
};

} // namespace PlatformTests
