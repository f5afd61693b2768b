// Per-number cost of writing six-decimal numbers: FormatFixed6 against the
// standard library's exact conversions that give the same text, to_chars
// (fixed, 6 digits; what FormatFixed6 used to be) and snprintf("%f").
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <vector>

#include "files/number_text.h"

namespace {

using orvalis::files::FormatFixed6;
using orvalis::files::kMaxFixed6Length;

// What the converters write: eastings and northings in metres, longitudes and
// latitudes in degrees, all digits of a converted double.
std::vector<double> Coordinates()
{
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> easting(300000.0, 2700000.0), northing(3900000.0, 5200000.0),
        degrees(-20.0, 50.0);
    std::vector<double> values;
    for (int i = 0; i < 4096; ++i)
        values.insert(values.end(), {easting(random), northing(random), degrees(random)});
    return values;
}

const std::vector<double> kValues = Coordinates();

template <typename Write>
void Run(benchmark::State& state, Write write)
{
    char text[kMaxFixed6Length];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(text, kValues[i]));
        benchmark::ClobberMemory();
        if (++i == kValues.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FormatFixed6(benchmark::State& state)
{
    Run(state, [](char* text, double value) { return FormatFixed6(text, value); });
}
BENCHMARK(BM_FormatFixed6)->Name("FormatFixed6");

void BM_ToChars(benchmark::State& state)
{
    Run(state, [](char* text, double value) {
        return std::to_chars(text, text + kMaxFixed6Length, value, std::chars_format::fixed, 6).ptr;
    });
}
BENCHMARK(BM_ToChars)->Name("to_chars fixed 6");

void BM_Snprintf(benchmark::State& state)
{
    Run(state, [](char* text, double value) { return std::snprintf(text, kMaxFixed6Length, "%f", value); });
}
BENCHMARK(BM_Snprintf)->Name("snprintf %f");

}  // namespace

BENCHMARK_MAIN();
