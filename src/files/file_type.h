#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvalis::files {

// File types by extension, of the input and of the output alike. New types
// go at the end.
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

// A type GDAL's vector drivers read and write.
struct VectorFormat {
    FileType type;
    std::string_view name;                 // as a file chooser shows it
    std::span<const char* const> drivers;  // GDAL's names of the drivers that read it
    const char* writer;                    // GDAL's name of the driver that writes it
    bool wgs84_only;  // coordinates are WGS84 longitude and latitude by definition
};

// The types GDAL reads and writes, in the order of FileType: the shapefile
// (converted by GDAL only into or from another of them) and those converted
// through GDAL alone.
std::span<const VectorFormat> VectorFormats();
// The GDAL format of a type; none for CSV, ERMapper and unknown types.
const VectorFormat* VectorFormatOf(FileType type);

// How a file of type `input` is converted into an output of type `output`.
enum class Route {
    Csv,           // our text converter
    Shapefile,     // our shapefile converter
    Gdal,          // GDAL, from the input's format into the output's
    NotConverted,  // ERMapper: recognised, not converted
    UnknownInput,  // the input's type is unknown
    UnknownOutput,  // the output's name tells no format
    CannotHold,    // the output's format cannot hold the input (text and GIS formats do not mix)
};
Route RouteOf(FileType input, FileType output);
// The name a message gives a type: the chooser's name, "CSV", "ERMapper".
std::string_view TypeName(FileType type);

}  // namespace orvalis::files
