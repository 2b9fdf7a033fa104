// Laying out one very long word in each box a quiz text is shown in, with the fallback metrics:
// the layout stops measuring once the box is full, so 2,000,000 and 20,000,000 letters cost what a
// short text costs. The time is per card (every box once); bench/long_text_bench.sh gives the
// memory of the whole game opening such a card.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/ApproxFontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"
#include "scene/QuizTextBoxes.h"

namespace {

void BM_LayOneLongWordOnEveryCardBox(benchmark::State& state) {
    const auto boxes = QuizTextBoxes::Measure();
    std::string word(static_cast<size_t>(state.range(0)), 'a');
    platform::ApproxFontMetrics metrics;
    platform::Label label;
    label.text = std::move(word);
    for (auto _ : state) {
        for (const auto& box : boxes) {
            label.fontSize = box.fontSize;
            label.minFontSize = box.minFontSize;
            label.bold = box.bold;
            label.wrap = box.wrap;
            benchmark::DoNotOptimize(platform::TextLayout::Lay(label, box.size, metrics));
        }
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
}

} // namespace

BENCHMARK(BM_LayOneLongWordOnEveryCardBox)
    ->Arg(100)
    ->Arg(2'000'000)
    ->Arg(20'000'000)
    ->Unit(benchmark::kMillisecond);
