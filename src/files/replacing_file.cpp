#include "files/replacing_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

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

// ".NAME" and `suffix` beside `target`, NAME cut short where the whole would
// pass the longest file name the folder allows (a 249-byte output name is valid).
std::filesystem::path HiddenBeside(const std::filesystem::path& target, std::string_view suffix)
{
    const long longest = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t room = (longest > 0 ? static_cast<std::size_t>(longest) : 255) - 1 - suffix.size();
    std::string name = target.filename().string();
    if (name.size() > room)
        name.resize(room);
    return target.parent_path() / ("." + name + std::string(suffix));
}

std::string TemporaryPattern(const std::filesystem::path& target)
{
    return HiddenBeside(target, ".orvalis-XXXXXX").string();
}

// The commit marker of the set whose first file is `target`.
std::filesystem::path JournalOf(const std::filesystem::path& target)
{
    return HiddenBeside(target, ".orvalis-journal");
}

// Makes renames and removals in a folder durable. File systems that cannot
// sync a folder say EINVAL; they are then as durable as they make them.
void SyncFolderOf(const std::filesystem::path& file)
{
    const int fd = ::open(FolderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    if (!synced)
        throw FileError::FromErrno(error, file, text::kWriteFailed);
}

// The journal lists the steps of a commit, every field ended by a NUL (no
// file name holds one): "R" temporary target, "D" file to remove, "F" folder
// to remove with what is in it (a library's private folder). Paths are
// absolute: the next run may start elsewhere.
constexpr std::string_view kJournalHeader = "orvalis commit 1\n";

struct JournalStep {
    char kind;
    std::filesystem::path path;
    std::filesystem::path target;  // of a rename
};

void AddField(std::string& text, const std::filesystem::path& path)
{
    text += std::filesystem::absolute(path).string();
    text += '\0';
}

std::vector<JournalStep> ReadJournal(const std::filesystem::path& journal)
{
    std::ifstream in(journal, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const FileError damaged(FileError::Cause::InvalidFile, {.path = journal,
                                                           .what = text::kReplaceFailed,
                                                           .detail = text::kCommitJournalDamaged,
                                                           .values = {}});
    if (!in.good() && !in.eof())
        throw FileError::FromErrno(errno, journal, text::kReadFailed);
    if (!text.starts_with(kJournalHeader) || !text.ends_with('\0'))
        throw damaged;
    std::vector<std::string> fields;
    for (std::size_t at = kJournalHeader.size(); at < text.size();) {
        const std::size_t end = text.find('\0', at);
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<JournalStep> steps;
    for (std::size_t i = 0; i < fields.size();) {
        const std::string& kind = fields[i];
        const std::size_t paths = kind == "R" ? 2 : (kind == "D" || kind == "F") ? 1 : 0;
        if (paths == 0 || i + paths >= fields.size() || fields[i + 1].empty() || (paths == 2 && fields[i + 2].empty()))
            throw damaged;
        steps.push_back({kind[0], fields[i + 1], paths == 2 ? std::filesystem::path(fields[i + 2]) : std::filesystem::path()});
        i += 1 + paths;
    }
    return steps;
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
    if (in_marker_)
        return;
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
    SyncFolderOf(target_);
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
    if (files.size() == 1 && stale.empty()) {
        files[0]->Rename();
        files[0]->SyncFolder();
        return;
    }
    std::string steps(kJournalHeader);
    for (const ReplacingFile* file : files) {
        steps += "R";
        steps += '\0';
        AddField(steps, file->temporary_);
        AddField(steps, file->target_);
    }
    for (const std::filesystem::path& old : stale) {
        steps += "D";
        steps += '\0';
        AddField(steps, old);
    }
    for (const ReplacingFile* file : files) {
        if (!file->private_folder_.empty()) {
            steps += "F";
            steps += '\0';
            AddField(steps, file->private_folder_);
        }
    }
    const std::filesystem::path journal_path = JournalOf(files[0]->target_);
    {
        ReplacingFile journal(journal_path);
        journal.File().Write(steps.data(), steps.size());
        journal.Commit();
    }
    for (ReplacingFile* file : files)
        file->in_marker_ = true;
    for (ReplacingFile* file : files)
        file->Rename();
    for (const std::filesystem::path& old : stale) {
        if (::unlink(old.c_str()) != 0 && errno != ENOENT)
            throw FileError::FromErrno(errno, old, text::kReplaceFailed);
    }
    for (ReplacingFile* file : files)
        file->SyncFolder();
    if (::unlink(journal_path.c_str()) != 0)
        throw FileError::FromErrno(errno, journal_path, text::kReplaceFailed);
    for (ReplacingFile* file : files)
        file->in_marker_ = false;
}

std::vector<std::filesystem::path> ReplacingFile::CompleteInterruptedCommit(const std::filesystem::path& target)
{
    const std::filesystem::path journal = JournalOf(Resolve(target));
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return {};
        throw FileError::FromErrno(errno, journal, text::kReplaceFailed);
    }
    const std::vector<JournalStep> steps = ReadJournal(journal);
    std::vector<std::filesystem::path> targets;
    for (const JournalStep& step : steps) {
        if (step.kind == 'R') {
            // A temporary already gone was renamed before the stop.
            if (::rename(step.path.c_str(), step.target.c_str()) != 0 && errno != ENOENT)
                throw FileError::FromErrno(errno, step.target, text::kReplaceFailed);
            targets.push_back(step.target);
        } else if (step.kind == 'D') {
            if (::unlink(step.path.c_str()) != 0 && errno != ENOENT)
                throw FileError::FromErrno(errno, step.path, text::kReplaceFailed);
        } else {
            std::error_code ignored;
            std::filesystem::remove_all(step.path, ignored);
        }
    }
    for (const std::filesystem::path& file : targets)
        SyncFolderOf(file);
    if (::unlink(journal.c_str()) != 0)
        throw FileError::FromErrno(errno, journal, text::kReplaceFailed);
    return targets;
}

}  // namespace orvalis::files
