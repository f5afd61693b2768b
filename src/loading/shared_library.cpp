#include "loading/shared_library.h"

#include <dlfcn.h>

namespace orvalis::loading {
namespace {

std::string LinkerReason()
{
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& name)
    // Local: the library's symbols stay out of the way of the program's and of
    // other copies of them (a Python process may hold its own PROJ).
    : name_(name), handle_(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle_ == nullptr)
        throw LoadError(LinkerReason());
}

void* SharedLibrary::Address(const char* symbol) const
{
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (address == nullptr)
        throw LoadError(name_ + ": " + LinkerReason());
    return address;
}

}  // namespace orvalis::loading
