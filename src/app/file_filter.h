#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvalis::app {

// One entry of a file chooser's type list: "ArcView Shapefile (*.shp)" with
// its patterns {"*.shp"}.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// The entries of a filter in the notation "description|pattern|...||"; a
// pattern part may hold several patterns separated by ";". Parsing stops at
// the closing "||" or at the end of the text; a description without its
// pattern part is dropped.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// The path with ".extension" appended when its file name has no extension
// (and the extension is not empty); otherwise the path unchanged.
std::string AddDefaultExtension(const std::string& path, std::string_view extension);

}  // namespace orvalis::app
