#include "files/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "files/file_message.h"
#include "support/double_samples.h"

namespace orvalis::files {
namespace {

using test_numbers::Printf;
using test_numbers::Samples;

std::string Fixed6(double value)
{
    char text[kMaxFixed6Length];
    return {text, FormatFixed6(text, value)};
}

TEST(NumberText, FixedSixIsPrintfF)
{
    for (double value : Samples())
        ASSERT_EQ(Fixed6(value), Printf("%f", value)) << std::hexfloat << value;
}

// Where a formatter that scales by 10^6 in doubles, or stops short of the
// exact binary value, parts ways with printf: exact ties of the sixth decimal
// (odd multiples of 2^-7 and finer, which printf rounds to even), neighbours of
// decimal halfway points, carries into the integer part, the ends of the
// integer range, subnormals and signed zeros.
std::vector<double> HardCases()
{
    std::vector<double> values = {0.0000005,
                                  0.0000015,
                                  0.0000025,
                                  0.0000035,
                                  1.0000005,
                                  0.9999995,
                                  9.9999995,
                                  99999.9999995,
                                  123456.7890125,
                                  4555903.1234565,
                                  654851.0000005,
                                  0.5,
                                  0.25,
                                  0.125,
                                  0.0078125,
                                  0.0234375,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  0.1,
                                  0.7,
                                  1e6,
                                  999999.0,
                                  1e13 + 0.5,
                                  12345678901234.5,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e22,
                                  1e23,
                                  9007199254.740993,
                                  std::ldexp(1.0, 53),
                                  std::ldexp(1.0, 53) - 1.0,
                                  std::ldexp(1.0, 64),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min() / 3.0,
                                  1e-300,
                                  4e-7,
                                  5e-7,
                                  6e-7,
                                  4.9e-7,
                                  5.1e-7};
    for (int exponent = 40; exponent <= 48; ++exponent) {
        const double power = std::ldexp(1.0, exponent);
        values.insert(values.end(), {power, std::nextafter(power, 0.0), std::nextafter(power, 2 * power), power - 0.5,
                                     power + 0.5, power - 0.0000005});
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // A tie: an odd integer over 2^k, k >= 7, within the integer range.
        const int k = 7 + static_cast<int>(random() % 60);
        const std::uint64_t odd = (random() >> (11 + random() % 40)) | 1;
        values.push_back(std::ldexp(static_cast<double>(odd), -k));
        // Neighbours of a decimal halfway point of the sixth decimal.
        const double halfway = (static_cast<double>(random() % 100000000000000) + 0.5) / 1e6;
        values.insert(values.end(), {halfway, std::nextafter(halfway, 0.0), std::nextafter(halfway, 1e300)});
        // Any bits with an exponent near the integer range.
        const std::uint64_t bits = (random() & 0x800fffffffffffff) | ((1023 - 30 + random() % 80) << 52);
        values.push_back(std::bit_cast<double>(bits));
    }
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(-values[i]);
    return values;
}

TEST(NumberText, FixedSixIsPrintfFOnHardCases)
{
    for (double value : HardCases())
        ASSERT_EQ(Fixed6(value), Printf("%f", value)) << std::hexfloat << value;
}

// Numbers in messages: plain decimals however large or small, every digit
// needed to read the value back, no more.
TEST(NumberText, MessagesShowPlainDecimals)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {100000.0, "100000"},
        {-2600000.0, "-2600000"},
        {654851.5, "654851.5"},
        {4500000.123456789, "4500000.123456789"},
        {0.1, "0.1"},
        {-0.000001, "-0.000001"},
        {1e22, "10000000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, ReadNumberIsAtof)
{
    const char* cases[] = {
        "654851",
        "-3.25",
        "1.2.3",
        "--5",
        "-",
        "",
        "5.",
        ".5",
        "-.5",
        "-0",
        "12abc",
        "1e5",
        "1e",
        "1e+",
        "2E-3x",
        " 7",
        "+7",
        "0x1p3",
        "inf",
        "-nan",
        "1e400",
        "1e-400",
        "0.000000000000000000000000000000000000000000000000000001",
        "123456789012345678901234567890123456789012345678901234567890.5",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "9007199254740993",
        "-..5",
        "0..1",
    };
    for (const char* text : cases) {
        const double expected = std::atof(text);
        const double got = ReadNumber(text);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got) && std::signbit(got) == std::signbit(expected)) << text;
        else
            EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << ": " << got << " vs " << expected;
    }
}

}  // namespace
}  // namespace orvalis::files
