#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "files/conversion_frame.h"
#include "files/csv_layout.h"
#include "files/file_type.h"
#include "files/front_end.h"

namespace orvalis::files {

// The converters. Each converts every coordinate pair of the input into a
// new output by the frame, reports through the front end, and returns true
// when it reached the end of its input, false when it stopped with a message
// that names the file, the line or record and the cause. Operating-system
// failures (and, for shapefiles, a damaged input) raise a FileError.
//
// The output is written to temporary files (ReplacingFile) that replace the
// old output only when the whole conversion succeeded: after a stop, a file
// error or a cancel the old output is exactly as it was, or absent when there
// was none. The input is never modified: an output that names an input file,
// through any path or link, is refused before anything is created.

// The CSV and shapefile converters convert a big input in chunks on
// `threads` threads (0: one per hardware thread; small inputs stay on one),
// with the output, the progress and the messages of one thread.

// ASCII-delimited text: per line a number, a separator, a number and the rest,
// which is written back unchanged after the converted pair (csv_line.h); or
// as `layout` says: header lines copied, the coordinates in chosen columns
// (csv_layout.h).
bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end, unsigned threads = 0, const CsvLayout& layout = {});

// Shapefiles of points, polylines, polygons and multipoints: a new main file
// and index file with boxes that enclose the converted shapes, the attribute
// table (.dbf) and encoding (.cpg) copied, a .prj for the output system.
bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end, unsigned threads = 0);

// A file of a format GDAL reads into a new file of a format GDAL writes (the
// input's or another): every layer, field and feature the output's format
// can hold, every vertex converted and the output system as the layers'
// coordinate system. An output format that cannot hold the input (more than
// one layer with features for a format of one layer, polygons for GPX) is
// refused with a message before anything is written; so is any output system
// but WGS84 longitude and latitude for GeoJSON, KML and GPX. It stops at the
// first vertex not converted, naming its layer and feature. GDAL's failures,
// a damaged input among them, raise a FileError with its message.
// A reader that ends early over a damaged input (fewer features than the file
// declares or a full pass counts) is a FileError too. The output and the
// files GDAL writes beside it (a shapefile's companions, a GML file's .xsd
// schema) replace the old ones together, only when the whole conversion
// succeeded; what an old output's reader would take for its own (a .gfs, a
// GeoPackage's -wal, a shapefile's spatial index) goes with them.
bool ConvertVector(const std::filesystem::path& input, const std::filesystem::path& output,
                   const VectorFormat& input_format, const VectorFormat& output_format, const ConversionFrame& frame,
                   ConversionFrontEnd& front_end);

// Whether a file of a format GDAL reads has a layer of 3D geometries; a
// FileError when GDAL cannot read it.
bool VectorHasHeights(const std::filesystem::path& input, const VectorFormat& format);

}  // namespace orvalis::files
