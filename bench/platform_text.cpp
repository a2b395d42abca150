// Cost of the code-page conversions on short texts, as XML attribute values are converted.
#include "platform/text/conversion.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string ascii = "root/common/@start_gold";
// Bytes above 0x7F mixed with ASCII punctuation and spaces, so one text holds both kinds of
// character.
const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xD3\xF0\xEE\xE6\xE0\xE9";

void narrow_to_wide(benchmark::State& state, const std::string& text) {
    // DoNotOptimize keeps the compiler from dropping a conversion whose result is unused.
    for (auto _ : state) benchmark::DoNotOptimize(platform::text::narrow_to_wide(text));
}

void wide_to_narrow(benchmark::State& state, const std::string& text) {
    // Widened once before the loop, so that only the way back is timed.
    std::u16string wide = platform::text::narrow_to_wide(text);
    for (auto _ : state) benchmark::DoNotOptimize(platform::text::wide_to_narrow(wide));
}

// The first `ascii` only names the case; the second passes the string.
BENCHMARK_CAPTURE(narrow_to_wide, ascii, ascii);
BENCHMARK_CAPTURE(narrow_to_wide, cyrillic, cyrillic);
BENCHMARK_CAPTURE(wide_to_narrow, ascii, ascii);
BENCHMARK_CAPTURE(wide_to_narrow, cyrillic, cyrillic);

}  // namespace
