#pragma once

#include <stdexcept>
#include <string>

namespace orvalis::gdal {

// A GDAL call that failed; the text names the file and gives GDAL's message.
class Error : public std::runtime_error {
public:
    // `what` reads "<path>: <detail>".
    Error(const std::string& path, const std::string& detail)
        : std::runtime_error(path + ": " + detail), path_(path), detail_(detail)
    {
    }
    const std::string& path() const { return path_; }
    const std::string& detail() const { return detail_; }

private:
    std::string path_;
    std::string detail_;
};

// While it lives, GDAL's messages on this thread are kept here instead of
// going to standard error, where GDAL's default handler would print them.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The last failure GDAL reported since the capture began or was last
    // taken, or "operation failed" when it reported none; the capture is then
    // empty again.
    std::string TakeFailure();
    // An Error "<path>: <last failure>".
    Error Failure(const std::string& path);
    // True when GDAL reported a failure that was not taken yet.
    bool Failed() const { return !failure_.empty(); }

private:
    void Keep(int error_class, const char* message);
    std::string failure_;
};

}  // namespace orvalis::gdal
