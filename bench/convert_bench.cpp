// Per-point cost of the corrected conversions against one plain engine call,
// all on the same grid of points in the east of the country; and of the
// conversion of arrays, on one thread and on two.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "convert/conversion.h"
#include "convert/punto.h"
#include "engine/engine.h"

namespace {

using orvalis::convert::Conversion;
using orvalis::convert::CPunto;
using orvalis::convert::PointStatus;
using orvalis::convert::System;
using orvalis::engine::Engine;
using orvalis::engine::Frame;

// Gauss-Boaga East and UTM 33 ED50 grids over Lazio, Campania, Apulia and
// Calabria: regions 5, 6 and 7 and sector 3 alone.
std::vector<std::array<double, 2>> Grid(double x0, double y0)
{
    std::vector<std::array<double, 2>> pts;
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            pts.push_back({x0 + i * 8000.0, y0 + j * 16000.0});
    return pts;
}

const auto kGaussBoagaEast = Grid(2330000.0, 4250000.0);
const auto kUtm33 = Grid(310000.0, 4250000.0);

template <typename Convert>
void Run(benchmark::State& state, const std::vector<std::array<double, 2>>& pts, Convert convert)
{
    std::size_t i = 0;
    double x, y;
    for (auto _ : state) {
        convert(pts[i], &x, &y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        if (++i == pts.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_EngineCall(benchmark::State& state)
{
    Engine engine;
    const Frame from(1, 33, 2, 4), to(0, 0, 4, 4);
    Run(state, kUtm33, [&](const std::array<double, 2>& p, double* x, double* y) {
        *x = p[0];
        *y = p[1];
        engine.Convert(from, to, *x, *y);
    });
}
BENCHMARK(BM_EngineCall)->Name("engine call, UTM 33 ED50 to geographic ED50");

void BM_GaussBoagaEastToUtm(benchmark::State& state)
{
    Run(state, kGaussBoagaEast, [](const std::array<double, 2>& p, double* x, double* y) {
        CPunto(p[0], p[1], 31, 33, 20).ToUTM(x, y, 33, 4, false);
    });
}
BENCHMARK(BM_GaussBoagaEastToUtm)->Name("ToUTM, Gauss-Boaga East to UTM 33 ED50");

void BM_UtmToGeographicRoma40(benchmark::State& state)
{
    Run(state, kUtm33, [](const std::array<double, 2>& p, double* x, double* y) {
        CPunto(p[0], p[1], 1, 33, 4).ToGeographic(x, y, 20, false);
    });
}
BENCHMARK(BM_UtmToGeographicRoma40)->Name("ToGeographic, UTM 33 ED50 to ROMA40");

void BM_UtmToGeographicWgs84(benchmark::State& state)
{
    Run(state, kUtm33, [](const std::array<double, 2>& p, double* x, double* y) {
        CPunto(p[0], p[1], 1, 33, 4).ToGeographic(x, y, 12, false);
    });
}
BENCHMARK(BM_UtmToGeographicWgs84)->Name("ToGeographic, UTM 33 ED50 to WGS84");

// Arrays of 64 k points, converted in place (from a fresh copy each round,
// which costs well under 1% of a round): wall time per point, and the CPU
// time of every thread of the process.
constexpr System kUtm33Ed50{1, 33, 4};
constexpr System kGeoWgs84{0, 0, 12};
constexpr System kGbEast{31, 33, 20};

void BM_Arrays(benchmark::State& state, const System& from, const System& to,
               const std::vector<std::array<double, 2>>& grid)
{
    const auto threads = static_cast<unsigned>(state.range(0));
    constexpr std::size_t kPoints = 65536;
    std::vector<double> xs(kPoints), ys(kPoints), x(kPoints), y(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i) {
        xs[i] = grid[i % grid.size()][0];
        ys[i] = grid[i % grid.size()][1];
    }
    std::vector<PointStatus> status(kPoints);
    const Conversion conversion(from, to);
    for (auto _ : state) {
        x = xs;
        y = ys;
        ConvertOnThreads(conversion, x, y, status, threads);
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kPoints));
}
BENCHMARK_CAPTURE(BM_Arrays, utm_to_wgs84, kUtm33Ed50, kGeoWgs84, kUtm33)
    ->Name("arrays, UTM 33 ED50 to WGS84, threads:")
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Arrays, gb_to_utm, kGbEast, kUtm33Ed50, kGaussBoagaEast)
    ->Name("arrays, Gauss-Boaga East to UTM 33 ED50, threads:")
    ->Arg(1)
    ->Arg(2)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
