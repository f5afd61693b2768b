#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "files/asciifile.h"
#include "files/converters.h"
#include "files/csv_line.h"
#include "files/file_error.h"
#include "files/number_text.h"
#include "files/replacing_file.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// The number as FormatFixed6 writes it, with a decimal comma when the line
// had them.
std::string_view FormatNumber(char* out, double value, bool decimal_comma)
{
    char* end = FormatFixed6(out, value);
    if (decimal_comma)
        std::replace(out, end, '.', ',');
    return {out, static_cast<std::size_t>(end - out)};
}

}  // namespace

bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end)
{
    CAsciiFile in(input);
    if (IdentityOf(output) == in.Identity())
        throw FileError(FileError::Cause::SharingViolation, {.path = output,
                                                             .what = text::kCannotOpenOutput,
                                                             .detail = text::kOutputIsInput,
                                                             .values = {input.string()}});
    ReplacingFile out(output);
    BufferedWriter writer(out.File());

    Progress progress(front_end, in.GetLength());
    std::uint64_t line_number = 0;
    const auto stop = [&](int what, int detail, std::vector<std::string> values) {
        front_end.ShowFileMessage({.path = input,
                                   .place = FileMessage::Place::Line,
                                   .number = line_number,
                                   .what = what,
                                   .detail = detail,
                                   .values = std::move(values)});
        return false;
    };
    char x_text[kMaxFixed6Length];
    char y_text[kMaxFixed6Length];
    while (!in.IsEOF()) {
        const std::optional<std::string_view> text = in.ReadLineWithEnd();
        ++line_number;
        if (!text)
            return stop(text::kBadLine, text::kLineTooLong, {});
        const CsvLineParse parse = ParseCsvLine(*text);
        if (!parse.line) {
            if (parse.bad_number.empty())
                return stop(text::kBadLine, text::kNotAPair, {});
            return stop(text::kBadLine, text::kNotANumber, {std::string(parse.bad_number)});
        }
        const CsvLine& line = *parse.line;
        const std::string pair = std::string(line.first) + " " + std::string(line.second);
        double x = ReadCsvNumber(line.first, line.decimal_comma);
        double y = ReadCsvNumber(line.second, line.decimal_comma);
        if (const std::optional<int> refusal = frame.RefuseInput(x, y))
            return stop(*refusal, 0, {pair});
        const convert::PointStatus status = frame.Convert(x, y);
        if (status == convert::PointStatus::NotConvertible)
            // Never written as a number: the conversion stops at this line.
            return stop(text::kCannotConvertPair, 0, {std::string(line.first), std::string(line.second)});
        if (status == convert::PointStatus::OutsideArea)
            return stop(text::kOutsideArea, 0, {pair});
        if (status == convert::PointStatus::OutsideGrids)
            return stop(text::kOutsideGrids, 0, {pair});
        // "%f%s%f%s": x, the separator, y, the rest of the line.
        writer.Write(FormatNumber(x_text, x, line.decimal_comma));
        writer.Write(line.separator);
        writer.Write(FormatNumber(y_text, y, line.decimal_comma));
        writer.Write(line.rest);
        progress.Update(in.GetPosition());
    }
    writer.Flush();
    out.Commit();
    return true;
}

}  // namespace orvalis::files
