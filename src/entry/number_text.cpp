/*
 * Reads typed numbers strictly and formats doubles, leaving the digits to the decimal helpers.
 * Both parsers end in ParseNumber, which yields a value only when the whole trimmed text is
 * consumed.
 */
#include "entry/number_text.h"

#include <string>

#include "decimal/decimal_text.h"

namespace orvalis::entry {
std::optional<double> ParseNumber(std::string_view text)
{
    text = TrimBlanks(text);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // Keeps out "inf" and "nan", and a second sign: "+-5" would otherwise lose its plus below and
    // be read as -5.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.'))
        return std::nullopt;
    // Read takes a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = decimal::Read(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseNumberOrDecimalComma(std::string_view text)
{
    const std::size_t comma = text.find(',');
    // Only a lone comma is swapped; "1.234,5" goes on unchanged, so its point is never taken for a
    // thousands separator.
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos ||
        text.find('.') != std::string_view::npos)
        return ParseNumber(text);
    std::string copy(text);
    copy[comma] = '.';
    return ParseNumber(copy);
}

std::string FormatGeneral15(double value)
{
    return decimal::General(value, 15);
}

std::string FormatShortest(double value)
{
    return decimal::Shortest(value);
}

std::string FormatFixed(double value, int decimals)
{
    return decimal::Fixed(value, decimals);
}

}  // namespace orvalis::entry
