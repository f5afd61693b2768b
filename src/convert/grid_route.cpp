/*
 * Picks the NTv2 grids that can carry points between two datums and shifts the points through them
 * with PROJ. Find fixes a route's grids, steps and id once; Shift then reads them without a lock,
 * on shifters that ThreadShifters builds for each thread under the mutex and finds again through a
 * thread-local cache. Shift notes the grids it used in a PointMethod, from which GridNames and
 * GridAccuracy read.
 */
#include "convert/grid_route.h"

#include <cmath>

namespace orvalis::convert::detail {
namespace {

using grids::DatumPair;
using grids::Direction;
using grids::GridDatum;

// Starts at 1 because 0 is what a thread's cache holds before its first route.
std::atomic<std::uint64_t> g_nextRouteId{1};

}  // namespace

std::shared_ptr<GridRoute> GridRoute::Find(GridDatum from, GridDatum to,
                                           const std::vector<std::shared_ptr<const grids::Grid>>& loaded)
{
    if (from == to)
        return nullptr;
    auto route = std::make_shared<GridRoute>();
    // The grids of one pair, in the order given, each used forward or inverse.
    const auto stepOf = [&](GridDatum stepFrom, GridDatum stepTo) {
        Step step;
        for (const std::shared_ptr<const grids::Grid>& grid : loaded) {
            const std::optional<DatumPair>& pair = grid->pair();
            if (!pair || (*pair != DatumPair{stepFrom, stepTo} && *pair != DatumPair{stepTo, stepFrom}))
                continue;
            route->m_aGrids.push_back(grid);
            // Indices run on across steps: two grids in the first step and one in the second give
            // 0, 1 and then 2.
            step.push_back({route->m_aGrids.size() - 1,
                            pair->from == stepFrom ? Direction::Forward : Direction::Inverse});
        }
        return step;
    };
    // A direct grid rules out the way through ETRS89 for the whole route: a point that no direct
    // grid covers ends as NotCovered.
    if (Step direct = stepOf(from, to); !direct.empty()) {
        route->m_aSteps.push_back(std::move(direct));
    } else if (from != GridDatum::Etrs89 && to != GridDatum::Etrs89) {
        Step first = stepOf(from, GridDatum::Etrs89);
        Step second = stepOf(GridDatum::Etrs89, to);
        if (first.empty() || second.empty())
            return nullptr;
        route->m_aSteps.push_back(std::move(first));
        route->m_aSteps.push_back(std::move(second));
    } else {
        return nullptr;
    }
    // Must come before ThreadShifters: with the id still 0, a fresh thread's cache would match and
    // its null pointer be dereferenced.
    route->m_nId = g_nextRouteId.fetch_add(1);
    // The constructing thread opens its shifters now: a grid PROJ will not
    // open fails here, not at a point.
    route->ThreadShifters();
    return route;
}

std::vector<grids::GridShifter>& GridRoute::ThreadShifters()
{
    // The last route this thread shifted on, found without the lock.
    thread_local std::uint64_t tl_routeId = 0;
    thread_local std::vector<grids::GridShifter>* tl_pShifters = nullptr;
    if (tl_routeId == m_nId)
        return *tl_pShifters;
    const std::lock_guard lock(m_mutex);
    // Map nodes stay in place when other threads insert theirs, so the cached pointer and the
    // returned reference hold after the lock is released.
    auto [entry, inserted] = m_shifters.try_emplace(std::this_thread::get_id());
    if (inserted) {
        try {
            entry->second.reserve(m_aGrids.size());
            for (const std::shared_ptr<const grids::Grid>& grid : m_aGrids)
                entry->second.emplace_back(*grid);
        } catch (...) {
            // A half-filled entry would pass for complete at this thread's next call; once erased,
            // that call opens the grids anew.
            m_shifters.erase(entry);
            throw;
        }
    }
    tl_routeId = m_nId;
    tl_pShifters = &entry->second;
    return entry->second;
}

// Each step starts from the last one's result. If the second step ends in NotCovered or Failed,
// the point already holds the first step's shift and method.first is set, so a caller that needs
// the original point must keep a copy.
GridShiftResult GridRoute::Shift(grids::LonLat& point, PointMethod& method)
{
    std::vector<grids::GridShifter>* shifters = nullptr;
    try {
        shifters = &ThreadShifters();
    } catch (const grids::GridError&) {
        return GridShiftResult::Failed;
    }
    for (std::size_t s = 0; s < m_aSteps.size(); ++s) {
        const grids::Grid* by = nullptr;
        for (const Candidate& candidate : m_aSteps[s]) {
            const grids::Grid& grid = *m_aGrids[candidate.grid];
            // Forward the point is on the grid's nodes' datum; inverse PROJ alone can tell.
            if (candidate.direction == Direction::Forward && !grid.Covers(point))
                continue;
            grids::LonLat shifted = point;
            const grids::ShiftStatus status = (*shifters)[candidate.grid].Shift(shifted, candidate.direction);
            if (status == grids::ShiftStatus::Failed)
                return GridShiftResult::Failed;
            if (status == grids::ShiftStatus::Shifted) {
                point = shifted;
                by = &grid;
                break;
            }
        }
        if (by == nullptr)
            return GridShiftResult::NotCovered;
        (s == 0 ? method.first : method.second) = by;
    }
    return GridShiftResult::Shifted;
}

grids::ShiftStatus GeoidUndulation(const grids::Geoid& geoid, grids::LonLat point, double& undulation)
{
    return geoid.Undulation(point, undulation);
}

std::string GeoidName(const grids::Geoid& geoid)
{
    return geoid.name();
}

std::string GridNames(const PointMethod& method)
{
    std::string names = method.first->path().filename().string();
    if (method.second != nullptr)
        names += " + " + method.second->path().filename().string();
    return names;
}

std::optional<double> GridAccuracy(const PointMethod& method)
{
    // Two grids in a row: their errors add up at worst.
    const std::optional<double> first = method.first->accuracy();
    // A single grid answers for itself. With two, 0.05 m and 0.1 m give 0.15 m, and one unknown
    // figure makes the sum unknown.
    if (!first || method.second == nullptr)
        return first;
    const std::optional<double> second = method.second->accuracy();
    return second ? std::optional<double>(*first + *second) : std::nullopt;
}

}  // namespace orvalis::convert::detail
