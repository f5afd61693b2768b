#include "files/asciifile.h"

#include <algorithm>
#include <cstring>

namespace orvalis::files {
namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

LineSplitter::LineSplitter(std::string_view bytes) : bytes_(bytes), next_cr_(Find('\r')), next_lf_(Find('\n')) {}

std::size_t LineSplitter::Find(char c) const
{
    // memchr, much faster than a loop over the bytes; each end is looked for
    // again only once the lines have passed it.
    const void* found = std::memchr(bytes_.data() + start_, c, bytes_.size() - start_);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data()) : bytes_.size();
}

std::string_view LineSplitter::Next()
{
    if (next_cr_ < start_)
        next_cr_ = Find('\r');
    if (next_lf_ < start_)
        next_lf_ = Find('\n');
    std::size_t end = std::min(next_cr_, next_lf_);
    while (end < bytes_.size() && IsLineEnd(bytes_[end]))
        ++end;
    const std::string_view line = bytes_.substr(start_, end - start_);
    start_ = end;
    return line;
}

CAsciiFile::CAsciiFile(const std::filesystem::path& path) : file_(path), reader_(file_) {}

std::optional<std::string_view> CAsciiFile::ReadLineWithEnd()
{
    std::size_t i = 0;
    bool in_end_run = false;
    for (;;) {
        const std::string_view bytes = reader_.Available();
        if (!in_end_run) {
            while (i < bytes.size() && !IsLineEnd(bytes[i]))
                ++i;
            in_end_run = i < bytes.size();
        }
        if (in_end_run) {
            while (i < bytes.size() && IsLineEnd(bytes[i]))
                ++i;
        }
        if (i >= kMaxLineLength)
            return std::nullopt;
        // The line and its end run are complete once a byte beyond them is in
        // the buffer, or the file has ended.
        if (i < bytes.size() || !reader_.Fill())
            break;
    }
    const std::string_view line = reader_.Available().substr(0, i);
    reader_.Consume(i);
    return line;
}

std::optional<std::string_view> CAsciiFile::ReadLines(std::size_t size)
{
    while (reader_.Available().size() <= size && reader_.Fill()) {
    }
    const std::string_view bytes = reader_.Available();
    // The last line end within `size` bytes that a byte other than a line end
    // follows (or the end of the file): there the line-end run is complete.
    std::size_t end = std::min(size, bytes.size());
    if (end < bytes.size()) {
        while (end > 0 && !(IsLineEnd(bytes[end - 1]) && !IsLineEnd(bytes[end])))
            --end;
    }
    if (end == 0)
        return ReadLineWithEnd();
    reader_.Consume(end);
    return bytes.substr(0, end);
}

}  // namespace orvalis::files
