#include "files/convert_file.h"

#include <fcntl.h>
#include <unistd.h>

#include "files/converters.h"
#include "files/file_error.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

bool CanOpenForReading(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool ConvertErv(ConversionFrontEnd& front_end)
{
    front_end.ShowMessage(text::kNotImplemented);
    return false;
}

}  // namespace

ConversionResult ConvertFile(const std::filesystem::path& input, const std::filesystem::path& output,
                             const ConversionFrame& frame, ConversionFrontEnd& front_end)
{
    if (input.empty()) {
        front_end.ShowMessage(text::kNoInputPath);
        return ConversionResult::Refused;
    }
    if (output.empty()) {
        front_end.ShowMessage(text::kNoOutputPath);
        return ConversionResult::Refused;
    }
    if (CanOpenForReading(output) && !front_end.AskOverwrite(output))
        return ConversionResult::Declined;
    bool completed = false;
    try {
        const FileType type = GetFileType(input.native());
        if (const VectorFormat* format = VectorFormatOf(type)) {
            completed = ConvertVector(input, output, *format, frame, front_end);
        } else {
            switch (type) {
                case FileType::Shapefile:
                    completed = ConvertShapefile(input, output, frame, front_end);
                    break;
                case FileType::ErMapper:
                    completed = ConvertErv(front_end);
                    break;
                case FileType::Csv:
                    completed = ConvertCsv(input, output, frame, front_end);
                    break;
                case FileType::Unknown:
                    front_end.ShowMessage(text::kUnknownInputType);
                    return ConversionResult::Refused;
                default:  // the GDAL formats, converted above
                    break;
            }
        }
    } catch (const FileError& error) {
        front_end.ShowFileError(error.what());
        return ConversionResult::FileError;
    } catch (const ConversionCancelled&) {
        front_end.ShowMessage(text::kConversionCancelled);
        front_end.SetProgressPosition(0);
        return ConversionResult::Cancelled;
    }
    front_end.ShowMessage(completed ? text::kConversionCompleted : text::kConversionStopped);
    front_end.SetProgressPosition(0);
    return completed ? ConversionResult::Completed : ConversionResult::Stopped;
}

}  // namespace orvalis::files
