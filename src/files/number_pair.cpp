/*
 * Cuts a text into a first number, a second one after the separator, and whatever follows, by
 * scanning characters without computing a value.
 */
#include "files/number_pair.h"

namespace orvalis::files {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Index of the first character at or after `start` that is not a number
// character; `has_digit` tells whether the run held a digit.
std::size_t ScanNumber(std::string_view text, std::size_t start, bool& has_digit)
{
    has_digit = false;
    std::size_t i = start;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // A minus counts only before the first digit and a point only after it: "-12.5" is one
        // run, "5-3" ends before the minus, and ".5" ends at once without a digit.
        if (IsDigit(c))
            has_digit = true;
        else if (!(c == '-' && !has_digit) && !(c == '.' && has_digit))
            break;
    }
    return i;
}

}  // namespace

std::optional<NumberPair> SplitNumberPair(std::string_view text, std::string_view separator)
{
    // Must come first, since separator[0] is read below.
    if (separator.empty())
        return std::nullopt;
    bool has_digit = false;
    const std::size_t first_end = ScanNumber(text, 0, has_digit);
    if (!has_digit || first_end == text.size() || text[first_end] != separator[0])
        return std::nullopt;
    if (text.substr(first_end, separator.size()) != separator)
        return std::nullopt;
    // For "12.5, 7 x" with separator ", " the first run ends at 4, the second starts at 6, and "
    // x" is the rest.
    const std::size_t second_start = first_end + separator.size();
    if (second_start >= text.size())
        return std::nullopt;
    const std::size_t second_end = ScanNumber(text, second_start, has_digit);
    if (!has_digit)
        return std::nullopt;
    return NumberPair{text.substr(0, first_end), text.substr(second_start, second_end - second_start),
                      text.substr(second_end)};
}

}  // namespace orvalis::files
