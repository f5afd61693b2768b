#pragma once

#include <stdexcept>
#include <string>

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

private:
    void* Address(const char* symbol) const;

    std::string name_;
    void* handle_;
};

class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvalis::loading
