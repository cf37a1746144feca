/*
 * Draws a fixed set of interface icons into one RGBA atlas from signed distance functions, and
 * keeps a sorted table of sprites to look them up by name. Build takes the recipes that Icons
 * returns, runs each on its own blank Painter, copies the finished cell into pixels_ and records
 * its texture rectangle in entries_. AddShape adds entries that carry a radius, border and shade
 * but own no pixels. Build then sorts entries_, which the binary search in Find depends on. Inside
 * a recipe the order of calls matters, since later layers cover earlier ones.
 */
#include "Platform/Backends/GlInterfaceIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "Platform/UI/Text/Font.h"

namespace Platform {

namespace {

using glm::vec2;
using glm::vec4;

constexpr float kPi = std::numbers::pi_v<float>;

// Signed distances in cell units: the cell spans -1..1, y up; negative inside.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// A rounded rectangle. half is the full half size with the rounding included: the box is shrunk by
// r and the distance then grown by r, so the flat sides stay at c ± half as long as r is no larger
// than either half extent.
float Box(vec2 p, vec2 c, vec2 half, float r) {
    const vec2 q = glm::abs(p - c) - (half - r);
    // Outside, the first term measures to the nearest side or corner; inside it is 0 and the
    // second term gives the negative distance to the closest side.
    return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A stroke of half-width r with round ends. The ends reach r beyond a and b, and the two points
// must differ because the squared length is a divisor.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // h is the place of the nearest point along the segment, 0 at a and 1 at b; the clamp turns
    // points past an end into a distance to that end.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Works for convex and concave outlines in either winding. Distances are compared squared, so one
// square root at the end is enough. The list needs at least one point, and the span must stay
// valid during the call.
float Polygon(vec2 p, std::span<const vec2> v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i by one and starts at the last point, so the closing edge from last to first is
    // tested as well.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // c1 and c2 are half-open in y, so a vertex level with p is counted for one of its two
        // edges and not for both; c3 tells on which side of the edge p lies.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed by a horizontal ray from p flips the sign, so an odd number of
        // crossings leaves it negative, meaning inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// An arc of a ring: centre c, radius r, stroke half-width w, from angle a0 sweeping a1 (radians).
float Arc(vec2 p, vec2 c, float r, float w, float a0, float sweep) {
    const vec2 d = p - c;
    float a = std::atan2(d.y, d.x) - a0;
    // fmod keeps the sign of its input, so the next line lifts negative results into 0..2π. With
    // a0 = -0.3π and a point at angle -0.4π, a goes from -0.1π to 1.9π, which is past a sweep of
    // 0.6π and so falls to the end caps.
    a = std::fmod(a, 2 * kPi);
    if (a < 0) a += 2 * kPi;
    // Within the sweep the nearest part of the stroke is straight along the radius. The sweep has
    // to be positive; a negative one would leave just the two end dots.
    if (a <= sweep) return std::abs(glm::length(d) - r) - w;
    const vec2 e0 = c + r * vec2(std::cos(a0), std::sin(a0));
    const vec2 e1 = c + r * vec2(std::cos(a0 + sweep), std::sin(a0 + sweep));
    // Beyond the sweep the nearer end point decides, which gives the stroke round caps.
    return std::min(glm::length(p - e0), glm::length(p - e1)) - w;
}

// Returns points * 2 vertices counterclockwise, beginning with an outer one at the top when turn
// is 0. Five points give ten vertices 36 degrees apart, alternating between the outer and inner
// radius.
std::vector<vec2> StarPoints(vec2 c, float outer, float inner, int points, float turn = 0.0f) {
    std::vector<vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * 0.5f + turn + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + r * vec2(std::cos(a), std::sin(a)));
    }
    return v;
}

// Takes 0xRRGGBB and ignores the top eight bits. The result has straight alpha; Painter does the
// premultiplying when it blends.
vec4 Hex(uint32_t rgb, float a = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

const vec4 kWhite = Hex(0xFFFFFF);
const vec4 kInk = Hex(0x141A2B);

using Sdf = std::function<float(vec2)>;

// Paints one cell: layers composited over each other, premultiplied, antialiased
// over one pixel of the distance.
class Painter {
public:
    static constexpr int N = GlInterfaceIcons::CellSize;
    // The cell is 2 units wide and N pixels wide, so one unit is N / 2 pixels. Distances are
    // multiplied by this before they become coverage.
    static constexpr float PixelsPerUnit = N * 0.5f;

    // Starts fully transparent, so whatever a recipe leaves unpainted stays see-through in the
    // atlas.
    Painter() : px_(static_cast<size_t>(N) * N, vec4(0.0f)) {}

    // Colour runs from top to bottom across the cell.
    void Fill(const Sdf& sdf, vec4 top, vec4 bottom) {
        for (int y = 0; y < N; ++y) {
            // The gradient belongs to the cell and not to the shape: a shape reaching from y = 0.5
            // down to -0.5 shows just the part from t = 0.25 to 0.75. Rows count downwards, so t =
            // 0 is the top.
            const float t = (static_cast<float>(y) + 0.5f) / N;
            const vec4 c = glm::mix(top, bottom, t);
            for (int x = 0; x < N; ++x) {
                const float d = sdf(At(x, y)) * PixelsPerUnit;
                // A pixel centre on the edge is half covered, half a pixel inside is full and half
                // a pixel outside is empty. This holds as long as sdf returns true distances in
                // cell units; a scaled shape has to scale its result back or its edge turns
                // blurred or jagged.
                const float cover = std::clamp(0.5f - d, 0.0f, 1.0f) * c.a;
                if (cover <= 0) continue;
                vec4& dst = px_[static_cast<size_t>(y) * N + static_cast<size_t>(x)];
                // The usual over operator with a premultiplied source: colour is multiplied by
                // cover here, and what lies below keeps the remaining 1 - cover.
                dst = vec4(c.r * cover, c.g * cover, c.b * cover, cover) + dst * (1.0f - cover);
            }
        }
    }
    void Fill(const Sdf& sdf, vec4 color) { Fill(sdf, color, color); }
    // A dark rim under the shape, so icons read on any background.
    void Outline(const Sdf& sdf, float width, vec4 color = Hex(0x0B0F1A, 0.85f)) {
        // Lowering the distance by width grows the shape outwards, and the whole grown shape is
        // filled, not just a ring. It therefore has to be called before the shape itself is
        // filled, and a translucent fill on top lets the rim colour through.
        Fill([&](vec2 p) { return sdf(p) - width; }, color);
    }
    void FillPolygon(std::span<const vec2> v, vec4 top, vec4 bottom) {
        // The span is copied but its points are not. That is enough because Fill finishes with the
        // function before it returns.
        Fill([v](vec2 p) { return Polygon(p, v); }, top, bottom);
    }

    // A character of the font, centred at c with the given cap height in cell units.
    void Glyph(const UI::Font* font, char32_t ch, vec2 c, float height, vec4 color) {
        // Without a font the icon is still painted, just without its character; the two checks
        // below likewise leave the cell as it was.
        if (!font) return;
        const uint32_t glyph = font->GlyphFor(ch);
        // A height of 0.62 cell units asks for 0.62 / 0.73, about 0.85 units of em size, turned
        // into pixels.
        const float pixelSize = height * PixelsPerUnit / 0.73f; // DejaVu's cap height is ~0.73 em
        UI::Font::FieldBox box;
        const int spread = 4;
        if (!font->DistanceFieldBox(glyph, pixelSize, spread, box)) return;
        std::vector<uint8_t> field(static_cast<size_t>(box.width) * static_cast<size_t>(box.height), 0);
        if (!font->RenderDistanceField(glyph, pixelSize, spread, field.data(), static_cast<size_t>(box.width))) return;
        // Centre the field's box on c.
        const float cx = c.x * PixelsPerUnit + N * 0.5f, cy = N * 0.5f - c.y * PixelsPerUnit;
        // The box is centred as a whole, without regard to baseline or advance, and rounded to
        // whole pixels so that field samples map one to one onto cell pixels.
        const int x0 = static_cast<int>(std::lround(cx - static_cast<float>(box.width) * 0.5f));
        const int y0 = static_cast<int>(std::lround(cy - static_cast<float>(box.height) * 0.5f));
        // With a spread of 4 this is 32 units per pixel.
        const float perPixel = 128.0f / static_cast<float>(spread); // field units per pixel of distance
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                const int tx = x0 + x, ty = y0 + y;
                // Samples beyond the cell are dropped, so a character that is too large is cut off
                // and cannot write outside px_.
                if (tx < 0 || ty < 0 || tx >= N || ty >= N) continue;
                const float f = field[static_cast<size_t>(y) * static_cast<size_t>(box.width) + static_cast<size_t>(x)];
                // The same half-pixel ramp as in Fill, with the sign turned round because larger
                // values are inside: 128 gives 0.5, 144 gives 1 and 112 gives 0.
                const float cover = std::clamp((f - 128.0f) / perPixel + 0.5f, 0.0f, 1.0f) * color.a;
                if (cover <= 0) continue;
                vec4& dst = px_[static_cast<size_t>(ty) * N + static_cast<size_t>(tx)];
                dst = vec4(color.r * cover, color.g * cover, color.b * cover, cover) + dst * (1.0f - cover);
            }
    }

    // Overwrites one cell of the atlas with premultiplied bytes, four per pixel, top row first.
    // The atlas must already be sized to hold the cell, as nothing is resized or checked here.
    void CopyTo(std::vector<uint8_t>& atlas, int atlasWidth, int cellX, int cellY) const {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const vec4& p = px_[static_cast<size_t>(y) * N + static_cast<size_t>(x)];
                // Byte offset of the pixel: cell (1, 2) begins at row 2N and column N, and each
                // row is atlasWidth pixels long.
                const size_t o = (static_cast<size_t>(cellY * N + y) * static_cast<size_t>(atlasWidth) +
                                  static_cast<size_t>(cellX * N + x)) *
                                 4;
                // The clamp comes before the cast, since a value slightly above 1 would otherwise
                // wrap round to a dark byte.
                for (int k = 0; k < 4; ++k)
                    atlas[o + static_cast<size_t>(k)] =
                        static_cast<uint8_t>(std::lround(std::clamp(p[k], 0.0f, 1.0f) * 255.0f));
            }
    }

private:
    // Maps a pixel's centre to cell units and flips y, because rows run down while shapes are
    // written with y up. Pixel (0, 0) lands at (-1 + 1/N, 1 - 1/N).
    static vec2 At(int x, int y) {
        return {(static_cast<float>(x) + 0.5f) / N * 2.0f - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / N * 2.0f};
    }
    // Row by row from the top, premultiplied RGBA in floats, so stacked faint layers are not
    // rounded until CopyTo.
    std::vector<vec4> px_;
};

// One recipe. name is a plain pointer and must outlive the list, which the string literals in
// Icons do; paint may be handed a null font.
struct Icon {
    const char* name;
    std::function<void(Painter&, const UI::Font*)> paint;
};

// A round badge with a light rim: medals, rune stones, perk discs.
void Badge(Painter& p, vec4 light, vec4 dark, float r = 0.86f) {
    // With the default radius the rim ends at 0.86 + 0.06 = 0.92, inside the cell. A radius above
    // 0.94 would have its rim cut by the cell border.
    p.Outline([r](vec2 q) { return Circle(q, {0, 0}, r); }, 0.06f);
    p.Fill([r](vec2 q) { return Circle(q, {0, 0}, r); }, light, dark);
    // The absolute value of a distance, less a half-width, turns an outline into a ring; many
    // recipes below use this. Here the ring lies on radius 0.77 and runs from 0.745 to 0.795.
    p.Fill([r](vec2 q) { return std::abs(Circle(q, {0, 0}, r - 0.09f)) - 0.025f; }, Hex(0xFFFFFF, 0.35f));
}

// Draws a sword through the cell's centre, pointing along turn, which is up and to the right by
// default. color affects the blade alone; guard, grip and pommel keep their own colours.
void Sword(Painter& p, vec4 color, float scale = 1.0f, float turn = kPi * 0.25f) {
    // side is dir turned a quarter to the left. Building the points from these two makes the sword
    // follow any angle without rotating the coordinates.
    const vec2 dir(std::cos(turn), std::sin(turn)), side(-dir.y, dir.x);
    const vec2 tip = dir * 0.78f * scale, guard = -dir * 0.28f * scale, pommel = -dir * 0.7f * scale;
    // The third point dips slightly behind the guard line; the guard stroke drawn later covers
    // this blunt end of the blade.
    const std::array<vec2, 4> blade = {tip, guard + side * 0.13f * scale, guard - dir * 0.02f,
                                       guard - side * 0.13f * scale};
    p.Outline([&](vec2 q) { return Polygon(q, blade); }, 0.05f);
    p.FillPolygon(blade, color, glm::mix(color, kInk, 0.25f));
    // Guard, grip and pommel follow the blade in this order, so each covers the joint with the
    // part before it.
    p.Fill([&](vec2 q) { return Segment(q, guard + side * 0.3f * scale, guard - side * 0.3f * scale, 0.07f * scale); },
           Hex(0xC9963F));
    p.Fill([&](vec2 q) { return Segment(q, guard, pommel, 0.06f * scale); }, Hex(0x6B4A2B));
    p.Fill([&](vec2 q) { return Circle(q, pommel, 0.1f * scale); }, Hex(0xC9963F));
}

// The heart is centred on x = 0 and one half is described and mirrored. Like Shield and Bolt it
// divides the point by s and multiplies the result by s, which keeps the distance in cell units at
// any size.
float Heart(vec2 q, float s) {
    q /= s;
    q.x = std::abs(q.x);
    const float lobes = Circle(q, {0.36f, 0.22f}, 0.4f);
    // One side of this triangle lies on the mirror axis, where its distance is 0. With an even N
    // the nearest pixel centres are half a pixel away, which Fill counts as fully covered; a heart
    // shifted by part of a pixel could show a seam there.
    const std::array<vec2, 3> tri = {vec2(0.0f, -0.78f), vec2(0.74f, 0.08f), vec2(0.0f, 0.36f)};
    return std::min(lobes, Polygon(q, tri)) * s;
}

float Shield(vec2 q, float s) {
    q /= s;
    const std::array<vec2, 6> v = {vec2(0, 0.82f),  vec2(0.7f, 0.6f),     vec2(0.64f, -0.05f),
                                   vec2(0, -0.84f), vec2(-0.64f, -0.05f), vec2(-0.7f, 0.6f)};
    return Polygon(q, v) * s;
}

float Bolt(vec2 q, float s) {
    q /= s;
    const std::array<vec2, 6> v = {vec2(0.18f, 0.86f),  vec2(-0.5f, -0.06f), vec2(-0.02f, -0.06f),
                                   vec2(-0.2f, -0.86f), vec2(0.52f, 0.14f),  vec2(0.04f, 0.14f)};
    return Polygon(q, v) * s;
}

// Points up in its own space, with the peak at c + (0, h) and the arms ending h below c. Callers
// turn it by swapping the coordinates they pass in.
float Chevron(vec2 q, vec2 c, float w, float h, float stroke) {
    return std::min(Segment(q, c + vec2(-w, -h), c + vec2(0, h), stroke),
                    Segment(q, c + vec2(w, -h), c + vec2(0, h), stroke));
}

float Cross(vec2 q, float arm, float width) {
    // The minimum of two distances joins the shapes. arm and width are half sizes, so Cross(q,
    // 0.5, 0.17) is 1 unit long with bars 0.34 thick.
    return std::min(Box(q, {0, 0}, {arm, width}, width * 0.35f), Box(q, {0, 0}, {width, arm}, width * 0.35f));
}

float Gear(vec2 q) {
    const float a = std::atan2(q.y, q.x);
    // Eight waves round the circle give eight teeth.
    const float teeth = 0.5f + 0.5f * std::cos(a * 8.0f);
    // Stretching and clamping the wave flattens it: below about 0.27 it rests at radius 0.62,
    // above about 0.73 at radius 0.80, and the steep part between forms the flanks.
    const float r = 0.62f + 0.18f * std::clamp(teeth * 2.2f - 0.6f, 0.0f, 1.0f);
    // The maximum with a negated distance cuts a shape out, here the axle hole. The outer part
    // compares radii, so on the flanks it is an approximate distance and the edge there is less
    // evenly smoothed.
    return std::max(glm::length(q) - r, -Circle(q, {0, 0}, 0.28f));
}

void Medal(Painter& p, const UI::Font* font, vec4 light, vec4 dark, char32_t numeral) {
    // Ribbon tails behind the disc.
    const std::array<vec2, 4> left = {vec2(-0.5f, -0.2f), vec2(-0.15f, -0.35f), vec2(-0.35f, -0.95f),
                                      vec2(-0.55f, -0.78f)};
    const std::array<vec2, 4> right = {vec2(0.5f, -0.2f), vec2(0.15f, -0.35f), vec2(0.35f, -0.95f),
                                       vec2(0.55f, -0.78f)};
    // The ribbons come first because the disc and its rim must hide their upper ends. The disc
    // sits 0.12 above the centre to leave room for them.
    p.FillPolygon(left, Hex(0xE5484D), Hex(0xA8232A));
    p.FillPolygon(right, Hex(0x3D8BFF), Hex(0x1F5FC2));
    p.Outline([](vec2 q) { return Circle(q, {0, 0.12f}, 0.72f); }, 0.06f);
    p.Fill([](vec2 q) { return Circle(q, {0, 0.12f}, 0.72f); }, light, dark);
    p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0.12f}, 0.58f)) - 0.035f; }, Hex(0xFFFFFF, 0.45f));
    p.Glyph(font, numeral, {0.0f, 0.12f}, 0.62f, Hex(0x3A2A10, 0.9f));
}

// Builds the list anew on each call. The position of an entry decides its atlas cell but not its
// lookup, so entries may be reordered freely; names must be unique here and among the shapes that
// Build adds, since Find returns a single match.
std::vector<Icon> Icons() {
    std::vector<Icon> icons;
    // Currencies and rewards.
    icons.push_back({"coin", [](Painter& p, const UI::Font* f) {
                         Badge(p, Hex(0xFFE27A), Hex(0xE0A21E));
                         // The gradient is the reverse of the badge's, darker above and lighter
                         // below, which makes the middle look pressed in.
                         p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.56f); }, Hex(0xF5B82E), Hex(0xFFD95A));
                         p.Glyph(f, U'V', {0, 0}, 0.62f, Hex(0xFFF3C4));
                     }});
    icons.push_back({"gem", [](Painter& p, const UI::Font*) {
                         const std::array<vec2, 6> v = {vec2(-0.5f, 0.55f), vec2(0.5f, 0.55f),   vec2(0.85f, 0.15f),
                                                        vec2(0, -0.85f),    vec2(-0.85f, 0.15f), vec2(-0.5f, 0.55f)};
                         p.Outline([&](vec2 q) { return Polygon(q, v); }, 0.06f);
                         p.FillPolygon(v, Hex(0x9CF0FF), Hex(0x2A8FD6));
                         const std::array<vec2, 3> top = {vec2(-0.5f, 0.55f), vec2(0.5f, 0.55f), vec2(0, 0.15f)};
                         // The facets are translucent and tint the body beneath, so they have to
                         // follow it.
                         p.FillPolygon(top, Hex(0xE6FCFF, 0.8f), Hex(0xE6FCFF, 0.5f));
                         const std::array<vec2, 3> right = {vec2(0.85f, 0.15f), vec2(0, 0.15f), vec2(0, -0.85f)};
                         p.FillPolygon(right, Hex(0x1B5E9E, 0.45f), Hex(0x1B5E9E, 0.45f));
                     }});
    icons.push_back({"star", [](Painter& p, const UI::Font*) {
                         // A five-pointed star of radius 0.9 reaches 0.9 up but just 0.9 · cos
                         // 36°, about 0.73, down. Moving the centre down by 0.04 brings the
                         // margins above and below closer together.
                         const auto v = StarPoints({0, -0.04f}, 0.9f, 0.42f, 5);
                         p.Outline([&](vec2 q) { return Polygon(q, v); }, 0.06f);
                         p.FillPolygon(v, Hex(0xFFE680), Hex(0xF2A81D));
                         const auto inner = StarPoints({0, -0.04f}, 0.5f, 0.24f, 5);
                         p.FillPolygon(inner, Hex(0xFFFFFF, 0.35f), Hex(0xFFFFFF, 0.1f));
                     }});
    icons.push_back(
        {"chest", [](Painter& p, const UI::Font*) {
             p.Outline([](vec2 q) { return Box(q, {0, -0.1f}, {0.82f, 0.6f}, 0.12f); }, 0.06f);
             p.Fill([](vec2 q) { return Box(q, {0, -0.1f}, {0.82f, 0.6f}, 0.12f); }, Hex(0xB8763A), Hex(0x7A4520));
             // The dark line separates lid and body; the lock plate is painted after it and
             // interrupts it in the middle.
             p.Fill([](vec2 q) { return Box(q, {0, 0.12f}, {0.82f, 0.05f}, 0.02f); }, Hex(0x4A2A12));
             p.Fill([](vec2 q) { return Box(q, {0, 0.0f}, {0.16f, 0.2f}, 0.05f); }, Hex(0xFFD95A), Hex(0xD99A1E));
         }});
    // Battle HUD.
    icons.push_back(
        {"pause", [](Painter& p, const UI::Font*) {
             p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.92f); }, Hex(0x2B3556, 0.92f), Hex(0x1A2138, 0.92f));
             p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.86f)) - 0.04f; }, Hex(0xFFFFFF, 0.25f));
             p.Fill([](vec2 q) { return Box(q, {-0.22f, 0}, {0.11f, 0.4f}, 0.06f); }, kWhite);
             p.Fill([](vec2 q) { return Box(q, {0.22f, 0}, {0.11f, 0.4f}, 0.06f); }, kWhite);
         }});
    icons.push_back({"joystick_knob", [](Painter& p, const UI::Font*) {
                         p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.9f)) - 0.05f; }, Hex(0xFFFFFF, 0.7f));
                         p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.55f); }, Hex(0xFFFFFF), Hex(0xC9D2E8));
                     }});
    icons.push_back(
        {"joystick_base", [](Painter& p, const UI::Font*) {
             p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.96f); }, Hex(0x141A2B, 0.35f));
             p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.93f)) - 0.03f; }, Hex(0xFFFFFF, 0.55f));
         }});
    icons.push_back(
        {"rank_first", [](Painter& p, const UI::Font* f) { Medal(p, f, Hex(0xFFE680), Hex(0xE9A623), U'1'); }});
    icons.push_back(
        {"rank_second", [](Painter& p, const UI::Font* f) { Medal(p, f, Hex(0xF2F5FA), Hex(0xA4AEC2), U'2'); }});
    icons.push_back(
        {"rank_third", [](Painter& p, const UI::Font* f) { Medal(p, f, Hex(0xF0B27A), Hex(0xB06A30), U'3'); }});
    icons.push_back({"rank_other", [](Painter& p, const UI::Font*) {
                         p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.62f); }, Hex(0x3A4566), Hex(0x2B3556));
                         p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.62f)) - 0.05f; }, Hex(0xFFFFFF, 0.5f));
                     }});
    icons.push_back({"rank_dead", [](Painter& p, const UI::Font*) {
                         p.Outline([](vec2 q) { return Circle(q, {0, 0.1f}, 0.62f); }, 0.05f);
                         p.Fill([](vec2 q) { return Circle(q, {0, 0.1f}, 0.62f); }, Hex(0xE9ECF3), Hex(0xB7BFD1));
                         p.Fill([](vec2 q) { return Box(q, {0, -0.55f}, {0.34f, 0.22f}, 0.08f); }, Hex(0xB7BFD1));
                         // The eyes and nose are painted in dark ink over the bone colour, whereas
                         // icon_skull below cuts its eyes out.
                         p.Fill([](vec2 q) { return Circle(q, {-0.25f, 0.08f}, 0.17f); }, kInk);
                         p.Fill([](vec2 q) { return Circle(q, {0.25f, 0.08f}, 0.17f); }, kInk);
                         p.Fill([](vec2 q) { return Box(q, {0, -0.2f}, {0.05f, 0.09f}, 0.03f); }, kInk);
                     }});
    icons.push_back({"rank_revive", [](Painter& p, const UI::Font*) {
                         // The arc begins at 63 degrees and sweeps 279, ending at 342, which
                         // leaves a gap of 81 degrees on the right less the round caps. The same
                         // numbers are repeated in the fill and must stay equal.
                         p.Outline([](vec2 q) { return Arc(q, {0, 0}, 0.6f, 0.13f, kPi * 0.35f, kPi * 1.55f); }, 0.05f);
                         p.Fill(
                             [](vec2 q) {
                                 return Arc(q, {0, 0}, 0.6f, 0.13f, kPi * 0.35f, kPi * 1.55f);
                             },
                             Hex(0x7BE08A), Hex(0x2FA84A));
                         // The start point of the arc, about (0.27, 0.53), where the arrowhead is
                         // attached. It has to change together with the arc's radius and start
                         // angle.
                         const vec2 end = 0.6f * vec2(std::cos(kPi * 0.35f), std::sin(kPi * 0.35f));
                         const std::array<vec2, 3> head = {end + vec2(-0.35f, 0.18f), end + vec2(0.28f, 0.28f),
                                                           end + vec2(0.05f, -0.32f)};
                         p.FillPolygon(head, Hex(0x7BE08A), Hex(0x2FA84A));
                     }});
    // Runes: a stone with its mark.
    icons.push_back({"rune", [](Painter& p, const UI::Font*) {
                         // An inner radius of 0.9 · cos 30°, about 0.78, puts the inner points
                         // exactly on the straight lines between the outer ones, so this star is a
                         // regular hexagon. The turn of 30 degrees gives it a flat top.
                         const auto v = StarPoints({0, 0}, 0.9f, 0.9f * std::cos(kPi / 6), 6, kPi / 6);
                         p.Outline([&](vec2 q) { return Polygon(q, v); }, 0.05f);
                         p.FillPolygon(v, Hex(0x8C7BF2), Hex(0x4B3BB0));
                         p.Fill([](vec2 q) { return Circle(q, {0, 0}, 0.3f); }, Hex(0xFFFFFF, 0.8f));
                     }});
    icons.push_back({"rune_damage", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xFF7A6B), Hex(0xC22F2F));
                         Sword(p, Hex(0xF4F6FB), 0.8f);
                     }});
    icons.push_back({"rune_evasion", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0x8CE0FF), Hex(0x2B86C7));
                         for (int i = 0; i < 3; ++i) {
                             const float y = 0.32f - 0.32f * static_cast<float>(i);
                             // Only the middle bar is shifted: the bars start at x = -0.5, -0.38
                             // and -0.5, on heights 0.32, 0 and -0.32.
                             const float x0 = -0.5f + 0.12f * static_cast<float>(i % 2);
                             p.Fill([=](vec2 q) { return Segment(q, {x0, y}, {x0 + 0.8f, y}, 0.07f); }, kWhite);
                         }
                     }});
    icons.push_back({"rune_heal", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0x8EF0A0), Hex(0x2E9E4A));
                         p.Fill([](vec2 q) { return Cross(q, 0.5f, 0.17f); }, kWhite);
                     }});
    icons.push_back({"rune_speed", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xFFE27A), Hex(0xE08A1E));
                         p.Fill([](vec2 q) { return Bolt(q, 0.7f); }, kWhite);
                     }});
    // Perks.
    icons.push_back({"perk", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xC3A6FF), Hex(0x6A44D6));
                         const auto v = StarPoints({0, 0}, 0.55f, 0.22f, 4);
                         p.FillPolygon(v, kWhite, Hex(0xE4DAFF));
                     }});
    icons.push_back({"perk_slot_empty", [](Painter& p, const UI::Font*) {
                         p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.8f)) - 0.06f; }, kWhite);
                         p.Fill([](vec2 q) { return Cross(q, 0.3f, 0.07f); }, Hex(0xFFFFFF, 0.8f));
                     }});
    icons.push_back({"perk_slot_wait", [](Painter& p, const UI::Font*) {
                         p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.8f)) - 0.06f; }, kWhite);
                         for (int i = -1; i <= 1; ++i)
                             p.Fill([=](vec2 q) { return Circle(q, {0.3f * static_cast<float>(i), 0}, 0.1f); }, kWhite);
                     }});
    icons.push_back({"perk_damage", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xFF8A7A), Hex(0xB8282C));
                         Sword(p, Hex(0xF4F6FB), 0.85f);
                     }});
    icons.push_back({"perk_attack_speed", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xFFC46B), Hex(0xC9701C));
                         Sword(p, Hex(0xF4F6FB), 0.8f, kPi * 0.25f);
                         // The second sword points up and to the left and lies over the first one
                         // where they cross.
                         Sword(p, Hex(0xF4F6FB), 0.8f, kPi * 0.75f);
                     }});
    icons.push_back({"perk_armor", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xA9B8D6), Hex(0x56658A));
                         p.Fill([](vec2 q) { return Shield(q, 0.62f); }, Hex(0xF4F6FB), Hex(0xC9D2E8));
                         p.Fill([](vec2 q) { return Shield(q, 0.38f); }, Hex(0x56658A, 0.5f));
                     }});
    icons.push_back({"perk_health", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0x8EF0A0), Hex(0x2E9E4A));
                         p.Fill([](vec2 q) { return Heart(q, 0.62f); }, Hex(0xFF6B7A), Hex(0xD0283C));
                     }});
    icons.push_back({"perk_speed", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0x8CE0FF), Hex(0x2B86C7));
                         // Swapping x and y makes the upward chevron point right, and the offset
                         // in its y becomes an offset in x, so the two marks stand at x = -0.2 and
                         // x = 0.25.
                         p.Fill([](vec2 q) { return Chevron(vec2(q.y, q.x), {0, -0.2f}, 0.4f, 0.22f, 0.09f); }, kWhite);
                         p.Fill([](vec2 q) { return Chevron(vec2(q.y, q.x), {0, 0.25f}, 0.4f, 0.22f, 0.09f); }, kWhite);
                     }});
    icons.push_back({"perk_berserk", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xFF6B5A), Hex(0x8E1A1A));
                         const auto v = StarPoints({0, 0}, 0.6f, 0.3f, 7);
                         p.FillPolygon(v, Hex(0xFFE27A), Hex(0xFF8A2A));
                     }});
    icons.push_back({"perk_revenge", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0xB58CFF), Hex(0x4B2A9E));
                         p.Fill([](vec2 q) { return Shield(q, 0.6f); }, Hex(0xF4F6FB), Hex(0xC9D2E8));
                         Sword(p, Hex(0xE5484D), 0.6f, kPi * 0.5f);
                     }});
    // Skills.
    icons.push_back({"skill_paralysis", [](Painter& p, const UI::Font*) {
                         Badge(p, Hex(0x9A8CFF), Hex(0x3A2A8E));
                         for (int i = 0; i < 3; ++i) {
                             // The rings lie at radius 0.2, 0.38 and 0.56, with alpha 1, 0.75 and
                             // 0.5, fading outwards.
                             const float r = 0.2f + 0.18f * static_cast<float>(i);
                             p.Fill(
                                 [=](vec2 q) {
                                     return std::abs(Circle(q, {0, 0}, r)) - 0.04f;
                                 },
                                 Hex(0xFFFFFF, 1.0f - 0.25f * static_cast<float>(i)));
                         }
                     }});
    // General interface glyphs: white, tinted by the image colour.
    icons.push_back({"icon_settings", [](Painter& p, const UI::Font*) { p.Fill(Gear, kWhite); }});
    icons.push_back({"icon_close", [](Painter& p, const UI::Font*) {
                         p.Fill(
                             [](vec2 q) {
                                 return std::min(Segment(q, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.12f),
                                                 Segment(q, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.12f));
                             },
                             kWhite);
                     }});
    icons.push_back({"icon_back", [](Painter& p, const UI::Font*) {
                         // The negated x makes the chevron's upward direction point left.
                         p.Fill([](vec2 q) { return Chevron(vec2(q.y, -q.x), {0, 0}, 0.45f, 0.3f, 0.12f); }, kWhite);
                     }});
    icons.push_back({"icon_play", [](Painter& p, const UI::Font*) {
                         const std::array<vec2, 3> v = {vec2(-0.45f, 0.6f), vec2(0.65f, 0), vec2(-0.45f, -0.6f)};
                         // Taking 0.06 off the distance grows the triangle and rounds its corners
                         // by that radius, so it reaches 0.06 further than the points listed.
                         p.Fill([&](vec2 q) { return Polygon(q, v) - 0.06f; }, kWhite);
                     }});
    icons.push_back({"icon_check", [](Painter& p, const UI::Font*) {
                         p.Fill(
                             [](vec2 q) {
                                 return std::min(Segment(q, {-0.55f, 0.0f}, {-0.15f, -0.4f}, 0.12f),
                                                 Segment(q, {-0.15f, -0.4f}, {0.6f, 0.45f}, 0.12f));
                             },
                             kWhite);
                     }});
    icons.push_back(
        {"icon_lock", [](Painter& p, const UI::Font*) {
             // The bow is the upper half ring; the two straight legs carry it down to y = 0, below
             // the top of the body at 0.12, so no gap shows.
             p.Fill([](vec2 q) { return Arc(q, {0, 0.2f}, 0.32f, 0.09f, 0.0f, kPi); }, kWhite);
             p.Fill([](vec2 q) { return Segment(q, {-0.32f, 0.2f}, {-0.32f, 0.0f}, 0.09f); }, kWhite);
             p.Fill([](vec2 q) { return Segment(q, {0.32f, 0.2f}, {0.32f, 0.0f}, 0.09f); }, kWhite);
             p.Fill(
                 [](vec2 q) {
                     // The keyhole is a real hole, transparent in the atlas. It survives because
                     // nothing painted before or after covers that spot.
                     return std::max(Box(q, {0, -0.3f}, {0.55f, 0.42f}, 0.1f), -Circle(q, {0, -0.28f}, 0.1f));
                 },
                 kWhite);
         }});
    icons.push_back({"icon_gift", [](Painter& p, const UI::Font*) {
                         p.Fill(
                             [](vec2 q) {
                                 // The cutter is taller than the box, 0.6 against 0.5, so the
                                 // ribbon slot runs right through and leaves no thin bridge at the
                                 // ends. The lid below does the same.
                                 return std::max(Box(q, {0, -0.25f}, {0.62f, 0.5f}, 0.08f),
                                                 -Box(q, {0, -0.25f}, {0.1f, 0.6f}, 0.0f));
                             },
                             kWhite);
                         p.Fill(
                             [](vec2 q) {
                                 return std::max(Box(q, {0, 0.35f}, {0.72f, 0.16f}, 0.06f),
                                                 -Box(q, {0, 0.35f}, {0.1f, 0.3f}, 0.0f));
                             },
                             kWhite);
                         p.Fill(
                             [](vec2 q) {
                                 return std::min(Circle(q, {-0.22f, 0.68f}, 0.16f), Circle(q, {0.22f, 0.68f}, 0.16f));
                             },
                             kWhite);
                     }});
    icons.push_back({"icon_trophy", [](Painter& p, const UI::Font*) {
                         p.Fill(
                             [](vec2 q) {
                                 // The disc is cut flat at y = 0.6 to give the cup its rim. Its
                                 // lowest point, -0.2, overlaps the top of the stem at -0.1.
                                 const float cup = std::max(Circle(q, {0, 0.35f}, 0.55f), q.y - 0.6f);
                                 const float stem = Box(q, {0, -0.35f}, {0.1f, 0.25f}, 0.02f);
                                 const float base = Box(q, {0, -0.7f}, {0.4f, 0.1f}, 0.04f);
                                 const float handles = std::min(std::abs(Circle(q, {-0.55f, 0.4f}, 0.2f)) - 0.06f,
                                                                std::abs(Circle(q, {0.55f, 0.4f}, 0.2f)) - 0.06f);
                                 return std::min(std::min(cup, stem), std::min(base, handles));
                             },
                             kWhite);
                     }});
    icons.push_back(
        {"icon_sound", [](Painter& p, const UI::Font*) {
             const std::array<vec2, 6> v = {vec2(-0.7f, 0.2f),  vec2(-0.4f, 0.2f),  vec2(0.0f, 0.55f),
                                            vec2(0.0f, -0.55f), vec2(-0.4f, -0.2f), vec2(-0.7f, -0.2f)};
             p.FillPolygon(v, kWhite, kWhite);
             // Both waves start at -54 degrees and sweep 108, so they are symmetric about the x
             // axis; Arc accepts the negative start because it wraps angles.
             p.Fill([](vec2 q) { return Arc(q, {0.0f, 0}, 0.35f, 0.06f, -kPi * 0.3f, kPi * 0.6f); }, kWhite);
             p.Fill([](vec2 q) { return Arc(q, {0.0f, 0}, 0.62f, 0.06f, -kPi * 0.3f, kPi * 0.6f); }, kWhite);
         }});
    icons.push_back(
        {"icon_music", [](Painter& p, const UI::Font*) {
             p.Fill(
                 [](vec2 q) {
                     const float heads = std::min(Circle(q, {-0.4f, -0.45f}, 0.2f), Circle(q, {0.4f, -0.3f}, 0.2f));
                     // Each stem stands just inside the right edge of its note head, so the two
                     // join without a notch.
                     const float stems = std::min(Segment(q, {-0.24f, -0.45f}, {-0.24f, 0.55f}, 0.06f),
                                                  Segment(q, {0.56f, -0.3f}, {0.56f, 0.7f}, 0.06f));
                     const float beam = Segment(q, {-0.24f, 0.55f}, {0.56f, 0.7f}, 0.1f);
                     return std::min(heads, std::min(stems, beam));
                 },
                 kWhite);
         }});
    icons.push_back(
        {"icon_vibration", [](Painter& p, const UI::Font*) {
             p.Fill(
                 [](vec2 q) {
                     // An outer box less an inner one leaves a frame whose inside is transparent.
                     return std::max(Box(q, {0, 0}, {0.28f, 0.55f}, 0.1f), -Box(q, {0, 0.02f}, {0.18f, 0.4f}, 0.03f));
                 },
                 kWhite);
             p.Fill(
                 [](vec2 q) {
                     return std::min(std::min(Segment(q, {-0.48f, -0.3f}, {-0.48f, 0.3f}, 0.05f),
                                              Segment(q, {0.48f, -0.3f}, {0.48f, 0.3f}, 0.05f)),
                                     std::min(Segment(q, {-0.66f, -0.18f}, {-0.66f, 0.18f}, 0.05f),
                                              Segment(q, {0.66f, -0.18f}, {0.66f, 0.18f}, 0.05f)));
                 },
                 kWhite);
         }});
    icons.push_back(
        {"icon_clock", [](Painter& p, const UI::Font*) {
             p.Fill([](vec2 q) { return std::abs(Circle(q, {0, 0}, 0.7f)) - 0.1f; }, kWhite);
             p.Fill(
                 [](vec2 q) {
                     return std::min(Segment(q, {0, 0}, {0, 0.42f}, 0.08f), Segment(q, {0, 0}, {0.3f, -0.15f}, 0.08f));
                 },
                 kWhite);
         }});
    icons.push_back(
        {"icon_skull", [](Painter& p, const UI::Font*) {
             p.Fill(
                 [](vec2 q) {
                     const float head =
                         std::min(Circle(q, {0, 0.12f}, 0.6f), Box(q, {0, -0.45f}, {0.32f, 0.22f}, 0.08f));
                     const float eyes = std::min(Circle(q, {-0.24f, 0.08f}, 0.16f), Circle(q, {0.24f, 0.08f}, 0.16f));
                     // Subtracting the joined eyes leaves transparent holes, so the background
                     // shows through whatever tint is applied.
                     return std::max(head, -eyes);
                 },
                 kWhite);
         }});
    icons.push_back({"icon_sword", [](Painter& p, const UI::Font*) {
                         // Three plain strokes in one colour: the blade, the guard at right angles
                         // to it, and the grip. Sword is not used here because its guard and grip
                         // have fixed colours that would upset a tint.
                         p.Fill([](vec2 q) { return Segment(q, {-0.3f, -0.3f}, {0.6f, 0.6f}, 0.1f); }, kWhite);
                         p.Fill([](vec2 q) { return Segment(q, {-0.5f, -0.1f}, {-0.1f, -0.5f}, 0.08f); }, kWhite);
                         p.Fill([](vec2 q) { return Segment(q, {-0.35f, -0.35f}, {-0.62f, -0.62f}, 0.08f); }, kWhite);
                     }});
    icons.push_back(
        {"icon_shield", [](Painter& p, const UI::Font*) { p.Fill([](vec2 q) { return Shield(q, 0.9f); }, kWhite); }});
    icons.push_back(
        {"icon_heart", [](Painter& p, const UI::Font*) { p.Fill([](vec2 q) { return Heart(q, 0.9f); }, kWhite); }});
    icons.push_back(
        {"icon_bolt", [](Painter& p, const UI::Font*) { p.Fill([](vec2 q) { return Bolt(q, 0.95f); }, kWhite); }});
    icons.push_back({"icon_arrow_up", [](Painter& p, const UI::Font*) {
                         const std::array<vec2, 7> v = {vec2(0, 0.75f),     vec2(0.6f, 0.1f),    vec2(0.22f, 0.1f),
                                                        vec2(0.22f, -0.7f), vec2(-0.22f, -0.7f), vec2(-0.22f, 0.1f),
                                                        vec2(-0.6f, 0.1f)};
                         p.Fill([&](vec2 q) { return Polygon(q, v) - 0.04f; }, kWhite);
                     }});
    icons.push_back({"icon_user", [](Painter& p, const UI::Font*) {
                         p.Fill(
                             [](vec2 q) {
                                 // The shoulders are a disc cut off below y = -0.72. Their top is
                                 // at -0.03 and the head ends at 0.03, which leaves a narrow gap
                                 // between them.
                                 return std::min(Circle(q, {0, 0.35f}, 0.32f),
                                                 std::max(Circle(q, {0, -0.75f}, 0.72f), -(q.y + 0.72f)));
                             },
                             kWhite);
                     }});
    icons.push_back(
        {"icon_info", [](Painter& p, const UI::Font*) {
             p.Fill(
                 [](vec2 q) {
                     // The dot ends at 0.37 and the stroke's round cap at 0.1 + 0.11 = 0.21, so
                     // the two stay apart.
                     return std::min(Circle(q, {0, 0.5f}, 0.13f), Segment(q, {0, -0.55f}, {0, 0.1f}, 0.11f));
                 },
                 kWhite);
         }});
    // Over the battle.
    icons.push_back(
        {"arrow", [](Painter& p, const UI::Font*) {
             const std::array<vec2, 4> v = {vec2(0, 0.85f), vec2(0.7f, -0.6f), vec2(0, -0.25f), vec2(-0.7f, -0.6f)};
             p.Outline([&](vec2 q) { return Polygon(q, v); }, 0.06f);
             p.FillPolygon(v, kWhite, Hex(0xDDE3F0));
         }});
    icons.push_back({"glow", [](Painter& p, const UI::Font*) {
                         for (int i = 0; i < 12; ++i) {
                             const float r = 0.95f - 0.075f * static_cast<float>(i);
                             // Twelve faint discs from radius 0.95 down to 0.125 overlap, so
                             // opacity builds up towards the middle, where it reaches 1 - 0.92^12,
                             // about 0.63. Changing the count or the alpha changes that peak as
                             // well as the smoothness.
                             p.Fill([r](vec2 q) { return Circle(q, {0, 0}, r); }, Hex(0xFFFFFF, 0.08f));
                         }
                     }});
    icons.push_back({"shadow", [](Painter& p, const UI::Font*) {
                         for (int i = 0; i < 10; ++i) {
                             const float r = 0.95f - 0.07f * static_cast<float>(i);
                             // The same stacking with black rounded squares: ten layers at alpha
                             // 0.1 reach 1 - 0.9^10, about 0.65, in the middle.
                             p.Fill([r](vec2 q) { return Box(q, {0, 0}, {r, r}, 0.4f); }, Hex(0x000000, 0.1f));
                         }
                     }});
    return icons;
}

} // namespace

// Stores the numbers as given, including the negative radii used below, and leaves the texture
// rectangle at its default. It appends without keeping the order, so it must run before entries_
// is sorted or Find may miss names.
void GlInterfaceIcons::AddShape(std::string name, float radius, float border, float shade) {
    Entry e;
    e.name = std::move(name);
    e.sprite.kind = InterfaceSprite::Kind::Shape;
    e.sprite.radius = radius;
    e.sprite.border = border;
    e.sprite.shade = shade;
    entries_.push_back(std::move(e));
}

// Can be run again: the tables are emptied and the atlas rebuilt from nothing, which makes
// pointers returned earlier by Find invalid. With a null font the icons lose their characters and
// nothing else.
void GlInterfaceIcons::Build(const UI::Font* numerals) {
    entries_.clear();
    names_.clear();
    const std::vector<Icon> icons = Icons();
    // Division rounded up, so a part-filled last row gets its space: with 8 columns, 17 icons
    // would need (17 + 7) / 8 = 3 rows.
    const int rows = (static_cast<int>(icons.size()) + Columns - 1) / Columns;
    width_ = Columns * CellSize;
    height_ = std::max(1, rows) * CellSize;
    // Cells left over in the last row stay transparent black. The size must be final here, because
    // CopyTo writes into it without checks.
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    for (size_t i = 0; i < icons.size(); ++i) {
        const int cx = static_cast<int>(i) % Columns, cy = static_cast<int>(i) / Columns;
        // A new painter for each icon, since px_ is never cleared and the previous icon would show
        // through.
        Painter painter;
        icons[i].paint(painter, numerals);
        painter.CopyTo(pixels_, width_, cx, cy);
        Entry e;
        e.name = icons[i].name;
        // Half a texel in, so linear filtering never reads the neighbour cell.
        const float inset = 0.5f;
        // v grows downwards with the atlas rows, so uvMin is the icon's top left corner and uvMax
        // its bottom right.
        e.sprite.uvMin = {(static_cast<float>(cx * CellSize) + inset) / static_cast<float>(width_),
                          (static_cast<float>(cy * CellSize) + inset) / static_cast<float>(height_)};
        e.sprite.uvMax = {(static_cast<float>((cx + 1) * CellSize) - inset) / static_cast<float>(width_),
                          (static_cast<float>((cy + 1) * CellSize) - inset) / static_cast<float>(height_)};
        entries_.push_back(std::move(e));
    }
    // Panels and buttons: radii in canvas units of the 1080-wide reference.
    AddShape("panel", 36, 0, 0);
    AddShape("panel_small", 18, 0, 0);
    AddShape("panel_large", 56, 0, 0);
    AddShape("panel_outline", 36, 5, 0);
    AddShape("button", 30, 0, 0.22f);
    AddShape("pill", -1, 0, 0);
    AddShape("pill_button", -1, 0, 0.22f);
    AddShape("circle", -1, 0, 0);
    AddShape("ring", -1, 7, 0);
    AddShape("ring_thin", -1, 3.5f, 0);
    // Has to come after the last entry is added and use the same plain string order as Find.
    // names_ is filled afterwards and so comes out in alphabetical order.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    for (const auto& e : entries_) names_.push_back(e.name);
}

// Returns null for an unknown name, and for any name while the table is empty. The pointer leads
// into entries_ and is good until the next Build; names are matched exactly, including case.
const InterfaceSprite* GlInterfaceIcons::Find(std::string_view name) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                                     [](const Entry& e, std::string_view n) { return e.name < n; });
    // lower_bound gives the first entry not less than name, which may be a different, later one,
    // so equality still has to be checked.
    if (it == entries_.end() || it->name != name) return nullptr;
    return &it->sprite;
}

// Reads one atlas pixel with y counted from the top. The colour is premultiplied, and positions
// outside the atlas give transparent black instead of an error.
glm::u8vec4 GlInterfaceIcons::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    const size_t o = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    return {pixels_[o], pixels_[o + 1], pixels_[o + 2], pixels_[o + 3]};
}

} // namespace Platform
