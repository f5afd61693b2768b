#include "gdal/vector_file.h"

#include "loading/shared_library.h"

namespace orvalis::gdal {

std::unique_ptr<VectorFile> VectorFile::Open(const std::filesystem::path& path, std::span<const char* const> drivers)
{
    OpenVectorFileFunction* open = nullptr;
    try {
        // A failed opening is tried again at the next file.
        static const loading::SharedLibrary module(ORVALIS_GDAL_MODULE);
        static OpenVectorFileFunction* const function = module.Get<OpenVectorFileFunction>(kOpenVectorFileSymbol);
        open = function;
    } catch (const loading::LoadError& error) {
        throw Error(path.string(), std::string("the GIS formats cannot be loaded: ") + error.what());
    }
    return std::unique_ptr<VectorFile>(open(path, drivers));
}

}  // namespace orvalis::gdal
