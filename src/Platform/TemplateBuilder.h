#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/FieldReader.h"

namespace Platform {

class GameObject;
class Scene;
class Transform;

// Builds objects from template or scene JSON: names, transforms, components and
// their fields, nested templates, then the object references inside.
//
// Node: {"name", "active", "layer", "position", "rotation" (Euler degrees),
//        "scale" (number or [x,y,z]), "components": [{"$type": ..., fields}],
//        "children": [nodes], "template": "Path" (an instance of another template),
//        "set": [{"path": "Child/Path", "$type": "Component", fields}] (patches)}
class TemplateBuilder {
public:
    // Builds one template root under parent (or as a root of scene). The result
    // is unbuilt: the caller finishes it (runs the lifecycle) or discards it.
    static GameObject* BuildTemplate(const nlohmann::json& root, const std::string& file, GameObject* parent,
                                     Scene* scene);
    // Builds every object of a scene file as roots of scene; references are
    // resolved from the scene's roots ("Root/Child").
    static void BuildScene(const nlohmann::json& sceneJson, const std::string& file, Scene* scene);

    void AddReference(std::string target, std::string file, std::string jsonPath, std::string typeName,
                      std::function<bool(GameObject*)> assign);

private:
    struct Reference {
        std::string target, file, jsonPath, typeName;
        std::function<bool(GameObject*)> assign;
    };

    GameObject* BuildNode(const nlohmann::json& node, const std::string& path, GameObject* parent, Scene* scene,
                          bool isTemplateRoot, int depth);
    void ReadComponents(GameObject* object, const nlohmann::json& list, const std::string& path);
    void ApplyPatches(GameObject* object, const nlohmann::json& list, const std::string& path);
    void Resolve(GameObject* root, Scene* scene);
    void SetFile(std::string_view assetName);

    std::string file_;
    // Shared by every node of this build: the file label is made once.
    ReadContext ctx_;
    std::vector<Reference> references_;
};

} // namespace Platform
