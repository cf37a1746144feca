#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Component.h"
#include "Platform/Rendering/MaterialRef.h"

namespace Platform {

// Something drawn at its object: material slots, visibility, shadow casting. The
// slots are this component's own, so changing them on one instance leaves other
// instances of the same template alone; the materials themselves are shared.
// Drawn while active, enabled and visible; Enabled() lists the active and enabled
// ones (in no particular order).
class Renderer : public Component {
public:
    ~Renderer() override;

    const std::vector<MaterialRef>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialRef> materials) { materials_ = std::move(materials); }
    // The first slot, or empty when there are none.
    MaterialRef SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
    // Sets the first slot, adding it when there are none.
    void SetSharedMaterial(MaterialRef material);
    // False (and nothing changes) when index is not a slot.
    bool SetSharedMaterialAt(size_t index, MaterialRef material);

    bool IsVisible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }
    bool CastsShadows() const { return castShadows_; }
    void SetCastShadows(bool value) { castShadows_ = value; }

    static const std::vector<Renderer*>& Enabled();

    // "materials": ["Materials/Wall", ...], "visible", "castShadows".
    void Serialize(FieldReader& r) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::vector<MaterialRef> materials_;
    bool visible_ = true;
    bool castShadows_ = true;
    int listed_ = -1;
};

} // namespace Platform
