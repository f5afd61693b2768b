#include "files/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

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
