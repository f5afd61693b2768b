/*
 * Loads a file into memory block by block and reports failure as an errno value.
 */
#include "fit/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace orvalis::fit {

std::optional<int> ReadWholeFile(const std::filesystem::path& path, std::string& content, std::size_t limit)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file)
        return errno;
    content.clear();
    char buffer[65536];
    for (;;) {
        // Cleared so that an old value is not taken for this read's error.
        errno = 0;
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, file.get());
        content.append(buffer, read);
        // Tested after each block, so an oversized file is not read to its end.
        if (content.size() > limit)
            return EFBIG;
        if (read < sizeof buffer) {
            if (std::ferror(file.get()))
                return errno != 0 ? errno : EIO;
            return std::nullopt;
        }
    }
}

}  // namespace orvalis::fit
