#include "files/number_text.h"

#include <locale.h>

#include <charconv>
#include <cstdlib>
#include <string>

namespace orvalis::files {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// strtod under the C locale, for the texts from_chars does not read the way
// strtod does.
double ReadWithStrtod(std::string_view text)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, c_locale);
}

}  // namespace

double ReadNumber(std::string_view text)
{
    // from_chars reads a plain decimal number exactly as strtod does. Blanks,
    // "+", hexadecimal, infinities, NaNs and values out of range go to strtod.
    const std::size_t digit_at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (digit_at < text.size() && (IsDigit(text[digit_at]) || text[digit_at] == '.')) {
        double value = 0.0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool hexadecimal = end < text.data() + text.size() && (*end == 'x' || *end == 'X');
        if (error == std::errc{} && !hexadecimal)
            return value;
        if (error == std::errc::invalid_argument)
            return 0.0;
    }
    return ReadWithStrtod(text);
}

char* FormatFixed6(char* out, double value)
{
    return std::to_chars(out, out + kMaxFixed6Length, value, std::chars_format::fixed, 6).ptr;
}

}  // namespace orvalis::files
