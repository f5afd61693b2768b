#pragma once

#include <array>
#include <filesystem>

#include "files/conversion_frame.h"
#include "files/front_end.h"

namespace orvalis::files {

// The two converters. Each converts every coordinate pair of the input into a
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

// ASCII-delimited text: per line a number, a separator, a number and the rest,
// which is written back unchanged after the converted pair (csv_line.h).
bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end);

// Shapefiles of points, polylines, polygons and multipoints: a new main file
// and index file with boxes that enclose the converted shapes, the attribute
// table (.dbf) and encoding (.cpg) copied, a .prj for the output system.
bool ConvertShapefile(const std::filesystem::path& input, const std::filesystem::path& output,
                      const ConversionFrame& frame, ConversionFrontEnd& front_end);

// The files of the shapefile whose main file is `main_file`, all of which a
// conversion to it replaces or removes: .shp, .shx, .dbf, .prj, .cpg.
std::array<std::filesystem::path, 5> ShapefileSet(const std::filesystem::path& main_file);

}  // namespace orvalis::files
