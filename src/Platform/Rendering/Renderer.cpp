/*
 * Keeps the process-wide list of enabled renderers and the material slots of each one. OnEnable
 * appends the renderer and stores its index in listed_; OnDisable and the destructor both go
 * through Unlist, which uses that index to remove it without a search.
 */
#include "Platform/Rendering/Renderer.h"

#include "Platform/ProcessStatics.h"
#include "Platform/TypeRegistry.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Renderer);

namespace {
std::vector<Renderer*> g_enabled;

const bool registered = [] {
    ProcessStatics::OnReset([] { g_enabled.clear(); });
    return true;
}();
} // namespace

Renderer::~Renderer() { Unlist(); }

void Renderer::SetSharedMaterial(MaterialRef material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

bool Renderer::SetSharedMaterialAt(size_t index, MaterialRef material) {
    if (index >= materials_.size()) return false;
    materials_[index] = std::move(material);
    return true;
}

const std::vector<Renderer*>& Renderer::Enabled() { return g_enabled; }

void Renderer::Serialize(FieldReader& r) {
    r.Optional("materials", materials_).Optional("visible", visible_).Optional("castShadows", castShadows_);
}

void Renderer::OnEnable() {
    if (listed_ >= 0) return;
    listed_ = static_cast<int>(g_enabled.size());
    g_enabled.push_back(this);
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
    if (listed_ < 0) return;
    const auto at = static_cast<size_t>(listed_);
    // Cleared before the checks, so a second call, as from the destructor after OnDisable, returns
    // at once.
    listed_ = -1;
    // The list may have been cleared by a process reset meanwhile.
    if (at >= g_enabled.size() || g_enabled[at] != this) return;
    // Swapped out: draw order comes from batching, not from this list.
    Renderer* last = g_enabled.back();
    // With [A, B, C] and A leaving, C moves to slot 0 and its listed_ becomes 0.
    g_enabled[at] = last;
    g_enabled.pop_back();
    if (last != this) last->listed_ = static_cast<int>(at);
}

} // namespace Platform
