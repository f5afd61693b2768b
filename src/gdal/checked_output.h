#pragma once

#include <filesystem>
#include <string>

namespace orvalis::gdal {

// GDAL's writers of streamed formats (GeoJSON, KML, GPX, GML, DXF,
// FlatGeobuf) ignore the result of their writes and of closing their file: on
// a full disk they end "successfully" with a file cut mid-feature. A path
// given through CheckedOutputPath reaches the same file through a file system
// of ours that checks every write, flush and close, and before the close that
// the file on disk is as long as what was written. Each failure is raised as a
// GDAL error (CE_Failure) on the writing thread, where the caller's
// ErrorCapture keeps it.
std::string CheckedOutputPath(const std::filesystem::path& path);

}  // namespace orvalis::gdal
