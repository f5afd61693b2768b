#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvalis::grids {

// A point in degrees, longitude east-positive.
struct LonLat {
    double lon;
    double lat;
};

// A rectangle of grid nodes, in degrees, longitudes east-positive.
struct GridArea {
    double west;
    double south;
    double east;
    double north;
};

// What the headers of an NTv2 file say that PROJ does not tell us.
struct Ntv2Header {
    // SYSTEM_F and SYSTEM_T, without the padding.
    std::string system_from;
    std::string system_to;
    // The top-level grids; sub-grids lie inside their parents.
    std::vector<GridArea> parent_areas;
    // The largest accuracy the nodes record (their third and fourth values),
    // in seconds of arc; none when no node records one (0 or negative).
    std::optional<double> accuracy_seconds;
};

// Reads the overview header and walks every sub-grid header, checking each
// count against the bytes that remain, so that a truncated or damaged file
// fails here rather than at some point of a conversion. Either byte order.
// Throws GridError.
Ntv2Header ReadNtv2Header(const std::filesystem::path& path);

}  // namespace orvalis::grids
