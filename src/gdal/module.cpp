// The GDAL module's table (module_table.h) over GdalVectorFile: whatever the
// copy throws ends here, as a status and a message.
#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

#include "gdal/module_table.h"
#include "gdal/vector_copy.h"

// Gives the table's opaque C type a body at global scope, where module_table.h declares it, so the
// functions below pass the pointer on without a cast.
struct OrvalisGdalFile : orvalis::gdal::GdalVectorFile {
    using GdalVectorFile::GdalVectorFile;
};

namespace orvalis::gdal {
namespace {

// The size comes from the array's type. At most size - 1 bytes are kept, for the terminator: 70
// bytes into a buffer of 64 leave 63 and a NUL.
template <std::size_t size>
void CopyText(std::string_view text, char (&buffer)[size])
{
    const std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// The client's feature callback asked to end the copy.
struct Aborted {};

// The table's client as the copy takes it.
class TableClient final : public CopyClient {
public:
    // Keeps a reference to the caller's struct, so that must outlive this object.
    explicit TableClient(const OrvalisGdalCopyClient& client) : client_(client) {}

    bool Convert(double& x, double& y, double* z) override { return client_.convert(client_.context, &x, &y, z) != 0; }
    void FeatureWritten(std::uint64_t written) override
    {
        // Leaves through the copy's feature loop, closing the output uncommitted on the way, up to
        // Guarded, which turns it into kOrvalisGdalAborted.
        if (client_.feature_written(client_.context, written) == 0)
            throw Aborted{};
    }
    void Closing() override
    {
        // Unlike the one above, this is caught at once by ClosingOutput, since nothing may unwind
        // through SQLite or GDAL, and is thrown again once the output is closed.
        if (client_.closing(client_.context) == 0)
            throw Aborted{};
    }

private:
    const OrvalisGdalCopyClient& client_;
};

// Runs `call`, which returns a status, catching everything it throws.
template <typename Call>
OrvalisGdalStatus Guarded(OrvalisGdalMessage* message, Call&& call) noexcept
{
    // Error derives from std::exception, so its handler has to come first. Aborted does not, and
    // leaves the message untouched.
    try {
        return call();
    } catch (const Error& error) {
        // Path and detail go separately: what() would repeat the path within the detail.
        CopyText(error.path(), message->path);
        CopyText(error.detail(), message->detail);
        return kOrvalisGdalFailed;
    } catch (const Aborted&) {
        return kOrvalisGdalAborted;
    } catch (const std::exception& error) {
        // No file is to blame here; the path is emptied so that no text of an earlier call stays
        // in it.
        CopyText("", message->path);
        CopyText(error.what(), message->detail);
    } catch (...) {
        CopyText("", message->path);
        CopyText("unknown exception", message->detail);
    }
    return kOrvalisGdalInternal;
}

OrvalisGdalStatus Open(const char* path, const char* const* drivers, std::size_t driver_count, OrvalisGdalFile** file,
                       OrvalisGdalMessage* message)
{
    // When the constructor throws, `*file` keeps its old value and there is nothing to close.
    return Guarded(message, [&] {
        *file = new OrvalisGdalFile(path, std::span(drivers, driver_count));
        return kOrvalisGdalDone;
    });
}

void Close(OrvalisGdalFile* file)
{
    delete file;
}

OrvalisGdalStatus CountFeatures(OrvalisGdalFile* file, std::uint64_t* count, OrvalisGdalMessage* message)
{
    return Guarded(message, [&] {
        *count = file->CountFeatures();
        return kOrvalisGdalDone;
    });
}

OrvalisGdalStatus HasHeights(OrvalisGdalFile* file, int* heights, OrvalisGdalMessage* message)
{
    return Guarded(message, [&] {
        *heights = file->HasHeights() ? 1 : 0;
        return kOrvalisGdalDone;
    });
}

OrvalisGdalStatus CheckWriter(OrvalisGdalFile* file, const char* writer, OrvalisGdalRefusal* refusal,
                              OrvalisGdalMessage* message)
{
    return Guarded(message, [&] {
        const std::optional<WriterRefusal> refused = file->CheckWriter(writer);
        if (!refused)
            return kOrvalisGdalDone;
        // Either `layers` is above 1 and both texts are empty, or the texts name the layer and its
        // geometry type.
        refusal->layers = refused->layers;
        CopyText(refused->layer, refusal->layer);
        CopyText(refused->geometry, refusal->geometry);
        return kOrvalisGdalCannotHold;
    });
}

OrvalisGdalStatus CopyConverted(OrvalisGdalFile* file, const char* output, const char* writer, int epsg, int utm_zone,
                                const OrvalisGdalCopyClient* client, OrvalisGdalStoppedAt* stopped,
                                OrvalisGdalMessage* message)
{
    return Guarded(message, [&] {
        // On the stack is enough: the output is closed before file->CopyConverted returns, so no
        // callback comes later.
        TableClient table_client(*client);
        const std::optional<StoppedAt> stop = file->CopyConverted(
            output, writer, CoordinateSystem{.epsg = epsg, .utm_zone = utm_zone}, table_client);
        if (!stop)
            return kOrvalisGdalDone;
        CopyText(stop->layer, stopped->layer);
        stopped->feature = stop->feature;
        return kOrvalisGdalStopped;
    });
}

OrvalisGdalStatus DeclaredSystem(OrvalisGdalFile* file, char* wkt, std::size_t wkt_size, std::uint32_t* systems,
                                 OrvalisGdalMessage* message)
{
    return Guarded(message, [&] {
        const Declared declared = file->DeclaredSystem();
        // CopyText needs an array, and here the size is known only at run time. It must be at
        // least 1, for the terminator.
        const std::size_t length = std::min(declared.wkt.size(), wkt_size - 1);
        std::memcpy(wkt, declared.wkt.data(), length);
        wkt[length] = '\0';
        *systems = declared.systems;
        return kOrvalisGdalDone;
    });
}

// Designated initializers must follow the order of the struct's members.
constexpr OrvalisGdalModule kModule = {
    .version = kOrvalisGdalModuleVersion,
    .open = Open,
    .close = Close,
    .count_features = CountFeatures,
    .has_heights = HasHeights,
    .check_writer = CheckWriter,
    .copy_converted = CopyConverted,
    .declared_system = DeclaredSystem,
};

}  // namespace
}  // namespace orvalis::gdal

// C linkage keeps the name unmangled, as ORVALIS_GDAL_MODULE_SYMBOL spells it; the table is
// static, so callers never free it.
extern "C" [[gnu::visibility("default")]] const OrvalisGdalModule* orvalis_gdal_module(void)
{
    return &orvalis::gdal::kModule;
}
