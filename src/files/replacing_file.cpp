#include "files/replacing_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <utility>
#include <string>
#include <system_error>

#include "files/file_error.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// The umask without changing it, which umask() cannot do without a window in
// which another thread would create files with the wrong mode.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:"))
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return 022;
}

// The file a symbolic-link target stands for; any other path as it is.
std::filesystem::path Resolve(const std::filesystem::path& target)
{
    std::error_code error;
    if (std::filesystem::is_symlink(target, error)) {
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
        if (!error)
            return resolved;
    }
    return target;
}

// The mode of the file that is replaced, or that of a new file.
mode_t ModeFor(const std::filesystem::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    return 0666 & ~CurrentUmask();
}

// The owner and group of the file that is replaced; none for a new file.
std::optional<std::pair<uid_t, gid_t>> OwnerFor(const std::filesystem::path& target)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return std::pair{st.st_uid, st.st_gid};
    return std::nullopt;
}

// Gives the temporary the replaced file's owner and group where the system
// lets us: root always, anyone else for their own files and groups. Where it
// does not (EPERM), the new file is the user's, as any editor's save makes it.
void KeepOwner(int fd, const std::optional<std::pair<uid_t, gid_t>>& owner, const std::filesystem::path& target)
{
    if (owner && ::fchown(fd, owner->first, owner->second) != 0 && errno != EPERM)
        throw FileError::FromErrno(errno, target, text::kCannotOpenOutput);
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// ".NAME.orvalis-XXXXXX", NAME cut short where the whole would pass the
// longest file name the folder allows (a 249-byte output name is valid).
std::string TemporaryPattern(const std::filesystem::path& target)
{
    constexpr std::string_view kSuffix = ".orvalis-XXXXXX";
    const long longest = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t room = (longest > 0 ? static_cast<std::size_t>(longest) : 255) - 1 - kSuffix.size();
    std::string name = target.filename().string();
    if (name.size() > room)
        name.resize(room);
    return (target.parent_path() / ("." + name + std::string(kSuffix))).string();
}


}  // namespace

bool ReplacingFile::TargetExists(const std::filesystem::path& target)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return false;
        throw FileError::FromErrno(errno, target, text::kCannotOpenOutput);
    }
    // A link that leads nowhere (dangling, a loop) is replaced too: it counts.
    if (S_ISLNK(st.st_mode) && ::stat(target.c_str(), &st) != 0)
        return true;
    if (!S_ISREG(st.st_mode))
        throw FileError(FileError::Cause::AccessDenied,
                        {.path = target, .what = text::kCannotOpenOutput, .detail = text::kNotRegularFile, .values = {}});
    return true;
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target)
    : target_(Resolve(target)), mode_(ModeFor(target_)), owner_(OwnerFor(target_))
{
    TargetExists(target);
    std::string pattern = TemporaryPattern(target_);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(errno, target, text::kCannotOpenOutput);
    temporary_ = pattern;
    file_.emplace(fd, target);
    // A constructor that throws runs no destructor: the temporary goes here.
    try {
        if (::fchmod(fd, mode_) != 0)
            throw FileError::FromErrno(errno, target, text::kCannotOpenOutput);
        KeepOwner(fd, owner_, target);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target, ForLibrary)
    : target_(Resolve(target)), mode_(ModeFor(target_)), owner_(OwnerFor(target_))
{
    std::string pattern = TemporaryPattern(target_);
    if (::mkdtemp(pattern.data()) == nullptr)
        throw FileError::FromErrno(errno, target, text::kCannotOpenOutput);
    private_folder_ = pattern;
    temporary_ = private_folder_ / target_.filename();
}

ReplacingFile::~ReplacingFile()
{
    if (file_)
        file_.reset();
    std::error_code ignored;
    if (!private_folder_.empty())
        std::filesystem::remove_all(private_folder_, ignored);
    else if (!committed_)
        std::filesystem::remove(temporary_, ignored);
}

void ReplacingFile::Sync()
{
    if (file_) {
        file_->Sync();
        file_->Close();
        return;
    }
    // A library has closed its file: open it again to sync it.
    const int fd = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError::FromErrno(errno, target_, text::kWriteFailed);
    const bool synced = ::fchmod(fd, mode_) == 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (!synced) {
        ::close(fd);
        throw FileError::FromErrno(error, target_, text::kWriteFailed);
    }
    try {
        KeepOwner(fd, owner_, target_);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

void ReplacingFile::Rename()
{
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        throw FileError::FromErrno(errno, target_, text::kReplaceFailed);
    committed_ = true;
}

void ReplacingFile::SyncFolder() const
{
    // Makes the rename itself durable. File systems that cannot sync a folder
    // say EINVAL; the rename is then as durable as they make it.
    const int fd = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced)
        throw FileError::FromErrno(error, target_, text::kWriteFailed);
}

void ReplacingFile::Commit()
{
    ReplacingFile* const self[] = {this};
    CommitAll(self);
}

void ReplacingFile::CommitAll(std::span<ReplacingFile* const> files, std::span<const std::filesystem::path> stale)
{
    for (ReplacingFile* file : files)
        file->Sync();
    for (ReplacingFile* file : files)
        file->Rename();
    for (const std::filesystem::path& old : stale) {
        if (::unlink(old.c_str()) != 0 && errno != ENOENT)
            throw FileError::FromErrno(errno, old, text::kReplaceFailed);
    }
    for (ReplacingFile* file : files)
        file->SyncFolder();
}

}  // namespace orvalis::files
