#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvalis::text {

// Offsets of the interface languages: the English twin of base ID n is n + 1000.
inline constexpr int kItalian = 0;
inline constexpr int kEnglish = 1000;

// The offset of a language by its code: "it" or "en"; none for any other.
std::optional<int> LanguageNamed(std::string_view name);

// The text of a string ID (Italian base IDs 102..999, named in messages.h and
// captions.h; English at +1000), in UTF-8; empty when the table holds no such ID.
std::string_view LoadString(int id);

// The text with each "{}" replaced by the next value, in order; a "{}" beyond
// the values stays as it is.
std::string Format(std::string_view pattern, std::span<const std::string> values);

}  // namespace orvalis::text
