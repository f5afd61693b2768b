#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "files/file_message.h"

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

    // `what` gives the message in English.
    FileError(Cause cause, FileMessage message);

    // A failed system call on the file of `path`: the cause follows errno, the
    // message is `what` (a string-table ID) with the system's text.
    static FileError FromErrno(int error, const std::filesystem::path& path, int what);

    Cause cause() const { return cause_; }
    const std::filesystem::path& path() const { return message_.path; }
    const FileMessage& message() const { return message_; }

private:
    Cause cause_;
    FileMessage message_;
};

}  // namespace orvalis::files
