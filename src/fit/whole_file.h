#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orvalis::fit {

// Reads a whole file into `content`; the errno of a failure otherwise (a
// folder fails with EISDIR, a file larger than `limit` bytes with EFBIG).
std::optional<int> ReadWholeFile(const std::filesystem::path& path, std::string& content,
                                 std::size_t limit = std::size_t{64} << 20);

}  // namespace orvalis::fit
