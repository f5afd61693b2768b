// Per-number cost of writing six-decimal numbers: FormatFixed6 against the
// standard library's exact conversions that give the same text, to_chars
// (fixed, 6 digits; what FormatFixed6 used to be) and snprintf("%f").
// Per-line cost of reading a line of an ASCII-delimited file (splitting it
// and reading its two numbers) against reading the two numbers alone with
// from_chars and with strtod.
#include <benchmark/benchmark.h>

#include <locale.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "files/csv_line.h"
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

// Lines as the converters read them: three decimals, as surveys give them,
// one in eight with decimal commas; and their two numbers apart.
struct Line {
    std::string text;
    std::string first;
    std::string second;
};

std::vector<Line> Lines()
{
    std::mt19937_64 random(2);
    std::uniform_int_distribution<long long> millimetres(300000000, 5200000000);
    const auto number = [&](char point) {
        const long long value = millimetres(random);
        std::string text = std::to_string(value / 1000) + point + std::to_string(1000 + value % 1000).substr(1);
        return text;
    };
    std::vector<Line> lines;
    for (int i = 0; i < 4096; ++i) {
        const bool comma = i % 8 == 7;
        Line line{"", number('.'), number('.')};
        std::string first = line.first, second = line.second;
        if (comma) {
            first[first.find('.')] = ',';
            second[second.find('.')] = ',';
        }
        line.text = first + (comma ? ";" : ",") + second + ",label\n";
        lines.push_back(line);
    }
    return lines;
}

const std::vector<Line> kLines = Lines();

template <typename Read>
void RunLines(benchmark::State& state, Read read)
{
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(read(kLines[i]));
        if (++i == kLines.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_ReadCsvLine(benchmark::State& state)
{
    RunLines(state, [](const Line& line) {
        const orvalis::files::CsvLineParse parse = orvalis::files::ParseCsvLine(line.text);
        return parse.line->first_value + parse.line->second_value;
    });
}
BENCHMARK(BM_ReadCsvLine)->Name("ParseCsvLine");

void BM_FromChars(benchmark::State& state)
{
    RunLines(state, [](const Line& line) {
        double x = 0.0, y = 0.0;
        std::from_chars(line.first.data(), line.first.data() + line.first.size(), x);
        std::from_chars(line.second.data(), line.second.data() + line.second.size(), y);
        return x + y;
    });
}
BENCHMARK(BM_FromChars)->Name("from_chars 2 numbers");

void BM_Strtod(benchmark::State& state)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    RunLines(state, [](const Line& line) {
        return strtod_l(line.first.c_str(), nullptr, c) + strtod_l(line.second.c_str(), nullptr, c);
    });
}
BENCHMARK(BM_Strtod)->Name("strtod 2 numbers");

}  // namespace

BENCHMARK_MAIN();
