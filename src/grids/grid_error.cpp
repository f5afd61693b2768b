/*
 * Builds the message of a GridError from the path, a fixed phrase for the fault and the detail,
 * and keeps all three for callers to read separately.
 */
#include "grids/grid_error.h"

namespace orvalis::grids {

namespace {

const char* CauseText(GridFault fault)
{
    switch (fault) {
        case GridFault::CannotOpen:
            return "cannot open the grid file";
        case GridFault::NotNtv2:
            return "not an NTv2 grid file";
        case GridFault::Truncated:
            return "truncated grid file";
        case GridFault::Damaged:
            return "damaged grid file";
        case GridFault::Unsupported:
            return "grid file not usable";
        case GridFault::RefusedByProj:
            return "grid file refused by PROJ";
        case GridFault::ProjNotLoaded:
            return "PROJ cannot be loaded";
    }
    // Reached only by a value that is no enumerator; with no default above, compilers can warn of
    // a fault left out.
    return "grid file not usable";
}

}  // namespace

GridError::GridError(const std::filesystem::path& path, GridFault fault, const std::string& detail)
    : std::runtime_error(path.string() + ": " + CauseText(fault) + " (" + detail + ")"),
      path_(path),
      fault_(fault),
      detail_(detail)
{
}

}  // namespace orvalis::grids
