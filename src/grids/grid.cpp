#include "grids/grid.h"

#include <proj.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "loading/shared_library.h"
#include "systems/names.h"

namespace orvalis::grids {
namespace {

// PROJ's functions, from its library opened on the first grid: runs without
// grids never load it. Bound by BindProj, which checks the library's version.
struct ProjLibrary {
    explicit ProjLibrary(const loading::SharedLibrary& library)
        : context_create(library.Get<decltype(proj_context_create)>("proj_context_create")),
          context_destroy(library.Get<decltype(proj_context_destroy)>("proj_context_destroy")),
          log_level(library.Get<decltype(proj_log_level)>("proj_log_level")),
          context_set_enable_network(
              library.Get<decltype(proj_context_set_enable_network)>("proj_context_set_enable_network")),
          create_argv(library.Get<decltype(proj_create_argv)>("proj_create_argv")),
          context_errno(library.Get<decltype(proj_context_errno)>("proj_context_errno")),
          context_errno_string(library.Get<decltype(proj_context_errno_string)>("proj_context_errno_string")),
          destroy(library.Get<decltype(proj_destroy)>("proj_destroy")),
          errno_reset(library.Get<decltype(proj_errno_reset)>("proj_errno_reset")),
          error_number(library.Get<decltype(proj_errno)>("proj_errno")),
          trans(library.Get<decltype(proj_trans)>("proj_trans")),
          coord(library.Get<decltype(proj_coord)>("proj_coord")),
          torad(library.Get<decltype(proj_torad)>("proj_torad")),
          todeg(library.Get<decltype(proj_todeg)>("proj_todeg"))
    {
    }

    decltype(proj_context_create)* context_create;
    decltype(proj_context_destroy)* context_destroy;
    decltype(proj_log_level)* log_level;
    decltype(proj_context_set_enable_network)* context_set_enable_network;
    decltype(proj_create_argv)* create_argv;
    decltype(proj_context_errno)* context_errno;
    decltype(proj_context_errno_string)* context_errno_string;
    decltype(proj_destroy)* destroy;
    decltype(proj_errno_reset)* errno_reset;
    decltype(proj_errno)* error_number;
    decltype(proj_trans)* trans;
    decltype(proj_coord)* coord;
    decltype(proj_torad)* torad;
    decltype(proj_todeg)* todeg;
};

// The functions, from a PROJ of the major version this program was built
// against: its operations' arguments and errors are those of that version.
ProjLibrary BindProj(const loading::SharedLibrary& library)
{
    const PJ_INFO info = library.Get<decltype(proj_info)>("proj_info")();
    loading::RequireVersion(library, "PROJ", info.major, PROJ_VERSION_MAJOR);
    return ProjLibrary(library);
}

const ProjLibrary& Proj(const std::filesystem::path& grid)
{
    try {
        return loading::BoundTable<ProjLibrary, BindProj>(ORVALIS_PROJ_LIBRARY);
    } catch (const loading::LoadError& error) {
        throw GridError(grid, GridFault::ProjNotLoaded, error.what());
    }
}

}  // namespace

// A context of our own and the grid's operation in it.
struct ProjOperation {
    explicit ProjOperation(const ProjLibrary& library) : proj(library) {}
    ~ProjOperation()
    {
        // The operation before its context.
        if (pj != nullptr)
            proj.destroy(pj);
        if (context != nullptr)
            proj.context_destroy(context);
    }
    ProjOperation(const ProjOperation&) = delete;
    ProjOperation& operator=(const ProjOperation&) = delete;

    const ProjLibrary& proj;
    PJ_CONTEXT* context = nullptr;
    PJ* pj = nullptr;
};

namespace {

std::unique_ptr<ProjOperation> OpenOperation(const std::filesystem::path& path)
{
    const std::string grid_path = path.string();
    if (grid_path.find(',') != std::string::npos)
        throw GridError(path, GridFault::Unsupported, "PROJ reads a comma in a grid's path as a list separator");

    const ProjLibrary& proj = Proj(path);
    auto operation = std::make_unique<ProjOperation>(proj);
    operation->context = proj.context_create();
    PJ_CONTEXT* context = operation->context;
    if (context == nullptr)
        throw GridError(path, GridFault::RefusedByProj, "no PROJ context");
    // Failures come back through proj_errno, not on standard error; a grid
    // given by path is never looked for on the network.
    proj.log_level(context, PJ_LOG_NONE);
    proj.context_set_enable_network(context, 0);

    // Separate arguments, not one string: a space in the path stays in it.
    std::string method = "proj=hgridshift";
    std::string grids = "grids=" + grid_path;
    std::array<char*, 2> arguments{method.data(), grids.data()};
    operation->pj = proj.create_argv(context, static_cast<int>(arguments.size()), arguments.data());
    if (operation->pj == nullptr) {
        const char* text = proj.context_errno_string(context, proj.context_errno(context));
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
    const std::optional<GridDatum> from = systems::DatumOfGridName(header.system_from);
    const std::optional<GridDatum> to = systems::DatumOfGridName(header.system_to);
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

std::optional<double> Grid::accuracy() const
{
    // 1852 m per minute of arc, the nautical mile: 30.87 m per second, rounded up.
    constexpr double kMetresPerSecond = 31.0;
    if (!header_.accuracy_seconds)
        return std::nullopt;
    return *header_.accuracy_seconds * kMetresPerSecond;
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
    const ProjLibrary& proj = operation_->proj;
    PJ* pj = operation_->pj;
    proj.errno_reset(pj);
    // hgridshift works in radians. Time 0: the grid has no epoch.
    const PJ_COORD shifted = proj.trans(pj, direction == Direction::Forward ? PJ_FWD : PJ_INV,
                                        proj.coord(proj.torad(point.lon), proj.torad(point.lat), 0, 0));
    const int error = proj.error_number(pj);
    if (error == 0 && std::isfinite(shifted.lp.lam) && std::isfinite(shifted.lp.phi)) {
        point = {proj.todeg(shifted.lp.lam), proj.todeg(shifted.lp.phi)};
        return ShiftStatus::Shifted;
    }
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    point = {kNoValue, kNoValue};
    return error == PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID ? ShiftStatus::OutsideGrid : ShiftStatus::Failed;
}

}  // namespace orvalis::grids
