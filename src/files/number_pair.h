#pragma once

#include <optional>
#include <string_view>

namespace orvalis::files {

// A text of the form number, separator, number, rest. A number is a run of
// number characters holding at least one digit: a digit; "-" while no digit
// of the number has been seen; "." once one has. No "+", no blank, no leading
// "." and no exponent. What the numbers mean is not looked at: "1.2.3" and
// "--5" pass.
struct NumberPair {
    std::string_view first;
    std::string_view second;
    std::string_view rest;  // empty when the second number ends the text
};

// Splits the text by the separator; none when the text does not have the form.
// The views point into `text`.
std::optional<NumberPair> SplitNumberPair(std::string_view text, std::string_view separator);

}  // namespace orvalis::files
