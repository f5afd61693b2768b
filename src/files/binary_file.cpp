#include "files/binary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_error.h"
#include "files/front_end.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

// Has the disk start writing a range of the file back. A hint: where the file
// system has no use for it, Sync does all the work as before. Linux alone has
// it; the browser page's files are in memory.
void StartWriteBack(int fd, std::uint64_t offset, std::uint64_t length)
{
#ifdef __linux__
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(length), SYNC_FILE_RANGE_WRITE);
#else
    static_cast<void>(fd);
    static_cast<void>(offset);
    static_cast<void>(length);
#endif
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

BinaryFile::BinaryFile(const std::filesystem::path& path) : path_(path)
{
    // Opening a pipe waits for a writer, maybe forever: a signal that
    // interrupts it (Ctrl-C) stops the conversion instead of waiting again.
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0 && errno == EINTR)
        throw ConversionCancelled{};
    if (fd_ < 0)
        throw FileError::FromErrno(errno, path, text::kCannotOpenInput);
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw FileError::FromErrno(EISDIR, path, text::kCannotOpenInput);
    }
}

BinaryFile::BinaryFile(int fd, const std::filesystem::path& path) : path_(path), fd_(fd) {}

BinaryFile::~BinaryFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::size_t BinaryFile::Read(char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd_, data + done, size - done);
        if (n < 0 && errno == EINTR)
            throw ConversionCancelled{};
        if (n < 0)
            throw FileError::FromErrno(errno, path_, text::kReadFailed);
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void BinaryFile::Write(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw FileError::FromErrno(errno, path_, text::kWriteFailed);
        data += n;
        size -= static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    // The disk starts on what was written while the conversion goes on, so
    // that the final Sync waits for the last step only.
    if (written_ - written_back_ >= kWriteBackStep) {
        StartWriteBack(fd_, written_back_, written_ - written_back_);
        written_back_ = written_;
    }
}

void BinaryFile::Seek(std::uint64_t position)
{
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0)
        throw FileError::FromErrno(errno, path_, text::kReadFailed);
}

std::uint64_t BinaryFile::Length() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw FileError::FromErrno(errno, path_, text::kReadFailed);
    return static_cast<std::uint64_t>(st.st_size);
}

FileIdentity BinaryFile::Identity() const
{
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw FileError::FromErrno(errno, path_, text::kReadFailed);
    return {st.st_dev, st.st_ino};
}

void BinaryFile::Sync()
{
    if (::fsync(fd_) != 0)
        throw FileError::FromErrno(errno, path_, text::kWriteFailed);
}

void BinaryFile::Close()
{
    const int fd = fd_;
    fd_ = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throw FileError::FromErrno(errno, path_, text::kWriteFailed);
}

BufferedReader::BufferedReader(BinaryFile& file) : file_(file), buffer_(kBufferSize) {}

bool BufferedReader::Fill()
{
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        base_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    if (end_ == buffer_.size())
        buffer_.resize(buffer_.size() * 2);
    const std::size_t n = file_.Read(buffer_.data() + end_, buffer_.size() - end_);
    end_ += n;
    return n > 0;
}

bool BufferedReader::AtEnd()
{
    return begin_ == end_ && !Fill();
}

bool BufferedReader::ReadExact(void* data, std::size_t size)
{
    if (size == 0)
        return true;
    auto* out = static_cast<char*>(data);
    const std::size_t available = end_ - begin_;
    if (size - std::min(size, available) < buffer_.size() / 2) {
        while (end_ - begin_ < size) {
            if (!Fill())
                return false;
        }
        std::memcpy(out, buffer_.data() + begin_, size);
        begin_ += size;
        return true;
    }
    // A large read goes straight into its destination, so that the buffer
    // does not grow to the size of the read.
    std::memcpy(out, buffer_.data() + begin_, available);
    const std::uint64_t next = Position() + available;
    const std::size_t n = file_.Read(out + available, size - available);
    base_ = next + n;
    begin_ = end_ = 0;
    return n == size - available;
}

bool BufferedReader::Skip(std::uint64_t count)
{
    const std::size_t available = end_ - begin_;
    if (count <= available) {
        begin_ += count;
        return true;
    }
    const std::uint64_t target = Position() + count;
    if (target > file_.Length()) {
        return false;
    }
    Seek(target);
    return true;
}

void BufferedReader::Seek(std::uint64_t position)
{
    file_.Seek(position);
    base_ = position;
    begin_ = end_ = 0;
}

BufferedWriter::BufferedWriter(BinaryFile& file) : file_(file), buffer_(kBufferSize) {}

void BufferedWriter::Write(std::string_view bytes)
{
    if (bytes.empty())
        return;
    if (bytes.size() > buffer_.size() - used_) {
        Flush();
        if (bytes.size() >= buffer_.size()) {
            file_.Write(bytes.data(), bytes.size());
            base_ += bytes.size();
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void BufferedWriter::Flush()
{
    // The buffer is emptied before writing, so that a failed write is not
    // written again by a later flush.
    const std::size_t size = used_;
    used_ = 0;
    base_ += size;
    file_.Write(buffer_.data(), size);
}

void BufferedWriter::Seek(std::uint64_t position)
{
    Flush();
    file_.Seek(position);
    base_ = position;
}

}  // namespace orvalis::files
