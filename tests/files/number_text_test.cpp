#include "files/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace orvalis::files {
namespace {

std::string Printf(const char* format, double value)
{
    char text[400];
    const int n = std::snprintf(text, sizeof text, format, value);
    return {text, static_cast<std::size_t>(n)};
}

std::string Fixed6(double value)
{
    char text[kMaxFixed6Length];
    return {text, FormatFixed6(text, value)};
}

// Doubles of every magnitude, halfway cases of the sixth decimal among them.
std::vector<double> Samples()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5e-6,
                                  -0.5e-6,
                                  0.0000025,
                                  1.0000005,
                                  2.5,
                                  654851.0,
                                  4555903.123456789,
                                  -1.0,
                                  1e300,
                                  -1.7976931348623157e308,
                                  5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 random(42);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        values.push_back(value);
        values.push_back(std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 80)));
        values.push_back(-static_cast<double>(random() % 100000000) / 1e6 - 0.0000005);
    }
    return values;
}

TEST(NumberText, FixedSixIsPrintfF)
{
    for (double value : Samples())
        ASSERT_EQ(Fixed6(value), Printf("%f", value)) << std::hexfloat << value;
}

TEST(NumberText, General15IsPrintfG15)
{
    for (double value : Samples())
        ASSERT_EQ(FormatGeneral15(value), Printf("%.15g", value)) << std::hexfloat << value;
}

TEST(NumberText, ShortestReadsBackExactly)
{
    for (double value : Samples()) {
        if (std::isnan(value))
            continue;
        const std::string text = FormatShortest(value);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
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
