// Cost of laying out interface text: a rich paragraph, a busy screen of short labels,
// and the one-time cost of rendering a glyph into the atlas.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"
#include "Platform/UI/Text/TextLayout.h"

namespace {

using namespace Platform::UI;

// About 200 characters of what a reward popup or a perk description says.
const std::string Paragraph =
    "Win <color=#FFD700>three rounds</color> in a row to open the <color=orange>golden chest</color>. "
    "Each chest holds <size=120%>coins</size>, hero cards and a chance at a <color=purple>legendary</color> rune.";

struct Fixture {
    std::shared_ptr<const Font> font = Font::Load("Fonts/DejaVuSans");
    FontAtlas atlas;
};

void BM_TextParagraphRich(benchmark::State& state) {
    Fixture f;
    TextLayout layout;
    TextSettings settings;
    settings.fontSize = 42;
    settings.horizontal = HorizontalAlignment::Center;
    layout.Layout(Paragraph, *f.font, settings, {900, 600}, f.atlas); // glyphs rendered once, outside the timing
    for (auto _ : state) {
        layout.Layout(Paragraph, *f.font, settings, {900, 600}, f.atlas);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(Paragraph.size()));
    state.counters["lines"] = static_cast<double>(layout.LineCount());
}
BENCHMARK(BM_TextParagraphRich)->Unit(benchmark::kMicrosecond);

void BM_TextParagraphBestFit(benchmark::State& state) {
    Fixture f;
    TextLayout layout;
    TextSettings settings;
    settings.fontSize = 80;
    settings.bestFit = true;
    settings.minFontSize = 12;
    layout.Layout(Paragraph, *f.font, settings, {600, 300}, f.atlas);
    for (auto _ : state) {
        layout.Layout(Paragraph, *f.font, settings, {600, 300}, f.atlas);
        benchmark::DoNotOptimize(layout.Quads().data());
    }
    state.counters["size"] = layout.FontSize();
}
BENCHMARK(BM_TextParagraphBestFit)->Unit(benchmark::kMicrosecond);

// A lobby-like screen: 50 labels, each with its own layout as each label component keeps one.
void BM_TextLabels50(benchmark::State& state) {
    Fixture f;
    const std::array<const char*, 10> texts = {"PLAY",
                                               "Level 12",
                                               "<color=#FFD700>12.5<size=85%>K</size></color>",
                                               "Daily reward",
                                               "01:02:05",
                                               "<color=green>+250</color>",
                                               "Champion",
                                               "x3",
                                               "Settings",
                                               "<size=85%>v0.1.0</size>"};
    std::vector<TextLayout> layouts(50);
    TextSettings settings;
    settings.fontSize = 36;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    auto layAll = [&] {
        for (size_t i = 0; i < layouts.size(); ++i) {
            TextSettings s = settings;
            s.bestFit = i % 5 == 0;
            layouts[i].Layout(texts[i % texts.size()], *f.font, s, {240, 80}, f.atlas);
        }
    };
    layAll();
    for (auto _ : state) {
        layAll();
        benchmark::DoNotOptimize(layouts.back().Quads().data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 50);
}
BENCHMARK(BM_TextLabels50)->Unit(benchmark::kMicrosecond);

// What a layout group pays to ask a label its preferred sizes.
void BM_TextMeasureParagraph(benchmark::State& state) {
    Fixture f;
    TextLayout layout;
    TextSettings settings;
    settings.fontSize = 42;
    for (auto _ : state) {
        layout.Measure(Paragraph, *f.font, settings, {900, 0});
        benchmark::DoNotOptimize(layout.PreferredHeight());
    }
}
BENCHMARK(BM_TextMeasureParagraph)->Unit(benchmark::kMicrosecond);

// First use of a glyph: its distance field rendered into a page (a one-time cost).
void BM_TextGlyphFirstRender(benchmark::State& state) {
    Fixture f;
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (auto _ : state) {
        f.atlas.Clear();
        f.atlas.Prewarm(*f.font, letters);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(letters.size()));
}
BENCHMARK(BM_TextGlyphFirstRender)->Unit(benchmark::kMillisecond);

} // namespace
