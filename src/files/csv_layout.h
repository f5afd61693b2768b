#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/csv_line.h"

namespace orvalis::files {

// Where the coordinates stand in the lines of an ASCII-delimited file, as the
// front ends let the user say it (--header-lines, --columns, the window's
// Columns setting). The default is the pair grammar of csv_line.h.

// The columns of the coordinates, counted from 1.
struct CoordinateColumns {
    std::size_t x = 0;
    std::size_t y = 0;
    std::size_t h = 0;  // the height's, written back converted in place; 0 for none
    bool operator==(const CoordinateColumns&) const = default;
};

struct CsvLayout {
    // Lines copied unchanged before the first line of coordinates, counted as
    // an editor numbers them; the blank lines right after them go with them.
    std::uint64_t header_lines = 0;
    // None: every line is number, separator, number, rest.
    std::optional<CoordinateColumns> columns;
    bool operator==(const CsvLayout&) const = default;
};

// "X,Y": two different column numbers from 1, blanks around them allowed;
// with `height`, "X,Y,H" too. Throws text::TextError (kNotColumns, or
// kNotColumnsWithHeight with `height`) otherwise.
CoordinateColumns ParseColumns(std::string_view text, bool height = false);
// As ParseColumns reads it back.
std::string ColumnsText(const CoordinateColumns& columns);

// What separates the columns of a line.
enum class ColumnSeparator { Tab, Semicolon, Comma, Blanks };

// Reads the lines of a file by its layout, once the separator is known (the
// file's first line of coordinates).
class LineGrammar {
public:
    explicit LineGrammar(const std::optional<CoordinateColumns>& columns,
                         ColumnSeparator separator = ColumnSeparator::Comma)
        : columns_(columns), separator_(separator)
    {
    }

    // The line in the pieces of CsvLine: with columns, `lead` is everything
    // before the first coordinate field and `separator` everything between the
    // two. Blanks and double quotes around a coordinate stay where they are.
    // A coordinate is "-", digits, at most one decimal mark and digits, and
    // with a decimal point an exponent; the mark is a point, or, when the
    // separator is not a comma, a comma, decided once per file as the pair
    // grammar decides it.
    CsvLineParse Parse(std::string_view text, DecimalMark mark) const;
    // The convention a line read while undecided shows (DecimalMarkShown).
    DecimalMark MarkShown(const CsvLine& line) const;

private:
    std::optional<CoordinateColumns> columns_;
    ColumnSeparator separator_;
};

// The grammar of a file whose first line of coordinates is `first_line`. Its
// separator is the first of a tab, a semicolon, a comma (each as the line
// holds one outside double quotes) and runs of blanks that gives numbers in
// both columns of that line: "P1 654851,5 4555903,25" is split at blanks.
// When none does, the first the line holds, for the line's message.
LineGrammar GrammarFor(const std::optional<CoordinateColumns>& columns, std::string_view first_line);

// True when line 1 of the file is no line of coordinates by `columns` and
// line 2 is: a header the window offers to copy. False when the file cannot
// be read: the conversion then says why.
bool FirstLineLooksLikeHeader(const std::filesystem::path& input, const std::optional<CoordinateColumns>& columns);

}  // namespace orvalis::files
