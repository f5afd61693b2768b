#include "files/asciifile.h"

namespace orvalis::files {
namespace {

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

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

}  // namespace orvalis::files
