/*
 * Builds the exception for file failures, which carries English text for what() and the message
 * itself for other languages.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "text/string_table.h"

namespace orvalis::files {

// The base class is initialised first, so the text is made before `message` is moved from.
FileError::FileError(Cause cause, FileMessage message)
    : std::runtime_error(message.Text(text::kEnglish)), cause_(cause), message_(std::move(message))
{
}

FileError FileError::FromErrno(int error, const std::filesystem::path& path, int what)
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
    // The system's text fills a "{}" of `what`, or follows it as the detail.
    return FileError(cause, {.path = path, .what = what, .values = {std::strerror(error)}});
}

}  // namespace orvalis::files
