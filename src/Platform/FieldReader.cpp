/*
 * Builds JSON pointer paths on demand, checks records for unread fields and queues object
 * references. Records mark each key they read; Finish then walks the node and fails on the first
 * unmarked one. References are not resolved here: the target path and an assign callback go to the
 * template builder.
 */
#include "Platform/FieldReader.h"

#include <algorithm>

#include "Platform/TemplateBuilder.h"

namespace Platform {

namespace {
// JSON pointer escaping: "~" is "~0", "/" is "~1".
std::string EscapePointer(std::string_view key) {
    // For example, "a/b~c" becomes "a~1b~0c".
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

} // namespace

FieldReader::FieldReader(const nlohmann::json& node, ReadContext& context, std::string path)
    : node_(node), context_(context), path_(std::move(path)) {}

// Keeps pointers to the parent and the key, so both must outlive this reader.
FieldReader::FieldReader(const nlohmann::json& node, const FieldReader& parent, const char* key)
    : node_(node), context_(parent.context_), parent_(&parent), key_(key), pathKnown_(false) {}

// Cached on first use; the call climbs through the parents to one whose path is known.
const std::string& FieldReader::Path() const {
    if (!pathKnown_) {
        path_ = parent_->ChildPath(key_);
        pathKnown_ = true;
    }
    return path_;
}

std::string FieldReader::ChildPath(std::string_view key) const { return Path() + "/" + EscapePointer(key); }

// Compares addresses, not text, so key must be the node's own string. Array slots past readCount_
// are uninitialised and must stay out of the search.
bool FieldReader::WasRead(const std::string& key) const {
    const auto inlineEnd = readKeys_.begin() + static_cast<std::ptrdiff_t>(readCount_);
    return std::find(readKeys_.begin(), inlineEnd, &key) != inlineEnd ||
           std::find(moreReadKeys_.begin(), moreReadKeys_.end(), &key) != moreReadKeys_.end();
}

void FieldReader::Finish() const {
    if (!node_.is_object()) return;
    for (auto it = node_.begin(); it != node_.end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with("$") || key.starts_with("//")) continue;
        if (!WasRead(key)) FailAt(ChildPath(key), "unknown field '" + key + "'");
    }
}

std::string detail::JsonTypeName(const nlohmann::json& j) {
    // Tested first, as is_number also holds for integers.
    if (j.is_number_integer()) return "integer";
    if (j.is_number()) return "number";
    return j.type_name();
}

void detail::Mistyped(const ReadContext& ctx, const std::string& path, const char* expected, const nlohmann::json& j) {
    throw AssetError(ctx.file, path, std::string("expected ") + expected + ", found " + JsonTypeName(j));
}

void ReadObjectReference(const nlohmann::json& j, ReadContext& ctx, const std::string& path,
                         std::function<bool(GameObject*)> assign, const char* typeName) {
    // Null queues nothing; JsonRead<Ref<T>> has already emptied the target.
    if (j.is_null()) return;
    std::string target;
    if (j.is_string()) {
        target = j.get<std::string>();
    } else if (j.is_object() && j.contains("$ref") && j["$ref"].is_string()) {
        target = j["$ref"].get<std::string>();
    } else {
        detail::Mistyped(ctx, path, "object path", j);
    }
    if (!ctx.builder) throw AssetError(ctx.file, path, "object references are allowed in templates and scenes only");
    ctx.builder->AddReference(target, ctx.file, path, typeName, std::move(assign));
}

} // namespace Platform
