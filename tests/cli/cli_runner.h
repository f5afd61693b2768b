#pragma once

// orvalis-cli as a user runs it: arguments and standard input in, bytes and
// exit status out, in a scratch folder of its own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_files.h"

namespace orvalis::cli_test {

using test_files::ReadFile;
using test_files::WriteFile;

class Cli : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // Starts orvalis-cli in the test's folder with LANG=C unless `env` says
    // otherwise. With a file-size limit (in blocks of 512 bytes, as ulimit -f
    // counts) and SIGXFSZ ignored, writes past it fail with EFBIG: a full disk
    // on any machine.
    pid_t Start(const std::vector<std::string>& args, const std::string& input = "",
                const std::vector<std::string>& env = {"LANG=C"}, const std::string& stdout_path = "",
                int file_size_blocks = 0)
    {
        WriteFile(Path("stdin"), input);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, Path("stdin").c_str(), O_RDONLY, 0);
        const std::string out_path = stdout_path.empty() ? Path("stdout") : stdout_path;
        posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, dir_.path().c_str());
        std::vector<std::string> all = {ORVALIS_CLI};
        if (file_size_blocks > 0)
            all = {"/bin/sh", "-c",
                   "ulimit -f " + std::to_string(file_size_blocks) + "; trap '' XFSZ; exec \"$0\" \"$@\"", ORVALIS_CLI};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        environment.push_back("PATH=/usr/bin:/bin");
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        return pid;
    }

    Result Wait(pid_t pid, const std::string& stdout_path = "")
    {
        int wait_status = 0;
        waitpid(pid, &wait_status, 0);
        EXPECT_TRUE(WIFEXITED(wait_status));
        // Standard output redirected elsewhere (/dev/full) is not read back.
        return {WEXITSTATUS(wait_status), stdout_path.empty() ? ReadFile(Path("stdout")) : "",
                ReadFile(Path("stderr"))};
    }

    Result Run(const std::vector<std::string>& args, const std::string& input = "",
               const std::vector<std::string>& env = {"LANG=C"}, const std::string& stdout_path = "")
    {
        return Wait(Start(args, input, env, stdout_path), stdout_path);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    orvalis::test_files::TempDir dir_;
};

inline bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace orvalis::cli_test
