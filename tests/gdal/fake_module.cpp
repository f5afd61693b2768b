// A GDAL module that is not the program's, to be found on the run path in its
// place: of another version (ORVALIS_FAKE_VERSION), or of the program's own
// version but failing every opening with a fault of its own.
#include <cstring>

#include "gdal/module_table.h"

namespace {

OrvalisGdalStatus Open(const char*, const char* const*, size_t, OrvalisGdalFile**, OrvalisGdalMessage* message)
{
    std::strcpy(message->detail, "a fault planted by the test");
    return kOrvalisGdalInternal;
}

// The other functions are never reached: no file is ever opened.
constexpr OrvalisGdalModule kModule = {.version = ORVALIS_FAKE_VERSION,
                                       .open = Open,
                                       .close = nullptr,
                                       .count_features = nullptr,
                                       .has_heights = nullptr,
                                       .check_writer = nullptr,
                                       .copy_converted = nullptr,
                                       .declared_system = nullptr};

}  // namespace

extern "C" [[gnu::visibility("default")]] const OrvalisGdalModule* orvalis_gdal_module(void)
{
    return &kModule;
}
