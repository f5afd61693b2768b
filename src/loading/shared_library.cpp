#include "loading/shared_library.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace orvalis::loading {
namespace {

std::string LinkerReason()
{
    const char* reason = dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

// The folders the dynamic linker searches for the program or Python extension
// that holds this code: its run path ($ORIGIN resolved), LD_LIBRARY_PATH, the
// system's. Asked of the linker rather than left to dlopen, which searches
// the run path of its caller: under the address sanitizer that caller is the
// sanitizer's runtime, and a module beside the program would not be found.
std::vector<std::string> SearchFolders()
{
    Dl_info info;
    link_map* self = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&SearchFolders), &info, reinterpret_cast<void**>(&self), RTLD_DL_LINKMAP) ==
            0 ||
        self == nullptr)
        return {};
    Dl_serinfo size;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    const std::unique_ptr<void, decltype(&std::free)> storage(std::malloc(size.dls_size), &std::free);
    auto* paths = static_cast<Dl_serinfo*>(storage.get());
    if (paths == nullptr || dlinfo(self, RTLD_DI_SERINFOSIZE, paths) != 0 || dlinfo(self, RTLD_DI_SERINFO, paths) != 0)
        return {};
    std::vector<std::string> folders;
    for (unsigned i = 0; i < paths->dls_cnt; ++i)
        folders.emplace_back(paths->dls_serpath[i].dls_name);
    return folders;
}

// Local: the library's symbols stay out of the way of the program's and of
// other copies of them (a Python process may hold its own PROJ).
constexpr int kOpenMode = RTLD_NOW | RTLD_LOCAL;

void* Open(const std::string& name)
{
    for (const std::string& folder : SearchFolders()) {
        const std::string path = folder + "/" + name;
        if (::access(path.c_str(), F_OK) == 0)
            return dlopen(path.c_str(), kOpenMode);
    }
    // Not in those folders: the linker's cache of the system's libraries.
    return dlopen(name.c_str(), kOpenMode);
}

// The file the linker opened, or the name it was asked for.
std::string PathOf(void* handle, const std::string& name)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr || *map->l_name == '\0')
        return name;
    return map->l_name;
}

}  // namespace

SharedLibrary::SharedLibrary(const std::string& name) : handle_(Open(name))
{
    if (handle_ == nullptr)
        throw LoadError(LinkerReason());
    path_ = PathOf(handle_, name);
}

void* SharedLibrary::Address(const char* symbol) const
{
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (address == nullptr)
        throw LoadError(path_ + ": " + LinkerReason());
    return address;
}

void RequireVersion(const SharedLibrary& library, std::string_view what, long found, long needed)
{
    if (found != needed)
        throw LoadError(library.path() + ": " + std::string(what) + " of version " + std::to_string(found) +
                        ", this program needs version " + std::to_string(needed));
}

}  // namespace orvalis::loading
