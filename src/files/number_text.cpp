#include "files/number_text.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "decimal/decimal_text.h"

namespace orvalis::files {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// strtod under the C locale, for the texts decimal::Read does not read the way
// strtod does.
double ReadWithStrtod(std::string_view text)
{
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string copy(text);
    return strtod_l(copy.c_str(), nullptr, c_locale);
}

constexpr std::uint64_t kMillion = 1000000;

// Below 2^44 a magnitude times 10^6, rounded, fits in 64 bits: 2^44 * 10^6 < 2^64.
constexpr double kExactScaledLimit = 17592186044416.0;

// The magnitude of a double below 2^44, times 10^6, rounded to the nearest
// integer with ties to even as printf rounds: exact, from the double's own
// significand and exponent.
std::uint64_t Millionths(std::uint64_t bits)
{
    constexpr int kSignificandBits = 52;
    constexpr int kExponentBias = 1075;  // 1023 and the 52 fraction bits
    std::uint64_t significand = bits & ((std::uint64_t{1} << kSignificandBits) - 1);
    const auto biased = static_cast<int>((bits >> kSignificandBits) & 0x7ff);
    int exponent = 1 - kExponentBias;  // zero and subnormals
    if (biased != 0) {
        significand |= std::uint64_t{1} << kSignificandBits;
        exponent = biased - kExponentBias;
    }
    // magnitude = significand * 2^exponent
    if (exponent >= 0)
        return (significand << exponent) * kMillion;
    const int shift = -exponent;
    // significand * 10^6 < 2^73: from a shift of 74 on, less than half remains.
    if (shift > 73)
        return 0;
    using Wide = unsigned __int128;
    const Wide scaled = Wide{significand} * kMillion;
    const Wide one = 1;
    const auto whole = static_cast<std::uint64_t>(scaled >> shift);
    const Wide rest = scaled & ((one << shift) - 1);
    const Wide half = one << (shift - 1);
    return whole + (rest > half || (rest == half && (whole & 1) != 0) ? 1 : 0);
}

// "00", "01", ... "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Two digits of a value below 100.
char* WritePair(char* out, std::uint32_t value)
{
    std::memcpy(out, &kDigitPairs[2 * value], 2);
    return out + 2;
}

char* WriteInteger(char* out, std::uint64_t value)
{
    char digits[20];
    char* first = std::end(digits);
    for (; value >= 100; value /= 100) {
        first -= 2;
        std::memcpy(first, &kDigitPairs[2 * (value % 100)], 2);
    }
    if (value >= 10) {
        first -= 2;
        std::memcpy(first, &kDigitPairs[2 * value], 2);
    } else {
        *--first = static_cast<char>('0' + value);
    }
    return std::copy(first, std::end(digits), out);
}

}  // namespace

double ReadNumber(std::string_view text)
{
    // decimal::Read reads a plain decimal number exactly as strtod does. Blanks,
    // "+", hexadecimal, infinities, NaNs and values out of range go to strtod.
    const std::size_t digit_at = !text.empty() && text[0] == '-' ? 1 : 0;
    if (digit_at < text.size() && (IsDigit(text[digit_at]) || text[digit_at] == '.')) {
        double value = 0.0;
        const auto [end, error] = decimal::Read(text.data(), text.data() + text.size(), value);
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
    // NaN fails the test and goes to printf's own "%f" too.
    if (!(std::fabs(value) < kExactScaledLimit)) {
        const std::string text = decimal::Fixed(value, 6);
        return std::copy(text.begin(), text.end(), out);
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t millionths = Millionths(bits);
    // The sign bit, as printf: -0.0 and negative values that round to zero keep their "-".
    if (bits >> 63)
        *out++ = '-';
    out = WriteInteger(out, millionths / kMillion);
    *out++ = '.';
    const auto fraction = static_cast<std::uint32_t>(millionths % kMillion);
    out = WritePair(out, fraction / 10000);
    out = WritePair(out, fraction / 100 % 100);
    return WritePair(out, fraction % 100);
}

}  // namespace orvalis::files
