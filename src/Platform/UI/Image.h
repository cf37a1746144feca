#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/FieldReader.h"
#include "Platform/UI/Graphic.h"

namespace Platform::UI {

// A sprite (by name, for the renderer) or a plain colour over the rectangle. Filled
// images show a fraction: a shorter quad for the linear fills, a fan for radial.
class Image final : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills start at Left unless Right; vertical ones at Bottom unless Top.
    enum class FillOrigin { Bottom, Right, Top, Left };

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    float FillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not a number counts as 0.
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    bool IsGreyedOut() const { return greyedOut_; }
    void SetGreyedOut(bool value) { greyedOut_ = value; }

    // The sprite's size in canvas units, when the renderer told us how to find it.
    bool NativeSize(glm::vec2& size) const;
    // Makes the rectangle the sprite's size.
    void SetNativeSize();
    // The renderer knows sprite sizes; until it installs a lookup they are unknown,
    // and preserveAspect and the preferred layout size have nothing to go by.
    using SpriteSizeLookup = std::function<bool(std::string_view sprite, glm::vec2& size)>;
    static void SetSpriteSizeLookup(SpriteSizeLookup lookup);

    void Populate(UIDrawList& list, const DrawContext& context) override;
    bool GetLayoutSizes(int axis, glm::vec2 rectSize, LayoutSizes& out) override;
    void Serialize(FieldReader& reader) override;

private:
    void PopulateRadial(UIDrawList& list, const DrawContext& context, const Rect& rect, Color color);

    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    FillOrigin fillOrigin_ = FillOrigin::Bottom;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool greyedOut_ = false;
};

} // namespace Platform::UI

namespace Platform {
template <>
struct EnumNames<UI::Image::Type> {
    static constexpr std::pair<const char*, UI::Image::Type> values[] = {{"Simple", UI::Image::Type::Simple},
                                                                         {"Filled", UI::Image::Type::Filled}};
};
template <>
struct EnumNames<UI::Image::FillMethod> {
    static constexpr std::pair<const char*, UI::Image::FillMethod> values[] = {
        {"Horizontal", UI::Image::FillMethod::Horizontal},
        {"Vertical", UI::Image::FillMethod::Vertical},
        {"Radial360", UI::Image::FillMethod::Radial360}};
};
template <>
struct EnumNames<UI::Image::FillOrigin> {
    static constexpr std::pair<const char*, UI::Image::FillOrigin> values[] = {
        {"Bottom", UI::Image::FillOrigin::Bottom},
        {"Right", UI::Image::FillOrigin::Right},
        {"Top", UI::Image::FillOrigin::Top},
        {"Left", UI::Image::FillOrigin::Left}};
};
} // namespace Platform
