/*
 * Turns parsed JSON into C++ values, choosing the reading by the type of the target. A record's
 * Serialize hands the reader a key and a member; the reader finds the key, marks it as read and
 * passes the value to ReadValue, which picks a nested reader or the type's JsonRead. Whoever calls
 * Serialize must call Finish after it, since that is where unknown keys are reported. One
 * ReadContext is shared by reference through the whole tree, and bad input ends the read with an
 * AssetError.
 */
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

// Declared only: GameObject.h is included near the end, just before the one body that needs the
// full type.
class GameObject;
class TemplateBuilder;

// Readers hold this by reference, so it must outlive them.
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

// Left undefined, so reading a type without a specialisation fails to compile. Each specialisation
// has a Read that throws on bad input.
template <class T>
struct JsonRead;

// Reads the fields of one JSON object into a record, naming the file and the
// JSON pointer of anything missing, mistyped or unknown. Paths are spelled out
// only when a message needs them: templates are read on every copy.
class FieldReader {
public:
    // For a record whose path is already spelled out. The node and the context are held by
    // reference and must outlive the reader.
    FieldReader(const nlohmann::json& node, ReadContext& context, std::string path);
    // The record under parent's key.
    FieldReader(const nlohmann::json& node, const FieldReader& parent, const char* key);
    // Nested readers point at their parent and the marks belong to one reader, so a copy would
    // split the account of which keys were read.
    FieldReader(const FieldReader&) = delete;
    FieldReader& operator=(const FieldReader&) = delete;

    // Reads a required field. An absent key fails, except in a patch, where out keeps its value.
    // Returns the reader so that calls can be chained.
    template <class T>
    FieldReader& operator()(const char* key, T& out) {
        auto it = node_.find(key);
        if (it == node_.end()) {
            if (context_.patch) return *this;
            FailAt(ChildPath(key), "missing field '" + std::string(key) + "'");
        }
        // Passes the node's own key string, not the argument, because WasRead compares addresses.
        MarkRead(it.key());
        ReadValue(*it, key, out);
        return *this;
    }

    // Keeps the construction value when absent.
    template <class T>
    FieldReader& Optional(const char* key, T& out) {
        auto it = node_.find(key);
        if (it == node_.end()) return *this;
        MarkRead(it.key());
        // A null counts as read, so Finish accepts it, but out is left as it was.
        if (!it->is_null()) ReadValue(*it, key, out);
        return *this;
    }

    // Does not mark the key: a field that is only tested still counts as unknown in Finish.
    bool Has(const char* key) const { return node_.contains(key); }
    // Marks a key without reading its value, for fields taken straight from Node(). An absent key
    // is ignored.
    void Consume(const char* key) {
        auto it = node_.find(key);
        if (it != node_.end()) MarkRead(it.key());
    }
    const nlohmann::json& Node() const { return node_; }
    const std::string& Path() const;
    ReadContext& Context() const { return context_; }
    std::string ChildPath(std::string_view key) const;

    [[noreturn]] void Fail(const std::string& message) const { FailAt(Path(), message); }
    [[noreturn]] void FailAt(const std::string& path, const std::string& message) const {
        throw AssetError(context_.file, path, message);
    }
    // Fields present in the asset but read by nobody are typos: an error.
    void Finish() const;

private:
    // The body stands below the JsonRead specialisations, because it tests what they offer.
    template <class T>
    void ReadValue(const nlohmann::json& j, const char* key, T& out);

    // Keys are remembered by the node's own key strings, which outlive the reader.
    void MarkRead(const std::string& key) {
        // The first 24 keys need no heap allocation; a record that reads 30 puts the last 6 in the
        // vector.
        if (readCount_ < kInlineKeys)
            readKeys_[readCount_++] = &key;
        else
            moreReadKeys_.push_back(&key);
    }
    bool WasRead(const std::string& key) const;

    static constexpr size_t kInlineKeys = 24;

    const nlohmann::json& node_;
    ReadContext& context_;
    const FieldReader* parent_ = nullptr;
    const char* key_ = nullptr;
    // Mutable so that the const Path() can fill them in. pathKnown_ starts false only in a reader
    // made from a parent, so parent_ and key_ are set whenever the path has to be built.
    mutable std::string path_;
    mutable bool pathKnown_ = true;
    size_t readCount_ = 0;
    // Left uninitialised; only the first readCount_ entries may be read.
    std::array<const std::string*, kInlineKeys> readKeys_;
    std::vector<const std::string*> moreReadKeys_;
};

namespace detail {
// Callers rely on this not returning: they go on to use the value with no else branch.
[[noreturn]] void Mistyped(const ReadContext& ctx, const std::string& path, const char* expected,
                           const nlohmann::json& j);
std::string JsonTypeName(const nlohmann::json& j);
} // namespace detail

// A type qualifies by having a Serialize that takes a FieldReader; no base class is needed.
template <class T>
concept SerializableRecord = requires(T& t, FieldReader& r) {
    t.Serialize(r);
};

// Records: an object whose fields the record's Serialize reads.
template <class T>
requires SerializableRecord<T>
struct JsonRead<T> {
    // FieldReader reads these in place, without spelling out their path.
    using PlainRecord = void;
    // Serves records whose path is already known, such as elements of a vector. Records directly
    // under a key take the same steps in ReadValue.
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_object()) detail::Mistyped(ctx, path, "object", j);
        FieldReader r(j, ctx, path);
        out.Serialize(r);
        r.Finish();
    }
};

// Leaf types also offer TryRead: the value when it is well formed, false (and
// Read for the message) when not.
template <>
struct JsonRead<bool> {
    // Numbers are refused: 0 and 1 do not stand for false and true.
    static bool TryRead(const nlohmann::json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
    static void Read(const nlohmann::json& j, bool& out, ReadContext& ctx, const std::string& path) {
        if (!TryRead(j, out)) detail::Mistyped(ctx, path, "boolean", j);
    }
};

// bool is an integral type too, but keeps its own specialisation above.
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonRead<T> {
    static bool TryRead(const nlohmann::json& j, T& out) {
        // Parsed integers that are not negative are stored as unsigned, so a uint64_t can take
        // values beyond the int64_t range. For an int8_t, 127 passes and 128 is refused.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        // Refuses floating-point numbers, even whole ones such as 3.0.
        if (!j.is_number_integer()) return false;
        const auto v = j.get<int64_t>();
        // The lower bound is compared as signed and the upper as unsigned, since the largest
        // uint64_t would turn negative in an int64_t. For an int8_t, -128 passes and -129 fails;
        // for a uint8_t, -1 fails. JSON built in code can hold a positive value as signed, hence
        // the upper check here too.
        if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return false;
        out = static_cast<T>(v);
        return true;
    }
    // Repeats the checks of TryRead instead of calling it, so that a wrong type and a value out of
    // range get different messages.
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
    // Integers are accepted as well, so 1 reads like 1.0.
    static bool TryRead(const nlohmann::json& j, T& out) {
        if (!j.is_number()) return false;
        out = j.get<T>();
        return true;
    }
    static void Read(const nlohmann::json& j, T& out, ReadContext& ctx, const std::string& path) {
        if (!TryRead(j, out)) detail::Mistyped(ctx, path, "number", j);
    }
};

template <>
struct JsonRead<std::string> {
    static bool TryRead(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    }
    static void Read(const nlohmann::json& j, std::string& out, ReadContext& ctx, const std::string& path) {
        if (!TryRead(j, out)) detail::Mistyped(ctx, path, "string", j);
    }
};

// Without an EnumNames specialisation the lookup of values fails and the concept is false, which
// leaves numbers only. The specialisation must be declared before the first read of E.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::values;
};

template <class E>
requires std::is_enum_v<E>
struct JsonRead<E> {
    static bool TryRead(const nlohmann::json& j, E& out) {
        using U = std::underlying_type_t<E>;
        if constexpr (NamedEnum<E>) {
            if (j.is_string()) {
                const auto& name = j.get_ref<const std::string&>();
                for (auto& [n, v] : EnumNames<E>::values) {
                    if (name == n) {
                        out = v;
                        return true;
                    }
                }
                // A string that matches no name is refused here and never tried as a number.
                return false;
            }
        }
        U raw{};
        if (!JsonRead<U>::TryRead(j, raw)) return false;
        // The number has only been checked against the range of the underlying type, not against
        // the named values.
        out = static_cast<E>(raw);
        return true;
    }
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
    // Offered only when the elements have TryRead themselves, so a vector of records or references
    // goes straight to Read.
    static bool TryRead(const nlohmann::json& j, std::vector<T>& out) requires requires(const nlohmann::json& e, T& v) {
        JsonRead<T>::TryRead(e, v);
    }
    {
        if (!j.is_array()) return false;
        out.clear();
        out.resize(j.size());
        // A failure leaves out partly filled. ReadValue then calls Read, which clears it, starts
        // again and names the bad element.
        for (size_t i = 0; i < j.size(); ++i)
            if (!JsonRead<T>::TryRead(j[i], out[i])) return false;
        return true;
    }
    static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx, const std::string& path) {
        if (!j.is_array()) detail::Mistyped(ctx, path, "array", j);
        out.clear();
        // Sized before any element is read, so elements do not move meanwhile. A Ref element needs
        // this, because its address is kept for a later assignment.
        out.resize(j.size());
        // The index extends the path: the third element of "/items" is reported as "/items/2".
        for (size_t i = 0; i < j.size(); ++i) JsonRead<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

template <class T, size_t N>
struct JsonRead<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& out, ReadContext& ctx, const std::string& path) {
        // The length must match exactly: for N = 3, both two and four elements fail.
        if (!j.is_array() || j.size() != N)
            throw AssetError(ctx.file, path, "expected an array of " + std::to_string(N) + " elements");
        for (size_t i = 0; i < N; ++i) JsonRead<T>::Read(j[i], out[i], ctx, path + "/" + std::to_string(i));
    }
};

template <glm::length_t L, class T, glm::qualifier Q>
struct JsonRead<glm::vec<L, T, Q>> {
    static bool TryRead(const nlohmann::json& j, glm::vec<L, T, Q>& out) {
        if (!j.is_array() || j.size() != static_cast<size_t>(L)) return false;
        // Filled aside first, so out is unchanged when a component is refused.
        glm::vec<L, T, Q> v;
        for (glm::length_t i = 0; i < L; ++i)
            if (!JsonRead<T>::TryRead(j[static_cast<size_t>(i)], v[i])) return false;
        out = v;
        return true;
    }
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
    // [0, 90, 0] becomes about (0, 1.571, 0) in radians, a quarter turn about the y axis.
    static bool TryRead(const nlohmann::json& j, glm::quat& out) {
        glm::vec3 euler;
        if (!JsonRead<glm::vec3>::TryRead(j, euler)) return false;
        out = glm::quat(glm::radians(euler));
        return true;
    }
    static void Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx, const std::string& path) {
        glm::vec3 euler;
        // Errors come from the vector read, so a bad second angle is reported under the rotation's
        // path with "/1" added.
        JsonRead<glm::vec3>::Read(j, euler, ctx, path);
        out = glm::quat(glm::radians(euler));
    }
};

template <>
struct JsonRead<Color> {
    static bool TryRead(const nlohmann::json& j, Color& out) {
        if (j.is_string()) {
            auto c = Color::FromHex(j.get_ref<const std::string&>());
            if (!c) return false;
            out = *c;
            return true;
        }
        if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
        // Alpha starts at 1 for arrays of three: [1, 0.5, 0] gives {1, 0.5, 0, 1}. Components are
        // not clamped here.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i)
            if (!JsonRead<float>::TryRead(j[i], v[i])) return false;
        out = Color{v[0], v[1], v[2], v[3]};
        return true;
    }
    static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx, const std::string& path) {
        // A string is settled in this branch: it is either a hex colour or an error, and never
        // reaches the array check.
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
        // Null is a valid value here and empties the pointer.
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
        // Reads the same object that holds "$type"; Finish passes over that key because it starts
        // with "$".
        FieldReader r(j, ctx, path);
        made->Serialize(r);
        r.Finish();
        // Assigned last, so a throw above leaves the earlier object in place. A patch also starts
        // from a newly made object: absent fields keep that object's construction values, not
        // those of the one replaced.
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
        // The callback keeps the address of out, so the Ref must stay where it is until the
        // builder has run it.
        Ref<T>* target = &out;
        ReadObjectReference(
            j, ctx, path, [target](GameObject* o) { return AssignRef(o, *target); }, TypeLabel());
    }
    static bool AssignRef(GameObject* o, Ref<T>& target);
    static const char* TypeLabel() { return SimpleTypeName<T>().c_str(); }
};

// Plain records get a nested reader that knows only its parent and key, so no path is built unless
// something asks for it. Types with TryRead use it first; only when it fails is the path built and
// the value read again by Read, for the message. The rest, such as Ref, shared_ptr and std::array,
// go to Read with the path built at once.
template <class T>
void FieldReader::ReadValue(const nlohmann::json& j, const char* key, T& out) {
    if constexpr (requires { typename JsonRead<T>::PlainRecord; }) {
        if (!j.is_object()) detail::Mistyped(context_, ChildPath(key), "object", j);
        FieldReader r(j, *this, key);
        out.Serialize(r);
        r.Finish();
    } else {
        if constexpr (requires { JsonRead<T>::TryRead(j, out); })
            if (JsonRead<T>::TryRead(j, out)) return;
        JsonRead<T>::Read(j, out, context_, ChildPath(key));
    }
}

} // namespace Platform

#include "Platform/GameObject.h"

namespace Platform {
// Returns false when the object lacks the component, and target is then empty. For a component
// type o is dereferenced, so it must not be null.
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
