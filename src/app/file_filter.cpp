/*
 * Splits a chooser's filter text into descriptions with their patterns, and completes file names
 * that lack an extension. ParseFileFilter takes two parts per entry, each consumed together with
 * its bar, and hands the second to SplitPatterns.
 */
#include "app/file_filter.h"

#include <filesystem>

namespace orvalis::app {
namespace {

// The part before the next "|", which is consumed; nothing when there is no "|".
bool TakePart(std::string_view& text, std::string_view& part)
{
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos)
        return false;
    part = text.substr(0, bar);
    text.remove_prefix(bar + 1);
    return true;
}

std::vector<std::string> SplitPatterns(std::string_view patterns)
{
    std::vector<std::string> result;
    while (!patterns.empty()) {
        const std::size_t semicolon = patterns.find(';');
        const std::string_view pattern = patterns.substr(0, semicolon);
        // Empty pieces are dropped: "*.a;;*.b" gives two patterns.
        if (!pattern.empty())
            result.emplace_back(pattern);
        if (semicolon == std::string_view::npos)
            break;
        patterns.remove_prefix(semicolon + 1);
    }
    return result;
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter)
{
    std::vector<FileFilter> result;
    std::string_view description;
    std::string_view patterns;
    // With "A|*.a;*.b||" the first round leaves "|", whose empty description ends the loop after
    // one entry.
    while (TakePart(filter, description) && !description.empty() && TakePart(filter, patterns))
        result.push_back({std::string(description), SplitPatterns(patterns)});
    return result;
}

std::string AddDefaultExtension(const std::string& path, std::string_view extension)
{
    // Any existing extension counts, not just the wanted one: with "shp", "map" becomes "map.shp"
    // but "map.v2" stays.
    if (extension.empty() || std::filesystem::path(path).has_extension())
        return path;
    return path + "." + std::string(extension);
}

}  // namespace orvalis::app
