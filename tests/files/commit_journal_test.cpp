// A set of files replaced as one, stopped by a kill between any two of its
// renames, and a temporary whose constructor fails. The renames and fchmod of
// this program go through the definitions below, which fail or kill the
// process when a test arms them; they stay in this program of their own.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/convert_file.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "test_support.h"
#include "text/messages.h"

namespace {

int g_kill_at_rename = 0;  // the rename, counted from 1, that kills the process; 0 for none
int g_fchmod_error = 0;    // the error fchmod fails with; 0 for none

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (g_kill_at_rename > 0 && --g_kill_at_rename == 0)
        ::kill(::getpid(), SIGKILL);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int fchmod(int fd, mode_t mode) noexcept
{
    if (g_fchmod_error != 0) {
        errno = g_fchmod_error;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

namespace orvalis::files {
namespace {

using namespace test;

const ConversionFrame kIdentity(GeoPanel(kWgs84), GeoPanel(kWgs84));

std::vector<std::string> Names(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `work` in a child process killed at its rename number `kill_at`;
// true when the kill ended it, false when it ran to its end.
bool KilledAtRename(int kill_at, const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        g_kill_at_rename = kill_at;
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
    return false;
}

// A shapefile-like set (three files, an old spatial index the new set does
// not have) and a GML-like one written by a library (its file in a private
// folder with side files of its own, its schema beside it).
struct SetCase {
    const char* name;
    std::vector<std::string> files;  // the new set; the first is the library's when `library`
    bool library;
    std::vector<std::string> stale;
};

const SetCase kSets[] = {
    {"shapefile", {"roads.shp", "roads.shx", "roads.dbf"}, false, {"roads.qix"}},
    {"library", {"roads.gml", "roads.xsd"}, true, {"roads.gfs"}},
};

void CommitNewSet(const std::filesystem::path& dir, const SetCase& set)
{
    std::vector<std::unique_ptr<ReplacingFile>> files;
    std::vector<ReplacingFile*> pointers;
    for (std::size_t i = 0; i < set.files.size(); ++i) {
        const std::string content = "new " + set.files[i];
        if (set.library && i == 0) {
            files.push_back(std::make_unique<ReplacingFile>(dir / set.files[i], ReplacingFile::ForLibrary{}));
            WriteFile(files.back()->TemporaryPath(), content);
            WriteFile(files.back()->TemporaryPath().parent_path() / "side.tmp", "the library's own");
        } else {
            files.push_back(std::make_unique<ReplacingFile>(dir / set.files[i]));
            files.back()->File().Write(content.data(), content.size());
        }
        pointers.push_back(files.back().get());
    }
    std::vector<std::filesystem::path> stale;
    for (const std::string& name : set.stale)
        stale.push_back(dir / name);
    ReplacingFile::CommitAll(pointers, stale);
}

// Killed at any rename, the set is on the next run wholly old (killed before
// the journal was in place: only temporaries are left, as after any kill -9)
// or, once the journal is in place, wholly new, the old index gone, nothing
// else left; never new files beside old ones.
TEST(CommitJournal, AKillBetweenAnyTwoRenamesIsCompletedOnTheNextRun)
{
    for (const SetCase& set : kSets) {
        const int renames = 1 + static_cast<int>(set.files.size());  // the journal's own, then the set's
        for (int kill_at = 1; kill_at <= renames + 1; ++kill_at) {
            SCOPED_TRACE(std::string(set.name) + ", killed at rename " + std::to_string(kill_at));
            TempDir dir;
            for (const std::string& name : set.files)
                WriteFile(dir / name, "old " + name);
            for (const std::string& name : set.stale)
                WriteFile(dir / name, "old " + name);
            const bool killed = KilledAtRename(kill_at, [&] { CommitNewSet(dir.path(), set); });
            EXPECT_EQ(killed, kill_at <= renames);

            const std::vector<std::filesystem::path> completed =
                ReplacingFile::CompleteInterruptedCommit(dir / set.files[0]);
            std::vector<std::string> expected = set.files;
            if (kill_at == 1) {
                EXPECT_TRUE(completed.empty());
                for (const std::string& name : set.files)
                    EXPECT_EQ(ReadFile(dir / name), "old " + name) << name;
                continue;
            }
            EXPECT_EQ(completed.size(), killed ? set.files.size() : 0u);
            for (const std::string& name : set.files)
                EXPECT_EQ(ReadFile(dir / name), "new " + name) << name;
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Names(dir.path()), expected);
        }
    }
}

// The next conversion to the output finishes the set first and says so;
// the set is then the one the stopped conversion wrote, byte for byte.
TEST(CommitJournal, TheNextConversionCompletesTheSetFirst)
{
    TempDir dir;
    std::filesystem::copy_file(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp", dir / "in.shp");
    std::filesystem::create_directory(dir / "reference");
    RecordingFrontEnd reference;
    ASSERT_EQ(ConvertFile(dir / "in.shp", dir / "reference" / "out.shp", kIdentity, reference),
              ConversionResult::Completed);
    WriteFile(dir / "out.shp", "old shp");
    WriteFile(dir / "out.shx", "old shx");
    WriteFile(dir / "out.qix", "old index");

    // Renames: the journal, out.shp, then out.shx: killed with a new .shp beside the old .shx.
    ASSERT_TRUE(KilledAtRename(3, [&] {
        RecordingFrontEnd front_end;
        ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end);
    }));
    EXPECT_EQ(ReadFile(dir / "out.shx"), "old shx");

    RecordingFrontEnd front_end;
    front_end.answer = false;
    EXPECT_EQ(ConvertFile(dir / "in.shp", dir / "out.shp", kIdentity, front_end), ConversionResult::Declined);
    ASSERT_EQ(front_end.file_messages.size(), 1u);
    EXPECT_EQ(front_end.file_messages[0].what, text::kInterruptedCommitCompleted);
    EXPECT_EQ(front_end.file_errors[0], (dir / "out.shp").string() +
                                            ": completed the replacement an earlier run left unfinished: " +
                                            (dir / "out.shp").string() + ", " + (dir / "out.shx").string() + ", " +
                                            (dir / "out.prj").string());
    for (const char* name : {"out.shp", "out.shx", "out.prj"})
        EXPECT_TRUE(ReadFile(dir / name) == ReadFile(dir / "reference" / name)) << name;
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"in.shp", "out.prj", "out.shp", "out.shx", "reference"}));
}

// A journal that cannot be read is reported and kept, never guessed at.
TEST(CommitJournal, ADamagedJournalIsReportedAndKept)
{
    TempDir dir;
    WriteFile(dir / "roads.shp", "old shp");
    for (const std::string& text : {std::string("not a journal"), std::string("orvalis commit 1\nR\0/tmp/x\0", 26),
                                    std::string("orvalis commit 1\nQ\0/tmp/x\0", 26),
                                    std::string("orvalis commit 1\nD\0\0", 21)}) {
        WriteFile(dir / ".roads.shp.orvalis-journal", text);
        try {
            ReplacingFile::CompleteInterruptedCommit(dir / "roads.shp");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const FileError& error) {
            EXPECT_EQ(error.message().detail, text::kCommitJournalDamaged);
            EXPECT_EQ(error.message().path, dir / ".roads.shp.orvalis-journal");
        }
        EXPECT_EQ(ReadFile(dir / ".roads.shp.orvalis-journal"), text);
    }
    EXPECT_EQ(ReadFile(dir / "roads.shp"), "old shp");
}

// A constructor that fails after creating its temporary removes it: no
// destructor runs for an object never made.
TEST(ReplacingFileConstructor, ATemporaryWhoseModeCannotBeSetIsRemoved)
{
    TempDir dir;
    WriteFile(dir / "out.csv", "old");
    for (const std::filesystem::path& target : {dir / "out.csv", dir / "new.csv"}) {
        g_fchmod_error = EIO;
        EXPECT_THROW(ReplacingFile file(target), FileError) << target;
        g_fchmod_error = 0;
        EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.csv"}) << target;
    }
    EXPECT_EQ(ReadFile(dir / "out.csv"), "old");
}

}  // namespace
}  // namespace orvalis::files
