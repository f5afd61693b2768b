#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvalis::files {

// An operating-system file failure or a shapefile that cannot be read: it ends
// a conversion at once. The causes keep the numbers of the classic file-error
// causes, so that a front end can tell them apart.
class FileError : public std::runtime_error {
public:
    enum class Cause {
        Generic = 1,
        FileNotFound = 2,
        AccessDenied = 5,
        InvalidFile = 6,
        BadSeek = 9,
        HardIo = 10,
        SharingViolation = 11,
        DiskFull = 13,
        EndOfFile = 14,
    };

    // `what` reads "<path>: <detail>".
    FileError(Cause cause, const std::filesystem::path& path, const std::string& detail);

    // A failed system call: the cause and the text follow errno.
    static FileError FromErrno(int error, const std::filesystem::path& path, const std::string& action);

    Cause cause() const { return cause_; }
    const std::filesystem::path& path() const { return path_; }

private:
    Cause cause_;
    std::filesystem::path path_;
};

}  // namespace orvalis::files
