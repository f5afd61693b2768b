#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "decimal/decimal_text.h"
#include "files/asciifile.h"
#include "files/chunk_pipeline.h"
#include "files/converters.h"
#include "files/csv_layout.h"
#include "files/csv_line.h"
#include "files/file_error.h"
#include "files/number_text.h"
#include "files/replacing_file.h"
#include "text/messages.h"

namespace orvalis::files {
namespace {

// Bytes of whole lines converted as one chunk: a few milliseconds of work.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

// The line that stops a conversion, counted from 0 in its chunk, and why.
struct LineStop {
    std::size_t line = 0;
    int what = 0;
    int detail = 0;
    std::vector<std::string> values;
};

// Whole lines of the input, and what became of them.
struct CsvChunk {
    std::string input;
    std::uint64_t offset = 0;  // of the first line in the file
    DecimalMark mark = DecimalMark::Undecided;  // the file's, as decided before this chunk's end
    LineGrammar grammar{std::nullopt};
    bool heights = false;  // the layout names a height column
    bool line_too_long = false;  // the input ended at a line of kMaxLineLength or more

    std::string output;                  // the converted lines before any stop
    std::vector<std::uint32_t> line_ends;  // where each of them ends in `input`
    std::optional<LineStop> stop;

    // Reused between chunks.
    std::vector<CsvLine> lines;
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> h;  // empty without a height column: a 2D conversion
    std::vector<convert::PointStatus> status;
};

// The number as FormatFixed6 writes it, or with the decimals the conversion
// rounds to, with a decimal comma when the line had them.
void AppendNumber(std::string& out, double value, bool decimal_comma, std::optional<std::uint8_t> decimals)
{
    const std::size_t start = out.size();
    if (decimals) {
        out += decimal::Fixed(value, *decimals);
    } else {
        char text[kMaxFixed6Length];
        out.append(text, FormatFixed6(text, value));
    }
    if (decimal_comma)
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), '.', ',');
}

std::string_view XText(const CsvLine& line)
{
    return line.y_first ? line.second : line.first;
}

std::string_view YText(const CsvLine& line)
{
    return line.y_first ? line.first : line.second;
}

// `piece` of a line, with the height's number in it, if it is there, replaced
// by the converted height.
void AppendWithHeight(std::string& out, std::string_view piece, const CsvLine& line, double h,
                      std::optional<std::uint8_t> decimals)
{
    const std::less_equal<const char*> not_after;
    if (line.height.empty() || !not_after(piece.data(), line.height.data()) ||
        !not_after(line.height.data() + line.height.size(), piece.data() + piece.size())) {
        out.append(piece);
        return;
    }
    const std::size_t before = static_cast<std::size_t>(line.height.data() - piece.data());
    out.append(piece.substr(0, before));
    AppendNumber(out, h, line.decimal_comma, decimals);
    out.append(piece.substr(before + line.height.size()));
}

// x and y as read, for the messages.
std::string PairText(const CsvLine& line)
{
    return std::string(XText(line)) + " " + std::string(YText(line));
}

// Splits, reads and checks the lines up to the first that stops the
// conversion, converts them as arrays and writes them back.
void ConvertChunk(CsvChunk& chunk, const ConversionFrame& frame)
{
    chunk.output.clear();
    chunk.line_ends.clear();
    chunk.stop.reset();
    chunk.lines.clear();
    chunk.x.clear();
    chunk.y.clear();
    chunk.h.clear();
    const auto stop = [&](int what, int detail, std::vector<std::string> values) {
        chunk.stop = LineStop{chunk.lines.size(), what, detail, std::move(values)};
    };
    LineSplitter lines(chunk.input);
    std::size_t end = 0;
    while (!chunk.stop) {
        const std::string_view text = lines.Next();
        if (text.empty())
            break;
        end += text.size();
        const CsvLineParse parse = chunk.grammar.Parse(text, chunk.mark);
        if (!parse.line) {
            // The line that decided the convention is named when the message is shown.
            if (parse.missing_column != 0)
                stop(text::kBadLine, text::kColumnMissing,
                     {std::to_string(parse.columns_found), std::to_string(parse.missing_column)});
            else if (parse.bad_column != 0)
                stop(text::kBadLine, text::kColumnNotANumber,
                     {std::to_string(parse.bad_column), std::string(parse.bad_number)});
            else if (parse.other_mark)
                stop(text::kBadLine, chunk.mark == DecimalMark::Comma ? text::kDecimalCommaMixed : text::kDotAfterComma,
                     {});
            else if (parse.bad_number.empty())
                stop(text::kBadLine, text::kNotAPair, {});
            else
                stop(text::kBadLine, text::kNotANumber, {std::string(parse.bad_number)});
            break;
        }
        const CsvLine& line = *parse.line;
        const double x = line.y_first ? line.second_value : line.first_value;
        const double y = line.y_first ? line.first_value : line.second_value;
        if (const std::optional<int> refusal = frame.RefuseInput(x, y)) {
            stop(*refusal, 0, {PairText(line)});
            break;
        }
        chunk.lines.push_back(line);
        chunk.x.push_back(x);
        chunk.y.push_back(y);
        if (chunk.heights)
            chunk.h.push_back(line.height_value);
        chunk.line_ends.push_back(static_cast<std::uint32_t>(end));
    }
    chunk.status.resize(chunk.x.size());
    frame.Convert(chunk.x, chunk.y, chunk.h, chunk.status);
    for (std::size_t i = 0; i < chunk.lines.size(); ++i) {
        const CsvLine& line = chunk.lines[i];
        if (chunk.status[i] != convert::PointStatus::Converted) {
            // Never written as a number: the conversion stops at this line.
            const std::string pair = PairText(line);
            if (chunk.status[i] == convert::PointStatus::NotConvertible)
                chunk.stop = LineStop{i, text::kCannotConvertPair, 0, {std::string(XText(line)), std::string(YText(line))}};
            else if (chunk.status[i] == convert::PointStatus::OutsideLocal)
                chunk.stop = LineStop{i, text::kOutsideLocal, 0, OutsideLocalValues(frame, {pair})};
            else if (chunk.status[i] == convert::PointStatus::OutsideGeoid)
                chunk.stop = LineStop{i, text::kOutsideGeoid, 0, {frame.Options().geoid->name(), pair}};
            else
                chunk.stop = LineStop{i, convert::RefusalMessage(chunk.status[i], frame.From()), 0, {pair}};
            chunk.line_ends.resize(i);
            return;
        }
        // "%f%s%f%s": x, the separator, y, the rest of the line; by a
        // layout's columns, the coordinates and the height in their places.
        const std::optional<std::uint8_t> decimals = frame.Options().decimals;
        const double h = chunk.heights ? chunk.h[i] : 0.0;
        AppendWithHeight(chunk.output, line.lead, line, h, decimals);
        AppendNumber(chunk.output, line.y_first ? chunk.y[i] : chunk.x[i], line.decimal_comma, decimals);
        AppendWithHeight(chunk.output, line.separator, line, h, decimals);
        AppendNumber(chunk.output, line.y_first ? chunk.x[i] : chunk.y[i], line.decimal_comma, decimals);
        AppendWithHeight(chunk.output, line.rest, line, h, decimals);
    }
}

// The file's decimal convention as its first line that shows one decides it,
// searched in `lines` while it is undecided; where that line starts.
void DecideMark(std::string_view lines, std::uint64_t offset, const LineGrammar& grammar, DecimalMark& mark,
                std::uint64_t& decided_at)
{
    LineSplitter splitter(lines);
    std::uint64_t start = offset;
    while (mark == DecimalMark::Undecided) {
        const std::string_view text = splitter.Next();
        if (text.empty())
            return;
        const CsvLineParse parse = grammar.Parse(text, DecimalMark::Undecided);
        if (!parse.line)
            return;  // the conversion stops at this line
        mark = grammar.MarkShown(*parse.line);
        decided_at = start;
        start += text.size();
    }
}

// The number of the line that starts at byte `offset`, counting every line
// end ("\n", "\r\n" or a lone "\r"), blank lines included. Counted only when a
// message needs it, by reading the file again; a pipe cannot be read again:
// then `fallback`, the lines converted before it plus one.
std::uint64_t LineNumberAt(const std::filesystem::path& input, std::uint64_t offset, std::uint64_t fallback)
{
    struct stat st {};
    if (::stat(input.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return fallback;
    BinaryFile file(input);
    std::uint64_t line = 1;
    bool after_cr = false;
    std::vector<char> block(std::size_t{1} << 16);
    while (offset > 0) {
        const std::size_t n = file.Read(block.data(), static_cast<std::size_t>(std::min<std::uint64_t>(offset, block.size())));
        if (n == 0)
            break;
        for (std::size_t i = 0; i < n; ++i) {
            const char c = block[i];
            line += c == '\r' || (c == '\n' && !after_cr);
            after_cr = c == '\r';
        }
        offset -= n;
    }
    return line;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines an editor shows for a line with its line-end run: one per line
// end ("\n", "\r\n" or a lone "\r"), one for a last line without end.
std::uint64_t LineEndsIn(std::string_view line)
{
    std::uint64_t ends = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        ends += line[i] == '\r' || (line[i] == '\n' && (i == 0 || line[i - 1] != '\r'));
    return std::max<std::uint64_t>(ends, 1);
}

}  // namespace

bool ConvertCsv(const std::filesystem::path& input, const std::filesystem::path& output, const ConversionFrame& frame,
                ConversionFrontEnd& front_end, unsigned threads, const CsvLayout& layout)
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
    // The header, copied as it is (a byte order mark with it).
    std::uint64_t header_lines = 0;
    while (header_lines < layout.header_lines && !in.IsEOF()) {
        const std::optional<std::string_view> line = in.ReadLineWithEnd();
        if (!line) {
            front_end.ShowFileMessage({.path = input,
                                       .place = FileMessage::Place::Line,
                                       .number = header_lines + 1,
                                       .what = text::kBadLine,
                                       .detail = text::kLineTooLong,
                                       .values = {}});
            return false;
        }
        writer.Write(*line);
        header_lines += LineEndsIn(*line);
    }
    std::uint64_t lines_written = header_lines;
    bool line_too_long = false;
    bool first_chunk = header_lines == 0;
    // Excel's "CSV UTF-8" starts with a byte order mark: skipped, and written back.
    bool byte_order_mark = false;
    DecimalMark mark = DecimalMark::Undecided;
    std::uint64_t decided_at = 0;
    std::optional<LineGrammar> grammar;
    const auto read = [&](CsvChunk& chunk) {
        // Nothing after a line too long is read: the conversion stops there.
        if (line_too_long || in.IsEOF())
            return false;
        chunk.offset = in.GetPosition();
        const std::optional<std::string_view> lines = in.ReadLines(kChunkBytes);
        line_too_long = !lines;
        chunk.line_too_long = line_too_long;
        chunk.input.assign(lines.value_or(std::string_view{}));
        if (first_chunk && chunk.input.starts_with(kByteOrderMark)) {
            byte_order_mark = true;
            chunk.input.erase(0, kByteOrderMark.size());
            chunk.offset += kByteOrderMark.size();
        }
        first_chunk = false;
        if (!grammar)
            grammar = GrammarFor(layout.columns, LineSplitter(chunk.input).Next());
        chunk.grammar = *grammar;
        chunk.heights = layout.columns && layout.columns->h != 0;
        if (mark == DecimalMark::Undecided)
            DecideMark(chunk.input, chunk.offset, *grammar, mark, decided_at);
        chunk.mark = mark;
        return true;
    };
    const auto work = [&](CsvChunk& chunk) { ConvertChunk(chunk, frame); };
    const auto write = [&](CsvChunk& chunk) {
        if (byte_order_mark) {
            writer.Write(kByteOrderMark);
            byte_order_mark = false;
        }
        writer.Write(chunk.output);
        for (const std::uint32_t end : chunk.line_ends)
            progress.Update(chunk.offset + end);
        lines_written += chunk.line_ends.size();
        if (!chunk.stop && !chunk.line_too_long)
            return true;
        LineStop stop = chunk.stop ? std::move(*chunk.stop) : LineStop{0, text::kBadLine, text::kLineTooLong, {}};
        if (stop.detail == text::kDecimalCommaMixed || stop.detail == text::kDotAfterComma)
            stop.values = {std::to_string(LineNumberAt(input, decided_at, 1))};
        const std::uint64_t stop_offset = chunk.offset + (chunk.line_ends.empty() ? 0 : chunk.line_ends.back());
        front_end.ShowFileMessage({.path = input,
                                   .place = FileMessage::Place::Line,
                                   .number = LineNumberAt(input, stop_offset, lines_written + 1),
                                   .what = stop.what,
                                   .detail = stop.detail,
                                   .values = stop.values});
        return false;
    };
    if (!ConvertInChunks<CsvChunk>(ConversionThreads(threads, in.GetLength()), read, work, write))
        return false;
    writer.Flush();
    out.Commit();
    return true;
}

}  // namespace orvalis::files
