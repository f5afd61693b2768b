/*
 * Recognises file types by extension and decides from the input and output types which way a
 * conversion goes. Two tables drive it: kExtensions maps extensions to types, and kVectorFormats
 * describes the types GDAL handles. RouteOf relies on a type's absence from the second table to
 * tell that GDAL cannot take it.
 */
#include "files/file_type.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvalis::files {
namespace {

// Compared in this order; the first that matches counts.
constexpr std::array<std::pair<std::string_view, FileType>, 12> kExtensions = {{
    {"shp", FileType::Shapefile},
    {"erv", FileType::ErMapper},
    {"dxf", FileType::Dxf},
    {"csv", FileType::Csv},
    {"txt", FileType::Csv},
    {"gpkg", FileType::GeoPackage},
    {"geojson", FileType::GeoJson},
    {"json", FileType::GeoJson},
    {"kml", FileType::Kml},
    {"gpx", FileType::Gpx},
    {"gml", FileType::Gml},
    {"fgb", FileType::FlatGeobuf},
}};

constexpr const char* kShapefile[] = {"ESRI Shapefile"};
constexpr const char* kDxf[] = {"DXF"};
constexpr const char* kGeoPackage[] = {"GPKG"};
constexpr const char* kGeoJson[] = {"GeoJSON"};
// GDAL has two KML drivers: LIBKML, where installed, also reads styles and
// extended data. KML writes: LIBKML's writer rebuilds its text once per
// placemark when it closes the file (5,000 placemarks took 20 times,
// 20,000 placemarks 200 times as long as the KML driver's copy, all of it
// inside the close); the KML driver writes each placemark as it comes,
// styles included.
constexpr const char* kKml[] = {"LIBKML", "KML"};
constexpr const char* kGpx[] = {"GPX"};
constexpr const char* kGml[] = {"GML"};
constexpr const char* kFlatGeobuf[] = {"FlatGeobuf"};

// CSV and ERMapper have no row, so VectorFormatOf gives null for them and RouteOf never sends them
// to GDAL. Adding a row for either would change the routes.
constexpr std::array<VectorFormat, 8> kVectorFormats = {{
    {FileType::Shapefile, "ArcView Shapefile", kShapefile, "ESRI Shapefile", false},
    {FileType::Dxf, "AutoCAD DXF", kDxf, "DXF", false},
    {FileType::GeoPackage, "GeoPackage", kGeoPackage, "GPKG", false},
    {FileType::GeoJson, "GeoJSON", kGeoJson, "GeoJSON", true},
    {FileType::Kml, "KML", kKml, "KML", true},
    {FileType::Gpx, "GPX", kGpx, "GPX", true},
    {FileType::Gml, "GML", kGml, "GML", false},
    {FileType::FlatGeobuf, "FlatGeobuf", kFlatGeobuf, "FlatGeobuf", false},
}};

// Changes ASCII letters only and does not depend on the locale; other bytes, such as those of
// UTF-8 names, pass unchanged.
char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasExtension(std::string_view path, std::string_view extension)
{
    // The length test keeps the index of the dot from wrapping below zero: "shp" is refused, while
    // ".shp" has its dot at index 0 and matches.
    if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.')
        return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    // Only the path's side is lowered, so extensions in the table must be written in lower case.
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) { return AsciiLower(a) == b; });
}

}  // namespace

FileType GetFileType(std::string_view path)
{
    // The dot before the extension is part of the match, so "a.geojson" does not match "json".
    for (const auto& [extension, type] : kExtensions)
        if (HasExtension(path, extension))
            return type;
    return FileType::Unknown;
}

// Gives the extensions in table order, such as "csv" then "txt" for Csv, and an empty list for
// Unknown.
std::vector<std::string_view> ExtensionsOf(FileType type)
{
    std::vector<std::string_view> extensions;
    for (const auto& [extension, of] : kExtensions)
        if (of == type)
            extensions.push_back(extension);
    return extensions;
}

std::span<const VectorFormat> VectorFormats()
{
    return kVectorFormats;
}

// The pointer is into a constant table, so it stays valid for the whole run and must not be freed.
const VectorFormat* VectorFormatOf(FileType type)
{
    const auto it = std::find_if(kVectorFormats.begin(), kVectorFormats.end(),
                                 [type](const VectorFormat& format) { return format.type == type; });
    return it == kVectorFormats.end() ? nullptr : &*it;
}

// The order of the tests matters. Unknown types are sorted out first, the input before the output,
// so two unknown types report the input. Shapefile to shapefile must be caught before the GDAL
// test, which it would also pass. A shapefile to DXF takes the GDAL route, while CSV to DXF
// reaches the end and is CannotHold.
Route RouteOf(FileType input, FileType output)
{
    if (input == FileType::Unknown)
        return Route::UnknownInput;
    if (output == FileType::Unknown)
        return Route::UnknownOutput;
    if (input == FileType::ErMapper && output == FileType::ErMapper)
        return Route::NotConverted;
    if (input == FileType::Csv && output == FileType::Csv)
        return Route::Csv;
    if (input == FileType::Shapefile && output == FileType::Shapefile)
        return Route::Shapefile;
    if (VectorFormatOf(input) != nullptr && VectorFormatOf(output) != nullptr)
        return Route::Gdal;
    return Route::CannotHold;
}

std::string_view TypeName(FileType type)
{
    if (const VectorFormat* format = VectorFormatOf(type))
        return format->name;
    // These types have no row to take a name from; "?" is what Unknown gets.
    return type == FileType::Csv ? "CSV" : type == FileType::ErMapper ? "ERMapper" : "?";
}

}  // namespace orvalis::files
