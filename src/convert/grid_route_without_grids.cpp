// The grid routes of a build without NTv2 grids (no PROJ, as the browser
// page): no grid can be loaded, so none serves a conversion.
#include "convert/grid_route.h"

namespace orvalis::convert::detail {

std::shared_ptr<GridRoute> GridRoute::Find(grids::GridDatum, grids::GridDatum,
                                           const std::vector<std::shared_ptr<const grids::Grid>>&)
{
    return nullptr;
}

// Never reached: without a route there is nothing to shift through.
GridShiftResult GridRoute::Shift(grids::LonLat&, PointMethod&)
{
    return GridShiftResult::Failed;
}

}  // namespace orvalis::convert::detail
