#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "files/binary_file.h"

namespace orvalis::files {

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
