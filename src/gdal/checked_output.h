#pragma once

#include <filesystem>
#include <functional>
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

// While one lives (one at a time), every checked read, write and flush on its
// thread first asks `stop`; from its first true on they fail ("Operation
// canceled"): a writer that writes most of its file while closing it (from a
// temporary of its own, FlatGeobuf) gives up there.
class StopFileAccess {
public:
    explicit StopFileAccess(std::function<bool()> stop);
    ~StopFileAccess();
    StopFileAccess(const StopFileAccess&) = delete;
    StopFileAccess& operator=(const StopFileAccess&) = delete;

private:
    std::function<bool()> stop_;
};

}  // namespace orvalis::gdal
