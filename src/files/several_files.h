#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/convert_file.h"

// Many inputs converted in one run, each into a folder under its own name:
// the command line's --output-dir and the window's several files.
namespace orvalis::files {

struct FileToConvert {
    std::filesystem::path input;
    std::filesystem::path output;
};

// Each input into `folder` under its own file name. Throws text::TextError
// (kSameOutputTwice) when two inputs would give the same output.
std::vector<FileToConvert> IntoFolder(std::span<const std::filesystem::path> inputs,
                                      const std::filesystem::path& folder);

// The existing files that converting `files` would replace, companions
// included, for one question before the run. Throws FileError.
std::vector<std::filesystem::path> ExistingOutputs(std::span<const FileToConvert> files);

// Converts the files in order, each on its own with ConvertFile and the front
// end `front_end_of` gives it: an output is replaced only by its own complete
// conversion, and a failure does not stop the run; a cancel does. The
// results, one per file converted or tried: after a cancel, fewer than files.
std::vector<ConversionResult> ConvertFiles(
    std::span<const FileToConvert> files, const ConversionFrame& frame,
    const std::function<std::unique_ptr<ConversionFrontEnd>(const FileToConvert&, std::size_t)>& front_end_of,
    unsigned threads = 0, const CsvLayout& layout = {});

// The message naming the inputs that were not converted (a failure, or not
// reached after a cancel), in a language of the string table; none when all were.
std::optional<std::string> NotConvertedText(std::span<const FileToConvert> files,
                                            std::span<const ConversionResult> results, int language);

}  // namespace orvalis::files
