// Battle overlays: every frame each unit's health bar is placed where the camera
// sees the unit, then the interface is brought up to date for drawing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/SceneManager.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"
#include "UI/OverlayPosition.h"

namespace {

// Measures the placing of health bars over moving points, together with the canvas update that
// follows. The setup makes a main camera, a canvas with a parent for the bars, and one bar copy
// per unit, then runs a single engine frame. No units exist: each iteration computes their
// positions, projects them to the screen, places the bars and finally updates all canvases.
void BM_PlaceHealthBarsEachFrame(benchmark::State& state) {
    Platform::EngineOptions o;
    o.headless = true;
    o.assetsRoot = VORAD_SOURCE_ASSETS;
    auto engine = std::make_unique<Platform::Engine>(o);
    engine->Scenes().CreateScene("Bench");
    // Placement as with a screen attached: headless, overlays are left where they are.
    Platform::UI::Canvas::SetDrawListsWanted(true);
    Platform::Input::SetScreenSize(1080, 1920);
    auto* camera = Platform::GameObject::Create("Camera")->AddComponent<Platform::Camera>();
    camera->SetIsMain(true);
    camera->transform()->SetPosition({0, 18, -12});
    // The camera looks at the origin, which is the centre of the circle the points run on.
    camera->transform()->LookAt({0, 0, 0});
    Platform::GameObject* ui = Platform::GameObject::Create("UI");
    ui->AddComponent<Platform::UI::Canvas>();
    ui->AddComponent<Platform::UI::UIRect>();
    Platform::GameObject* bars = Platform::GameObject::Create("HealthBars", ui->transform());
    bars->AddComponent<Platform::UI::UIRect>();
    std::vector<Platform::Transform*> placed;
    for (int i = 0; i < state.range(0); ++i)
        placed.push_back(Platform::Instantiate("Widgets/HealthBarEnemyBattler", bars->transform())->transform());
    engine->Frame(1.0f / 60);

    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (size_t i = 0; i < placed.size(); ++i) {
            // The points circle at radius 8 and height 1.5, spaced 0.37 rad apart. Bar 10 at t =
            // 0.5 is at 4.2 rad. As t grows each iteration, every point moves about 0.13 units and
            // no placement repeats the last one.
            const float a = static_cast<float>(i) * 0.37f + t;
            glm::vec3 screen;
            // A bar is moved only when the projection succeeds; otherwise it keeps its previous
            // place.
            if (Vorad::UI::OverlayPosition::WorldToScreen({8 * std::cos(a), 1.5f, 8 * std::sin(a)}, screen))
                Vorad::UI::OverlayPosition::Place(placed[i], screen);
        }
        // The update comes after all the bars are placed, so one pass takes in the whole frame's
        // changes.
        Platform::UI::Canvas::UpdateAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlaceHealthBarsEachFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
