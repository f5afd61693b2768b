#include "files/csv_line.h"

#include <bit>
#include <cstdint>
#include <cstring>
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

// The digits of a number taken as one integer while the number is scanned,
// so that a short number's value needs no second pass.
struct Digits {
    std::uint64_t mantissa = 0;  // wraps around past 19 digits: see count
    std::size_t count = 0;       // leading zeros included
    std::size_t fraction = 0;    // of them after the decimal point

    void Add(char c, bool after_point)
    {
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        ++count;
        fraction += after_point;
    }
};

// A run of number characters from `start`: digits, "-" while no digit has
// been seen, "." once one has.
struct Run {
    std::size_t end = 0;
    bool has_digit = false;
    std::size_t minus = 0;
    std::size_t points = 0;
    Digits digits;

    // An optional "-", digits, at most one decimal point: every "-" comes
    // before the digits, so one is a sign.
    bool WellFormed() const { return minus <= 1 && points <= 1; }
};

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The digits from `i` appended to `mantissa`; returns their end. Eight bytes
// at a time while eight remain: a byte is a digit when its high nibble is 3
// and adding 6 keeps it so; the digits, as the low bytes of an eight-digit
// number, are combined pairwise in three multiplications (Lemire, "Number
// parsing at a gigabyte per second", 2021).
inline std::size_t AppendDigits(std::string_view text, std::size_t i, std::uint64_t& mantissa)
{
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    while (i + 8 <= text.size()) {
        // The first byte lowest, on any machine.
        std::uint64_t bytes;
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        if constexpr (std::endian::native == std::endian::big)
            bytes = __builtin_bswap64(bytes);
        const std::uint64_t not_digits =
            ((bytes & kHighNibbles) | (((bytes + 0x0606060606060606) & kHighNibbles) >> 4)) ^ 0x3333333333333333;
        const auto count = static_cast<std::size_t>(std::countr_zero(not_digits) / 8);
        if (count == 0)
            return i;
        // The first byte is the first digit: shifted up, the bytes below it are leading zeros.
        std::uint64_t digits = (bytes - kZeros) << (8 * (8 - count));
        digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
        digits = (((digits & 0x000000FF000000FF) * (100 + (std::uint64_t{1000000} << 32))) +
                  (((digits >> 16) & 0x000000FF000000FF) * (1 + (std::uint64_t{10000} << 32)))) >>
                 32;
        mantissa = mantissa * kPowersOfTen[count] + (digits & 0xFFFFFFFF);
        i += count;
        if (count < 8)
            return i;
    }
    for (; i < text.size() && IsDigit(text[i]); ++i)
        mantissa = mantissa * 10 + static_cast<unsigned>(text[i] - '0');
    return i;
}

inline Run ScanRun(std::string_view text, std::size_t start)
{
    Run run;
    std::size_t i = start;
    while (i < text.size() && text[i] == '-')
        ++i;
    run.minus = i - start;
    std::uint64_t mantissa = 0;
    const std::size_t integer = i;
    i = AppendDigits(text, i, mantissa);
    run.has_digit = i > integer;
    std::size_t fraction = 0;
    while (run.has_digit && i < text.size() && text[i] == '.') {
        ++run.points;
        const std::size_t digits = ++i;
        i = AppendDigits(text, i, mantissa);
        fraction += i - digits;
    }
    run.end = i;
    run.digits = {mantissa, i - integer - run.points, fraction};
    return run;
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

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a well-formed number (a sign, its `digits`, then `exponent`:
// empty or "e", a sign, digits) when its digits make an integer M of at most
// 2^53 and the value is M times 10^E with |E| <= 22: then M and 10^E are
// exact doubles and one multiplication or division rounds their product
// correctly, as strtod does (Clinger, "How to read floating point numbers
// accurately", 1990). None for any other number.
std::optional<double> ShortValue(bool negative, const Digits& digits, std::string_view exponent)
{
    constexpr std::uint64_t kExactIntegerLimit = std::uint64_t{1} << 53;
    constexpr std::size_t kMostDigits = 19;  // always within 64 bits
    constexpr int kMaxExponent = 22;
    constexpr int kExponentLimit = 1000;  // beyond any exact power, far from overflow
    if (digits.count > kMostDigits || digits.mantissa > kExactIntegerLimit)
        return std::nullopt;
    int power = -static_cast<int>(digits.fraction);
    if (!exponent.empty()) {
        std::size_t i = 1;
        const bool negative_exponent = exponent[i] == '-';
        i += exponent[i] == '-' || exponent[i] == '+';
        int written = 0;
        for (; i < exponent.size(); ++i) {
            if (written > kExponentLimit)
                return std::nullopt;
            written = written * 10 + (exponent[i] - '0');
        }
        power += negative_exponent ? -written : written;
    }
    if (power < -kMaxExponent || power > kMaxExponent)
        return std::nullopt;
    const double m = static_cast<double>(digits.mantissa);
    const double value = power >= 0 ? m * kExactPowersOfTen[power] : m / kExactPowersOfTen[-power];
    return negative ? -value : value;
}

// The value of a well-formed number of a line: at once when it is short, else
// as strtod reads it.
double NumberValue(std::string_view number, const Digits& digits, std::size_t exponent_at, bool decimal_comma)
{
    const bool negative = number[0] == '-';
    if (const std::optional<double> value = ShortValue(negative, digits, number.substr(exponent_at)))
        return *value;
    if (!decimal_comma)
        return ReadNumber(number);
    std::string dotted(number);
    if (const std::size_t comma = dotted.find(','); comma != std::string::npos)
        dotted[comma] = '.';
    return ReadNumber(dotted);
}

// "-D,D" or "-D" at `i`: its end and digits, or none.
std::optional<std::size_t> CommaNumberEnd(std::string_view text, std::size_t i, Digits& digits)
{
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t integer_start = i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        digits.Add(text[i], false);
    if (i == integer_start)
        return std::nullopt;
    if (i >= text.size() || text[i] != ',')
        return i;
    const std::size_t fraction_start = ++i;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        digits.Add(text[i], true);
    if (i == fraction_start)
        return std::nullopt;
    return i;
}

std::optional<CsvLine> ParseDecimalComma(std::string_view text)
{
    Digits first_digits;
    const std::optional<std::size_t> first_end = CommaNumberEnd(text, 0, first_digits);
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
    Digits second_digits;
    const std::optional<std::size_t> second_end = CommaNumberEnd(text, i, second_digits);
    // "1,5;2,5.3" is no number of either convention: left to the other reading.
    if (!second_end || (*second_end < text.size() && text[*second_end] == '.'))
        return std::nullopt;
    // A whole number is followed by its separator, not by more of a number ("12.5;3").
    if (*first_end < text.size() && text[*first_end] == '.')
        return std::nullopt;
    const std::string_view first = text.substr(0, *first_end);
    const std::string_view second = text.substr(i, *second_end - i);
    return CsvLine{{},
                   first,
                   text.substr(*first_end, i - *first_end),
                   second,
                   text.substr(*second_end),
                   true,
                   false,
                   NumberValue(first, first_digits, first.size(), true),
                   NumberValue(second, second_digits, second.size(), true),
                   {},
                   0.0};
}

bool HasDecimalComma(const CsvLine& line)
{
    return line.decimal_comma &&
           (line.first.find(',') != std::string_view::npos || line.second.find(',') != std::string_view::npos);
}

// The reading of the decimal-point convention.
CsvLineParse ParsePointLine(std::string_view text, const Run& first_run);

}  // namespace

DecimalMark DecimalMarkShown(const CsvLine& line)
{
    if (HasDecimalComma(line))
        return DecimalMark::Comma;
    const auto shows_point = [](std::string_view number) {
        return number.find_first_of(".eE") != std::string_view::npos;
    };
    if (!line.decimal_comma && (shows_point(line.first) || shows_point(line.second) ||
                                line.separator.find(',') != std::string_view::npos))
        return DecimalMark::Point;
    return DecimalMark::Undecided;
}

CsvLineParse ParseCsvLine(std::string_view text, DecimalMark mark)
{
    const Run first_run = ScanRun(text, 0);
    // Only a line that starts with "-" and digits may be of the decimal-comma
    // convention; one of the other convention shows it in its first number.
    std::optional<CsvLine> comma;
    if (first_run.has_digit && first_run.minus <= 1 && first_run.points == 0)
        comma = ParseDecimalComma(text);
    if (mark == DecimalMark::Comma) {
        if (comma)
            return {comma, {}};
        CsvLineParse point = ParsePointLine(text, first_run);
        point.other_mark = point.line.has_value();
        point.line.reset();
        return point;
    }
    if (comma && HasDecimalComma(*comma)) {
        if (mark == DecimalMark::Point)
            return {std::nullopt, {}, true};
        return {comma, {}};
    }
    return ParsePointLine(text, first_run);
}

namespace {

CsvLineParse ParsePointLine(std::string_view text, const Run& first_run)
{
    if (!first_run.has_digit)
        return {};
    const std::size_t first_end = SkipExponent(text, first_run.end);
    if (!first_run.WellFormed())
        return {std::nullopt, text.substr(0, first_end)};

    std::size_t second_start = first_end;
    while (second_start < text.size() && !IsDigit(text[second_start]))
        ++second_start;
    if (second_start > first_end && text[second_start - 1] == '-')
        --second_start;
    if (second_start == first_end || second_start == text.size())
        return {};
    const Run second_run = ScanRun(text, second_start);
    // A "-" that ends the line is no number: "5,-".
    if (!second_run.has_digit)
        return {};
    const std::size_t second_end = SkipExponent(text, second_run.end);
    // A "-" or "." that the separator took from the second number would
    // change its value: "1,--5", "7,.5".
    std::size_t run_start = second_start;
    while (run_start > first_end && (text[run_start - 1] == '-' || text[run_start - 1] == '.'))
        --run_start;
    if (run_start != second_start || !second_run.WellFormed())
        return {std::nullopt, text.substr(run_start, second_end - run_start)};
    const std::string_view first = text.substr(0, first_end);
    const std::string_view second = text.substr(second_start, second_end - second_start);
    return {CsvLine{{}, first, text.substr(first_end, second_start - first_end), second, text.substr(second_end), false,
                    false,
                    NumberValue(first, first_run.digits, first_run.end, false),
                    NumberValue(second, second_run.digits, second_run.end - second_start, false), {}, 0.0},
            {}};
}

}  // namespace

}  // namespace orvalis::files
