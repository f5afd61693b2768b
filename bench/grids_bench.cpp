// Per-point cost of an NTv2 shift through PROJ, on a real grid of proj-data,
// and what a thread pays once to get its own shifter.
#include <benchmark/benchmark.h>

#include <vector>

#include "grids/grid.h"

namespace {

using orvalis::grids::Direction;
using orvalis::grids::Grid;
using orvalis::grids::GridShifter;
using orvalis::grids::LonLat;
using orvalis::grids::ShiftStatus;

// Both directions and both set-up timings read this one path, so their figures belong to the same
// grid.
const char* const kGridPath = "/usr/share/proj/BETA2007.gsb";

// 32 x 32 points spread over the grid, between its nodes.
std::vector<LonLat> PointsOver(const Grid& grid)
{
    const auto& e = grid.extent();
    std::vector<LonLat> points;
    // The added fractions keep the points off the grid's border: (i + 0.37) / 32 runs from about
    // 0.012 to 0.980 of the width, and (j + 0.61) / 32 from about 0.019 to 0.988 of the height.
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j)
            points.push_back(
                {e.west + (e.east - e.west) * (i + 0.37) / 32, e.south + (e.north - e.south) * (j + 0.61) / 32});
    return points;
}

void Shift(benchmark::State& state, Direction direction)
{
    // Opened before the loop, like the shifter and the points, so that only shifts are timed.
    const Grid grid(kGridPath);
    GridShifter shifter(grid);
    const std::vector<LonLat> points = PointsOver(grid);
    std::size_t i = 0;
    for (auto _ : state) {
        // The shifted point comes back in the argument, so each round works on a copy; otherwise
        // shifts would pile up from pass to pass.
        LonLat point = points[i];
        if (shifter.Shift(point, direction) != ShiftStatus::Shifted)
            state.SkipWithError("a point was refused");
        benchmark::DoNotOptimize(point);
        if (++i == points.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Forward(benchmark::State& state)
{
    Shift(state, Direction::Forward);
}
BENCHMARK(BM_Forward)->Name("forward shift, BETA2007.gsb");

void BM_Inverse(benchmark::State& state)
{
    Shift(state, Direction::Inverse);
}
BENCHMARK(BM_Inverse)->Name("inverse shift, BETA2007.gsb");

void BM_NewShifter(benchmark::State& state)
{
    const Grid grid(kGridPath);
    for (auto _ : state) {
        // Built and destroyed within the round, so the figure covers both; the grid above is
        // shared by all rounds.
        GridShifter shifter(grid);
        benchmark::DoNotOptimize(shifter);
    }
}
BENCHMARK(BM_NewShifter)->Name("a thread's shifter: PROJ context and operation");

void BM_OpenGrid(benchmark::State& state)
{
    for (auto _ : state) {
        Grid grid(kGridPath);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_OpenGrid)->Name("Grid: header walk and PROJ's check");

}  // namespace

BENCHMARK_MAIN();
