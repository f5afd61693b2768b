#include <cstdint>
#include <optional>
#include <string>

#include "files/asciifile.h"
#include "files/converters.h"
#include "files/file_error.h"
#include "files/number_pair.h"
#include "files/number_text.h"
#include "text/messages.h"

namespace orvalis::files {

bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end)
{
    std::optional<CAsciiFile> in;
    try {
        in.emplace(input, BinaryFile::Mode::Read);
    } catch (const FileError&) {
        front_end.ShowMessage(text::kCannotOpenInput);
        return false;
    }
    // Creating the output empties it: one that is the input file, under any
    // name, is refused first.
    std::optional<CAsciiFile> out;
    try {
        if (IdentityOf(output) == in->Identity())
            throw FileError(FileError::Cause::SharingViolation, output, "is the input file");
        out.emplace(output, BinaryFile::Mode::Create);
    } catch (const FileError&) {
        front_end.ShowMessage(text::kCannotOpenOutput);
        return false;
    }

    Progress progress(front_end, in->GetLength());
    std::uint64_t line_number = 0;
    char x_text[kMaxFixed6Length];
    char y_text[kMaxFixed6Length];
    while (!in->IsEOF()) {
        const std::string_view line = in->ReadLineWithEnd();
        ++line_number;
        const std::optional<std::string_view> separator = FindSeparator(line);
        const std::optional<NumberPair> pair =
            separator ? SplitNumberPair(line, *separator) : std::optional<NumberPair>{};
        if (!pair) {
            front_end.ShowMessage(text::kBadLine);
            out->Close();
            return false;
        }
        double x = ReadNumber(pair->first);
        double y = ReadNumber(pair->second);
        const convert::PointStatus status = frame.Convert(x, y);
        if (status == convert::PointStatus::NotConvertible) {
            // Never written as a number: the conversion stops at this line.
            front_end.ShowFileError(input.string() + ": line " + std::to_string(line_number) + ": the pair " +
                                    std::string(pair->first) + " " + std::string(pair->second) +
                                    " cannot be converted into the output system");
            out->Close();
            return false;
        }
        if (status == convert::PointStatus::OutsideArea) {
            front_end.ShowMessage(text::kOutsideArea);
            out->Close();
            return false;
        }
        // "%f%s%f%s": x, the separator, y, the rest of the line.
        out->WriteString({x_text, FormatFixed6(x_text, x)});
        out->WriteString(*separator);
        out->WriteString({y_text, FormatFixed6(y_text, y)});
        out->WriteString(pair->rest);
        progress.Update(in->GetPosition());
    }
    out->Close();
    return true;
}

}  // namespace orvalis::files
