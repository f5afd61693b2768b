/*
 * Turns an NTv2 file into a checked Grid and puts points through PROJ's hgridshift on it. The Grid
 * derives its datum pair, extent, coverage and accuracy from the header alone. A GridShifter takes
 * only the path from it and opens a PROJ operation of its own.
 */
#include "grids/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "grids/proj_operation.h"
#include "systems/names.h"

namespace orvalis::grids {
namespace {

std::optional<DatumPair> PairOfNames(const Ntv2Header& header)
{
    const std::optional<GridDatum> from = systems::DatumOfGridName(header.system_from);
    const std::optional<GridDatum> to = systems::DatumOfGridName(header.system_to);
    if (!from || !to)
        return std::nullopt;
    return DatumPair{*from, *to};
}

// Needs at least one area, as front() of an empty vector is undefined; ReadNtv2Header throws
// rather than return none.
GridArea BoundingBox(const std::vector<GridArea>& areas)
{
    GridArea box = areas.front();
    for (const GridArea& area : areas) {
        box.west = std::min(box.west, area.west);
        box.south = std::min(box.south, area.south);
        box.east = std::max(box.east, area.east);
        box.north = std::max(box.north, area.north);
    }
    return box;
}

}  // namespace

// Members are initialised in the order grid.h declares them, each from an earlier one, so that
// order must stay.
Grid::Grid(const std::filesystem::path& path)
    : path_(AbsoluteGridPath(path)),
      header_(ReadNtv2Header(path_)),
      pair_(PairOfNames(header_)),
      extent_(BoundingBox(header_.parent_areas))
{
    OpenProjOperation(path_, "hgridshift");
}

Grid::Grid(const std::filesystem::path& path, DatumPair pair) : Grid(path)
{
    pair_ = pair;
}

std::optional<double> Grid::accuracy() const
{
    // 1852 m per minute of arc, the nautical mile: 30.87 m per second, rounded up.
    constexpr double kMetresPerSecond = 31.0;
    if (!header_.accuracy_seconds)
        return std::nullopt;
    // 0.02 seconds gives 0.62 m.
    return *header_.accuracy_seconds * kMetresPerSecond;
}

bool Grid::Covers(LonLat point) const
{
    // Room for the rounding of a coordinate computed to lie on the edge
    // (1e-9 degrees is about 0.1 mm).
    constexpr double kMargin = 1e-9;
    // Tested area by area, not against extent_: a point in a gap between two parent grids is
    // inside that box but not covered.
    return std::ranges::any_of(header_.parent_areas, [&](const GridArea& area) {
        return point.lon >= area.west - kMargin && point.lon <= area.east + kMargin &&
               point.lat >= area.south - kMargin && point.lat <= area.north + kMargin;
    });
}

GridShifter::GridShifter(const Grid& grid) : operation_(OpenProjOperation(grid.path(), "hgridshift")) {}

// Defaulted here because grid.h only declares ProjOperation, and unique_ptr needs the complete
// type to delete it.
GridShifter::~GridShifter() = default;
GridShifter::GridShifter(GridShifter&&) noexcept = default;
GridShifter& GridShifter::operator=(GridShifter&&) noexcept = default;

ShiftStatus GridShifter::Shift(LonLat& point, Direction direction)
{
    // Transform wants a height as well; a horizontal shift starts it at zero and drops the result.
    double height = 0;
    return Transform(*operation_, direction, point.lon, point.lat, height);
}

}  // namespace orvalis::grids
