/*
 * Checks the reading and writing of decimal numbers, which must not depend on the process locale.
 * Tables fix what ParseNumber accepts and refuses, and what ParseNumberOrDecimalComma adds to it.
 * The two writers are compared with the C library over a set of sample values: FormatGeneral15
 * against printf, FormatShortest by reading its text back.
 */
#include "entry/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "support/double_samples.h"

namespace orvalis::entry {
namespace {

using test_numbers::Printf;
using test_numbers::Samples;

TEST(NumberText, ReadsDecimalNumbersWithExponentAndBlanks)
{
    struct Case {
        std::string_view text;
        double value;
    };
    const Case cases[] = {
        {"654851", 654851.0},
        {"12.5", 12.5},
        {" -3e2 ", -300.0},
        {"\t1.5E-3\t", 0.0015},
        {"+7", 7.0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5.0},
        {"0", 0.0},
        {"-0", -0.0},
        {"1e+20", 1e20},
        {"4555903.00", 4555903.0},
        {"359.99999999", 359.99999999},
    };
    for (const Case& c : cases) {
        const std::optional<double> value = ParseNumber(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(NumberText, RefusesWhatIsNotADecimalNumber)
{
    // The whole text has to be a number: a good beginning, as in 12.5m or 1e, is not enough, and
    // 1e999 is refused rather than read as infinity.
    for (std::string_view text : {"", "   ", "abc", "12,5", "1.2.3", "--5", "+-5", "1e", "12 5", "0x10", "inf", "nan",
                                  "-inf", "1e999", "12.5m", "e5", "."})
        EXPECT_FALSE(ParseNumber(text).has_value()) << '"' << text << '"';
}

// An Italian's decimal comma stands for the point; a comma that cannot be one
// (two commas, or a comma beside a point) leaves the text refused.
TEST(NumberText, ReadsADecimalCommaWhereOnlyItCanBeMeant)
{
    struct Case {
        std::string_view text;
        std::optional<double> value;
    };
    // 1,234.5 and 1.234,5 hold both signs, and no grouping of thousands is guessed from them.
    const Case cases[] = {
        {"2312000,50", 2312000.5}, {" -3,25 ", -3.25}, {",5", 0.5},           {"12.5", 12.5},
        {"654851", 654851.0},      {"1,234.5", {}},    {"1,234,5", {}},       {"12,5,", {}},
        {",", {}},                 {"12,5m", {}},      {"1.234,5", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseNumberOrDecimalComma(c.text), c.value) << '"' << c.text << '"';
}

TEST(NumberText, WritesShortestFormWithFifteenSignificantDigits)
{
    struct Case {
        double value;
        std::string_view text;
    };
    // The exponent form follows %g: it starts at 1e15 and below 1e-4, so 0.0001 stays plain and
    // 0.00001 becomes 1e-05. Trailing zeros are dropped.
    const Case cases[] = {
        {654851.0, "654851"},
        {4555903.0, "4555903"},
        {0.0, "0"},
        {12.5, "12.5"},
        {-10.5, "-10.5"},
        {16.84183211, "16.84183211"},
        {0.1 + 0.2, "0.3"},  // 0.30000000000000004 has 17 significant digits
        {1234567.891234567, "1234567.89123457"},
        {1e20, "1e+20"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral15(c.value), c.text) << c.value;
}

// Run by CTest under an Italian locale (decimal comma), which the window
// toolkit applies to the whole process on start-up.
TEST(NumberText, DecimalPointUnderTheProcessLocale)
{
    const char* name = std::getenv("ORVALIS_TEST_LOCALE");
    if (name != nullptr) {
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << name;
        // Makes sure the comma is really in force, as the checks below would prove nothing about
        // it otherwise.
        ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    }
    EXPECT_EQ(ParseNumber("12.5"), 12.5);
    EXPECT_FALSE(ParseNumber("12,5").has_value());
    EXPECT_EQ(FormatGeneral15(12.5), "12.5");
    EXPECT_EQ(FormatGeneral15(-0.000125), "-0.000125");
    // The locale belongs to the whole process, and strtod and printf in the other tests follow it.
    std::setlocale(LC_ALL, "C");
}

TEST(NumberText, General15IsPrintfG15)
{
    for (double value : Samples())
        ASSERT_EQ(FormatGeneral15(value), Printf("%.15g", value)) << std::hexfloat << value;
}

TEST(NumberText, ShortestReadsBackExactly)
{
    for (double value : Samples()) {
        // NaN equals nothing, itself included, so it cannot pass the comparison.
        if (std::isnan(value))
            continue;
        // The equality is exact, so the text must carry enough digits, up to 17, to single out the
        // double.
        const std::string text = FormatShortest(value);
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

}  // namespace
}  // namespace orvalis::entry
