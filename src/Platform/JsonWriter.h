#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// Compact JSON text, keys in the order written. Floats are written in their
// shortest form that reads back to the same single-precision value.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& Value(std::string_view text);
    JsonWriter& Value(const char* text) { return Value(std::string_view(text)); }
    JsonWriter& Value(bool value);
    JsonWriter& Value(int value) { return Value(static_cast<int64_t>(value)); }
    JsonWriter& Value(int64_t value);
    JsonWriter& Value(float value);

    const std::string& Text() const { return text_; }
    std::string Take() { return std::move(text_); }
    void Clear() {
        text_.clear();
        needComma_ = false;
    }
    void Reserve(size_t n) { text_.reserve(n); }

private:
    void Separator();
    std::string text_;
    bool needComma_ = false;
};

} // namespace Platform
