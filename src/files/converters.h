#pragma once

#include <filesystem>

#include "files/conversion_frame.h"
#include "files/file_type.h"
#include "files/front_end.h"

namespace orvalis::files {

// The converters. Each converts every coordinate pair of the input into a
// new output by the frame, reports through the front end, and returns true
// when it reached the end of its input, false when it stopped with a message.
// Operating-system failures (and, for shapefiles, a damaged input) raise a
// FileError. The input is never modified: an output that names an input file,
// through any path or link, is refused before anything is created.

// ASCII-delimited text: per line a number, a separator, a number and the rest,
// which is written back unchanged after the converted pair.
bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end);

// Shapefiles of points, polylines, polygons and multipoints: a new main file
// and index file, the attribute table copied.
bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end);

// A file of a format GDAL reads and writes: a new file of the same format with
// every layer, field and feature, every vertex converted and the output
// system as the layers' coordinate system. It stops at the first vertex not
// converted, naming its layer and feature. GeoJSON, KML and GPX hold only
// WGS84 longitude and latitude: another output system is refused. GDAL's
// failures, a damaged input among them, raise a FileError with its message.
bool ConvertVector(const std::filesystem::path& input, const std::filesystem::path& output, const VectorFormat& format,
                   const ConversionFrame& frame, ConversionFrontEnd& front_end);

}  // namespace orvalis::files
