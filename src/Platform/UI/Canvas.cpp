/*
 * Keeps a flat copy of the object tree under a root canvas and runs layout, drawing and
 * hit-testing over it. Update compares generation counters and the live tree with what it last
 * saw, then does the part that is needed: rebuilding the nodes, laying out x then y, or passing
 * matrices, alpha and clips down. BuildDrawList and Raycast work on the nodes this leaves behind,
 * so an update has to come first. Nodes stand parents first, in sibling order, and the passes rely
 * on it.
 */
#include "Platform/UI/Canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <typeinfo>

#include "Platform/Engine.h"
#include "Platform/FieldReader.h"
#include "Platform/GameObject.h"
#include "Platform/Input.h"
#include "Platform/ProcessStatics.h"
#include "Platform/Time.h"
#include "Platform/Transform.h"
#include "Platform/TypeRegistry.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/IRaycastFilter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutChildren.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRect.h"

namespace Platform::UI {

PLATFORM_REGISTER_COMPONENT(Canvas);

namespace {
struct Statics {
    std::vector<Canvas*> enabled;
    std::vector<Canvas*> roots;
    uint64_t serial = 0;
    std::optional<Rect> safeArea;
};
// Outside Statics and its guarded first use: overlays ask for it on every unit, every frame.
bool g_drawListsWanted = false;

Statics& S() {
    static Statics s;
    static const bool registered = [] {
        ProcessStatics::OnReset([] {
            s = Statics{};
            g_drawListsWanted = false;
        });
        return true;
    }();
    (void)registered;
    return s;
}

// After the game's own steps of the phase, so they have moved things first.
constexpr int kBeforeRenderOrder = 1000;

// Takes all four corners, because after a rotation or mirroring any of them can be the extreme
// one.
Rect Bounds(const Affine2& m, const Rect& r) {
    const glm::vec2 lo = r.min, hi = r.Max();
    const glm::vec2 a = m.Apply(lo), b = m.Apply({lo.x, hi.y}), c = m.Apply(hi), d = m.Apply({hi.x, lo.y});
    return Rect::FromMinMax(glm::min(glm::min(a, b), glm::min(c, d)), glm::max(glm::max(a, b), glm::max(c, d)));
}

glm::vec2 ScreenSize() { return glm::vec2(Input::ScreenSize()); }

// A group's values on top of what its parents give.
void ApplyGroup(const CanvasGroup& g, float& alpha, bool& interactable, bool& blocks) {
    // With 0.5 from the parents and 0.5 of its own, the alpha becomes 0.25, or 0.5 when the
    // parents are ignored.
    if (g.IgnoreParentGroups()) {
        alpha = g.Alpha();
        interactable = g.Interactable();
        blocks = g.BlocksRaycasts();
    } else {
        alpha *= g.Alpha();
        interactable = interactable && g.Interactable();
        blocks = blocks && g.BlocksRaycasts();
    }
}

// Holds the canvas busy: a read from inside a pass (a raycast filter, a graphic)
// sees the current results instead of rebuilding what is being walked.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    // Restores the earlier value rather than false, so a Busy inside another does not release the
    // outer one.
    ~Busy() { flag_ = old_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
    bool old_;
};
} // namespace

void Canvas::SetReferenceResolution(glm::vec2 size) {
    if (!(size.x > 0) || !(size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y)) return;
    if (size == referenceResolution_) return;
    referenceResolution_ = size;
    MarkLayoutDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN is replaced first: clamp would let it through, and it would never equal the stored
    // value.
    match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    if (match == match_) return;
    match_ = match;
    MarkLayoutDirty();
}

void Canvas::SetSortingOrder(int order) { sortingOrder_ = order; }

// Blends the logarithms of the two ratios, so doubling one and halving the other cancel out at
// match 0.5. With a 1080 by 1920 reference and a 2160 by 1920 screen the logarithms are 1 and 0:
// match 0 gives 2, match 1 gives 1 and match 0.5 gives about 1.41.
float Canvas::ScaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    const float logWidth = std::log2(screen.x / referenceResolution_.x);
    const float logHeight = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

glm::vec2 Canvas::Size() const { return ScreenSize() / ScaleFactor(); }

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 pixels) const {
    const float s = ScaleFactor();
    return {pixels.x / s, (ScreenSize().y - pixels.y) / s};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 point) const {
    const float s = ScaleFactor();
    return {point.x * s, ScreenSize().y - point.y * s};
}

Rect Canvas::SafeArea() {
    const Rect screen(glm::vec2(0.0f), ScreenSize());
    const auto& safe = S().safeArea;
    return safe ? safe->Intersect(screen) : screen;
}

void Canvas::SetSafeArea(const Rect& pixels) {
    const bool finite = std::isfinite(pixels.min.x) && std::isfinite(pixels.min.y) && std::isfinite(pixels.size.x) &&
                        std::isfinite(pixels.size.y);
    if (!finite) {
        S().safeArea.reset();
        return;
    }
    S().safeArea = Rect(pixels.min, glm::max(pixels.size, glm::vec2(0.0f)));
}

void Canvas::ClearSafeArea() { S().safeArea.reset(); }

void Canvas::SafeAreaAnchors(glm::vec2& min, glm::vec2& max) {
    const glm::vec2 screen = ScreenSize();
    const Rect safe = SafeArea();
    min = safe.min / screen;
    max = safe.Max() / screen;
}

Rect Canvas::SafeAreaInCanvas() const {
    const float s = ScaleFactor();
    // Needs no flip of y, unlike ScreenToCanvas: the safe area is already measured from the
    // bottom.
    const Rect safe = SafeArea();
    return Rect(safe.min / s, safe.size / s);
}

// Looks at the live parents up to the top, so the answer can change with re-parenting or when an
// ancestor canvas is switched on or off. A disabled canvas above does not count.
bool Canvas::IsRoot() const {
    const GameObject* self = gameObject();
    if (!self) return false;
    for (const GameObject* o = self->Parent(); o; o = o->Parent()) {
        const Canvas* c = o->GetComponent<Canvas>();
        if (c && c->IsActiveAndEnabled()) return false;
    }
    return true;
}

// Returns a shared buffer that the next call refills, so a caller must not hold on to it.
const std::vector<Canvas*>& Canvas::RootCanvases() {
    Statics& s = S();
    s.roots.clear();
    for (Canvas* c : s.enabled)
        if (c->IsRoot()) s.roots.push_back(c);
    const auto below = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder_ != b->sortingOrder_ ? a->sortingOrder_ < b->sortingOrder_ : a->serial_ < b->serial_;
    };
    // By insertion: a handful of canvases, asked for several times a frame, and no
    // buffer to allocate each time as a library stable sort does.
    auto& roots = s.roots;
    for (size_t i = 1; i < roots.size(); ++i) {
        Canvas* c = roots[i];
        size_t j = i;
        for (; j > 0 && below(c, roots[j - 1]); --j) roots[j] = roots[j - 1];
        roots[j] = c;
    }
    return roots;
}

Canvas* Canvas::Main() {
    const auto& roots = RootCanvases();
    return roots.empty() ? nullptr : roots.front();
}

void Canvas::UpdateAll() {
    for (Canvas* c : RootCanvases()) c->UpdateLayout();
}

void Canvas::OnEnable() {
    Statics& s = S();
    s.enabled.push_back(this);
    // A new serial each time, so a canvas switched off and on again moves above others of equal
    // order.
    serial_ = ++s.serial;
    MarkStructureDirty();
    if (Engine* e = Engine::Current()) {
        systemId_ = e->AddSystem(SystemPhase::BeforeRender, kBeforeRenderOrder, [this](float) {
            if (!IsRoot()) return;
            // Without a consumer, layout waits for its next reader (hit-tests and
            // rectangle reads bring it up to date themselves).
            if (!DrawListsWanted()) {
                drawListStale_ = true;
                return;
            }
            UpdateLayout();
            BuildDrawList();
        });
    }
}

void Canvas::OnDisable() {
    std::erase(S().enabled, this);
    if (Engine* e = Engine::Current(); e && systemId_) e->RemoveSystem(systemId_);
    systemId_ = 0;
    nodes_.clear();
    graphics_.clear();
    targets_.clear();
    targetsStale_ = true;
    layoutChildren_.clear();
    drawListStale_ = false;
    drawList_.Clear(size_, scale_);
    MarkStructureDirty();
}

void Canvas::UpdateLayout() { Update(true); }

void Canvas::Refresh(const UIRect* reader) {
    // The first read in a frame checks the live tree. Later ones check only the reader's own
    // ancestors, and skip even that when the structure generation has moved on, as Update then
    // rebuilds regardless.
    bool full = Time::FrameCount() != seenFrame_;
    if (!full && reader && seenStructure_ == structureGeneration_) full = !ChainMatches(reader);
    Update(full);
}

// The reader and its ancestors are where the nodes have them, with the same
// transforms. Pointers are only compared: a node's object may be gone.
bool Canvas::ChainMatches(const UIRect* reader) const {
    int k = reader->node_;
    if (k < 0 || static_cast<size_t>(k) >= nodes_.size() || nodes_[static_cast<size_t>(k)].rect != reader) return false;
    const GameObject* o = reader->gameObject();
    while (k > 0) {
        const Node& n = nodes_[static_cast<size_t>(k)];
        if (n.object != o) return false;
        const Transform* t = o->transform();
        if (t->LocalPosition() != n.position || t->LocalRotation() != n.rotation || t->LocalScale() != n.scale)
            return false;
        o = o->Parent();
        k = n.parent;
        if (!o) return false;
    }
    // The root's own transform is not compared, because WorldPass gives node 0 the identity
    // whatever it says.
    return k == 0 && nodes_[0].object == o;
}

// A nested or disabled canvas does nothing, and a call from inside a pass returns at once, leaving
// the caller with the results so far.
void Canvas::Update(bool checkLive) {
    if (updating_ || !IsActiveAndEnabled() || !IsRoot()) return;
    const Busy busy(updating_);

    const glm::ivec2 screen = Input::ScreenSize();
    const float scale = ScaleFactor();
    // Both are compared: a new reference resolution alters the scale on an unchanged screen, and a
    // new screen can keep the scale, as when only its height grows at match 0.
    const bool screenChanged = screen != screen_ || scale != scale_;
    screen_ = screen;
    scale_ = scale;
    size_ = glm::vec2(screen) / scale;

    bool structure = nodes_.empty() || seenStructure_ != structureGeneration_;
    bool transformChanged = false;
    if (checkLive) {
        // The walk over the live tree is only needed when something under the
        // canvas was touched since the last one. Cleared before the passes, so
        // that what they (or their callbacks) change is looked at next time.
        Transform* root = gameObject()->transform();
        // Skipped when a rebuild is due anyway: that reads everything again, and the layout it
        // causes brings WorldPass with it.
        if (!structure && root->SubtreeChanged()) structure = !MatchesLive(transformChanged);
        root->ClearSubtreeChanged();
    }
    if (structure) RebuildNodes();
    const bool layout = structure || screenChanged || seenLayout_ != layoutGeneration_;
    if (layout) {
        // Width first, so that a height depending on it, as for wrapped text, is asked for with
        // the width already worked out.
        LayoutAxis(0);
        LayoutAxis(1);
    }
    if (layout || transformChanged) {
        // A moved, rotated or scaled object alone needs no new layout, since LayoutAxis does not
        // read transforms.
        WorldPass();
    } else if (seenVisual_ != visualGeneration_) {
        // Only group values changed (fades, mostly): alpha and the touch flags
        // flow down again, parents first; matrices and clips stand.
        for (Node& n : nodes_) {
            float alpha = 1;
            bool interactable = true, blocks = true;
            if (n.parent >= 0) {
                const Node& p = nodes_[static_cast<size_t>(n.parent)];
                alpha = p.alpha;
                interactable = p.interactable;
                blocks = p.blocksRaycasts;
            }
            if (const CanvasGroup* g = n.canvasGroup) ApplyGroup(*g, alpha, interactable, blocks);
            n.alpha = alpha;
            n.interactable = interactable;
            n.blocksRaycasts = blocks;
        }
    }

    seenStructure_ = structureGeneration_;
    seenLayout_ = layoutGeneration_;
    seenVisual_ = visualGeneration_;
    if (checkLive) seenFrame_ = Time::FrameCount();
}

bool Canvas::MatchesLive(bool& transformChanged) const {
    size_t k = 0;
    if (!MatchLive(gameObject(), -1, k, transformChanged)) return false;
    // Nodes left over mean that objects at the end are gone or inactive: of 5 nodes, a walk that
    // met 4 does not match.
    return k == nodes_.size();
}

// Compares pointers only: a node's object may be gone, so it is never read here.
bool Canvas::MatchLive(const GameObject* o, int parent, size_t& k, bool& transformChanged) const {
    // Retraces the order of AddNode, with k as the next expected node, so an added, removed or
    // re-ordered object shows as a differing pointer or parent index. Components are not compared;
    // changes to them must arrive through the structure generation.
    if (!o->ActiveInHierarchy()) return true;
    if (k >= nodes_.size()) return false;
    const Node& n = nodes_[k];
    if (n.object != o || n.parent != parent) return false;
    const int self = static_cast<int>(k++);
    if (self != 0 && !transformChanged) {
        const Transform* t = o->transform();
        if (t->LocalPosition() != n.position || t->LocalRotation() != n.rotation || t->LocalScale() != n.scale)
            transformChanged = true;
    }
    for (const auto& child : o->Children())
        if (!MatchLive(child.get(), self, k, transformChanged)) return false;
    return true;
}

// Fills layoutChildren_ by counting: first the children of each parent, then the running sums,
// then the indices, with childCount reused as the write position. Counts of 2, 0 and 3 give begins
// 0, 2 and 2 and a total of 5.
void Canvas::RebuildNodes() {
    nodes_.clear();
    graphics_.clear();
    targetsStale_ = true;
    layoutChildren_.clear();
    AddNode(gameObject(), -1);

    // Each parent's layout children, contiguous and in sibling order.
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (n.rect && !(n.element && n.element->IgnoreLayout())) ++nodes_[static_cast<size_t>(n.parent)].childCount;
    }
    int begin = 0;
    for (Node& n : nodes_) {
        n.childBegin = begin;
        begin += n.childCount;
        n.childCount = 0;
    }
    layoutChildren_.resize(static_cast<size_t>(begin));
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        if (!n.rect || (n.element && n.element->IgnoreLayout())) continue;
        Node& p = nodes_[static_cast<size_t>(n.parent)];
        layoutChildren_[static_cast<size_t>(p.childBegin + p.childCount++)] = static_cast<int>(i);
    }
}

// Appends the object before its children, so a parent's index is lower than theirs and one forward
// loop can pass values down. The first component found of each kind is used.
void Canvas::AddNode(GameObject* o, int parent) {
    if (!o->ActiveInHierarchy()) return;
    const int index = static_cast<int>(nodes_.size());
    Node n;
    n.object = o;
    n.parent = parent;
    const Component* transform = o->transform();
    for (const auto& owned : o->Components()) {
        Component* c = owned.get();
        if (c == transform || c->IsDestroying()) continue;
        // The common exact types first: casts across the hierarchy cost more.
        const std::type_info& type = typeid(*c);
        // Taken before the enabled test: a rectangle counts for layout even when its component is
        // disabled.
        if (type == typeid(UIRect)) {
            if (!n.rect) n.rect = static_cast<UIRect*>(c);
            continue;
        }
        if (!c->IsActiveAndEnabled()) continue;
        if (type == typeid(Image) || type == typeid(Text)) {
            if (!n.graphic) n.graphic = static_cast<Graphic*>(c);
        } else if (auto* g = ComponentCast<Graphic>(c)) {
            if (!n.graphic) n.graphic = g;
        } else if (auto* lg = ComponentCast<LayoutGroup>(c)) {
            if (!n.group) n.group = lg;
        } else if (type == typeid(LayoutElement)) {
            if (!n.element) n.element = static_cast<LayoutElement*>(c);
        } else if (type == typeid(ContentSizeFitter)) {
            if (!n.fitter) n.fitter = static_cast<ContentSizeFitter*>(c);
        } else if (type == typeid(CanvasGroup)) {
            if (!n.canvasGroup) n.canvasGroup = static_cast<CanvasGroup*>(c);
        } else if (type == typeid(RectMask)) {
            if (!n.mask) n.mask = static_cast<RectMask*>(c);
        }
    }
    if (n.rect) {
        n.rect->canvas_ = this;
        n.rect->node_ = index;
    }
    // Indices are added in tree order, so children and later siblings draw on top, and Raycast
    // reads the list backwards.
    if (n.graphic) graphics_.push_back(index);
    nodes_.push_back(n);
    for (const auto& child : o->Children()) AddNode(child.get(), index);
}

void Canvas::LayoutAxis(int axis) {
    // Nodes start with pass 0, meaning no sizes yet, so the counter steps over it when it wraps.
    if (++pass_ == 0) pass_ = 1;
    // The rectangle of node i on an axis, from its parent's and its own values.
    auto resolve = [this](Node& n, int a) {
        if (n.parent < 0) {
            n.local.min[a] = 0;
            n.local.size[a] = size_[a];
            n.pivotPosition[a] = 0;
        } else {
            const Node& p = nodes_[static_cast<size_t>(n.parent)];
            // An object without a rectangle takes over its parent's, so its children anchor as
            // they would to the parent.
            if (!n.rect) {
                n.local.min[a] = p.local.min[a];
                n.local.size[a] = p.local.size[a];
                n.pivotPosition[a] = 0;
            } else {
                const UIRect& r = *n.rect;
                // In a parent 200 wide starting at -100, anchors 0 and 1 give lo -100 and hi 100.
                // A size delta of -20 makes the size 180, and pivot 0.5 puts the minimum at -90
                // and the pivot at 0 plus the anchored position.
                const float lo = p.local.min[a] + p.local.size[a] * r.anchorMin_[a];
                const float hi = p.local.min[a] + p.local.size[a] * r.anchorMax_[a];
                const float size = (hi - lo) + r.sizeDelta_[a];
                n.local.min[a] = -size * r.pivot_[a];
                n.local.size[a] = size;
                n.pivotPosition[a] = lo + (hi - lo) * r.pivot_[a] + r.anchoredPosition_[a];
            }
        }
        if (n.rect) n.rect->rect_ = n.local;
    };

    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        // A grid places children across on the height pass; their x follows here.
        if (axis == 1) resolve(n, 0);
        if (n.fitter && n.rect && n.parent >= 0) {
            const ContentSizeFitter::FitMode mode = n.fitter->Fit(axis);
            if (mode != ContentSizeFitter::FitMode::Unconstrained) {
                const LayoutSizes s = QuerySizes(static_cast<int>(i), axis);
                const float size = mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred;
                const Node& p = nodes_[static_cast<size_t>(n.parent)];
                UIRect& r = *n.rect;
                // Solves the size formula in resolve for the delta: to be 120 wide in a parent of
                // 200 with anchors 0.25 and 0.75, which span 100, the delta becomes 20. It must be
                // set before resolve reads it.
                r.sizeDelta_[axis] = size - p.local.size[axis] * (r.anchorMax_[axis] - r.anchorMin_[axis]);
            }
        }
        resolve(n, axis);
        if (n.group) {
            // The result is not used: the call makes sure that the group's CalculateLayout has run
            // in this pass before SetLayout.
            QuerySizes(static_cast<int>(i), axis);
            const LayoutChildren children(this, layoutChildren_.data() + n.childBegin, n.childCount);
            // The children come later in this loop, so what the group sets on them is resolved in
            // the same pass.
            n.group->SetLayout(children, axis, n.local.size);
        }
    }
}

LayoutSizes Canvas::QuerySizes(int index, int axis) {
    Node& n = nodes_[static_cast<size_t>(index)];
    if (n.sizesPass[axis] == pass_) return n.sizes[axis];

    // Per value, the source with the highest priority wins; among equals, the largest.
    float value[3] = {-1, -1, -1};
    int priority[3] = {INT_MIN, INT_MIN, INT_MIN};
    auto consider = [&](const LayoutSizes& s, int p) {
        const float v[3] = {s.min, s.preferred, s.flexible};
        for (int k = 0; k < 3; ++k) {
            // Skips negative values, which count as not given, and NaN, for which the comparison
            // is false.
            if (!(v[k] >= 0)) continue;
            // A group's preferred 100 at priority 0 loses to an element's 60 at priority 1, but
            // beats 60 at priority 0. Minimum, preferred and flexible are settled apart, so they
            // can come from different sources.
            if (p > priority[k] || (p == priority[k] && v[k] > value[k])) {
                value[k] = v[k];
                priority[k] = p;
            }
        }
    };
    if (n.group) {
        const LayoutChildren children(this, layoutChildren_.data() + n.childBegin, n.childCount);
        consider(n.group->CalculateLayout(children, axis, n.local.size), 0);
    }
    if (n.graphic) {
        LayoutSizes s;
        if (n.graphic->GetLayoutSizes(axis, n.local.size, s)) consider(s, 0);
    }
    if (n.element) consider(n.element->Sizes(axis), n.element->LayoutPriority());

    LayoutSizes out;
    out.min = value[0] >= 0 ? value[0] : 0.0f;
    out.preferred = std::max(out.min, value[1] >= 0 ? value[1] : 0.0f);
    out.flexible = value[2] >= 0 ? value[2] : 0.0f;
    n.sizes[axis] = out;
    n.sizesPass[axis] = pass_;
    return out;
}

void Canvas::WorldPass() {
    for (Node& n : nodes_) {
        float alpha = 1;
        bool interactable = true, blocks = true, clipped = false;
        Rect clip;
        if (n.parent < 0) {
            n.world = Affine2{};
        } else {
            const Node& p = nodes_[static_cast<size_t>(n.parent)];
            const Transform* t = n.object->transform();
            // Kept for MatchLive and ChainMatches, which detect movement by comparing with these
            // values.
            n.position = t->LocalPosition();
            n.rotation = t->LocalRotation();
            n.scale = t->LocalScale();
            n.world = p.world * Affine2::FromTransform(n.pivotPosition + glm::vec2(n.position), n.rotation, n.scale);
            alpha = p.alpha;
            interactable = p.interactable;
            blocks = p.blocksRaycasts;
            clipped = p.clipped;
            clip = p.clip;
        }
        // A zero scale leaves the identity in the inverse, so invertible has to be tested before
        // it is used; BuildDrawList and Raycast pass such nodes over.
        n.invertible = n.world.Inverse(n.inverse);
        if (const CanvasGroup* g = n.canvasGroup) ApplyGroup(*g, alpha, interactable, blocks);
        if (n.mask) {
            // Clips are upright rectangles in canvas space, so a rotated mask cuts to its bounding
            // box. The mask applies to the node's own graphic as well, and one within another
            // leaves the overlap.
            const Rect own = Bounds(n.world, n.local);
            clip = clipped ? clip.Intersect(own) : own;
            clipped = true;
        }
        n.alpha = alpha;
        n.interactable = interactable;
        n.blocksRaycasts = blocks;
        n.clipped = clipped;
        n.clip = clip;
        if (UIRect* r = n.rect) {
            r->world_ = n.world;
            r->inverse_ = n.inverse;
            r->invertible_ = n.invertible;
        }
    }
}

bool Canvas::DrawListsWanted() {
    if (g_drawListsWanted) return true;
    const Engine* e = Engine::Current();
    return e && e->Display();
}

void Canvas::SetDrawListsWanted(bool wanted) {
    S(); // the reset that clears the wish is registered with the statics
    g_drawListsWanted = wanted;
}

const UIDrawList& Canvas::DrawList() const {
    // The canvas itself is never const where it lives; reading builds what was put off.
    if (drawListStale_) {
        auto* self = const_cast<Canvas*>(this);
        // Objects may have gone since the frame's layout: match them again first.
        self->UpdateLayout();
        self->BuildDrawList();
    }
    return drawList_;
}

void Canvas::BuildDrawList() {
    drawListStale_ = false;
    drawList_.Clear(size_, scale_);
    if (!IsActiveAndEnabled()) return;
    // Populate may read rectangles, and a rebuild at that moment would replace nodes_ under this
    // loop.
    const Busy busy(updating_);
    for (int index : graphics_) {
        const Node& n = nodes_[static_cast<size_t>(index)];
        if (n.alpha <= 0 || !n.invertible) continue;
        if (n.clipped && !n.clip.Overlaps(Bounds(n.world, n.local))) continue;
        Graphic::DrawContext ctx;
        ctx.toCanvas = n.world;
        ctx.rect = n.local;
        ctx.pivot = n.rect ? n.rect->Pivot() : glm::vec2(0.5f);
        ctx.alpha = n.alpha;
        ctx.clipped = n.clipped;
        ctx.clip = n.clip;
        n.graphic->Populate(drawList_, ctx);
    }
    // Settles a command a graphic left open.
    drawList_.EndCommand();
}

// Works on the nodes as they stand, so layout has to be brought up to date before, as UpdateAll
// does.
void Canvas::Raycast(glm::vec2 screenPosition, std::vector<RaycastResult>& out, bool firstOnly) {
    if (!IsActiveAndEnabled()) return;
    const Busy busy(updating_);
    const glm::vec2 p = ScreenToCanvas(screenPosition);
    // Picked again after a rebuild, which renumbers the nodes, or once MarkTargetsDirty was called
    // for a graphic on any canvas.
    if (targetsStale_ || seenTargets_ != targetsGeneration_) {
        targets_.clear();
        for (int index : graphics_)
            if (nodes_[static_cast<size_t>(index)].graphic->RaycastTarget()) targets_.push_back(index);
        targetsStale_ = false;
        seenTargets_ = targetsGeneration_;
    }
    for (auto it = targets_.rbegin(); it != targets_.rend(); ++it) {
        const Node& n = nodes_[static_cast<size_t>(*it)];
        Graphic* g = n.graphic;
        if (!g->RaycastTarget() || !n.blocksRaycasts || !n.invertible) continue;
        // The clip is in canvas units, so the point is tested as it is; the rectangle is in the
        // node's own space, so the point goes through the inverse. A rotated rectangle is thus hit
        // by its true shape.
        if (n.clipped && !n.clip.Contains(p)) continue;
        if (!n.local.Contains(n.inverse.Apply(p))) continue;
        if (!PassesFilters(n.object, screenPosition)) continue;
        out.push_back(RaycastResult{n.object, g, this});
        if (firstOnly) return;
    }
}

bool Canvas::PassesFilters(const GameObject* object, glm::vec2 screenPosition) const {
    // Any one active filter on the object or on an ancestor, the canvas's own object included, can
    // refuse the point. Filters get window pixels, not canvas units.
    for (const GameObject* o = object; o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            const auto* filter = ComponentCast<IRaycastFilter>(c.get());
            if (filter && c->IsActiveAndEnabled() && !filter->IsRaycastLocationValid(screenPosition)) return false;
        }
        if (o == gameObject()) break;
    }
    return true;
}

void Canvas::Serialize(FieldReader& r) {
    r.Optional("referenceResolution", referenceResolution_)
        .Optional("matchWidthOrHeight", match_)
        .Optional("sortingOrder", sortingOrder_);
    // The fields were read without the setters and their checks, so the ranges are tested here; in
    // this form the tests fail for NaN as well.
    if (!(referenceResolution_.x > 0 && referenceResolution_.y > 0))
        r.FailAt(r.ChildPath("referenceResolution"), "the reference resolution must be positive");
    if (!(match_ >= 0 && match_ <= 1)) r.FailAt(r.ChildPath("matchWidthOrHeight"), "matchWidthOrHeight must be 0 to 1");
    MarkLayoutDirty();
}

} // namespace Platform::UI
