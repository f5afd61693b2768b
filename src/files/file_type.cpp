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

constexpr const char* kDxf[] = {"DXF"};
constexpr const char* kGeoPackage[] = {"GPKG"};
constexpr const char* kGeoJson[] = {"GeoJSON"};
// GDAL has two KML drivers: LIBKML, where installed, also reads styles and
// extended data.
constexpr const char* kKml[] = {"LIBKML", "KML"};
constexpr const char* kGpx[] = {"GPX"};
constexpr const char* kGml[] = {"GML"};
constexpr const char* kFlatGeobuf[] = {"FlatGeobuf"};

constexpr std::array<VectorFormat, 7> kVectorFormats = {{
    {FileType::Dxf, "AutoCAD DXF", kDxf},
    {FileType::GeoPackage, "GeoPackage", kGeoPackage},
    {FileType::GeoJson, "GeoJSON", kGeoJson},
    {FileType::Kml, "KML", kKml},
    {FileType::Gpx, "GPX", kGpx},
    {FileType::Gml, "GML", kGml},
    {FileType::FlatGeobuf, "FlatGeobuf", kFlatGeobuf},
}};

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HasExtension(std::string_view path, std::string_view extension)
{
    if (path.size() <= extension.size() || path[path.size() - extension.size() - 1] != '.')
        return false;
    const std::string_view tail = path.substr(path.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) { return AsciiLower(a) == b; });
}

}  // namespace

FileType GetFileType(std::string_view path)
{
    for (const auto& [extension, type] : kExtensions)
        if (HasExtension(path, extension))
            return type;
    return FileType::Unknown;
}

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

const VectorFormat* VectorFormatOf(FileType type)
{
    const auto it = std::find_if(kVectorFormats.begin(), kVectorFormats.end(),
                                 [type](const VectorFormat& format) { return format.type == type; });
    return it == kVectorFormats.end() ? nullptr : &*it;
}

}  // namespace orvalis::files
