/*
 * Splits a line of delimited text into fields, reads two or three of them as numbers by column,
 * and finds from a sample line which separator a file uses. GrammarFor tries the separators the
 * sample line may have through ParseColumnLine and returns a LineGrammar holding the first that
 * fits, whose Parse then reads lines with it. Without columns, the same calls go to the pair
 * grammar of ParseCsvLine. The grammar does not keep the decimal mark: the caller passes it to
 * Parse and can learn it from MarkShown.
 */
#include "files/csv_layout.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "files/asciifile.h"
#include "files/file_error.h"
#include "files/number_text.h"
#include "text/messages.h"
#include "text/text_error.h"

namespace orvalis::files {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

std::string_view WithoutLineEnd(std::string_view line)
{
    // Takes off the whole run of line end characters, so "\r\n" goes as well as "\n". Only the
    // tail is cut, so an offset in the result is the same offset in the full line.
    while (!line.empty() && IsLineEnd(line.back()))
        line.remove_suffix(1);
    return line;
}

// The end of a double-quoted text that starts at `i` ("" stands for a quote
// inside it); the end of the line when the quote is never closed.
std::size_t QuotedEnd(std::string_view line, std::size_t i)
{
    // Starts after the opening quote, so the result is always past `i` and the callers' loops
    // advance. In "a""b"; the doubled quote is stepped over and the result is the offset of the
    // semicolon.
    for (++i; i < line.size(); ++i) {
        if (line[i] != '"')
            continue;
        if (i + 1 < line.size() && line[i + 1] == '"')
            ++i;
        else
            return i + 1;
    }
    return line.size();
}

// A half-open range of offsets into the line; begin equal to end is an empty field.
struct Field {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The fields of a line without its line end. With blanks, runs of blanks
// separate them and blanks before the first are no field; with one separator
// character, every one outside double quotes ends a field, and fields may be
// empty.
std::vector<Field> SplitFields(std::string_view line, ColumnSeparator separator)
{
    std::vector<Field> fields;
    std::size_t i = 0;
    if (separator == ColumnSeparator::Blanks) {
        for (;;) {
            while (i < line.size() && IsBlank(line[i]))
                ++i;
            if (i == line.size())
                return fields;
            const std::size_t begin = i;
            // A quoted part is taken whole, so "Point 1" in quotes stays one field despite its
            // blank.
            while (i < line.size() && !IsBlank(line[i]))
                i = line[i] == '"' ? QuotedEnd(line, i) : i + 1;
            fields.push_back({begin, i});
        }
    }
    const char mark = separator == ColumnSeparator::Tab ? '\t' : separator == ColumnSeparator::Semicolon ? ';' : ',';
    for (;;) {
        const std::size_t begin = i;
        while (i < line.size() && line[i] != mark)
            i = line[i] == '"' ? QuotedEnd(line, i) : i + 1;
        // Stored before the test for the end, so a separator that ends the line is followed by an
        // empty field: "1;2;" gives three fields, and an empty line gives one.
        fields.push_back({begin, i});
        if (i == line.size())
            return fields;
        ++i;
    }
}

// The number within a field: without the blanks and the double quotes around it.
Field NumberOf(std::string_view line, Field field)
{
    const auto trim = [&] {
        while (field.begin < field.end && IsBlank(line[field.begin]))
            ++field.begin;
        while (field.end > field.begin && IsBlank(line[field.end - 1]))
            --field.end;
    };
    trim();
    // At least two characters are needed, or a lone quote would count as both the opening and the
    // closing one.
    if (field.end - field.begin >= 2 && line[field.begin] == '"' && line[field.end - 1] == '"') {
        ++field.begin;
        --field.end;
        // Blanks may also stand inside the quotes: " 12 " within quotes comes out as 12.
        trim();
    }
    return field;
}

// The convention a coordinate shows, or none when it is no number: "-",
// digits, a decimal mark and digits (a comma only when `comma_allowed`), an
// exponent after a decimal point or digits alone.
std::optional<DecimalMark> NumberMark(std::string_view number, bool comma_allowed)
{
    std::size_t i = number.starts_with('-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t start = i;
        while (i < number.size() && IsDigit(number[i]))
            ++i;
        return i > start;
    };
    if (!digits())
        return std::nullopt;
    // Digits alone fit both conventions, so "12" returns Undecided, which is a number, unlike an
    // empty result.
    DecimalMark shown = DecimalMark::Undecided;
    if (i < number.size() && (number[i] == '.' || (comma_allowed && number[i] == ','))) {
        shown = number[i] == ',' ? DecimalMark::Comma : DecimalMark::Point;
        ++i;
        if (!digits())
            return std::nullopt;
    }
    // After a decimal comma the exponent is not consumed, so "1,5e3" fails the test for the end of
    // the text below.
    if (shown != DecimalMark::Comma && i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            ++i;
        if (!digits())
            return std::nullopt;
        // An exponent decides for the point even without one: "1e3" shows Point.
        shown = DecimalMark::Point;
    }
    if (i != number.size())
        return std::nullopt;
    return shown;
}

// Expects text that NumberMark accepted, so there is at most one comma to replace; the copy is
// made only for such a number.
double CoordinateValue(std::string_view number)
{
    if (number.find(',') == std::string_view::npos)
        return ReadNumber(number);
    std::string dotted(number);
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    return ReadNumber(dotted);
}

// Reads the two coordinate fields of a line by their columns.
CsvLineParse ParseColumnLine(std::string_view text, const CoordinateColumns& columns, ColumnSeparator separator,
                             DecimalMark mark)
{
    const std::string_view line = WithoutLineEnd(text);
    const std::vector<Field> fields = SplitFields(line, separator);
    CsvLineParse parse;
    // Columns count from 1, and a height column of 0 does not affect the maximum. Checking the
    // highest one here keeps every index below within the fields.
    const std::size_t last = std::max({columns.x, columns.y, columns.h});
    if (fields.size() < last) {
        parse.missing_column = last;
        parse.columns_found = fields.size();
        return parse;
    }
    // CsvLine holds the numbers in the order they stand in the line, so columns 3,2 make y the
    // first; y_first lets the caller tell them apart. The two columns must differ, as ParseColumns
    // ensures, for the piece between them to have a valid length.
    const bool y_first = columns.y < columns.x;
    const std::size_t first_column = y_first ? columns.y : columns.x;
    const std::size_t second_column = y_first ? columns.x : columns.y;
    const Field first = NumberOf(line, fields[first_column - 1]);
    const Field second = NumberOf(line, fields[second_column - 1]);
    const std::string_view first_text = line.substr(first.begin, first.end - first.begin);
    const std::string_view second_text = line.substr(second.begin, second.end - second.begin);

    // The first coordinate that shows a convention decides the line's; a
    // coordinate of the other one is no number of this line.
    const bool comma_allowed = separator != ColumnSeparator::Comma;
    DecimalMark line_mark = DecimalMark::Undecided;
    // A whole number leaves the mark open for the next one. In "12;3,5;4.5" with columns 1,2,3,
    // the 12 decides nothing, 3,5 sets Comma, and the height 4.5 is then refused.
    for (const auto& [number, column] : {std::pair{first_text, first_column}, std::pair{second_text, second_column}}) {
        const std::optional<DecimalMark> shown = NumberMark(number, comma_allowed);
        if (!shown || (*shown != DecimalMark::Undecided && line_mark != DecimalMark::Undecided && *shown != line_mark)) {
            parse.bad_number = number;
            parse.bad_column = column;
            return parse;
        }
        if (*shown != DecimalMark::Undecided)
            line_mark = *shown;
    }
    // The height is read by the convention of the coordinates, as the file's.
    std::string_view height_text;
    // When both coordinates are whole numbers the height can still decide the line: "12;13;4,5"
    // becomes a decimal-comma line.
    if (columns.h != 0) {
        const Field height = NumberOf(line, fields[columns.h - 1]);
        height_text = line.substr(height.begin, height.end - height.begin);
        const std::optional<DecimalMark> shown = NumberMark(height_text, comma_allowed);
        if (!shown || (*shown != DecimalMark::Undecided && line_mark != DecimalMark::Undecided && *shown != line_mark)) {
            parse.bad_number = height_text;
            parse.bad_column = columns.h;
            return parse;
        }
        if (*shown != DecimalMark::Undecided)
            line_mark = *shown;
    }
    // The numbers are consistent among themselves but contradict the mark already decided for the
    // file, so this is reported apart from a bad number.
    if (mark != DecimalMark::Undecided && line_mark != DecimalMark::Undecided && line_mark != mark) {
        parse.other_mark = true;
        return parse;
    }
    // Lead, first, separator, second and rest join up to the full text, line end included. The
    // height is no piece of its own: its text also lies within lead, separator or rest. A line of
    // whole numbers shows no mark and takes the one passed in.
    parse.line = CsvLine{.lead = text.substr(0, first.begin),
                         .first = first_text,
                         .separator = text.substr(first.end, second.begin - first.end),
                         .second = second_text,
                         .rest = text.substr(second.end),
                         .decimal_comma = line_mark == DecimalMark::Comma ||
                                          (line_mark == DecimalMark::Undecided && mark == DecimalMark::Comma),
                         .y_first = y_first,
                         .first_value = CoordinateValue(first_text),
                         .second_value = CoordinateValue(second_text),
                         .height = height_text,
                         .height_value = columns.h != 0 ? CoordinateValue(height_text) : 0.0};
    return parse;
}

// The separators a line may have, in the order they are tried: those of
// tab, semicolon and comma that it holds outside double quotes, then blanks.
std::vector<ColumnSeparator> SeparatorsIn(std::string_view line)
{
    bool tab = false;
    bool semicolon = false;
    bool comma = false;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            // Jumps over quoted text, so a comma in a quoted name does not make comma a candidate.
            i = QuotedEnd(line, i);
            continue;
        }
        tab = tab || line[i] == '\t';
        semicolon = semicolon || line[i] == ';';
        comma = comma || line[i] == ',';
        ++i;
    }
    std::vector<ColumnSeparator> separators;
    for (const auto& [held, separator] : {std::pair{tab, ColumnSeparator::Tab},
                                          std::pair{semicolon, ColumnSeparator::Semicolon},
                                          std::pair{comma, ColumnSeparator::Comma}}) {
        if (held)
            separators.push_back(separator);
    }
    // Added whatever the line holds, so the list is never empty and GrammarFor may take its front.
    separators.push_back(ColumnSeparator::Blanks);
    return separators;
}

}  // namespace

CoordinateColumns ParseColumns(std::string_view text, bool height)
{
    const int refusal = height ? text::kNotColumnsWithHeight : text::kNotColumns;
    std::vector<std::size_t> numbers;
    std::size_t start = 0;
    for (;;) {
        // Without a further comma the piece runs to the end of the text, which also ends the loop
        // below.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string_view piece = text.substr(start, comma - start);
        while (!piece.empty() && IsBlank(piece.front()))
            piece.remove_prefix(1);
        while (!piece.empty() && IsBlank(piece.back()))
            piece.remove_suffix(1);
        std::size_t number = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
        // The whole piece must be one number: "2x" stops early, "-1" and "+1" are not accepted for
        // an unsigned type, and a value too large sets the error. A trailing comma, as in "1,",
        // leaves an empty piece and is refused too.
        if (piece.empty() || error != std::errc{} || end != piece.data() + piece.size() || number == 0)
            throw text::TextError(refusal, {std::string(text)});
        numbers.push_back(number);
        if (comma == text.size())
            break;
        start = comma + 1;
    }
    // Sorting brings duplicates together, 3,1,3 becoming 1,3,3, while `numbers` keeps the order in
    // which x, y and h were given.
    std::vector<std::size_t> sorted = numbers;
    std::sort(sorted.begin(), sorted.end());
    if (numbers.size() < 2 || numbers.size() > (height ? 3U : 2U) ||
        std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw text::TextError(refusal, {std::string(text)});
    // Zero can stand for no height because a written 0 was refused above.
    return {numbers[0], numbers[1], numbers.size() == 3 ? numbers[2] : 0};
}

std::string ColumnsText(const CoordinateColumns& columns)
{
    return std::to_string(columns.x) + "," + std::to_string(columns.y) +
           (columns.h != 0 ? "," + std::to_string(columns.h) : std::string());
}

CsvLineParse LineGrammar::Parse(std::string_view text, DecimalMark mark) const
{
    if (!columns_)
        return ParseCsvLine(text, mark);
    return ParseColumnLine(text, *columns_, separator_, mark);
}

DecimalMark LineGrammar::MarkShown(const CsvLine& line) const
{
    if (!columns_)
        return DecimalMarkShown(line);
    // Parse accepts no decimal comma with this separator, so the point is certain even when the
    // line holds only whole numbers.
    if (separator_ == ColumnSeparator::Comma)
        return DecimalMark::Point;
    const auto shows = [&](std::string_view characters) {
        return line.first.find_first_of(characters) != std::string_view::npos ||
               line.second.find_first_of(characters) != std::string_view::npos ||
               line.height.find_first_of(characters) != std::string_view::npos;
    };
    // decimal_comma may merely repeat the mark given to Parse, so a comma must really stand in one
    // of the numbers.
    if (line.decimal_comma && shows(","))
        return DecimalMark::Comma;
    return shows(".eE") ? DecimalMark::Point : DecimalMark::Undecided;
}

LineGrammar GrammarFor(const std::optional<CoordinateColumns>& columns, std::string_view first_line)
{
    if (!columns)
        return LineGrammar(std::nullopt);
    const std::vector<ColumnSeparator> candidates = SeparatorsIn(WithoutLineEnd(first_line));
    for (const ColumnSeparator separator : candidates) {
        // Undecided lets numbers of either convention pass, so only the split is tested here.
        if (ParseColumnLine(first_line, *columns, separator, DecimalMark::Undecided).line)
            return LineGrammar(columns, separator);
    }
    // For "a;b" with columns 1,2 neither semicolon nor blanks give numbers, and the semicolon is
    // returned.
    return LineGrammar(columns, candidates.front());
}

bool FirstLineLooksLikeHeader(const std::filesystem::path& input, const std::optional<CoordinateColumns>& columns)
{
    try {
        CAsciiFile file(input);
        if (file.IsEOF())
            return false;
        const std::optional<std::string_view> first_read = file.ReadLineWithEnd();
        // A file with a single line has no second line to compare with, so it is not taken to have
        // a header.
        if (!first_read || file.IsEOF())
            return false;
        // An own copy, which can be edited and does not depend on the reader during the next read.
        // With the byte order mark left in, a first line "1,2" would not start with a digit and
        // would pass for a header.
        std::string first(*first_read);
        // Excel's "CSV UTF-8" byte order mark is no part of the line.
        if (first.starts_with("\xEF\xBB\xBF"))
            first.erase(0, 3);
        const std::optional<std::string_view> second = file.ReadLineWithEnd();
        if (!second)
            return false;
        // The separator comes from the second line, the supposed coordinates, since a header's
        // text may hold other separators.
        const LineGrammar grammar = GrammarFor(columns, *second);
        return !grammar.Parse(first, DecimalMark::Undecided).line && grammar.Parse(*second, DecimalMark::Undecided).line;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace orvalis::files
