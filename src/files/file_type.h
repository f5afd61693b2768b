#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvalis::files {

// File types by extension; the output always gets the input's type. New
// types go at the end.
enum class FileType : std::int8_t {
    Unknown = -1,
    Shapefile = 0,  // ".shp", ArcView shapefile
    ErMapper = 1,   // ".erv", ERMapper vector file: recognised, not converted
    Dxf = 2,        // ".dxf", AutoCAD DXF, through GDAL
    Csv = 3,        // ".csv" or ".txt", ASCII-delimited text
    GeoPackage = 4,
    GeoJson = 5,
    Kml = 6,
    Gpx = 7,
    Gml = 8,
    FlatGeobuf = 9,
};

// File type by the path's extension, in any letter case.
FileType GetFileType(std::string_view path);

// The extensions of a type, without the dot, the usual one first.
std::vector<std::string_view> ExtensionsOf(FileType type);

// A type converted through GDAL's vector drivers.
struct VectorFormat {
    FileType type;
    std::string_view name;                 // as a file chooser shows it
    std::span<const char* const> drivers;  // GDAL's names of the drivers that read it
};

// The types converted through GDAL, in the order of FileType.
std::span<const VectorFormat> VectorFormats();
// The GDAL format of a type; none for the types with converters of their own.
const VectorFormat* VectorFormatOf(FileType type);

}  // namespace orvalis::files
