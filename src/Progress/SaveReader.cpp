/*
 * Reads single typed values out of a parsed JSON object for the saved record. Each Read looks the
 * key up with Find, returns with the output untouched if it is absent, and calls Fail if the type
 * or range is wrong. The output is assigned only after the checks pass.
 */
#include "Progress/SaveReader.h"

#include <climits>

namespace Vorad::Progress {

const nlohmann::json* SaveReader::Find(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    // The pointer refers into the document and lives no longer than it does. A key holding JSON
    // null counts as present, so it fails the type checks.
    return it == object.end() ? nullptr : &*it;
}

void SaveReader::Fail(const std::string& path, const char* expected) {
    throw SaveFormatError("value at " + path + " is not " + expected);
}

void SaveReader::Read(const nlohmann::json& object, const char* key, int& out, const std::string& path) {
    const nlohmann::json* v = Find(object, key);
    if (!v) return;
    // A number written with a fraction, such as 5.0, is not an integer to the library and is
    // refused.
    if (!v->is_number_integer()) Fail(path + "/" + key, "an integer");
    // Unsigned values are compared as unsigned, since a huge one would wrap negative as int64_t
    // and could pass. 3000000000 exceeds 2147483647 and fails.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(INT_MAX)
                                : (v->get<int64_t>() < INT_MIN || v->get<int64_t>() > INT_MAX))
        Fail(path + "/" + key, "a 32-bit integer");
    out = static_cast<int>(v->get<int64_t>());
}

void SaveReader::Read(const nlohmann::json& object, const char* key, int64_t& out, const std::string& path) {
    const nlohmann::json* v = Find(object, key);
    if (!v) return;
    if (!v->is_number_integer() || (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
        Fail(path + "/" + key, "a 64-bit integer");
    out = v->get<int64_t>();
}

void SaveReader::Read(const nlohmann::json& object, const char* key, bool& out, const std::string& path) {
    const nlohmann::json* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Fail(path + "/" + key, "a boolean");
    out = v->get<bool>();
}

void SaveReader::Read(const nlohmann::json& object, const char* key, float& out, const std::string& path) {
    const nlohmann::json* v = Find(object, key);
    if (!v) return;
    // Integers are accepted too: 3 reads as 3.0f.
    if (!v->is_number()) Fail(path + "/" + key, "a number");
    out = v->get<float>();
}

void SaveReader::Read(const nlohmann::json& object, const char* key, std::string& out, const std::string& path) {
    const nlohmann::json* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Fail(path + "/" + key, "a string");
    out = v->get<std::string>();
}

} // namespace Vorad::Progress
