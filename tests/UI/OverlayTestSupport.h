#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/Template.h"
#include "Platform/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/UIRect.h"
#include "TestWorld.h"
#include "UpdateSystem.h"

// A bare world with the update loop, a canvas with an overlay container, and a
// main camera at the origin looking along +Z. The screen is half the reference
// size, so a canvas unit is half a pixel: mixing pixels and canvas units shows.
class OverlayWorld {
public:
    explicit OverlayWorld(glm::ivec2 screen = {540, 960}) {
        Platform::Input::SetScreenSize(screen.x, screen.y);
        // These tests look at what a screen would show.
        Platform::UI::Canvas::SetDrawListsWanted(true);
        Platform::GameObject::Create("Services")->AddComponent<Vorad::UpdateSystem>();
        Platform::GameObject* ui = Platform::GameObject::Create("UI");
        ui->AddComponent<Platform::UI::Canvas>();
        ui->AddComponent<Platform::UI::UIRect>();
        container = Platform::GameObject::Create("Overlays", ui->transform());
        container->AddComponent<Platform::UI::UIRect>();
        camera = Platform::GameObject::Create("Camera")->AddComponent<Platform::Camera>();
        camera->SetIsMain(true);
        camera->SetFieldOfView(60.0f);
    }

    Platform::GameObject* Build(std::string_view templateName) {
        return Platform::Instantiate(templateName, container->transform());
    }
    Platform::GameObject* BuildJson(const std::string& name, const char* json) {
        const Platform::Template tpl(name, std::make_shared<const nlohmann::json>(nlohmann::json::parse(json)));
        return Platform::Instantiate(tpl, container->transform());
    }
    void Seconds(float seconds) { world.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Where an element's pivot is, in window pixels from the lower left.
    static glm::vec2 PivotPixels(Platform::GameObject* element) {
        auto* rect = element->GetComponent<Platform::UI::UIRect>();
        return rect->LocalToCanvas().t * rect->GetCanvas()->ScaleFactor();
    }

    TestWorld world{false};
    Platform::GameObject* container = nullptr;
    Platform::Camera* camera = nullptr;
};
