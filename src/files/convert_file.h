#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "files/conversion_frame.h"
#include "files/csv_layout.h"
#include "files/file_type.h"
#include "files/front_end.h"

namespace orvalis::files {

enum class ConversionResult {
    Declined,   // the overwrite question was answered no; nothing was shown
    Refused,    // a missing path or an unknown input type: its message was shown
    Completed,  // the converter reached the end of its input: "Conversione completata" and the summary
    Stopped,    // the converter stopped early: its message, then "Conversione interrotta"
    FileError,  // a file error ended the conversion; no final message
    Cancelled,  // the front end asked to stop: "Conversione annullata"
};

// The File tab's Convert command: checks the two paths, refuses outputs that
// exist and are no regular files, asks once before replacing the existing
// files of the output (a shapefile's companions included), types the input by
// its extension, runs its converter and shows the final message. Progress is
// set back to 0 after a final message. `threads` as the converters take it
// (converters.h): 0 for one per hardware thread. A `layout` other than the
// default is for text files only: with another input it is refused.
ConversionResult ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const ConversionFrame& frame, ConversionFrontEnd& front_end, unsigned threads = 0,
                             const CsvLayout& layout = {});

// The files of the output set that exist and a conversion would replace or
// remove: the output, its companions in any letter case, stale indexes.
// Throws FileError for one that cannot be replaced.
std::vector<std::filesystem::path> ExistingOutputs(const std::filesystem::path& output);

// ConvertFile in two steps, for a front end that converts away from where it
// asks its questions. First the checks: an input path, an output path, the
// outputs that cannot be replaced, then the question before existing ones are;
// how the command ended when one of them ended it, nothing when the conversion
// goes on.
std::optional<ConversionResult> CheckPaths(const std::filesystem::path& input, const std::filesystem::path& output,
                                           ConversionFrontEnd& front_end);
// Then the rest: the input's type, its converter and the final message.
ConversionResult ConvertCheckedPaths(const std::filesystem::path& input, const std::filesystem::path& output,
                                     const ConversionFrame& frame, ConversionFrontEnd& front_end,
                                     unsigned threads = 0, const CsvLayout& layout = {});

// Whether the input has heights that its conversion converts with the
// points: a text file whose layout names a height column, a shapefile of a Z
// type, a GIS file with a layer of 3D geometries. False for an input that
// cannot be read: its conversion tells why.
bool InputCarriesHeights(const std::filesystem::path& input, const CsvLayout& layout = {});

}  // namespace orvalis::files
