/*
 * Tests that output written through a ReplacingFile reaches its target only on Commit or
 * CommitAll. A test makes a folder of its own, writes through File() or, in the library form, by
 * path, and then inspects the folder from outside: contents, names, mode or inode. Several tests
 * put the object in an inner scope, because its destructor is what discards uncommitted output.
 * Listing the whole folder afterwards also catches temporary files left behind.
 */
#include "files/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "files/file_error.h"
#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

// Sorted, because directory_iterator gives entries in no specified order. A leftover temporary
// file shows up as an extra name.
std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The mask keeps the permission, set-id and sticky bits and drops the file type, so the result
    // compares directly with an octal mode.
    return st.st_mode & 07777;
}

TEST(ReplacingFile, TargetChangesOnlyOnCommit)
{
    TempDir dir;
    WriteFile(dir / "out.csv", "old");
    ::chmod((dir / "out.csv").c_str(), 0640);
    {
        ReplacingFile file(dir / "out.csv");
        file.File().Write("new", 3);
        EXPECT_EQ(ReadFile(dir / "out.csv"), "old");
        // The temporary file lies in the target's own folder, which keeps the final rename within
        // one file system.
        EXPECT_EQ(file.TemporaryPath().parent_path(), dir.path());
        EXPECT_TRUE(file.TemporaryPath().filename().string().starts_with(".out.csv.orvalis-"));
    }  // not committed: discarded
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.csv"});
    EXPECT_EQ(ReadFile(dir / "out.csv"), "old");

    ReplacingFile file(dir / "out.csv");
    file.File().Write("new", 3);
    file.Commit();
    EXPECT_EQ(ReadFile(dir / "out.csv"), "new");
    EXPECT_EQ(ModeOf(dir / "out.csv"), 0640u);  // the replaced file's mode
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.csv"});
}

TEST(ReplacingFile, NewFileGetsTheUmaskMode)
{
    TempDir dir;
    // The umask belongs to the whole process, so it is put back before the check below. With 027,
    // a mode of 0666 becomes 0640.
    const mode_t mask = ::umask(027);
    {
        ReplacingFile file(dir / "new.csv");
        file.Commit();
    }
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir / "new.csv"), 0640u);  // 0666 less the umask, not mkstemp's 0600
}

// A link is followed: the file it leads to gets the new content.
TEST(ReplacingFile, LinkTargetIsReplaced)
{
    TempDir dir;
    WriteFile(dir / "real.csv", "old");
    std::filesystem::create_symlink(dir / "real.csv", dir / "link.csv");
    ReplacingFile file(dir / "link.csv");
    file.File().Write("new", 3);
    file.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.csv"));
    EXPECT_EQ(ReadFile(dir / "real.csv"), "new");
}

TEST(ReplacingFile, SetCommitsTogetherAndRemovesStaleFiles)
{
    TempDir dir;
    WriteFile(dir / "a.shp", "old shp");
    WriteFile(dir / "a.dbf", "old dbf");
    ReplacingFile shp(dir / "a.shp");
    ReplacingFile shx(dir / "a.shx");
    shp.File().Write("shp", 3);
    shx.File().Write("shx", 3);
    ReplacingFile* const files[] = {&shp, &shx};
    // a.cpg does not exist: a stale name without a file must not make the commit fail.
    const std::filesystem::path stale[] = {dir / "a.dbf", dir / "a.cpg"};
    ReplacingFile::CommitAll(files, stale);
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a.shp", "a.shx"}));
    EXPECT_EQ(ReadFile(dir / "a.shp"), "shp");
}

// The form for a library that writes by path: it creates the file itself,
// with side files of its own, and only the named file is moved into place.
TEST(ReplacingFile, LibraryForm)
{
    TempDir dir;
    {
        ReplacingFile file(dir / "out.gpkg", ReplacingFile::ForLibrary{});
        EXPECT_EQ(file.TemporaryPath().filename(), "out.gpkg");
        WriteFile(file.TemporaryPath(), "library output");
        // This file is not moved to the target's folder, and it must be gone with the temporary
        // folder once the object is destroyed.
        WriteFile(file.TemporaryPath().parent_path() / "out.gpkg-journal", "side file");
        file.Commit();
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.gpkg"});
    EXPECT_EQ(ReadFile(dir / "out.gpkg"), "library output");
    {
        ReplacingFile file(dir / "out.gpkg", ReplacingFile::ForLibrary{});
        WriteFile(file.TemporaryPath(), "never committed");
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.gpkg"});
    EXPECT_EQ(ReadFile(dir / "out.gpkg"), "library output");
}

TEST(ReplacingFile, FolderThatCannotHoldItIsAFileError)
{
    TempDir dir;
    try {
        ReplacingFile file(dir / "no/such/folder.csv");
        // By default FAIL records the failure and returns from the test, so the handler below sees
        // only what the constructor throws.
        FAIL() << "no error";
    } catch (const FileError& error) {
        EXPECT_EQ(error.cause(), FileError::Cause::FileNotFound);
        EXPECT_NE(std::string(error.what()).find("folder.csv: Can't open output file: No such file or directory"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace orvalis::files

namespace orvalis::files {
namespace {

// Seen from outside: a program that holds the old output open keeps reading
// the old bytes after the commit, and the name now leads to another file
// (a rename, not a copy over the old one).
TEST(ReplacingFile, CommitIsARenameSeenFromOutside)
{
    test::TempDir dir;
    const std::filesystem::path target = dir / "out.csv";
    test::WriteFile(target, "old bytes\n");
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    // Opened before the commit: the descriptor stays bound to the old inode, whatever file the
    // name leads to later.
    const int reader = ::open(target.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    {
        ReplacingFile replacing(target);
        replacing.File().Write("new bytes, longer\n", 18);
        replacing.Commit();
    }
    char buffer[64] = {};
    const ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
    ::close(reader);
    // A failed pread returns -1; clamping it to 0 gives an empty string and a plain mismatch
    // instead of a huge length.
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0))), "old bytes\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    // The new file was created while the old one still existed, so the two cannot share an inode
    // number.
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_EQ(test::ReadFile(target), "new bytes, longer\n");
}

}  // namespace
}  // namespace orvalis::files
