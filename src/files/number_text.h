#pragma once

#include <cstddef>
#include <string_view>

namespace orvalis::files {

// The numbers of the ASCII-delimited format, read and written the same way
// under every locale.

// The value that the C library's atof gives for the text: the longest leading
// part that forms a number ("1.2.3" reads 1.2, "--5" reads 0), 0 when there is
// none.
double ReadNumber(std::string_view text);

// Longest text that FormatFixed6 writes: 309 integer digits, sign, point, six decimals.
inline constexpr std::size_t kMaxFixed6Length = 320;

// Writes the value as printf's "%f" does (fixed, six decimals) at `out`, which
// has room for kMaxFixed6Length characters; returns the end of the text.
char* FormatFixed6(char* out, double value);

}  // namespace orvalis::files
