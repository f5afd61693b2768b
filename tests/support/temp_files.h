/*
 * Gives a test a private folder on disk and whole-file reads and writes of raw bytes. A TempDir
 * has to outlive the use of paths built from it, since its destructor deletes the folder.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace orvalis::test_files {

// A fresh folder, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the real name over the six X in place, so it needs a writable string,
        // which then becomes path_.
        std::string pattern = (std::filesystem::temp_directory_path() / "orvalis-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot create a temporary folder", pattern,
                                                    std::make_error_code(std::errc::io_error));
        path_ = pattern;
    }
    // A copy would hold the same path, and the first of the two destroyed would delete the other's
    // folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() { std::filesystem::remove_all(path_); }

    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace orvalis::test_files
