#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Component.h"
#include "Platform/UI/Affine2.h"
#include "Platform/UI/LayoutSizes.h"
#include "Platform/UI/RaycastResult.h"
#include "Platform/UI/Rect.h"
#include "Platform/UI/UIDrawList.h"

namespace Platform::UI {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class UIRect;

// Root of an interface hierarchy drawn over the screen. Its space is measured in
// canvas units, scaled from the portrait reference resolution to the screen: the
// scale blends matching the width (0) and matching the height (1) in log space.
// Origin lower left, y up. Canvases under another canvas are plain objects of it.
//
// Once per frame (before rendering) a root canvas brings layout up to date and
// builds its draw list; with nothing to draw it (headless) both wait for a reader. Work is skipped when nothing
// changed: setters of the toolkit's components mark what they affect, and a walk notices re-parented or
// re-ordered objects and moved, rotated or scaled transforms; the walk itself runs only when the hierarchy
// reports a change under the canvas (Transform::SubtreeChanged).
class Canvas final : public Component {
public:
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;

    glm::vec2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 size);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // Higher draws on top and takes touches first; ties go to the later canvas.
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    // Screen pixels per canvas unit, and the canvas size in canvas units.
    float ScaleFactor() const;
    glm::vec2 Size() const;
    // Window pixels (y down) to canvas units (y up), and back.
    glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
    glm::vec2 CanvasToScreen(glm::vec2 point) const;
    // The device safe area in canvas units.
    Rect SafeAreaInCanvas() const;

    // Device safe area in pixels measured from the lower-left corner of the screen,
    // clamped to the screen. The whole screen unless a backend or a test set it.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& pixels);
    static void ClearSafeArea();
    // The safe area as anchors: fractions of the screen.
    static void SafeAreaAnchors(glm::vec2& min, glm::vec2& max);

    bool IsRoot() const;
    // Active root canvases, bottom first (draw order).
    static const std::vector<Canvas*>& RootCanvases();
    // The bottom root canvas: its units are the event system's units.
    static Canvas* Main();
    // Brings layout and hit data of every root canvas up to date.
    static void UpdateAll();

    void UpdateLayout();
    // Rebuilt once per frame before rendering; stays valid until the next build.
    // Without a consumer (headless) it is built only when asked for.
    const UIDrawList& DrawList() const;
    void BuildDrawList();

    // Whether draw lists are built every frame: when a display is attached, or
    // when a renderer or a test asks for them.
    static bool DrawListsWanted();
    static void SetDrawListsWanted(bool wanted);

    // Graphics under a window point, topmost first; with firstOnly, at most one.
    void Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& out, bool firstOnly);

    // What a change affects: the set of components or objects, layout inputs, or
    // values the hit and draw data copy (alpha of groups, masks).
    static void MarkStructureDirty() { ++structureGeneration_; }
    static void MarkLayoutDirty() { ++layoutGeneration_; }
    static void MarkVisualDirty() { ++visualGeneration_; }
    // A graphic's raycastTarget changed: the raycast's candidates are picked again.
    static void MarkTargetsDirty() { ++targetsGeneration_; }

    void Serialize(FieldReader& reader) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutChildren;
    friend class UIRect;

    struct Node {
        GameObject* object = nullptr;
        int parent = -1;
        int childBegin = 0, childCount = 0; // layout children, in layoutChildren_
        UIRect* rect = nullptr;
        Graphic* graphic = nullptr;
        LayoutGroup* group = nullptr;
        LayoutElement* element = nullptr;
        ContentSizeFitter* fitter = nullptr;
        CanvasGroup* canvasGroup = nullptr;
        RectMask* mask = nullptr;
        // The transform as the last world pass saw it.
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        // Layout: own rectangle (pivot at the origin) and the pivot in the parent's space.
        Rect local;
        glm::vec2 pivotPosition{0.0f};
        Affine2 world, inverse;
        bool invertible = true;
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        LayoutSizes sizes[2];
        uint32_t sizesPass[2] = {0, 0};
    };

    // Light refresh for reads: generations and the reader's own ancestry, unless a
    // new frame began.
    void Refresh(const UIRect* reader);
    bool ChainMatches(const UIRect* reader) const;
    void Update(bool checkLive);
    bool MatchesLive(bool& transformChanged) const;
    bool MatchLive(const GameObject* object, int parent, size_t& k, bool& transformChanged) const;
    void RebuildNodes();
    void AddNode(GameObject* object, int parent);
    void LayoutAxis(int axis);
    void WorldPass();
    LayoutSizes QuerySizes(int node, int axis);
    bool PassesFilters(const GameObject* object, glm::vec2 screenPosition) const;

    glm::vec2 referenceResolution_{ReferenceWidth, ReferenceHeight};
    float match_ = 0.0f;
    int sortingOrder_ = 0;

    uint64_t serial_ = 0;
    int systemId_ = 0;
    bool updating_ = false;
    bool drawListStale_ = false;
    std::vector<Node> nodes_;
    std::vector<int> layoutChildren_;
    std::vector<int> graphics_;
    // The graphics that were raycast targets when last picked, in graphics_ order:
    // most graphics (bars, labels) take no touches and need not be looked at.
    std::vector<int> targets_;
    bool targetsStale_ = true;
    uint64_t seenTargets_ = 0;
    uint32_t pass_ = 0;
    uint64_t seenStructure_ = 0, seenLayout_ = 0, seenVisual_ = 0, seenFrame_ = UINT64_MAX;
    glm::ivec2 screen_{0};
    float scale_ = 1.0f;
    glm::vec2 size_{ReferenceWidth, ReferenceHeight};
    UIDrawList drawList_;

    static inline uint64_t structureGeneration_ = 1;
    static inline uint64_t layoutGeneration_ = 1;
    static inline uint64_t visualGeneration_ = 1;
    static inline uint64_t targetsGeneration_ = 1;
};

} // namespace Platform::UI
