// The GIS formats in a build without GDAL (the browser page): recognised by
// their extensions and refused with a message naming the file.
#include "files/converters.h"
#include "files/declared_system.h"
#include "files/file_error.h"
#include "text/messages.h"

namespace orvalis::files {

bool ConvertVector(const std::filesystem::path& input, const std::filesystem::path&, const VectorFormat&,
                   const VectorFormat&, const ConversionFrame&, ConversionFrontEnd&)
{
    throw FileError(FileError::Cause::InvalidFile, {.path = input, .what = text::kGisFormatsNotBuilt});
}

bool VectorHasHeights(const std::filesystem::path& input, const VectorFormat&)
{
    throw FileError(FileError::Cause::InvalidFile, {.path = input, .what = text::kGisFormatsNotBuilt});
}

DeclaredSystem DeclaredByGisFile(const std::filesystem::path& input)
{
    throw FileError(FileError::Cause::InvalidFile, {.path = input, .what = text::kGisFormatsNotBuilt, .values = {}});
}

}  // namespace orvalis::files
