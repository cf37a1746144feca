/*
 * Reads a layer mask from JSON: an integer goes to the uint32_t reader, a list is resolved name by
 * name and gathered in a local, so a list with an unknown name leaves out as it was.
 */
#include "Platform/Physics/LayerMask.h"

namespace Platform {

void JsonRead<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, ReadContext& ctx, const std::string& path) {
    if (j.is_number_integer()) {
        JsonRead<uint32_t>::Read(j, out.value, ctx, path);
        return;
    }
    if (!j.is_array()) detail::Mistyped(ctx, path, "list of layer names or a number", j);
    uint32_t mask = 0;
    for (size_t i = 0; i < j.size(); ++i) {
        const std::string at = path + "/" + std::to_string(i);
        std::string name;
        JsonRead<std::string>::Read(j[i], name, ctx, at);
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) throw AssetError(ctx.file, at, "unknown physics layer '" + name + "'");
        mask |= 1u << layer;
    }
    // An empty list gives 0, a mask without layers, not the default of all layers.
    out.value = mask;
}

} // namespace Platform
