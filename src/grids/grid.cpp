#include "grids/grid.h"

#include <proj.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace orvalis::grids {

struct ContextDeleter {
    void operator()(PJ_CONTEXT* context) const { proj_context_destroy(context); }
};

struct PjDeleter {
    void operator()(PJ* pj) const { proj_destroy(pj); }
};

// A context of our own and the grid's operation in it, declared after the
// context so that it is destroyed before it.
struct ProjOperation {
    std::unique_ptr<PJ_CONTEXT, ContextDeleter> context;
    std::unique_ptr<PJ, PjDeleter> pj;
};

namespace {

std::unique_ptr<ProjOperation> OpenOperation(const std::filesystem::path& path)
{
    const std::string grid_path = path.string();
    if (grid_path.find(',') != std::string::npos)
        throw GridError(path, GridFault::Unsupported, "PROJ reads a comma in a grid's path as a list separator");

    auto operation = std::make_unique<ProjOperation>();
    operation->context.reset(proj_context_create());
    PJ_CONTEXT* context = operation->context.get();
    if (context == nullptr)
        throw GridError(path, GridFault::RefusedByProj, "no PROJ context");
    // Failures come back through proj_errno, not on standard error; a grid
    // given by path is never looked for on the network.
    proj_log_level(context, PJ_LOG_NONE);
    proj_context_set_enable_network(context, 0);

    // Separate arguments, not one string: a space in the path stays in it.
    std::string method = "proj=hgridshift";
    std::string grids = "grids=" + grid_path;
    std::array<char*, 2> arguments{method.data(), grids.data()};
    operation->pj.reset(proj_create_argv(context, static_cast<int>(arguments.size()), arguments.data()));
    if (!operation->pj) {
        const char* text = proj_context_errno_string(context, proj_context_errno(context));
        throw GridError(path, GridFault::RefusedByProj, text != nullptr ? text : "unknown error");
    }
    return operation;
}

std::filesystem::path AbsolutePath(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        throw GridError(path, GridFault::CannotOpen, error.message());
    return absolute;
}

std::optional<DatumPair> PairOfNames(const Ntv2Header& header)
{
    const std::optional<GridDatum> from = DatumOfSystemName(header.system_from);
    const std::optional<GridDatum> to = DatumOfSystemName(header.system_to);
    if (!from || !to)
        return std::nullopt;
    return DatumPair{*from, *to};
}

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

Grid::Grid(const std::filesystem::path& path)
    : path_(AbsolutePath(path)),
      header_(ReadNtv2Header(path_)),
      pair_(PairOfNames(header_)),
      extent_(BoundingBox(header_.parent_areas))
{
    OpenOperation(path_);
}

Grid::Grid(const std::filesystem::path& path, DatumPair pair) : Grid(path)
{
    pair_ = pair;
}

bool Grid::Covers(LonLat point) const
{
    // Room for the rounding of a coordinate computed to lie on the edge
    // (1e-9 degrees is about 0.1 mm).
    constexpr double kMargin = 1e-9;
    return std::ranges::any_of(header_.parent_areas, [&](const GridArea& area) {
        return point.lon >= area.west - kMargin && point.lon <= area.east + kMargin &&
               point.lat >= area.south - kMargin && point.lat <= area.north + kMargin;
    });
}

GridShifter::GridShifter(const Grid& grid) : operation_(OpenOperation(grid.path())) {}

GridShifter::~GridShifter() = default;
GridShifter::GridShifter(GridShifter&&) noexcept = default;
GridShifter& GridShifter::operator=(GridShifter&&) noexcept = default;

ShiftStatus GridShifter::Shift(LonLat& point, Direction direction)
{
    PJ* pj = operation_->pj.get();
    proj_errno_reset(pj);
    // hgridshift works in radians. Time 0: the grid has no epoch.
    const PJ_COORD shifted = proj_trans(pj, direction == Direction::Forward ? PJ_FWD : PJ_INV,
                                        proj_coord(proj_torad(point.lon), proj_torad(point.lat), 0, 0));
    const int error = proj_errno(pj);
    if (error == 0 && std::isfinite(shifted.lp.lam) && std::isfinite(shifted.lp.phi)) {
        point = {proj_todeg(shifted.lp.lam), proj_todeg(shifted.lp.phi)};
        return ShiftStatus::Shifted;
    }
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    point = {kNoValue, kNoValue};
    return error == PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID ? ShiftStatus::OutsideGrid : ShiftStatus::Failed;
}

}  // namespace orvalis::grids
