#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Platform/AssetError.h"
#include "Platform/Color.h"
#include "Platform/Object.h"
#include "Platform/TypeName.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

class GameObject;
class TemplateBuilder;

struct ReadContext {
    std::string file;
    // Set while building a template or scene; object references need it.
    TemplateBuilder* builder = nullptr;
    // Patching a built component: absent fields keep their values.
    bool patch = false;
};

// Names for an enumeration's values in assets; specialise to allow names as well
// as numbers: template <> struct EnumNames<EFoo> { static constexpr std::pair<
// const char*, EFoo> values[] = {...}; };
template <class E>
struct EnumNames;

template <class T>
struct JsonRead;

// Reads the fields of one JSON object into a record, naming the file and the
// JSON pointer of anything missing, mistyped or unknown.
class FieldReader {
public:
    FieldReader(const nlohmann::json& node, ReadContext& context, std::string path);

    template <class T>
    FieldReader& operator()(const char* key, T& out) {
        consumed_.push_back(key);
        auto it = node_.find(key);
        if (it == node_.end()) {
            if (context_.patch) return *this;
            FailAt(ChildPath(key), "missing field '" + std::string(key) + "'");
        }
        JsonRead<T>::Read(*it, out, context_, ChildPath(key));
        return *this;
    }

    // Keeps the construction value when absent.
    template <class T>
    FieldReader& Optional(const char* key, T& out) {
        consumed_.push_back(key);
        auto it = node_.find(key);
        if (it != node_.end() && !it->is_null()) JsonRead<T>::Read(*it, out, context_, ChildPath(key));
        return *this;
    }

    bool Has(const char* key) const { return node_.contains(key); }
    void Consume(const char* key) { consumed_.push_back(key); }
    const nlohmann::json& Node() const { return node_; }
    const std::string& Path() const { return path_; }
    ReadContext& Context() const { return context_; }
    std::string ChildPath(std::string_view key) const;

    [[noreturn]] void Fail(const std::string& message) const { FailAt(path_, message); }
    [[noreturn]] void FailAt(const std::string& path, const std::string& message) const {
        throw AssetError(context_.file, path, message);
    }
    // Fields present in the asset but read by nobody are typos: an error.
    void Finish() const;

private:
    const nlohmann::json& node_;
    ReadContext& context_;
    std::string path_;
    std::vector<std::string> consumed_;
};

namespace detail {
[[noreturn]] void Mistyped(const ReadContext& ctx, const std::string& path, const char* expected,
                           const nlohmann::json& j);
std::string JsonTypeName(const nlohmann::json& j);
} // namespace detail

template <class T>
concept SerializableRecord = requires(T& t, FieldReader& r) {
    t.Serialize(r);
};

// Records: an object whose fields the record's Serialize reads.
template <class T>
requires SerializableRecord<T>
struct JsonRead<T> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_object()) detail::Mistyped(ctx, path, "object", j);
        FieldReader r(j, ctx, path);
        out.Serialize(r);
        r.Finish();
    }
};

template <>
struct JsonRead<bool> {
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_boolean()) detail::Mistyped(ctx, path, "boolean", j);
        out = j.get<bool>();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonRead<T> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_number_integer()) detail::Mistyped(ctx, path, "integer", j);
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                throw AssetError(ctx.file, path, "integer out of range");
            out = static_cast<T>(v);
        } else {
            const auto v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                throw AssetError(ctx.file, path, "integer out of range");
            out = static_cast<T>(v);
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct JsonRead<T> {
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_number()) detail::Mistyped(ctx, path, "number", j);
        out = j.get<T>();
    }
};

template <>
struct JsonRead<std::string> {
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_string()) detail::Mistyped(ctx, path, "string", j);
        out = j.get<std::string>();
    }
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <class E>
requires std::is_enum_v<E>
struct JsonRead<E> {
    static void Read(const nlohmann::json& j, E& out, ReadContext& ctx, const std::string& path) {
        using U = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const auto name = j.get<std::string>();
                for (auto& [n, v] : EnumNames<E>::values) {
                    if (name == n) {
                        out = v;
                        return;
                    }
                }
                throw AssetError(ctx.file, path, "unknown value '" + name + "'");
            }
        }
        U raw{};
        JsonRead<U>::Read(j, raw, ctx, path);
        out = static_cast<E>(raw);
    }
};

template <class T>
struct JsonRead<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_array()) detail::Mistyped(ctx, path, "array", j);
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) JsonRead<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

template <class T, size_t N>
struct JsonRead<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_array() || j.size() != N)
            throw AssetError(ctx.file, path, "expected an array of " + std::to_string(N) + " elements");
        for (size_t i = 0; i < N; ++i) JsonRead<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

template <glm::length_t L, class T, glm::qualifier Q>
struct JsonRead<glm::vec<L, T, Q>> {
    static void Read(const nlohmann::json& j, glm::vec<L, T, Q>& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_array() || j.size() != static_cast<size_t>(L))
            throw AssetError(ctx.file, path, "expected an array of " + std::to_string(L) + " numbers");
        for (glm::length_t i = 0; i < L; ++i)
            JsonRead<T>::Read(j[static_cast<size_t>(i)], out[i], ctx, path + "/" + std::to_string(i));
    }
};

// Rotations are authored as Euler angles in degrees.
template <>
struct JsonRead<glm::quat> {
    static void Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx, const std::string& path) {
        glm::vec3 euler;
        JsonRead<glm::vec3>::Read(j, euler, ctx, path);
        out = glm::quat(glm::radians(euler));
    }
};

template <>
struct JsonRead<Color> {
    static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx, const std::string& path) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get<std::string>());
            if (!c) throw AssetError(ctx.file, path, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
            out = *c;
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            float v[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < j.size(); ++i)
                JsonRead<float>::Read(j[i], v[i], ctx, path + "/" + std::to_string(i));
            out = Color{v[0], v[1], v[2], v[3]};
            return;
        }
        detail::Mistyped(ctx, path, "colour", j);
    }
};

// Polymorphic records: an object whose "$type" names a registered type.
template <class T>
requires SerializableRecord<T>
struct JsonRead<std::shared_ptr<T>> {
    static void Read(const nlohmann::json& j, std::shared_ptr<T>& out, ReadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_object()) detail::Mistyped(ctx, path, "object", j);
        auto t = j.find("$type");
        if (t == j.end() || !t->is_string()) throw AssetError(ctx.file, path, "missing \"$type\"");
        const auto name = t->get<std::string>();
        std::unique_ptr<T> made = TypeRegistry<T>::Create(name);
        if (!made) throw AssetError(ctx.file, path + "/$type", "unknown type '" + name + "'");
        FieldReader r(j, ctx, path);
        made->Serialize(r);
        r.Finish();
        out = std::move(made);
    }
};

// References to objects of the same template or scene, by slash-separated path.
void ReadObjectReference(const nlohmann::json& j, ReadContext& ctx, const std::string& path,
                         std::function<bool(GameObject*)> assign, const char* typeName);

template <class T>
struct JsonRead<Ref<T>> {
    static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx, const std::string& path) {
        out.Reset();
        Ref<T>* target = &out;
        ReadObjectReference(
            j, ctx, path, [target](GameObject* o) { return AssignRef(o, *target); }, TypeLabel());
    }
    static bool AssignRef(GameObject* o, Ref<T>& target);
    static const char* TypeLabel() { return SimpleTypeName<T>().c_str(); }
};

} // namespace Platform

#include "Platform/GameObject.h"

namespace Platform {
template <class T>
bool JsonRead<Ref<T>>::AssignRef(GameObject* o, Ref<T>& target) {
    if constexpr (std::is_same_v<T, GameObject>) {
        target = Ref<T>(o);
        return true;
    } else {
        T* c = o->GetComponent<T>();
        target = Ref<T>(c);
        return c != nullptr;
    }
}
} // namespace Platform
