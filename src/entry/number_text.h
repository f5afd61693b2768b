#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvalis::entry {

// Numbers as a person types and reads them, in the window's fields and on the
// command line; the decimal point is "." under every locale.

// Blanks around a typed or pasted number: spaces and tabs.
constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// An ASCII digit, whatever the locale.
constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The text without the blanks around it.
constexpr std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A decimal number with an optional sign and exponent, blanks around it
// allowed ("12.5", " -3e2 ", "+.5"); none for anything else, infinities, NaNs
// and values beyond the range of a double included.
std::optional<double> ParseNumber(std::string_view text);

// The same, or with a decimal comma in place of the point ("2312000,50"), as
// an Italian writes it: one comma and no point.
std::optional<double> ParseNumberOrDecimalComma(std::string_view text);

// printf's "%.15g": how the window's fields show a number.
std::string FormatGeneral15(double value);

// The shortest text that reads back as exactly the same double.
std::string FormatShortest(double value);

// Fixed point with exactly `decimals` decimals (--decimals).
std::string FormatFixed(double value, int decimals);

}  // namespace orvalis::entry
