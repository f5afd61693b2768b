#include "files/csv_line.h"

#include <string>

#include "files/number_text.h"

namespace orvalis::files {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipDigits(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// End of the run of number characters from `start`: digits, "-" while no
// digit has been seen, "." once one has. `has_digit` tells whether it held one.
std::size_t ScanRun(std::string_view text, std::size_t start, bool& has_digit)
{
    has_digit = false;
    std::size_t i = start;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c))
            has_digit = true;
        else if (!(c == '-' && !has_digit) && !(c == '.' && has_digit))
            break;
    }
    return i;
}

// End of an exponent at `i`, or `i` when none starts there.
std::size_t SkipExponent(std::string_view text, std::size_t i)
{
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return i;
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        ++j;
    const std::size_t end = SkipDigits(text, j);
    return end > j ? end : i;
}

// An optional "-", digits, at most one decimal point (the run holds a digit).
bool IsWellFormed(std::string_view run)
{
    std::size_t i = !run.empty() && run[0] == '-' ? 1 : 0;
    bool point = false;
    for (; i < run.size(); ++i) {
        if (run[i] == '.') {
            if (point)
                return false;
            point = true;
        } else if (!IsDigit(run[i])) {
            return false;
        }
    }
    return true;
}

// "-D,D" at `i`: its end, or none.
std::optional<std::size_t> CommaNumberEnd(std::string_view text, std::size_t i)
{
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t integer_end = SkipDigits(text, i);
    if (integer_end == i || integer_end >= text.size() || text[integer_end] != ',')
        return std::nullopt;
    const std::size_t end = SkipDigits(text, integer_end + 1);
    if (end == integer_end + 1)
        return std::nullopt;
    return end;
}

std::optional<CsvLine> ParseDecimalComma(std::string_view text)
{
    const std::optional<std::size_t> first_end = CommaNumberEnd(text, 0);
    if (!first_end)
        return std::nullopt;
    std::size_t i = *first_end;
    int semicolons = 0;
    bool tab = false;
    for (; i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ';'); ++i) {
        semicolons += text[i] == ';';
        tab = tab || text[i] == '\t';
    }
    if (semicolons > 1 || (semicolons == 0 && !tab))
        return std::nullopt;
    const std::optional<std::size_t> second_end = CommaNumberEnd(text, i);
    // "1,5;2,5.3" is no number of either convention: left to the other reading.
    if (!second_end || (*second_end < text.size() && text[*second_end] == '.'))
        return std::nullopt;
    return CsvLine{text.substr(0, *first_end), text.substr(*first_end, i - *first_end),
                   text.substr(i, *second_end - i), text.substr(*second_end), true};
}

}  // namespace

CsvLineParse ParseCsvLine(std::string_view text)
{
    if (std::optional<CsvLine> line = ParseDecimalComma(text))
        return {line, {}};

    bool has_digit = false;
    const std::size_t first_run = ScanRun(text, 0, has_digit);
    if (!has_digit)
        return {};
    const std::size_t first_end = SkipExponent(text, first_run);
    if (!IsWellFormed(text.substr(0, first_run)))
        return {std::nullopt, text.substr(0, first_end)};

    std::size_t second_start = first_end;
    while (second_start < text.size() && !IsDigit(text[second_start]))
        ++second_start;
    if (second_start > first_end && text[second_start - 1] == '-')
        --second_start;
    if (second_start == first_end || second_start == text.size())
        return {};
    const std::size_t second_run = ScanRun(text, second_start, has_digit);
    const std::size_t second_end = SkipExponent(text, second_run);
    // A "-" or "." that the separator took from the second number would
    // change its value: "1,--5", "7,.5".
    std::size_t run_start = second_start;
    while (run_start > first_end && (text[run_start - 1] == '-' || text[run_start - 1] == '.'))
        --run_start;
    if (run_start != second_start || !IsWellFormed(text.substr(second_start, second_run - second_start)))
        return {std::nullopt, text.substr(run_start, second_end - run_start)};
    return {CsvLine{text.substr(0, first_end), text.substr(first_end, second_start - first_end),
                    text.substr(second_start, second_end - second_start), text.substr(second_end), false},
            {}};
}

double ReadCsvNumber(std::string_view number, bool decimal_comma)
{
    if (!decimal_comma)
        return ReadNumber(number);
    std::string dotted(number);
    dotted[dotted.find(',')] = '.';
    return ReadNumber(dotted);
}

}  // namespace orvalis::files
