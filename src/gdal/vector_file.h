#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "gdal/gdal_errors.h"

struct OrvalisGdalModule;
struct OrvalisGdalFile;

namespace orvalis::gdal {

// The caller's side of a copy.
class CopyClient {
public:
    virtual ~CopyClient() = default;
    // Converts one vertex in place: x is the easting or the longitude, y the
    // northing or the latitude, z the height of a 3D geometry's vertex (null
    // for a 2D one). M is not handed over: it stays as read. False stops the
    // copy at this vertex; the client keeps why.
    virtual bool Convert(double& x, double& y, double* z) = 0;
    // After each feature written, with the count of features written so far.
    // It may throw to end the copy; everything GDAL holds is released on the way out.
    virtual void FeatureWritten(std::uint64_t written) = 0;
    // Called again and again while GDAL closes the output, where some
    // formats do most of their work (a GeoPackage builds its spatial index,
    // FlatGeobuf writes its features). It may throw to end the copy there:
    // GDAL's work is cut short, and the output left half written. Not called
    // again once the client has thrown.
    virtual void Closing() = 0;
};

// The coordinate system given to the output's layers: the EPSG code, or UTM
// zone `utm_zone` (northern hemisphere) on the geographic system `epsg`.
struct CoordinateSystem {
    int epsg = 0;
    int utm_zone = 0;
};

// The feature whose vertex stopped a copy: its layer and its ID as GDAL
// numbers it.
struct StoppedAt {
    std::string layer;
    std::int64_t feature;
};

// Why a writer cannot hold a file: more than one layer with features for a
// format of one layer (`layers` counts them; `layer` empty), or the layer
// `layer` whose geometries, of type `geometry` as GDAL names it, it cannot hold.
struct WriterRefusal {
    std::uint64_t layers = 0;
    std::string layer;
    std::string geometry;
};

// The coordinate system a file's layers declare: WKT (empty for none), and
// how many different systems the layers declare.
struct Declared {
    std::string wkt;
    std::uint32_t systems = 0;
};

// A vector file opened for reading, through the GDAL module (module_table.h).
// The input is never written: the file is opened read-only, and a GML input
// gets no schema file written beside it. Failures raise an Error with GDAL's
// message naming the file; what the client throws comes back as thrown.
class VectorFile {
public:
    // Opens `path` with one of the GDAL drivers named. The GDAL module is
    // loaded with the first file: runs that convert none do not pay for it;
    // a module of another version is refused.
    static std::unique_ptr<VectorFile> Open(const std::filesystem::path& path, std::span<const char* const> drivers);

    ~VectorFile();
    VectorFile(const VectorFile&) = delete;
    VectorFile& operator=(const VectorFile&) = delete;

    // The features of every layer, for progress; layers that cannot tell count 0.
    std::uint64_t CountFeatures();
    // Whether a layer has 3D geometries: one of a 3D type, or one of no
    // single type (DXF's, a GeoJSON's of mixed geometries) with a 3D
    // geometry among its features.
    bool HasHeights();
    // Whether GDAL's driver `writer` can hold this file: none when it can.
    // A format of one layer (shapefile, GeoJSON, FlatGeobuf, DXF) takes the
    // one layer with features; GPX takes points, lines and multilines only.
    std::optional<WriterRefusal> CheckWriter(const char* writer);
    // The coordinate system the layers declare, as WKT 1 with the EPSG code
    // GDAL finds for it (WKT 2 where WKT 1 cannot hold it); the first one
    // when they declare several.
    Declared DeclaredSystem();

    // Writes `output` (which must not exist) with GDAL's driver `writer`,
    // which CheckWriter accepted: every layer with its name, fields, styles
    // and features (for a format of one layer, the layer with features),
    // every vertex of every geometry converted by `client`, with its Z in a
    // 3D geometry (curves made
    // linear for a format without them), and `system` as the layers'
    // coordinate system. Stops at the first vertex not converted and tells which.
    // `output` is a scratch file the caller publishes only once it is complete
    // and synced: it is written without crash protection of its own.
    std::optional<StoppedAt> CopyConverted(const std::filesystem::path& output, const char* writer,
                                           const CoordinateSystem& system, CopyClient& client);

private:
    VectorFile(const OrvalisGdalModule& module, OrvalisGdalFile* file);

    const OrvalisGdalModule& module_;
    OrvalisGdalFile* file_;
};

}  // namespace orvalis::gdal
