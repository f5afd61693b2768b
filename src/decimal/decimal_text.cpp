#include "decimal/decimal_text.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace orvalis::decimal {
namespace {

// The C locale, for printf and strtod: their decimal point follows the
// thread's locale, which a front end may set from the environment.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return locale;
}

// printf under the C locale, switched for this thread alone.
template <typename... Arguments>
std::string Print(const char* format, Arguments... arguments)
{
    const locale_t previous = uselocale(CLocale());
    const int length = std::snprintf(nullptr, 0, format, arguments...);
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, arguments...);
    uselocale(previous);
    return text;
}

// strtod under the C locale over exactly [first, last).
double ReadWithStrtod(const char* first, const char* last)
{
    const std::string copy(first, last);
    return strtod_l(copy.c_str(), nullptr, CLocale());
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 10^0 .. 10^22, every one exact in a double.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A positive finite double as significand x 10^exponent, the significand
// without trailing zeros.
struct Digits {
    std::uint64_t significand;
    int exponent;
};

bool ReadsBackAs(std::uint64_t significand, int exponent, double value)
{
    const std::string text = std::to_string(significand) + "e" + std::to_string(exponent);
    return ReadWithStrtod(text.data(), text.data() + text.size()) == value;
}

// The fewest significant digits that read back as `value`, and of those the
// nearest to it: printf's correctly rounded digits at 1, 2, ... 17 places,
// or where those miss by the narrower half-interval below a power of two,
// the neighbour on the other side.
Digits ShortestDigits(double value)
{
    for (int places = 1;; ++places) {
        const std::string text = Print("%.*e", places - 1, value);
        const std::size_t e = text.find('e');
        std::uint64_t significand = 0;
        for (std::size_t i = 0; i < e; ++i) {
            if (IsDigit(text[i]))
                significand = significand * 10 + static_cast<std::uint64_t>(text[i] - '0');
        }
        const int exponent = std::atoi(text.c_str() + e + 1) - (places - 1);
        Digits found{0, 0};
        if (places == 17 || ReadsBackAs(significand, exponent, value))
            found = {significand, exponent};
        else if (ReadsBackAs(significand + 1, exponent, value))
            found = {significand + 1, exponent};
        else if (ReadsBackAs(significand - 1, exponent, value))
            found = {significand - 1, exponent};
        if (found.significand != 0) {
            while (found.significand % 10 == 0) {
                found.significand /= 10;
                ++found.exponent;
            }
            return found;
        }
    }
}

std::string Scientific(bool negative, const Digits& digits)
{
    const std::string figures = std::to_string(digits.significand);
    std::string text = negative ? "-" : "";
    text += figures.front();
    if (figures.size() > 1)
        text += "." + figures.substr(1);
    const int exponent = digits.exponent + static_cast<int>(figures.size()) - 1;
    text += Print("e%+03d", exponent);
    return text;
}

std::string FixedOfDigits(double value, const Digits& digits)
{
    // A whole number is written exactly, as to_chars writes it: 1e23 is
    // 99999999999999991611392.
    if (digits.exponent >= 0)
        return Print("%.0f", value);
    std::string figures = std::to_string(digits.significand);
    const auto decimals = static_cast<std::size_t>(-digits.exponent);
    if (figures.size() <= decimals)
        figures.insert(0, decimals - figures.size() + 1, '0');
    figures.insert(figures.size() - decimals, 1, '.');
    return (std::signbit(value) ? "-" : "") + figures;
}

// What to_chars writes for zeros, infinities and NaNs, as printf does.
bool IsSpecial(double value)
{
    return value == 0 || !std::isfinite(value);
}

std::string Special(double value)
{
    return Print("%g", value);
}

}  // namespace

std::string Fixed(double value, int precision)
{
    return Print("%.*f", precision, value);
}

std::string General(double value, int precision)
{
    return Print("%.*g", precision, value);
}

namespace detail {

std::string PortableShortest(double value)
{
    if (IsSpecial(value))
        return Special(value);
    const Digits digits = ShortestDigits(std::fabs(value));
    std::string scientific = Scientific(std::signbit(value), digits);
    std::string fixed = FixedOfDigits(value, digits);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string PortableShortestFixed(double value)
{
    if (IsSpecial(value))
        return Special(value);
    return FixedOfDigits(value, ShortestDigits(std::fabs(value)));
}

}  // namespace detail

// Where the library has floating-point to_chars it is much the faster; the
// portable forms give the same text.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
std::string Shortest(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string ShortestFixed(double value)
{
    // Room for the longest fixed form of a double (5e-324 has 324 decimals).
    char text[400];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr};
}
#else
std::string Shortest(double value)
{
    return detail::PortableShortest(value);
}

std::string ShortestFixed(double value)
{
    return detail::PortableShortestFixed(value);
}
#endif

ReadResult Read(const char* first, const char* last, double& value)
{
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative)
        ++p;
    // Up to 19 significant digits are gathered exactly; past them the text
    // goes to strtod.
    std::uint64_t significand = 0;
    int significant = 0;
    int exponent = 0;
    bool any_digit = false;
    bool dropped = false;
    const auto take = [&](char c, bool after_point) {
        any_digit = true;
        if (significant == 0 && c == '0') {
            exponent -= after_point ? 1 : 0;
            return;
        }
        if (significant < 19) {
            significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
            ++significant;
            exponent -= after_point ? 1 : 0;
        } else {
            dropped = dropped || c != '0';
            exponent += after_point ? 0 : 1;
        }
    };
    for (; p != last && IsDigit(*p); ++p)
        take(*p, false);
    if (p != last && *p == '.') {
        ++p;
        for (; p != last && IsDigit(*p); ++p)
            take(*p, true);
    }
    if (!any_digit)
        return {first, std::errc::invalid_argument};
    // An exponent counts only when digits follow its sign.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negative_exponent = q != last && *q == '-';
        if (q != last && (*q == '-' || *q == '+'))
            ++q;
        if (q != last && IsDigit(*q)) {
            int written = 0;
            for (; q != last && IsDigit(*q); ++q) {
                if (written < 100000)
                    written = written * 10 + (*q - '0');
            }
            exponent += negative_exponent ? -written : written;
            p = q;
        }
    }
    double result;
    // Clinger's fast path: an exact significand of at most 53 bits and an
    // exact power of ten give the correctly rounded value in one operation.
    constexpr std::uint64_t kExactSignificand = std::uint64_t{1} << 53;
    if (significand == 0) {
        result = 0.0;
    } else if (!dropped && significand <= kExactSignificand && exponent >= -22 && exponent <= 22) {
        const double exact = static_cast<double>(significand);
        result = exponent < 0 ? exact / kExactPowersOfTen[-exponent] : exact * kExactPowersOfTen[exponent];
    } else {
        result = std::fabs(ReadWithStrtod(first, p));
    }
    if (std::isinf(result) || (result == 0 && significand != 0))
        return {p, std::errc::result_out_of_range};
    value = negative ? -result : result;
    return {p, std::errc{}};
}

}  // namespace orvalis::decimal
