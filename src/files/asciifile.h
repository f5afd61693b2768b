#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/binary_file.h"

namespace orvalis::files {

// Bytes cut into lines with their line-end runs, as CAsciiFile cuts them
// (the last line may lack its end).
class LineSplitter {
public:
    explicit LineSplitter(std::string_view bytes);
    // The next line; empty after the last.
    std::string_view Next();

private:
    std::size_t Find(char c) const;

    std::string_view bytes_;
    std::size_t start_ = 0;
    // The next carriage return and line feed at or after start_, or the end.
    std::size_t next_cr_;
    std::size_t next_lf_;
};

// A text file read line by line, buffered.
//
// A line is a run of bytes up to and including the run of carriage returns and
// line feeds (in any number and order) that follows it, so blank lines belong
// to the line before them and every line-end convention carries over. A line
// with its line-end run is read whole when shorter than kMaxLineLength.
class CAsciiFile {
public:
    // Bounds the memory a line can take: a file without line ends (a device, a
    // binary file) is refused at this length instead of filling the memory.
    static constexpr std::size_t kMaxLineLength = std::size_t{64} << 20;

    explicit CAsciiFile(const std::filesystem::path& path);

    // True when every byte of the file has been read.
    bool IsEOF() { return reader_.AtEnd(); }
    // The next line with its line-end run; the view lasts until the next read.
    // None when the line reaches kMaxLineLength. Call only when IsEOF
    // is false.
    std::optional<std::string_view> ReadLineWithEnd();
    // The next whole lines with their line-end runs: those that end within
    // the next `size` bytes, or else the one line that starts there (as
    // ReadLineWithEnd gives it). The view lasts until the next read; none
    // when the line reaches kMaxLineLength. Call only when IsEOF is false.
    std::optional<std::string_view> ReadLines(std::size_t size);
    // Bytes read so far: the offset of the next line.
    std::uint64_t GetPosition() const { return reader_.Position(); }
    std::uint64_t GetLength() const { return file_.Length(); }
    FileIdentity Identity() const { return file_.Identity(); }
    const std::filesystem::path& Path() const { return file_.Path(); }

private:
    BinaryFile file_;
    BufferedReader reader_;
};

}  // namespace orvalis::files
