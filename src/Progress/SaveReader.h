#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Vorad::Progress {

// Saved text that cannot be applied: not JSON, not an object, or a value of the
// wrong type for its key. The record is then not touched at all.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading rules of the saved record: a key present overwrites its field, an
// absent key keeps the construction value, unknown keys are ignored, lists
// are replaced wholesale. A wrong type throws SaveFormatError.
class SaveReader {
public:
    static void Read(const nlohmann::json& object, const char* key, int& out, const std::string& path);
    static void Read(const nlohmann::json& object, const char* key, int64_t& out, const std::string& path);
    static void Read(const nlohmann::json& object, const char* key, bool& out, const std::string& path);
    static void Read(const nlohmann::json& object, const char* key, float& out, const std::string& path);
    static void Read(const nlohmann::json& object, const char* key, std::string& out, const std::string& path);

    // Nested record: T::ReadSave(const json& object, const std::string& path).
    template <class T>
    requires(requires(T& t, const nlohmann::json& j, const std::string& p) { t.ReadSave(j, p); } &&
             !std::is_same_v<T, std::string>) static void Read(const nlohmann::json& object, const char* key, T& out,
                                                               const std::string& path) {
        const nlohmann::json* v = Find(object, key);
        if (!v) return;
        if (!v->is_object()) Fail(path + "/" + key, "an object");
        out.ReadSave(*v, path + "/" + key);
    }

    // Lists of records or of integers (enumerations stored as int).
    template <class Container>
    requires requires(Container& c) {
        typename Container::value_type;
        c.assign(c.begin(), c.end());
    }
    static void Read(const nlohmann::json& object, const char* key, Container& out, const std::string& path) {
        using T = typename Container::value_type;
        const nlohmann::json* v = Find(object, key);
        if (!v) return;
        const std::string at = path + "/" + key;
        if (!v->is_array()) Fail(at, "an array");
        std::vector<T> list(v->size());
        for (size_t i = 0; i < v->size(); ++i) ReadElement((*v)[i], list[i], at + "/" + std::to_string(i));
        out.assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    }

    [[noreturn]] static void Fail(const std::string& path, const char* expected);

private:
    static const nlohmann::json* Find(const nlohmann::json& object, const char* key);

    template <class T>
    static void ReadElement(const nlohmann::json& v, T& out, const std::string& at) {
        if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
            if (!v.is_number_integer()) Fail(at, "an integer");
            const auto n = v.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) Fail(at, "a 32-bit integer");
            out = static_cast<T>(n);
        } else {
            if (!v.is_object()) Fail(at, "an object");
            out.ReadSave(v, at);
        }
    }
};

} // namespace Vorad::Progress
