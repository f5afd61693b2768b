#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvalis::text {

// Offsets of the interface languages: the English twin of base ID n is n + 1000.
inline constexpr int kItalian = 0;
inline constexpr int kEnglish = 1000;

// The text of a string ID (Italian base IDs 102..531, named in messages.h and
// captions.h; English at +1000), in UTF-8; empty when the table holds no such ID.
std::string_view LoadString(int id);

// A text with %1 .. %9 replaced by the values in that order; a % followed by
// anything else, or by a number with no value, stays as it is.
std::string FillText(std::string_view text, std::span<const std::string> values);

}  // namespace orvalis::text
