#include "entry/number_text.h"

#include <charconv>

namespace orvalis::entry {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
        digits.remove_prefix(1);
    // from_chars also takes "inf" and "nan", which are not decimal numbers.
    if (digits.empty() || !(IsDigit(digits.front()) || digits.front() == '.'))
        return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::string FormatGeneral15(double value)
{
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
    return {text, end};
}

std::string FormatShortest(double value)
{
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return {text, end};
}

std::string FormatFixed(double value, int decimals)
{
    // Room for the longest fixed form of a double with up to 12 decimals.
    char text[340];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals).ptr;
    return {text, end};
}

}  // namespace orvalis::entry
