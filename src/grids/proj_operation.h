#pragma once

#include <proj.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "grids/grid.h"

// Internal to the grids: PROJ's library, opened with the first grid or geoid
// a run uses, and one operation of PROJ on one grid file.
namespace orvalis::grids {

// PROJ's functions the grids call, bound once from the library.
struct ProjLibrary;

// A context of our own and one operation in it, for one thread at a time.
struct ProjOperation {
    explicit ProjOperation(const ProjLibrary& library) : proj(library) {}
    ~ProjOperation();
    ProjOperation(const ProjOperation&) = delete;
    ProjOperation& operator=(const ProjOperation&) = delete;

    const ProjLibrary& proj;
    PJ_CONTEXT* context = nullptr;
    PJ* pj = nullptr;
};

// PROJ's `method` (hgridshift, vgridshift) on the grid file `path`, with
// `multiplier` where the method takes one. Throws GridError naming the file
// when PROJ cannot be loaded or will not open it.
std::unique_ptr<ProjOperation> OpenProjOperation(const std::filesystem::path& path, std::string_view method,
                                                 std::string_view extra = {});

// The point (degrees, height in metres) through the operation, in place;
// NaN where PROJ refuses it. Time 0: the grids have no epoch.
ShiftStatus Transform(ProjOperation& operation, Direction direction, double& lon, double& lat, double& height);

// Absolute, so that PROJ opens this very file whatever its search paths.
// Throws GridError when the path cannot be made absolute.
std::filesystem::path AbsoluteGridPath(const std::filesystem::path& path);

}  // namespace orvalis::grids
