#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace orvalis::files {

// Which file a path names, through any link: device and inode.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a path names, following symbolic links; none when
// nothing can be found there.
std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path);

// An open file, closed when the object goes. Every failure of the operating
// system is raised as a FileError that names the path.
class BinaryFile {
public:
    // Opens an existing file for reading; a folder is refused.
    explicit BinaryFile(const std::filesystem::path& path);
    // Takes over a descriptor open for reading and writing; `path` is the name
    // that messages give it.
    BinaryFile(int fd, const std::filesystem::path& path);
    ~BinaryFile();
    BinaryFile(const BinaryFile&) = delete;
    BinaryFile& operator=(const BinaryFile&) = delete;

    // Up to `size` bytes at the current position; fewer only at the end of the file.
    std::size_t Read(char* data, std::size_t size);
    void Write(const char* data, std::size_t size);
    void Seek(std::uint64_t position);
    std::uint64_t Length() const;
    FileIdentity Identity() const;
    // Waits until what was written is on the disk.
    void Sync();
    // Closes and reports a failure that only the close reveals (a full disk on
    // some file systems). After a failed close the file is closed all the same.
    void Close();
    const std::filesystem::path& Path() const { return path_; }

private:
    static constexpr std::uint64_t kWriteBackStep = std::uint64_t{2} << 20;

    std::filesystem::path path_;
    int fd_ = -1;
    // Bytes written, and how many of them were handed to the disk's writeback.
    std::uint64_t written_ = 0;
    std::uint64_t written_back_ = 0;
};

// Reads a file through a buffer that grows only as far as the longest run of
// bytes that a caller asks to see at once.
class BufferedReader {
public:
    explicit BufferedReader(BinaryFile& file);

    // Bytes read from the file and not yet consumed.
    std::string_view Available() const { return {buffer_.data() + begin_, end_ - begin_}; }
    // Appends more of the file to the available bytes; false at the end of the file.
    bool Fill();
    void Consume(std::size_t count) { begin_ += count; }
    // File offset of the first available byte.
    std::uint64_t Position() const { return base_ + begin_; }
    bool AtEnd();
    // Exactly `size` bytes, or false when the file ends first.
    bool ReadExact(void* data, std::size_t size);
    // Moves the position forward; false when that passes the end of the file.
    bool Skip(std::uint64_t count);
    void Seek(std::uint64_t position);

private:
    BinaryFile& file_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::uint64_t base_ = 0;  // file offset of buffer_[0]
};

// Collects small writes into large ones. Flush before closing the file.
class BufferedWriter {
public:
    explicit BufferedWriter(BinaryFile& file);

    void Write(std::string_view bytes);
    void Flush();
    // File offset that the next byte written will have.
    std::uint64_t Position() const { return base_ + used_; }
    // Flushes, then moves the file position.
    void Seek(std::uint64_t position);

private:
    BinaryFile& file_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::uint64_t base_ = 0;
};

}  // namespace orvalis::files
