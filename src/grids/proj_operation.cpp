/*
 * Runs points through one PROJ operation on one grid file, calling PROJ by function pointers
 * fetched from its library at run time. OpenProjOperation gets the shared table from Proj, creates
 * a context and then the operation in it, and returns both in one owning object. Transform sends
 * points through that object and reads the error number kept on it, so two threads must not share
 * one. Trouble with loading or opening throws GridError with the grid's path, while a point that
 * fails only yields a status.
 */
#include "grids/proj_operation.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "loading/shared_library.h"

namespace orvalis::grids {

// PROJ's functions, from its library opened on the first grid: runs without
// grids never load it. Bound by BindProj, which checks the library's version.
struct ProjLibrary {
    // Each pointer takes its type from PROJ's own declaration, but the quoted name is not checked
    // against it: the two must match in every line. A missing symbol throws LoadError from here,
    // so no half-filled table exists.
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

namespace {

// The functions, from a PROJ of the major version this program was built
// against: its operations' arguments and errors are those of that version.
ProjLibrary BindProj(const loading::SharedLibrary& library)
{
    // Fetched and called before the table is built, so that a library of another major version is
    // reported as such and not as a missing function.
    const PJ_INFO info = library.Get<decltype(proj_info)>("proj_info")();
    loading::RequireVersion(library, "PROJ", info.major, PROJ_VERSION_MAJOR);
    return ProjLibrary(library);
}

const ProjLibrary& Proj(const std::filesystem::path& grid)
{
    try {
        // The first successful call opens and binds; later ones return the same table, so the
        // reference each ProjOperation holds stays valid.
        return loading::BoundTable<ProjLibrary, BindProj>(ORVALIS_PROJ_LIBRARY);
    } catch (const loading::LoadError& error) {
        // Turned into GridError so that callers handle one type; `grid` serves only to name the
        // file.
        throw GridError(grid, GridFault::ProjNotLoaded, error.what());
    }
}

}  // namespace

// Either pointer may still be null, when OpenProjOperation throws halfway and its unique_ptr
// destroys the unfinished object. The operation refers to its context, hence the order.
ProjOperation::~ProjOperation()
{
    // The operation before its context.
    if (pj != nullptr)
        proj.destroy(pj);
    if (context != nullptr)
        proj.context_destroy(context);
}

std::unique_ptr<ProjOperation> OpenProjOperation(const std::filesystem::path& path, std::string_view method,
                                                 std::string_view extra)
{
    const std::string grid_path = path.string();
    // A path such as "a,b.gsb" would be read as two grids, "a" and "b.gsb". Checked before Proj,
    // so this refusal does not load the library.
    if (grid_path.find(',') != std::string::npos)
        throw GridError(path, GridFault::Unsupported, "PROJ reads a comma in a grid's path as a list separator");

    const ProjLibrary& proj = Proj(path);
    auto operation = std::make_unique<ProjOperation>(proj);
    // Stored in the owning object at once, so each throw below releases it through the destructor.
    operation->context = proj.context_create();
    PJ_CONTEXT* context = operation->context;
    if (context == nullptr)
        throw GridError(path, GridFault::RefusedByProj, "no PROJ context");
    // Failures come back through proj_errno, not on standard error; a grid
    // given by path is never looked for on the network.
    proj.log_level(context, PJ_LOG_NONE);
    proj.context_set_enable_network(context, 0);

    // Separate arguments, not one string: a space in the path stays in it.
    std::string method_argument = "proj=" + std::string(method);
    std::string grids = "grids=" + grid_path;
    std::string extra_argument(extra);
    // The array only points into the three strings, which must therefore stay alive and unchanged
    // until create_argv returns. `extra` is passed as it stands, so it has to be a whole argument,
    // key included.
    std::array<char*, 3> arguments{method_argument.data(), grids.data(), extra_argument.data()};
    // The third slot is filled even when `extra` is empty; a count of 2 keeps PROJ from seeing it.
    const int count = extra.empty() ? 2 : 3;
    operation->pj = proj.create_argv(context, count, arguments.data());
    // With no operation to ask, the reason is read from the context.
    if (operation->pj == nullptr) {
        const char* text = proj.context_errno_string(context, proj.context_errno(context));
        throw GridError(path, GridFault::RefusedByProj, text != nullptr ? text : "unknown error");
    }
    return operation;
}

ShiftStatus Transform(ProjOperation& operation, Direction direction, double& lon, double& lat, double& height)
{
    const ProjLibrary& proj = operation.proj;
    PJ* pj = operation.pj;
    // The error number stays on the operation between calls: without the reset, one point outside
    // the grid could make the next good one look failed.
    proj.errno_reset(pj);
    // The grid shifts work in radians.
    const PJ_COORD result = proj.trans(pj, direction == Direction::Forward ? PJ_FWD : PJ_INV,
                                       proj.coord(proj.torad(lon), proj.torad(lat), height, 0));
    const int error = proj.error_number(pj);
    // PROJ marks a failed point with infinite coordinates, so finite values are required as well
    // as a zero error. A height that is not finite rejects the position too.
    if (error == 0 && std::isfinite(result.lpz.lam) && std::isfinite(result.lpz.phi) &&
        std::isfinite(result.lpz.z)) {
        // Back to degrees: 0.20944 radians gives about 12. The height was never an angle and is
        // copied as it is.
        lon = proj.todeg(result.lpz.lam);
        lat = proj.todeg(result.lpz.phi);
        height = result.lpz.z;
        return ShiftStatus::Shifted;
    }
    constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
    // The input is overwritten here, so a caller that wants to try the point on another grid must
    // keep a copy.
    lon = lat = height = kNoValue;
    // A result that is not finite but has error 0 counts as Failed.
    return error == PROJ_ERR_COORD_TRANSFM_OUTSIDE_GRID ? ShiftStatus::OutsideGrid : ShiftStatus::Failed;
}

std::filesystem::path AbsoluteGridPath(const std::filesystem::path& path)
{
    // The error_code form reports failure here instead of throwing filesystem_error. The file's
    // existence is not checked: "x.gsb" in /work simply becomes "/work/x.gsb".
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        throw GridError(path, GridFault::CannotOpen, error.message());
    return absolute;
}

}  // namespace orvalis::grids
