#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace Platform::UI {

// Children in a row or a column, spaced, inside the padding. With control child
// size the group sets the children's sizes from their min, preferred and flexible
// sizes; with force expand the children share any spare room as if each were
// flexible. Otherwise children keep their sizes and sit by the child alignment.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildControlWidth() const { return controlWidth_; }
    bool ChildControlHeight() const { return controlHeight_; }
    bool ChildForceExpandWidth() const { return expandWidth_; }
    bool ChildForceExpandHeight() const { return expandHeight_; }
    void SetChildControlWidth(bool value) { SetFlag(controlWidth_, value); }
    void SetChildControlHeight(bool value) { SetFlag(controlHeight_, value); }
    void SetChildForceExpandWidth(bool value) { SetFlag(expandWidth_, value); }
    void SetChildForceExpandHeight(bool value) { SetFlag(expandHeight_, value); }

    LayoutSizes CalculateLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) override;
    void SetLayout(const LayoutChildren& children, int axis, glm::vec2 rectSize) override;
    void Serialize(FieldReader& reader) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void SetFlag(bool& flag, bool value);
    void ChildSizes(const LayoutChildren& children, int i, int axis, float& min, float& preferred,
                    float& flexible) const;

    bool vertical_;
    float spacing_ = 0;
    bool controlWidth_ = false;
    bool controlHeight_ = false;
    bool expandWidth_ = true;
    bool expandHeight_ = true;
    // The totals of the last CalculateLayout, per axis.
    LayoutSizes totals_[2];
};

} // namespace Platform::UI
