#pragma once

#include <optional>
#include <string_view>

namespace orvalis::files {

// One line of an ASCII-delimited file: number, separator, number, rest.
//
// The numbers are plain decimal numbers: an optional "-", digits, at most one
// decimal point, and an exponent ("e" or "E", an optional sign, digits)
// directly after them. The separator is what lies between the first number
// and the first digit after it, less a "-" right before that digit (the
// second number's sign); it is found anew on every line.
//
// A line "N1,D1 S N2,D2 REST" with S a ";" or a tab (blanks around it allowed)
// and digit runs D1, D2 is the Italian decimal-comma convention of
// spreadsheets: the numbers are N1.D1 and N2.D2, and they are written back
// with a decimal comma. Spreadsheets write whole numbers without ",0": in a
// file of that convention "N1 S N2,D2" and "N1 S N2" are its lines too.
//
// The convention is decided once per file, by its first line that shows one
// (DecimalMarkShown), and every later line is read by it: a line of the other
// convention is refused, never read again under it ("12;42,5" in a file of
// decimal points would otherwise give 12 and 42 and a stray ",5").
enum class DecimalMark { Undecided, Point, Comma };
struct CsvLine {
    std::string_view lead;   // before `first`: empty in this grammar, other columns by a layout (csv_layout.h)
    std::string_view first;  // as in the line
    std::string_view separator;
    std::string_view second;
    std::string_view rest;  // empty when the second number ends the text
    bool decimal_comma = false;
    bool y_first = false;  // `first` is the y of the point: a layout's columns in that order
    // The numbers' values, correctly rounded as strtod reads them in the C
    // locale (a decimal comma read as a point).
    double first_value = 0.0;
    double second_value = 0.0;
    // By a layout's height column: its number as in the line, within `lead`,
    // `separator` or `rest`, and its value; empty without one.
    std::string_view height;
    double height_value = 0.0;
};

// The split line, or why it is refused: `bad_number` is a run of number
// characters that is not one well-formed number ("1.2.3", "--5", ".5" behind
// its separator); empty when the line is simply not number, separator, number.
struct CsvLineParse {
    std::optional<CsvLine> line;
    std::string_view bad_number;
    bool other_mark = false;  // refused: a line of the other convention than `mark`
    // By a layout's columns: the coordinate column whose field is not a number
    // (then `bad_number` is the field), or the one the line lacks; 0 for none.
    std::size_t bad_column = 0;
    std::size_t missing_column = 0;
    std::size_t columns_found = 0;  // with missing_column: the line's columns
};

CsvLineParse ParseCsvLine(std::string_view text, DecimalMark mark = DecimalMark::Undecided);

// The convention a line read while undecided shows: Comma for a decimal
// comma, Point for a decimal point, an exponent or a "," between the numbers;
// Undecided for a line both read alike ("12;42", "12 42").
DecimalMark DecimalMarkShown(const CsvLine& line);

}  // namespace orvalis::files
