#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "convert/conversion.h"
#include "grids/geoid.h"
#include "grids/grid.h"

// Internal to the conversion layer: the grids that serve one conversion.
namespace orvalis::convert::detail {

// What the grids of a method converted through them say of themselves: their
// file names ("a.gsb" or "a.gsb + b.gsb"), and the accuracy they record at
// worst, in metres, none where a file records none.
std::string GridNames(const PointMethod& method);
std::optional<double> GridAccuracy(const PointMethod& method);

// The undulation of a geoid at a point (grids::Geoid::Undulation), and the
// model's name; a build without grids has no geoid to ask.
grids::ShiftStatus GeoidUndulation(const grids::Geoid& geoid, grids::LonLat point, double& undulation);
std::string GeoidName(const grids::Geoid& geoid);

enum class GridShiftResult {
    Shifted,
    NotCovered,  // some step found no grid around the point
    Failed,      // PROJ refused the point for another reason
};

// The grid steps of one conversion between two datums: one step, or two
// through ETRS89. Each thread shifts on shifters of its own, opened at its
// first point and kept for the route's life.
class GridRoute {
public:
    // None when no grid, or pair of grids, serves `from` -> `to`.
    static std::shared_ptr<GridRoute> Find(grids::GridDatum from, grids::GridDatum to,
                                           const std::vector<std::shared_ptr<const grids::Grid>>& loaded);

    // Shifts a point in degrees on `from` through every step, by the first
    // grid of each that covers it, naming the grids in `method`.
    GridShiftResult Shift(grids::LonLat& point, PointMethod& method);

    void CountFallback() { m_nFallbacks.fetch_add(1, std::memory_order_relaxed); }
    std::size_t Fallbacks() const { return m_nFallbacks.load(std::memory_order_relaxed); }

private:
    struct Candidate {
        std::size_t grid;  // in m_aGrids
        grids::Direction direction;
    };
    using Step = std::vector<Candidate>;

    // The calling thread's shifters, one per grid of m_aGrids. Throws
    // GridError when PROJ will not open a grid.
    std::vector<grids::GridShifter>& ThreadShifters();

    std::vector<std::shared_ptr<const grids::Grid>> m_aGrids;
    std::vector<Step> m_aSteps;
    // Never reused: a thread's cached shifters of a route that has gone are
    // never taken for another's.
    std::uint64_t m_nId = 0;
    std::atomic<std::size_t> m_nFallbacks{0};
    std::mutex m_mutex;
    std::map<std::thread::id, std::vector<grids::GridShifter>> m_shifters;
};

}  // namespace orvalis::convert::detail
