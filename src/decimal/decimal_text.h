#pragma once

#include <string>
#include <system_error>

namespace orvalis::decimal {

// Decimal text of doubles, the same under every locale and on every standard
// library: each function gives exactly what std::to_chars or std::from_chars
// gives where the library has them for floating point.

// printf's "%.*f" in the C locale (to_chars, fixed, precision).
std::string Fixed(double value, int precision);

// printf's "%.*g" in the C locale (to_chars, general, precision).
std::string General(double value, int precision);

// The shortest text that reads back as the same double, in fixed or
// scientific notation, whichever is shorter (to_chars without a format).
std::string Shortest(double value);

// The same in fixed notation: 100000, never 1e+05 (to_chars, fixed).
std::string ShortestFixed(double value);

// Reads a decimal number at the start of [first, last) as from_chars does
// with the general format: an optional "-", digits with an optional point,
// an optional exponent; correctly rounded. Infinities, NaNs and hexadecimal
// are not read (invalid_argument). Out of range: result_out_of_range, and
// `value` is left alone, as by from_chars.
struct ReadResult {
    const char* end;
    std::errc error;
};
ReadResult Read(const char* first, const char* last, double& value);

namespace detail {
// The forms built from printf and strtod that stand in for to_chars where the
// library lacks it; compiled everywhere, so that the tests can hold them
// against the library's own.
std::string PortableShortest(double value);
std::string PortableShortestFixed(double value);
}  // namespace detail

}  // namespace orvalis::decimal
