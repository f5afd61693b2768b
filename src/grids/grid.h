#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "grids/grid_error.h"
#include "grids/ntv2_header.h"
#include "grids/datum_pair.h"

namespace orvalis::grids {

struct ProjOperation;

// One NTv2 grid file: what it shifts between and where. Read once, then
// immutable, so one Grid can be shared by every thread; the shifting itself
// is done by a GridShifter per thread.
class Grid {
public:
    // Reads the headers and has PROJ open the file once, so that a file PROJ
    // would refuse fails here rather than at the first point. The datum pair
    // comes from the header's names when both are known. Throws GridError.
    explicit Grid(const std::filesystem::path& path);
    // A grid whose pair the user states, whatever its header's names.
    Grid(const std::filesystem::path& path, DatumPair pair);

    // Absolute, so that PROJ opens this very file whatever its search paths.
    const std::filesystem::path& path() const { return path_; }
    // SYSTEM_F and SYSTEM_T as the header spells them.
    const std::string& system_from() const { return header_.system_from; }
    const std::string& system_to() const { return header_.system_to; }
    const std::optional<DatumPair>& pair() const { return pair_; }
    // The smallest rectangle holding every top-level grid.
    const GridArea& extent() const { return extent_; }
    // Whether a point lies among the grid's nodes. PROJ has the last word at
    // the very edge: a shift can still be refused there.
    bool Covers(LonLat point) const;
    // The accuracy its nodes record, at worst, in metres (a second of arc
    // taken as 31 m, its length on the meridian); none when the file records none.
    std::optional<double> accuracy() const;

private:
    std::filesystem::path path_;
    Ntv2Header header_;
    std::optional<DatumPair> pair_;
    GridArea extent_;
};

enum class Direction {
    Forward,  // from SYSTEM_F to SYSTEM_T
    Inverse,  // from SYSTEM_T to SYSTEM_F, by PROJ's iteration
};

enum class ShiftStatus {
    Shifted,
    OutsideGrid,  // no node of the grid around the point
    Failed,       // any other refusal of PROJ (the inverse did not converge, the file could not be read)
};

// PROJ's shift through one grid, for one thread: it owns a PROJ context and
// the grid's operation, created once and used for every point. Not to be
// shared between threads; a batch on N threads holds N shifters per grid.
class GridShifter {
public:
    // Throws GridError when PROJ will not open the grid.
    explicit GridShifter(const Grid& grid);
    ~GridShifter();
    GridShifter(GridShifter&&) noexcept;
    GridShifter& operator=(GridShifter&&) noexcept;

    // Shifts a point in degrees. Unless Shifted, the point becomes NaN: a
    // point the grid cannot shift never passes for a shifted one.
    [[nodiscard]] ShiftStatus Shift(LonLat& point, Direction direction);

private:
    std::unique_ptr<ProjOperation> operation_;
};

}  // namespace orvalis::grids
