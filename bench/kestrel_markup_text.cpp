// Laying out and drawing a 20,000-character mark-up text with colour, font and image tags wrapped
// at 400 pixels, and the same words in a text spot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "framework/fonts/sys_font.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/memory_image.h"
#include "kestrel/gui/text/text_markup.h"
#include "kestrel/gui/text/text_spot.h"

namespace {

using quill::kestrel::TextMarkup;
using quill::kestrel::TextSpot;

// Times layout and drawing separately for two text classes over one shared scene. scene() builds
// the fonts, loaders, texts and target image on first use, and the benchmarks point their local
// TextMarkup or TextSpot at those objects, so the scene has to outlive them. The layout benchmarks
// set the text and ask for its size within each iteration; the draw benchmarks do both once
// beforehand and then only draw. Rates are per character of the text handed over, so tag
// characters count for the mark-up but are absent from the text spot's figure.
constexpr int kMarkupWidth = 400;
constexpr std::size_t kLength = 20000;

struct Fonts : TextMarkup::FontLoader {
    Brio::SysFont bold{"DejaVu Sans", 12, true, false, false};
    // The name must match the argument of the font tags built in Texts. The pointer refers to a
    // member, so it is valid only while this loader lives.
    Brio::Font* load_font(const std::string& name) override { return name == "bold" ? &bold : nullptr; }
};

struct Images : TextMarkup::ImageLoader {
    Brio::MemoryImage coin;
    Images() {
        coin.Create(16, 16);
        uint32_t* bits = coin.GetBits();
        std::fill(bits, bits + coin.PixelCount(), 0xFFE0C040u);
        // The pixels were written through the raw pointer, so the image has to be told that they
        // changed.
        coin.MarkBitsChanged();
    }
    Brio::Image* load_image(const std::string& name) override { return name == "coin" ? &coin : nullptr; }
};

// Sentences with the three tags, and the same words without them.
struct Texts {
    std::u16string markup;
    std::u16string plain;
    Texts() {
        static const std::u16string kWords[] = {u"The",      u"harvest", u"brings", u"golden", u"wheat,", u"ripe",
                                                u"pumpkins", u"and",     u"a",      u"basket", u"of",     u"apples."};
        std::size_t n = 0;
        while (markup.size() < kLength) {
            const std::u16string& word = kWords[n % 12];
            // The first test that matches wins: n = 3 colours "golden", n = 5 sets "ripe" in bold,
            // n = 13 puts a coin after "harvest", and n = 38 passes both of the first two tests
            // but is only coloured.
            if (n % 7 == 3) {
                markup += u"#color=(FFC02020)" + word + u"#color=()";
            } else if (n % 11 == 5) {
                markup += u"#font=(bold)" + word + u"#font=()";
            } else if (n % 29 == 13) {
                markup += word + u"#image=(coin)";
            } else {
                markup += word;
            }
            plain += word;
            // Both texts get the same gap, a line break after every 40th word (first at n = 39),
            // so their forced breaks fall after the same words.
            const char16_t* gap = n % 40 == 39 ? u"\n" : u" ";
            markup += gap;
            plain += gap;
            ++n;
        }
        // The loop ends with the word that reaches the limit, so this trims the overshoot and may
        // cut the last tag short. The plain text is not trimmed and keeps its last word whole.
        markup.resize(kLength);
    }
};

struct MarkupScene {
    Brio::SysFont font{"DejaVu Sans", 12, false, false, false};
    std::shared_ptr<Fonts> fonts = std::make_shared<Fonts>();
    std::shared_ptr<Images> images = std::make_shared<Images>();
    Texts texts;
    Brio::MemoryImage target;
    MarkupScene() { target.Create(kMarkupWidth + 20, 1024); }
};

MarkupScene& scene() {
    static MarkupScene s;
    return s;
}

void prepare(TextMarkup& markup, MarkupScene& s) {
    markup.set_font(&s.font);
    markup.set_font_loader(s.fonts);
    markup.set_image_loader(s.images);
    markup.set_max_width(kMarkupWidth);
}

void MarkupLayout(benchmark::State& state) {
    MarkupScene& s = scene();
    TextMarkup markup;
    prepare(markup, s);
    int height = 0;
    for (auto _ : state) {
        markup.set_text(s.texts.markup);
        // Reading the height in the loop makes each iteration pay for measuring the new text, not
        // just for storing it.
        height = markup.dimensions().height;
        benchmark::DoNotOptimize(height);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kLength));
    state.counters["height"] = height;
    state.counters["blocks"] = double(markup.blocks().size());
}

void MarkupDraw(benchmark::State& state) {
    MarkupScene& s = scene();
    TextMarkup markup;
    prepare(markup, s);
    markup.set_text(s.texts.markup);
    // Measured once here so that work done on the first request for the size stays out of the
    // drawing time.
    markup.dimensions();
    Brio::Graphics g(&s.target);
    for (auto _ : state) markup.draw(g);
    state.SetItemsProcessed(state.iterations() * int64_t(kLength));
}

void TextSpotLayout(benchmark::State& state) {
    MarkupScene& s = scene();
    TextSpot spot;
    spot.set_font(&s.font);
    spot.set_dimensions({kMarkupWidth, 1024});
    int lines = 0;
    for (auto _ : state) {
        // Clearing first means the next call always brings a text different from the one held, so
        // the spot cannot treat it as unchanged. The cost of the clearing is part of the timing.
        spot.set_text(std::u16string());
        spot.set_text(s.texts.plain);
        lines = spot.line_count();
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(s.texts.plain.size()));
    state.counters["lines"] = lines;
}

void TextSpotDraw(benchmark::State& state) {
    MarkupScene& s = scene();
    TextSpot spot;
    spot.set_font(&s.font);
    spot.set_dimensions({kMarkupWidth, 1024});
    spot.set_text(s.texts.plain);
    spot.line_count();
    Brio::Graphics g(&s.target);
    for (auto _ : state) spot.draw(g);
    state.SetItemsProcessed(state.iterations() * int64_t(s.texts.plain.size()));
}

BENCHMARK(MarkupLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(MarkupDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(TextSpotLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(TextSpotDraw)->Unit(benchmark::kMillisecond);

}  // namespace
