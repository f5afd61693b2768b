/*
 * Plans, runs and reports a conversion of many files. IntoFolder pairs each input with an output,
 * ExistingOutputs lists what those pairs would replace, and ConvertFiles works through them in
 * order. NotConvertedText then matches results to files by index, so both must keep the same
 * order.
 */
#include "files/several_files.h"

#include "files/file_type.h"
#include "text/messages.h"
#include "text/string_table.h"
#include "text/text_error.h"

namespace orvalis::files {

std::vector<FileToConvert> IntoFolder(std::span<const std::filesystem::path> inputs,
                                      const std::filesystem::path& folder)
{
    std::vector<FileToConvert> files;
    for (const std::filesystem::path& input : inputs) {
        const std::filesystem::path output = folder / input.filename();
        for (const FileToConvert& earlier : files) {
            // Paths are compared as written, without looking at the disk: a/x.shp and b/x.shp into
            // one folder clash here, before anything is converted.
            if (earlier.output == output)
                throw text::TextError(text::kSameOutputTwice, {earlier.input.string(), input.string(), output.string()});
        }
        files.push_back({input, output});
    }
    return files;
}

std::vector<std::filesystem::path> ExistingOutputs(std::span<const FileToConvert> files)
{
    std::vector<std::filesystem::path> existing;
    for (const FileToConvert& file : files) {
        const std::vector<std::filesystem::path> its = ExistingOutputs(file.output);
        existing.insert(existing.end(), its.begin(), its.end());
    }
    return existing;
}

std::vector<ConversionResult> ConvertFiles(
    std::span<const FileToConvert> files, const ConversionFrame& frame,
    const std::function<std::unique_ptr<ConversionFrontEnd>(const FileToConvert&, std::size_t)>& front_end_of,
    unsigned threads, const CsvLayout& layout)
{
    std::vector<ConversionResult> results;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Each file gets a front end of its own, which is destroyed before the next file starts.
        const std::unique_ptr<ConversionFrontEnd> front_end = front_end_of(files[i], i);
        results.push_back(ConvertFile(files[i].input, files[i].output, frame, *front_end, threads, layout));
        // The cancelled file's result is already stored: a cancel in the second of three files
        // returns two results.
        if (results.back() == ConversionResult::Cancelled)
            break;
    }
    return results;
}

std::optional<std::string> NotConvertedText(std::span<const FileToConvert> files,
                                            std::span<const ConversionResult> results, int language)
{
    std::string names;
    std::size_t count = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A file past the end of the results was not reached and counts as not converted. With
        // three files and the results Completed, Cancelled, the message gets 2, 3 and the last two
        // names.
        if (i < results.size() && results[i] == ConversionResult::Completed)
            continue;
        names += (names.empty() ? "" : ", ") + files[i].input.string();
        ++count;
    }
    if (count == 0)
        return std::nullopt;
    const std::string values[] = {std::to_string(count), std::to_string(files.size()), names};
    // The message's texts lie at consecutive numbers, one per language.
    return text::Format(text::LoadString(text::kFilesNotConverted + language), values);
}

}  // namespace orvalis::files
