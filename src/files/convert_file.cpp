/*
 * Runs one file conversion from its two paths to its final message. CheckPaths does what must come
 * before the conversion: it finishes an interrupted replacement, refuses outputs and asks before
 * overwriting; an empty result lets ConvertCheckedPaths go on, which picks the converter by the
 * route between the two file types and turns its return value or exception into a
 * ConversionResult. ConvertFile runs both in that order. The front end carries messages and the
 * overwrite question in the first step, then messages, progress and the count of converted items
 * in the second.
 */
#include "files/convert_file.h"

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "files/companions.h"
#include "files/converters.h"
#include "files/file_error.h"
#include "files/replacing_file.h"
#include "files/shapefile.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// The false makes ConvertCheckedPaths add the stopped message after this one and return Stopped.
bool ConvertErv(ConversionFrontEnd& front_end)
{
    front_end.ShowMessage(text::kNotImplemented);
    return false;
}

// The refusal of an output whose name's format cannot take the input; none
// for the other routes.
std::optional<FileMessage> OutputRefusal(const std::filesystem::path& input, const std::filesystem::path& output)
{
    const FileType input_type = GetFileType(input.native());
    const FileType output_type = GetFileType(output.native());
    // Only the two paths' types decide, so CheckPaths and ConvertCheckedPaths reach the same
    // answer for the same names.
    switch (RouteOf(input_type, output_type)) {
        case Route::UnknownOutput:
            return FileMessage{.path = output, .what = text::kOutputTypeUnknown, .values = {}};
        case Route::CannotHold:
            return FileMessage{.path = output,
                               .what = text::kOutputCannotHold,
                               .values = {std::string(TypeName(output_type)), std::string(TypeName(input_type))}};
        default:
            return std::nullopt;
    }
}

}  // namespace

// The files of an output set that exist (companions in any letter case, stale
// indexes); one that cannot be replaced is refused. An output that is a link
// is named too when it leads nowhere: the new file takes its place.
std::vector<std::filesystem::path> ExistingOutputs(const std::filesystem::path& output)
{
    const FileType type = GetFileType(output.native());
    const std::filesystem::path resolved = ResolvedOutput(output);
    std::vector<std::filesystem::path> existing;
    // The link is added by its own name only when its target is absent; a target that exists is
    // listed below under its resolved name, and naming both would show one replacement twice.
    if (resolved != output && ReplacingFile::TargetExists(output) && !ReplacingFile::TargetExists(resolved))
        existing.push_back(output);
    for (const std::filesystem::path& file : ExistingSet(type, resolved)) {
        if (ReplacingFile::TargetExists(file))
            existing.push_back(file);
    }
    return existing;
}

std::vector<std::filesystem::path> VectorFilesOf(FileType type, const std::filesystem::path& output)
{
    // For GML, "roads.gml" gives "roads.gml" and "roads.xsd"; replace_extension changes a
    // temporary copy, not output.
    if (type == FileType::Gml)
        return {output, std::filesystem::path(output).replace_extension(".xsd")};
    return {output};
}

bool InputCarriesHeights(const std::filesystem::path& input, const CsvLayout& layout)
{
    const FileType type = GetFileType(input.native());
    // Column 0 stands for no height column, so the layout answers this without opening the file.
    if (type == FileType::Csv)
        return layout.columns && layout.columns->h != 0;
    try {
        if (type == FileType::Shapefile)
            return HasZ(CShapeFile(input).GetShapeType());
        if (const VectorFormat* format = VectorFormatOf(type))
            return VectorHasHeights(input, *format);
    } catch (const FileError&) {
    }
    return false;
}

ConversionResult ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const ConversionFrame& frame, ConversionFrontEnd& front_end, unsigned threads,
                             const CsvLayout& layout)
{
    // A value here is the end of the command; only an empty optional leads on to the conversion.
    if (const std::optional<ConversionResult> ended = CheckPaths(input, output, front_end))
        return *ended;
    return ConvertCheckedPaths(input, output, frame, front_end, threads, layout);
}

std::optional<ConversionResult> CheckPaths(const std::filesystem::path& input, const std::filesystem::path& output,
                                           ConversionFrontEnd& front_end)
{
    // Empty paths are answered before the file system is touched, since the steps below may
    // already rename files.
    if (input.empty()) {
        front_end.ShowMessage(text::kNoInputPath);
        return ConversionResult::Refused;
    }
    if (output.empty()) {
        front_end.ShowMessage(text::kNoOutputPath);
        return ConversionResult::Refused;
    }
    try {
        // A set that an earlier run stopped between its renames is finished
        // first: the question then names the files as they now are.
        const std::vector<std::filesystem::path> completed = ReplacingFile::CompleteInterruptedCommit(output);
        if (!completed.empty()) {
            // Joined with commas into the message's single value, as in "a.shp, a.dbf".
            std::string files;
            for (const std::filesystem::path& file : completed)
                files += (files.empty() ? "" : ", ") + file.string();
            front_end.ShowFileMessage({.path = output, .what = text::kInterruptedCommitCompleted, .values = {files}});
        }
        // The output's set, by the output's own type.
        RefuseOutputInUse(GetFileType(output.native()), ResolvedOutput(output));
        // Collected ahead of the type refusal, so an output that cannot be replaced ends as
        // FileError even if its type would be refused too.
        const std::vector<std::filesystem::path> existing = ExistingOutputs(output);
        // Refused before the question: nothing would be replaced.
        if (const std::optional<FileMessage> refusal = OutputRefusal(input, output)) {
            front_end.ShowFileMessage(*refusal);
            return ConversionResult::Refused;
        }
        if (!existing.empty() && !front_end.AskOverwrite(existing))
            return ConversionResult::Declined;
    } catch (const FileError& error) {
        front_end.ShowFileMessage(error.message());
        return ConversionResult::FileError;
    }
    return std::nullopt;
}

ConversionResult ConvertCheckedPaths(const std::filesystem::path& input, const std::filesystem::path& output_named,
                                     const ConversionFrame& frame, ConversionFrontEnd& front_end, unsigned threads,
                                     const CsvLayout& layout)
{
    // A linked output's companions go beside the file the link leads to.
    const std::filesystem::path output = ResolvedOutput(output_named);
    const FileType input_type = GetFileType(input.native());
    // Taken from the name given, as in CheckPaths, not from the link's target: a link "out.shp" to
    // "data.bin" still counts as a shapefile.
    const FileType output_type = GetFileType(output_named.native());
    const Route route = RouteOf(input_type, output_type);
    // Tested before the route is acted on, so a layout given with an unknown input type is
    // reported as the layout's error.
    if (input_type != FileType::Csv && layout != CsvLayout{}) {
        front_end.ShowMessage(text::kLayoutForTextOnly);
        return ConversionResult::Refused;
    }
    bool completed = false;
    // The front end's count may already hold earlier conversions: 120 before and 150 after report
    // 30.
    const std::uint64_t converted_before = front_end.Converted();
    const auto start = std::chrono::steady_clock::now();
    try {
        switch (route) {
            case Route::Gdal:
                // RouteOf must give Gdal only when both types have a vector format, as both
                // pointers are dereferenced here.
                completed = ConvertVector(input, output, *VectorFormatOf(input_type), *VectorFormatOf(output_type),
                                          frame, front_end);
                break;
            case Route::Shapefile:
                completed = ConvertShapefile(input, output, frame, front_end, threads);
                break;
            case Route::NotConverted:
                completed = ConvertErv(front_end);
                break;
            case Route::Csv:
                completed = ConvertCsv(input, output, frame, front_end, threads, layout);
                break;
            case Route::UnknownInput:
                front_end.ShowMessage(text::kUnknownInputType);
                return ConversionResult::Refused;
            case Route::UnknownOutput:
            case Route::CannotHold:
                // Asked with output_named, whose type chose this route; the resolved name could
                // have another type and yield no refusal to dereference.
                front_end.ShowFileMessage(*OutputRefusal(input, output_named));
                return ConversionResult::Refused;
        }
    } catch (const FileError& error) {
        // The progress is left where it stood, and no stopped message follows.
        front_end.ShowFileMessage(error.message());
        return ConversionResult::FileError;
    } catch (const ConversionCancelled&) {
        front_end.ShowMessage(text::kConversionCancelled);
        front_end.SetProgressPosition(0);
        return ConversionResult::Cancelled;
    }
    if (completed) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        // Lines is left for the text route alone: ConvertErv never completes, and the unknown and
        // refused routes have returned above.
        const text::CountedItem item = route == Route::Gdal        ? text::CountedItem::Features
                                       : route == Route::Shapefile ? text::CountedItem::Records
                                                                   : text::CountedItem::Lines;
        front_end.ShowCompleted({front_end.Converted() - converted_before, item, elapsed.count(), frame.Methods()});
    } else {
        front_end.ShowMessage(text::kConversionStopped);
    }
    front_end.SetProgressPosition(0);
    return completed ? ConversionResult::Completed : ConversionResult::Stopped;
}

}  // namespace orvalis::files
