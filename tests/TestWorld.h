#pragma once

#include <functional>
#include <memory>

#include "Platform/Engine.h"
#include "Platform/Scene.h"
#include "Platform/SceneManager.h"
#include "TempDir.h"

// A headless engine over the shipped assets, with helpers to run frames.
class TestWorld {
public:
    explicit TestWorld(bool bootBaseScene = true, uint64_t seed = 1) {
        Platform::EngineOptions options;
        options.headless = true;
        options.seed = seed;
        options.assetsRoot = VORAD_SOURCE_ASSETS;
        options.simulatedClockStart = 1798761600; // 2027-01-01 00:00 local
        options.dataDir = dataDir.Path();
        engine = std::make_unique<Platform::Engine>(options);
        if (bootBaseScene)
            engine->Boot("Scenes/Base");
        else
            engine->Scenes().CreateScene("Scenes/Test");
    }

    void Frames(int n) { engine->RunFrames(n); }

    // Runs frames until the condition holds; false if it did not within the limit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            engine->Frame(engine->Options().headlessStep);
        }
        return condition();
    }

    Platform::Scene* ContentScene() const {
        auto* sm = Platform::SceneManager::Instance();
        return sm->SceneCount() > 1 ? sm->GetSceneAt(1) : nullptr;
    }

    const std::filesystem::path& DataDir() const { return dataDir.Path(); }

    TempDir dataDir; // before the engine: the store lives here
    std::unique_ptr<Platform::Engine> engine;
};
