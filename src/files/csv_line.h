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
// with a decimal comma.
struct CsvLine {
    std::string_view first;  // as in the line
    std::string_view separator;
    std::string_view second;
    std::string_view rest;  // empty when the second number ends the text
    bool decimal_comma = false;
    // The numbers' values, correctly rounded as strtod reads them in the C
    // locale (a decimal comma read as a point).
    double first_value = 0.0;
    double second_value = 0.0;
};

// The split line, or why it is refused: `bad_number` is a run of number
// characters that is not one well-formed number ("1.2.3", "--5", ".5" behind
// its separator); empty when the line is simply not number, separator, number.
struct CsvLineParse {
    std::optional<CsvLine> line;
    std::string_view bad_number;
};

CsvLineParse ParseCsvLine(std::string_view text);

}  // namespace orvalis::files
