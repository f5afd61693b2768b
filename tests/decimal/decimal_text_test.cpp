// The decimal text of doubles held against the standard library's own
// to_chars and from_chars (libstdc++), which the browser build lacks: the
// same text and the same values, bit for bit.
#include "decimal/decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace orvalis::decimal {
namespace {

// std::to_chars writes no terminator, so the string is built from the start of the buffer up to
// the returned end pointer. The error code is dropped, so the buffer has to fit every case: the
// longest fixed text asked for here is that of the largest double, 309 digits before the point
// plus 17 after it.
std::string LibraryChars(double value, std::chars_format format, int precision)
{
    char text[1100];
    return {text, std::to_chars(text, text + sizeof text, value, format, precision).ptr};
}

std::string LibraryShortest(double value)
{
    char text[1100];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

std::string LibraryShortestFixed(double value)
{
    char text[1100];
    return {text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr};
}

double FromBits(std::uint64_t bits)
{
    double value;
    // Copying the bytes keeps the exact bit pattern, NaNs and subnormals included; reading the
    // integer through a double pointer would be undefined behaviour.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Doubles of every kind: any bit pattern, coordinates, whole numbers, the
// neighbours of powers of two and ten, and the edges of the range.
std::vector<double> Values()
{
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal itself rounds to
    // 9007199254740992. 1e22 is the last power of ten a double holds exactly; 1e23 is already
    // rounded.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  1.0 / 3,
                                  2600000.5,
                                  654851.123456,
                                  1e15,
                                  1e16,
                                  1e22,
                                  1e23,
                                  9007199254740993.0,
                                  123456789012345680000.0,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  1.7976931348623157e308,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // The loop overruns the range on purpose: 1e-330 underflows to 0, whose upper neighbour is
    // 5e-324, and 1e309 overflows to infinity, whose lower neighbour is the largest finite double.
    for (int e = -330; e <= 310; ++e) {
        const double power = std::pow(10.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e308)});
    }
    // From the smallest subnormal, 2^-1074, to the largest power of two. Above a normal power of
    // two the doubles lie twice as far apart as below it, so the interval that rounds to it is
    // lopsided, a special case for shortest digits.
    for (int e = -1074; e <= 1023; ++e) {
        const double power = std::ldexp(1.0, e);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 1e308)});
    }
    // The fixed seed gives the same values on each call, so a mismatch can be reproduced.
    std::mt19937_64 random(20240601);
    std::uniform_real_distribution<double> easting(-1e7, 1e7);
    for (int i = 0; i < 10000; ++i) {
        values.push_back(FromBits(random()));
        values.push_back(easting(random));
        values.push_back(std::round(easting(random) * 1e6) / 1e6);
        // Whole numbers up to 1e16, some of them past 2^53, where not every integer has a double.
        values.push_back(std::round(easting(random) * 1e9));
    }
    return values;
}

TEST(DecimalText, ShortestAsToChars)
{
    for (const double value : Values()) {
        // An assertion ends the test at the first mismatch instead of reporting up to 48,000
        // values; hexfloat shows the failing finite value exactly.
        ASSERT_EQ(detail::PortableShortest(value), LibraryShortest(value)) << std::hexfloat << value;
        ASSERT_EQ(detail::PortableShortestFixed(value), LibraryShortestFixed(value)) << std::hexfloat << value;
        ASSERT_EQ(Shortest(value), LibraryShortest(value));
    }
}

TEST(DecimalText, FixedAndGeneralAsToChars)
{
    for (const double value : Values()) {
        // Precision 0 makes 2600000.5 an exact tie, which goes to the even 2600000; in the general
        // format it counts as 1. With 17 significant digits every finite double has a text of its
        // own.
        for (const int precision : {0, 2, 6, 15, 17}) {
            ASSERT_EQ(Fixed(value, precision), LibraryChars(value, std::chars_format::fixed, precision))
                << std::hexfloat << value << " " << precision;
            ASSERT_EQ(General(value, precision), LibraryChars(value, std::chars_format::general, precision))
                << std::hexfloat << value << " " << precision;
        }
    }
}

void ExpectReadAsFromChars(const std::string& text)
{
    // from_chars leaves its output alone when it fails, so equal presets also check that Read does
    // not write on an error.
    double read = -7.25;
    double library = -7.25;
    const ReadResult ours = Read(text.data(), text.data() + text.size(), read);
    const std::from_chars_result theirs = std::from_chars(text.data(), text.data() + text.size(), library);
    EXPECT_EQ(ours.end - text.data(), theirs.ptr - text.data()) << text;
    EXPECT_EQ(ours.error, theirs.ec) << text;
    // 0.0 == -0.0 holds, so only the sign bit tells whether "-0" kept its sign.
    EXPECT_EQ(std::signbit(read), std::signbit(library)) << text;
    EXPECT_TRUE(read == library || (std::isnan(read) && std::isnan(library))) << text;
}

TEST(DecimalText, ReadAsFromChars)
{
    // Partial numbers, signs, exponents that do not count, and values at or past the ends of the range.
    for (const std::string text :
         {"0", "-0", "12", "1.5", ".5", "5.", "-.5", ".", "-.", "-", "", "1e", "1e+", "1e-", "1e5", "1E-5", "1.5x",
          "0x10", "00012.5e-0002", "654851.123456;4555903", "1e-400", "1e-310", "1e400", "-1e400", "1e308", "2e308",
          "4.9e-324", "2.4e-324", "2.5e-324", "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792",
          "123456789012345678901234567890", "0.000000000000000000000000000001234", "9007199254740993",
          "9007199254740992.5", "1e22", "1e23", "1.00000000000000011102230246251565404236316680908203125",
          "1.00000000000000011102230246251565404236316680908203124", "+1"})
        ExpectReadAsFromChars(text);
    // Unlike from_chars, Read takes no infinities or NaNs: no number of a file or a field is one.
    for (const std::string text : {"inf", "-inf", "nan", "infinity"}) {
        double value = 1;
        EXPECT_EQ(Read(text.data(), text.data() + text.size(), value).error, std::errc::invalid_argument) << text;
    }
    for (const double value : Values()) {
        if (!std::isfinite(value))
            continue;
        // Three lengths of text: the shortest that gives the value back, 21 significant digits,
        // which is more than a double needs, and six decimals, where tiny values become "0.000000"
        // or "-0.000000" and huge ones run to 309 digits before the point.
        ExpectReadAsFromChars(LibraryShortest(value));
        ExpectReadAsFromChars(LibraryChars(value, std::chars_format::scientific, 20));
        ExpectReadAsFromChars(LibraryChars(value, std::chars_format::fixed, 6));
    }
}

}  // namespace
}  // namespace orvalis::decimal
