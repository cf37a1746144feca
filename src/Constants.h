#pragma once

namespace Vorad {

// The portrait reference resolution the interface is designed for.
class Constants {
public:
    static constexpr int ScreenReferenceWidth = 1080;
    static constexpr int ScreenReferenceHeight = 1920;

    // Screen height in pixels over the reference height.
    static float ScreenHeightAspect();
    // Screen width in pixels over the reference width.
    static float ScreenWidthAspect();
};

} // namespace Vorad
