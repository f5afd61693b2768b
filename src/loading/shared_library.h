#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvalis::loading {

// A shared library the program opens only when a run needs it: GDAL, PROJ and
// what they pull in would otherwise cost every run ~0.1 s and ~35 MB before
// its first line. Opened once, never closed.
class SharedLibrary {
public:
    // Looks for `name` as the dynamic linker does for the program holding
    // this code (its run path first). Throws LoadError with the linker's reason.
    explicit SharedLibrary(const std::string& name);

    // The function `symbol`, typed by the caller. Throws LoadError.
    template <typename Function>
    Function* Get(const char* symbol) const
    {
        return reinterpret_cast<Function*>(Address(symbol));
    }

    // The file it was opened from, for messages.
    const std::string& path() const { return path_; }

private:
    void* Address(const char* symbol) const;

    void* handle_;
    std::string path_;
};

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every library opened at run time is used through a table of its functions,
// plain C across the boundary, bound once: `Bind` reads the functions from
// the library and checks its version (RequireVersion), throwing LoadError.
// The library and the table then live as long as the program; an opening or
// binding that failed is tried again at the next call.
template <typename Table, Table (*Bind)(const SharedLibrary&)>
const Table& BoundTable(const char* name)
{
    static const SharedLibrary library(name);
    static const Table table = Bind(library);
    return table;
}

// Throws LoadError "<library's path>: <what> of version <found>, this
// program needs version <needed>" unless the two are equal.
void RequireVersion(const SharedLibrary& library, std::string_view what, long found, long needed);

}  // namespace orvalis::loading
