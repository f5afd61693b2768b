#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include <gdal_priv.h>

#include "gdal/gdal_errors.h"
#include "gdal/vector_file.h"

namespace orvalis::gdal {

// A vector file read and copied by GDAL, as VectorFile describes it; lives
// in the GDAL module, whose table (module.cpp) is its only way out.
class GdalVectorFile {
public:
    GdalVectorFile(const std::filesystem::path& path, std::span<const char* const> drivers);

    std::uint64_t CountFeatures();
    bool HasHeights();
    std::optional<WriterRefusal> CheckWriter(const char* writer);
    Declared DeclaredSystem();
    std::optional<StoppedAt> CopyConverted(const std::filesystem::path& output, const char* writer,
                                           const CoordinateSystem& system, CopyClient& client);

private:
    // The layers of the file, less GPX's views of other layers.
    std::vector<OGRLayer*> Layers() const;
    // Those that `writer` gets: for a format of one layer, the ones with features.
    std::vector<OGRLayer*> LayersFor(GDALDriver& writer);
    GDALDriver& Writer(const char* name) const;

    std::filesystem::path path_;
    // Declared first: it outlives the datasets, whose closing may report too.
    ErrorCapture errors_;
    GDALDatasetUniquePtr dataset_;
};

}  // namespace orvalis::gdal
