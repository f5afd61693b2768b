#include "files/file_error.h"

#include <cerrno>
#include <cstring>

namespace orvalis::files {

FileError::FileError(Cause cause, const std::filesystem::path& path, const std::string& detail)
    : std::runtime_error(path.string() + ": " + detail), cause_(cause), path_(path)
{
}

FileError FileError::FromErrno(int error, const std::filesystem::path& path, const std::string& action)
{
    Cause cause = Cause::Generic;
    switch (error) {
        case ENOENT:
            cause = Cause::FileNotFound;
            break;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            cause = Cause::AccessDenied;
            break;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            cause = Cause::DiskFull;
            break;
        case EIO:
            cause = Cause::HardIo;
            break;
        default:
            break;
    }
    return FileError(cause, path, action + ": " + std::strerror(error));
}

}  // namespace orvalis::files
