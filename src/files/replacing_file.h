#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "files/binary_file.h"

namespace orvalis::files {

// A new content for a target file that replaces it only when complete. It is
// written to a temporary file ".NAME.orvalis-XXXXXX" in the target's own
// folder (so the final rename stays on one file system), synced to the disk
// and renamed over the target by Commit. Every other way out removes the
// temporary: a failure, a stop, a cancel leave the target as it was, and a
// killed process leaves at most a temporary named as above.
//
// The temporary gets the mode, owner and group of the file it replaces (the
// owner and group where the system allows), or what a newly created file
// gets (0666 less the umask). A target name too long to take the
// temporary's prefix and suffix gets a temporary of a shortened name. A target that is a symbolic link
// replaces the file the link leads to.
class ReplacingFile {
public:
    // Whether a file exists at the target, looked at without opening it
    // (opening a pipe would wait for a writer): true for a regular file, a
    // link to one or a link that leads nowhere, false for nothing. Anything else (a
    // folder, a pipe, a device) cannot be replaced by a file: a FileError.
    static bool TargetExists(const std::filesystem::path& target);

    // An open temporary for our own writers: File(). A target that
    // TargetExists refuses is refused here too.
    explicit ReplacingFile(const std::filesystem::path& target);

    // For a library that writes by path (GDAL): TemporaryPath() names a file
    // NAME inside a private folder ".NAME.orvalis-XXXXXX" beside the target;
    // the library creates it, with any side files of its own next to it.
    // Commit syncs and renames that one file; the folder goes with the object.
    struct ForLibrary {};
    ReplacingFile(const std::filesystem::path& target, ForLibrary);

    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // The temporary, open for reading and writing (not for the library form).
    BinaryFile& File() { return *file_; }
    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

    // Syncs the temporary and renames it over the target. A FileError on failure;
    // the target is then as it was.
    void Commit();

    // Commits a set of files as one. Every temporary is synced first. Then a
    // commit marker, ".NAME.orvalis-commit" beside the first target (NAME its
    // name), is written and synced: it lists every rename and every file of
    // `stale` to remove (companions of an old set that the new one does not
    // have). The renames and removals follow, the folders are synced, and the
    // marker goes. From the marker on, the set is decided: a crash or a failed
    // rename leaves the marker and the temporaries still to rename, and
    // CompleteInterruptedCommit finishes the set from them. A set of one file
    // with nothing to remove needs no marker: its one rename is atomic.
    static void CommitAll(std::span<ReplacingFile* const> files, std::span<const std::filesystem::path> stale = {});

    // Finishes the commit of the set whose first file is `target` when a
    // commit marker shows that it was interrupted: the temporaries left are
    // renamed, the files to remove removed, the marker removed. Returns the
    // targets of the set, or nothing when there was no marker. A FileError
    // when it cannot finish; the marker then stays for the next try.
    static std::vector<std::filesystem::path> CompleteInterruptedCommit(const std::filesystem::path& target);

private:
    void Sync();
    void Rename();
    void SyncFolder() const;

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::filesystem::path private_folder_;  // library form only
    std::optional<BinaryFile> file_;        // own form only
    mode_t mode_ = 0;
    std::optional<std::pair<uid_t, gid_t>> owner_;  // of the replaced file
    bool committed_ = false;
    bool in_marker_ = false;  // a commit marker names what is left of it: it stays for the next run
};

}  // namespace orvalis::files
