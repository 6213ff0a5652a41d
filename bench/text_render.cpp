// Cost of laying out and drawing label text: a short Latin score line, and a wrapped line
// that mixes Latin, Arabic and Chinese (fallback fonts, bidi runs, shaping).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/nodes/Label.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kMixed = "Best score 12345 \xD8\xA3\xD9\x81\xD8\xB6\xD9\x84 \xD9\x86\xD8\xAA\xD9\x8A\xD8\xAC\xD8\xA9 "
                           "\xE6\x9C\x80\xE9\xAB\x98\xE5\x88\x86 and more words to wrap";

engine::TextStyle style(float width)
{
    engine::TextStyle s;
    s.fontFile = kFont;
    s.fontSize = 32;
    s.dimensions = engine::Size(width, 0);
    s.hAlignment = engine::TextHAlignment::CENTER;
    return s;
}

void BM_LayoutShortLine(benchmark::State& state)
{
    const engine::TextStyle s = style(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TextLayout::layout("Score 98765", s));
}
BENCHMARK(BM_LayoutShortLine);

void BM_LayoutMixedWrapped(benchmark::State& state)
{
    const engine::TextStyle s = style(400);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TextLayout::layout(kMixed, s));
}
BENCHMARK(BM_LayoutMixedWrapped);

void BM_RasterizeMixedWrapped(benchmark::State& state)
{
    const engine::TextLayout layout = engine::TextLayout::layout(kMixed, style(400));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TextRasterizer::rasterize(layout, engine::Color4B::WHITE));
}
BENCHMARK(BM_RasterizeMixedWrapped);

// A score label changing every frame: layout, texture and all.
void BM_LabelSetStringAndTexture(benchmark::State& state)
{
    engine::Label* label = engine::Label::createWithTTF("0", kFont, 40);
    label->retain();
    int score = 0;
    for (auto _ : state) {
        label->setString(std::to_string(++score));
        benchmark::DoNotOptimize(label->getTexture());
        engine::AutoreleasePool::getInstance()->clear();
    }
    label->release();
}
BENCHMARK(BM_LabelSetStringAndTexture);

} // namespace
