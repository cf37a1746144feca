/*
 * Builds JSON text by appending to one string, with a single flag, needComma_, deciding whether
 * the next element gets a comma. Opening brackets and keys leave the flag off, while closing
 * brackets and values turn it on, so no nesting stack is needed. Balancing Begin and End calls and
 * writing a key before each object member are up to the caller.
 */
#include "Platform/JsonWriter.h"

#include <charconv>
#include <cmath>

namespace Platform {

void JsonWriter::Separator() {
    if (needComma_) text_ += ',';
    needComma_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Separator();
    text_ += '{';
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separator();
    text_ += '[';
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    // Value supplies the comma, quotes and escapes; clearing the flag afterwards keeps a comma
    // from the key's own value. Key a, 1, key b, 2 gives "a":1,"b":2.
    Value(key);
    text_ += ':';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::Value(std::string_view s) {
    Separator();
    text_ += '"';
    for (const char ch : s) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and taken for control
        // characters; they pass through unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\b':
            text_ += "\\b";
            break;
        case '\f':
            text_ += "\\f";
            break;
        case '\n':
            text_ += "\\n";
            break;
        case '\r':
            text_ += "\\r";
            break;
        case '\t':
            text_ += "\\t";
            break;
        default:
            if (c < 0x20) {
                static const char hex[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += hex[c >> 4];
                text_ += hex[c & 15];
            } else {
                text_ += static_cast<char>(c);
            }
        }
    }
    text_ += '"';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(bool value) {
    Separator();
    text_ += value ? "true" : "false";
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(int64_t value) {
    Separator();
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    text_.append(buf, end);
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Value(float value) {
    Separator();
    if (!std::isfinite(value)) {
        // JSON has no infinities or NaN.
        text_ += '0';
    } else {
        char buf[32];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
        text_.append(buf, end);
    }
    needComma_ = true;
    return *this;
}

} // namespace Platform
