#include "gdal/vector_file.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "gdal/module_table.h"
#include "loading/shared_library.h"

namespace orvalis::gdal {
namespace {

// The module's table, refused unless it is of this program's version: the
// version is read before anything else of it.
OrvalisGdalModule BindModule(const loading::SharedLibrary& library)
{
    const OrvalisGdalModule* module = library.Get<OrvalisGdalModuleFunction>(ORVALIS_GDAL_MODULE_SYMBOL)();
    loading::RequireVersion(library, "the GDAL module", module->version, kOrvalisGdalModuleVersion);
    return *module;
}

const OrvalisGdalModule& Module(const std::filesystem::path& path)
{
    try {
        return loading::BoundTable<OrvalisGdalModule, BindModule>(ORVALIS_GDAL_MODULE);
    } catch (const loading::LoadError& error) {
        throw Error(path.string(), std::string("the GIS formats cannot be loaded: ") + error.what());
    }
}

// A call of the table that did not end as asked for: GDAL's failure as the
// Error it is, a fault of the module as one of the program.
[[noreturn]] void Raise(OrvalisGdalStatus status, const OrvalisGdalMessage& message)
{
    if (status == kOrvalisGdalFailed)
        throw Error(message.path, message.detail);
    throw std::logic_error(std::string("the GDAL module: ") + message.detail);
}

// The client as the table calls it: whatever the client throws is kept, the
// copy told to stop, and the exception thrown again once the copy is over.
class TableClient {
public:
    explicit TableClient(CopyClient& client) : client_(client) {}

    OrvalisGdalCopyClient Table() { return {this, &Convert, &FeatureWritten, &Closing}; }
    void Rethrow() const
    {
        if (raised_)
            std::rethrow_exception(raised_);
    }

private:
    static int Convert(void* context, double* x, double* y, double* z)
    {
        auto& self = *static_cast<TableClient*>(context);
        try {
            return self.client_.Convert(*x, *y, z) ? 1 : 0;
        } catch (...) {
            self.raised_ = std::current_exception();
            return 0;
        }
    }
    static int FeatureWritten(void* context, std::uint64_t written)
    {
        auto& self = *static_cast<TableClient*>(context);
        try {
            self.client_.FeatureWritten(written);
            return 1;
        } catch (...) {
            self.raised_ = std::current_exception();
            return 0;
        }
    }
    // The output is closed on the way out of a copy that already ended by
    // the client's exception too: the client is not asked again.
    static int Closing(void* context)
    {
        auto& self = *static_cast<TableClient*>(context);
        if (self.raised_)
            return 0;
        try {
            self.client_.Closing();
            return 1;
        } catch (...) {
            self.raised_ = std::current_exception();
            return 0;
        }
    }

    CopyClient& client_;
    std::exception_ptr raised_;
};

}  // namespace

std::unique_ptr<VectorFile> VectorFile::Open(const std::filesystem::path& path, std::span<const char* const> drivers)
{
    const OrvalisGdalModule& module = Module(path);
    OrvalisGdalFile* file = nullptr;
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module.open(path.c_str(), drivers.data(), drivers.size(), &file, &message);
    if (status != kOrvalisGdalDone)
        Raise(status, message);
    return std::unique_ptr<VectorFile>(new VectorFile(module, file));
}

VectorFile::VectorFile(const OrvalisGdalModule& module, OrvalisGdalFile* file) : module_(module), file_(file) {}

VectorFile::~VectorFile()
{
    module_.close(file_);
}

std::uint64_t VectorFile::CountFeatures()
{
    std::uint64_t count = 0;
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module_.count_features(file_, &count, &message);
    if (status != kOrvalisGdalDone)
        Raise(status, message);
    return count;
}

bool VectorFile::HasHeights()
{
    int heights = 0;
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module_.has_heights(file_, &heights, &message);
    if (status != kOrvalisGdalDone)
        Raise(status, message);
    return heights != 0;
}

std::optional<WriterRefusal> VectorFile::CheckWriter(const char* writer)
{
    OrvalisGdalRefusal refusal{};
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module_.check_writer(file_, writer, &refusal, &message);
    if (status == kOrvalisGdalDone)
        return std::nullopt;
    if (status == kOrvalisGdalCannotHold)
        return WriterRefusal{refusal.layers, refusal.layer, refusal.geometry};
    Raise(status, message);
}

Declared VectorFile::DeclaredSystem()
{
    // Longer than any system's WKT 1; a text cut short is recognised as none.
    std::string wkt(65536, '\0');
    std::uint32_t systems = 0;
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module_.declared_system(file_, wkt.data(), wkt.size(), &systems, &message);
    if (status != kOrvalisGdalDone)
        Raise(status, message);
    wkt.resize(wkt.find('\0'));
    return {std::move(wkt), systems};
}

std::optional<StoppedAt> VectorFile::CopyConverted(const std::filesystem::path& output, const char* writer,
                                                   const CoordinateSystem& system, CopyClient& client)
{
    TableClient table_client(client);
    const OrvalisGdalCopyClient table = table_client.Table();
    OrvalisGdalStoppedAt stopped{};
    OrvalisGdalMessage message{};
    const OrvalisGdalStatus status = module_.copy_converted(file_, output.c_str(), writer, system.epsg,
                                                            system.utm_zone, &table, &stopped, &message);
    table_client.Rethrow();
    switch (status) {
        case kOrvalisGdalDone:
            return std::nullopt;
        case kOrvalisGdalStopped:
            return StoppedAt{stopped.layer, stopped.feature};
        default:
            Raise(status, message);
    }
}

}  // namespace orvalis::gdal
