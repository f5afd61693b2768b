#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvalis::grids {

// Why a grid file cannot be used. A front end turns the fault into its own
// text and shows the path beside it.
enum class GridFault {
    CannotOpen,     // missing, unreadable or not a regular file
    NotNtv2,        // does not begin like an NTv2 file
    Truncated,      // ends before a header or a grid's shifts
    Damaged,        // a header value that cannot be right
    Unsupported,    // a readable file we cannot hand to PROJ (units other than seconds, a comma in the path)
    RefusedByProj,  // PROJ would not open it
    ProjNotLoaded,  // PROJ's library is missing or of another version
};

// A grid file that cannot be used. `what` reads "<path>: <cause> (<detail>)",
// in English; the parts stay available for a translated message.
class GridError : public std::runtime_error {
public:
    GridError(const std::filesystem::path& path, GridFault fault, const std::string& detail);

    const std::filesystem::path& path() const { return path_; }
    GridFault fault() const { return fault_; }
    // What exactly was found, e.g. "sub-grid 2 needs 1600 bytes of shifts, 1200 remain".
    const std::string& detail() const { return detail_; }

private:
    std::filesystem::path path_;
    GridFault fault_;
    std::string detail_;
};

}  // namespace orvalis::grids
