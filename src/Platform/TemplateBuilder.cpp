/*
 * Builds object trees from JSON in two phases. BuildNode creates objects depth first and reads
 * their fields, while references are queued through AddReference; Resolve looks up the targets
 * once the tree stands. A nested template gets a builder of its own, so its references are settled
 * inside it before the outer node's fields and patches apply. Failures are thrown as AssetError
 * with the file and the JSON path.
 */
#include "Platform/TemplateBuilder.h"

#include <algorithm>

#include "Platform/Assets.h"
#include "Platform/Component.h"
#include "Platform/GameObject.h"
#include "Platform/Lifecycle.h"
#include "Platform/Scene.h"
#include "Platform/Transform.h"

namespace Platform {

namespace {
// Counts templates inside templates; plain children pass the depth on unchanged. Depth 32 is still
// built and 33 is refused, which ends the recursion of a template that contains itself.
constexpr int kMaxNesting = 32;
constexpr const char* kNodeKeys[] = {"name",  "active",     "layer",    "position", "rotation",
                                     "scale", "components", "children", "template", "set"};
// The values index kNodeKeys and the fields array in BuildNode, so both lists must keep the same
// order.
enum NodeKey { kName, kActive, kLayer, kPosition, kRotation, kScale, kComponents, kChildren, kTemplate, kSet };
constexpr size_t kNodeKeyCount = std::size(kNodeKeys);

// "Units/Tank" gives "Tank"; a name without a slash comes back whole.
std::string StemOf(const std::string& name) {
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// The path is spelled out only for a message.
template <class T>
void ReadNodeField(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path, const char* key) {
    if (!JsonRead<T>::TryRead(j, out)) JsonRead<T>::Read(j, out, ctx, path + "/" + key);
}

// The result points into node and is valid only as long as that JSON lives.
const nlohmann::json* Find(const nlohmann::json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
}
} // namespace

void TemplateBuilder::SetFile(std::string_view assetName) {
    file_ = Assets::Label(assetName);
    // The context is given this builder's address, so the builder must not be copied or moved
    // afterwards.
    ctx_ = ReadContext{file_, this};
}

GameObject* TemplateBuilder::BuildTemplate(const nlohmann::json& root, const std::string& name, GameObject* parent,
                                           Scene* scene) {
    TemplateBuilder b;
    b.SetFile(name);
    GameObject* object = nullptr;
    try {
        object = b.BuildNode(root, "", parent, scene, true, 0);
        // No lifecycle for the copy until FinishBuild, even under an active parent.
        object->constructing_ = true;
        // A name in the file wins; otherwise the object is called after the last part of the
        // template name.
        if (!root.contains("name")) object->SetName(StemOf(name));
        b.Resolve(object, nullptr);
    } catch (...) {
        // If BuildNode threw, it has discarded its root itself and object is still null. This
        // covers a failure after it, such as a reference that Resolve can't find.
        if (object) Lifecycle::Discard(object);
        throw;
    }
    return object;
}

void TemplateBuilder::BuildScene(const nlohmann::json& sceneJson, const std::string& name, Scene* scene) {
    TemplateBuilder b;
    b.SetFile(name);
    ReadContext& ctx = b.ctx_;
    if (!sceneJson.is_object()) detail::Mistyped(ctx, "", "object", sceneJson);
    for (auto it = sceneJson.begin(); it != sceneJson.end(); ++it) {
        // Keys that start with "$" or "//" are let through unread, here and in BuildNode.
        if (it.key() != "objects" && !it.key().starts_with("$") && !it.key().starts_with("//"))
            throw AssetError(b.file_, "/" + it.key(), "unknown field '" + it.key() + "'");
    }
    const nlohmann::json* objects = Find(sceneJson, "objects");
    if (!objects) throw AssetError(b.file_, "", "missing field 'objects'");
    if (!objects->is_array()) detail::Mistyped(ctx, "/objects", "array", *objects);
    // If a later root fails, the earlier ones stay in the scene, which the caller owns.
    for (size_t i = 0; i < objects->size(); ++i)
        b.BuildNode((*objects)[i], "/objects/" + std::to_string(i), nullptr, scene, false, 0);
    // Runs after the last root is built, so an object may refer to one further down the file.
    b.Resolve(nullptr, scene);
}

// The file and JSON path are stored with the reference because a bad target shows up only in
// Resolve, long after the field was read. assign returns false when the found object lacks the
// wanted type.
void TemplateBuilder::AddReference(std::string target, std::string file, std::string jsonPath, std::string typeName,
                                   std::function<bool(GameObject*)> assign) {
    references_.push_back(
        Reference{std::move(target), std::move(file), std::move(jsonPath), std::move(typeName), std::move(assign)});
}

// The order of steps matters. The template instance or a bare object comes first, then this node's
// own fields override it, then its components and children are added to those the template
// brought. Patches come last, so their paths can reach the children just added.
GameObject* TemplateBuilder::BuildNode(const nlohmann::json& node, const std::string& path, GameObject* parent,
                                       Scene* scene, bool isTemplateRoot, int depth) {
    ReadContext& ctx = ctx_;
    if (!node.is_object()) detail::Mistyped(ctx, path, "object", node);
    if (depth > kMaxNesting) throw AssetError(file_, path, "templates nest too deeply (is one inside itself?)");
    // One pass finds every field and refuses unknown ones.
    const nlohmann::json* fields[kNodeKeyCount] = {};
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with("$") || key.starts_with("//")) continue;
        const auto known = std::find(std::begin(kNodeKeys), std::end(kNodeKeys), key);
        if (known == std::end(kNodeKeys)) throw AssetError(file_, path + "/" + key, "unknown field '" + key + "'");
        fields[known - std::begin(kNodeKeys)] = &*it;
    }

    GameObject* object = nullptr;
    if (const nlohmann::json* tpl = fields[kTemplate]) {
        if (!tpl->is_string()) detail::Mistyped(ctx, path + "/template", "string", *tpl);
        const std::string name = tpl->get<std::string>();
        if (!Assets::Exists(name)) throw AssetError(file_, path + "/template", "no template named '" + name + "'");
        auto json = Assets::Json(name);
        TemplateBuilder inner;
        inner.SetFile(name);
        // Passing true makes the inner call discard its own root on failure, although it has a
        // parent; object is still unset here, and the try block below has not begun.
        object = inner.BuildNode(*json, "", parent, scene, true, depth + 1);
        if (!json->contains("name")) object->SetName(StemOf(name));
        // Settled before the outer node can rename or patch anything, so a path inside a template
        // means the same in each place the template is used.
        inner.Resolve(object, nullptr);
    } else {
        // A template root starts with an empty name because the code that asked for it fills in
        // the stem if the file gives none.
        object = GameObject::CreateUnbuilt(isTemplateRoot ? std::string() : "GameObject", parent, scene);
    }

    try {
        if (const nlohmann::json* n = fields[kName]) {
            std::string name;
            ReadNodeField(*n, name, ctx, path, "name");
            object->SetName(std::move(name));
        }
        if (const nlohmann::json* a = fields[kActive]) {
            bool active = true;
            ReadNodeField(*a, active, ctx, path, "active");
            // Written straight to the field, with no call into Lifecycle, as the object is still
            // being built.
            object->activeSelf_ = active;
        }
        if (const nlohmann::json* l = fields[kLayer]) {
            int layer = 0;
            ReadNodeField(*l, layer, ctx, path, "layer");
            if (layer < 0 || layer > 31) throw AssetError(file_, path + "/layer", "layer must be 0 to 31");
            object->SetLayer(layer);
        }
        Transform* t = object->transform();
        if (const nlohmann::json* p = fields[kPosition]) {
            glm::vec3 v;
            ReadNodeField(*p, v, ctx, path, "position");
            t->SetLocalPosition(v);
        }
        if (const nlohmann::json* q = fields[kRotation]) {
            glm::quat v;
            ReadNodeField(*q, v, ctx, path, "rotation");
            t->SetLocalRotation(v);
        }
        if (const nlohmann::json* s = fields[kScale]) {
            glm::vec3 v;
            // One number scales the three axes alike: 2 becomes (2, 2, 2).
            if (s->is_number()) {
                float f;
                ReadNodeField(*s, f, ctx, path, "scale");
                v = glm::vec3(f);
            } else {
                ReadNodeField(*s, v, ctx, path, "scale");
            }
            t->SetLocalScale(v);
        }
        if (const nlohmann::json* c = fields[kComponents]) ReadComponents(object, *c, path + "/components");
        if (const nlohmann::json* ch = fields[kChildren]) {
            if (!ch->is_array()) detail::Mistyped(ctx, path + "/children", "array", *ch);
            for (size_t i = 0; i < ch->size(); ++i)
                BuildNode((*ch)[i], path + "/children/" + std::to_string(i), object, scene, false, depth);
        }
        if (const nlohmann::json* s = fields[kSet]) ApplyPatches(object, *s, path + "/set");
    } catch (...) {
        // A template root goes even under a parent; inner nodes go with their root.
        if (parent == nullptr || isTemplateRoot) Lifecycle::Discard(object);
        throw;
    }
    return object;
}

void TemplateBuilder::ReadComponents(GameObject* object, const nlohmann::json& list, const std::string& path) {
    ReadContext& ctx = ctx_;
    if (!list.is_array()) detail::Mistyped(ctx, path, "array", list);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) detail::Mistyped(ctx, at, "object", entry);
        auto type = entry.find("$type");
        if (type == entry.end() || !type->is_string()) throw AssetError(file_, at, "missing \"$type\"");
        const std::string& name = type->get_ref<const std::string&>();
        std::unique_ptr<Component> made = TypeRegistry<Component>::Create(name);
        if (!made) throw AssetError(file_, at + "/$type", "unknown component type '" + name + "'");
        // Attached before its fields are read, so the component already belongs to its object when
        // Serialize runs. From here the object owns it, and discarding the object covers a failed
        // read.
        Component* component = object->AddComponent(std::move(made));
        FieldReader r(entry, ctx, at);
        component->Serialize(r);
        r.Finish();
    }
}

void TemplateBuilder::ApplyPatches(GameObject* object, const nlohmann::json& list, const std::string& path) {
    // Patches use a separate context with the third flag set, which leaves the shared ctx_
    // unchanged for the nodes that follow.
    ReadContext ctx{file_, this, true};
    if (!list.is_array()) detail::Mistyped(ctx, path, "array", list);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        const nlohmann::json& entry = list[i];
        if (!entry.is_object()) detail::Mistyped(ctx, at, "object", entry);
        // Without a "path" the target stays empty, and Find returns the starting transform for an
        // empty path, so the patch applies to object itself.
        std::string target;
        if (auto p = entry.find("path"); p != entry.end()) JsonRead<std::string>::Read(*p, target, ctx, at + "/path");
        Transform* t = object->transform()->Find(target);
        if (!t) throw AssetError(file_, at + "/path", "no object at '" + target + "'");
        auto type = entry.find("$type");
        if (type == entry.end() || !type->is_string()) throw AssetError(file_, at, "missing \"$type\"");
        const std::string name = type->get<std::string>();
        Component* component = nullptr;
        // The first match wins: if the object has two components of the type, the one earlier in
        // the list is patched.
        for (auto& c : t->gameObject()->Components()) {
            if (TypeRegistry<Component>::Is(*c, name)) {
                component = c.get();
                break;
            }
        }
        if (!component) throw AssetError(file_, at + "/$type", "object '" + target + "' has no " + name);
        FieldReader r(entry, ctx, at);
        // "path" belongs to the patch and not to the component, so it is marked as used before
        // Finish checks the entry.
        r.Consume("path");
        // Runs on the existing component, unlike ReadComponents, which reads into one it has just
        // created.
        component->Serialize(r);
        r.Finish();
    }
}

void TemplateBuilder::Resolve(GameObject* root, Scene* scene) {
    for (auto& ref : references_) {
        GameObject* found = nullptr;
        if (scene) {
            const std::string& t = ref.target;
            const size_t slash = t.find('/');
            // "Tank/Turret/Gun" splits at index 4: FindRoot gets "Tank" and Find gets
            // "Turret/Gun". Without a slash, substr takes the whole target as the root's name.
            GameObject* top = scene->FindRoot(t.substr(0, slash));
            if (top) {
                Transform* tr =
                    slash == std::string::npos ? top->transform() : top->transform()->Find(t.substr(slash + 1));
                found = tr ? tr->gameObject() : nullptr;
            }
        } else if (root) {
            // In a template the path starts below the root, so the root's own name is not part of
            // it and an empty target means the root.
            Transform* tr = root->transform()->Find(ref.target);
            found = tr ? tr->gameObject() : nullptr;
        }
        if (!found) throw AssetError(ref.file, ref.jsonPath, "no object at '" + ref.target + "'");
        if (!ref.assign(found))
            throw AssetError(ref.file, ref.jsonPath, "object '" + ref.target + "' has no " + ref.typeName);
    }
    references_.clear();
}

} // namespace Platform
