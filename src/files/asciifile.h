#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "files/binary_file.h"

namespace orvalis::files {

// A text file read line by line and written string by string, buffered.
//
// A line is a run of bytes up to and including the run of carriage returns and
// line feeds (in any number and order) that follows it, so blank lines belong
// to the line before them and every line-end convention carries over. A line
// of any length is read whole.
class CAsciiFile {
public:
    CAsciiFile(const std::filesystem::path& path, BinaryFile::Mode mode);
    // Writes out what is still buffered; a failure there is not reported, as
    // the object only goes without Close when a failure is already on its way.
    ~CAsciiFile();
    CAsciiFile(const CAsciiFile&) = delete;
    CAsciiFile& operator=(const CAsciiFile&) = delete;

    // True when every byte of the file has been read.
    bool IsEOF() { return reader_.AtEnd(); }
    // The next line with its line-end run; the view lasts until the next read.
    // Call only when IsEOF is false.
    std::string_view ReadLineWithEnd();
    // Writes the bytes as they are, adding no line end.
    void WriteString(std::string_view text) { writer_.Write(text); }
    // Bytes read so far: the offset of the next line.
    std::uint64_t GetPosition() const { return reader_.Position(); }
    std::uint64_t GetLength() const { return file_.Length(); }
    FileIdentity Identity() const { return file_.Identity(); }
    const std::filesystem::path& Path() const { return file_.Path(); }
    // Writes out what is buffered and closes, reporting any failure.
    void Close();

private:
    BinaryFile file_;
    BufferedReader reader_;
    BufferedWriter writer_;
    bool closed_ = false;
};

}  // namespace orvalis::files
