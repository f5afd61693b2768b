// The grid routes of a build without NTv2 grids (no PROJ, as the browser
// page): no grid or geoid can be loaded, so none serves a conversion.
#include "convert/grid_route.h"

namespace orvalis::convert::detail {

std::shared_ptr<GridRoute> GridRoute::Find(grids::GridDatum, grids::GridDatum,
                                           const std::vector<std::shared_ptr<const grids::Grid>>&)
{
    return nullptr;
}

// Never reached: without a route there is nothing to shift through, and no
// point is converted through a grid.
GridShiftResult GridRoute::Shift(grids::LonLat&, PointMethod&)
{
    return GridShiftResult::Failed;
}

// Never reached either: no geoid can be opened.
grids::ShiftStatus GeoidUndulation(const grids::Geoid&, grids::LonLat, double& undulation)
{
    undulation = 0;
    return grids::ShiftStatus::Failed;
}

std::string GeoidName(const grids::Geoid&)
{
    return {};
}

std::string GridNames(const PointMethod&)
{
    return {};
}

std::optional<double> GridAccuracy(const PointMethod&)
{
    return std::nullopt;
}

}  // namespace orvalis::convert::detail
