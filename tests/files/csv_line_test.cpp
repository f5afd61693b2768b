#include "files/csv_line.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

namespace orvalis::files {
namespace {

// How a line is split, typed by hand from the line.
TEST(ParseCsvLine, PiecesOfEachLine)
{
    struct Case {
        std::string_view line;
        std::string_view first, separator, second, rest;
        bool decimal_comma;
    };
    const Case cases[] = {
        {"654851,4555903\r\n", "654851", ",", "4555903", "\r\n", false},
        {"12.5;-3.25", "12.5", ";", "-3.25", "", false},  // the "-" is the sign of the second number
        {"1\t2\tlabel\n", "1", "\t", "2", "\tlabel\n", false},
        {"1 , 2 ,x", "1", " , ", "2", " ,x", false},
        {"5.,6.", "5.", ",", "6.", "", false},
        // An exponent belongs to its number; without digits the letter does not.
        {"6.54851e5,4.555903E+6 m\n", "6.54851e5", ",", "4.555903E+6", " m\n", false},
        {"1e-5,2", "1e-5", ",", "2", "", false},
        {"12.5,41.5east\n", "12.5", ",", "41.5", "east\n", false},
        {"1e,2E-", "1", "e,", "2", "E-", false},
        // The decimal comma of Italian spreadsheets, with ";" or a tab.
        {"654851,50;4555903,20\r\n", "654851,50", ";", "4555903,20", "\r\n", true},
        {"-1,5 ;\t2,25;Bari\n", "-1,5", " ;\t", "2,25", ";Bari\n", true},
        {"1,5\t-2,0", "1,5", "\t", "-2,0", "", true},
        // Not that convention: the comma separates the numbers.
        {"1,5 2,5\n", "1", ",", "5", " 2,5\n", false},
        {"1,5;;2,5", "1", ",", "5", ";;2,5", false},
        {"1,5;2,5.3", "1", ",", "5", ";2,5.3", false},
    };
    for (const Case& c : cases) {
        const CsvLineParse parse = ParseCsvLine(c.line);
        ASSERT_TRUE(parse.line) << c.line;
        EXPECT_EQ(parse.line->first, c.first) << c.line;
        EXPECT_EQ(parse.line->separator, c.separator) << c.line;
        EXPECT_EQ(parse.line->second, c.second) << c.line;
        EXPECT_EQ(parse.line->rest, c.rest) << c.line;
        EXPECT_EQ(parse.line->decimal_comma, c.decimal_comma) << c.line;
    }
}

// A line that is not a pair, or holds a number that is not one, is refused,
// naming the number.
TEST(ParseCsvLine, RefusedLines)
{
    struct Case {
        std::string_view line;
        std::string_view bad_number;  // empty: not number, separator, number
    };
    const Case cases[] = {
        {"5-3", ""}, {"12", ""}, {"1,\n", ""}, {"Easting,Northing\n", ""}, {"\n", ""}, {"", ""}, {"+1,2", ""},
        {" 1,2", ""}, {".5,2", ""}, {"1e5", ""}, {"5,-", ""}, {"-23z]]-", ""},
        {"1.2.3,4", "1.2.3"}, {"--654851,4555903", "--654851"}, {"1,--5", "--5"}, {"7,.5", ".5"},
        {"1,2.3.4 x", "2.3.4"}, {"1,-.5", "-.5"}, {"1..5,2", "1..5"},
    };
    for (const Case& c : cases) {
        const CsvLineParse parse = ParseCsvLine(c.line);
        EXPECT_FALSE(parse.line) << c.line;
        EXPECT_EQ(parse.bad_number, c.bad_number) << c.line;
    }
}

// The value strtod gives in the C locale, through from_chars (correctly
// rounded, locale-free) where that holds it; strtod for what from_chars
// refuses as out of range.
double Reference(std::string text)
{
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
        return strtod_l(text.c_str(), nullptr, c);
    }
    EXPECT_EQ(error, std::errc{}) << text;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

// Both values of the line, bit for bit (-0 is not 0).
void ExpectValues(const std::string& line)
{
    const CsvLineParse parse = ParseCsvLine(line);
    ASSERT_TRUE(parse.line) << line;
    const double expected[] = {Reference(std::string(parse.line->first)), Reference(std::string(parse.line->second))};
    const double got[] = {parse.line->first_value, parse.line->second_value};
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got[i]), std::bit_cast<std::uint64_t>(expected[i]))
            << line << ": " << got[i] << " instead of " << expected[i];
}

TEST(ParseCsvLine, ValuesAreCorrectlyRounded)
{
    const char* const hard[] = {
        "9007199254740992",  // 2^53, the largest mantissa read at once
        "9007199254740993",  // 2^53 + 1: halfway between two doubles
        "9007199254740991.5", "1234567890123456789", "12345678901234567890123", "0.1", "0.3", "-0", "-0.000",
        "1e22", "1e23", "-1e-22", "1e-23", "123456789e-22", "9007199254740993e-22", "00000000000000000000001",
        "0.0000000000000000000000001", "1.00000000000000000000000000001", "12345678.12345678", "87654321",
        "4.9e-324", "2e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
        "1e309", "-3e-1000", "7e1001", "1e+022", "1E-0022", "1e00000000000000000000000005", "5.", "654851.500",
        "4555903.250", "2654870.123456789", "0.000001", "999999999999999999999.5",
    };
    for (const char* number : hard) {
        ExpectValues(std::string(number) + ",1\n");
        ExpectValues("1;" + std::string(number));
    }

    // Random numbers of 1 to 22 digits, a point after any of them or none, an
    // exponent or not, with decimal commas where the convention allows.
    std::mt19937_64 random(13);
    const auto number = [&](bool comma) {
        std::string text = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 22);
        const int point = comma ? 1 + static_cast<int>(random() % 8) : 1 + static_cast<int>(random() % digits);
        for (int i = 0; i < digits + (comma ? point : 0); ++i) {
            if (i == point)
                text += comma ? ',' : '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (!comma && random() % 3 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        return text;
    };
    for (int i = 0; i < 100000; ++i) {
        const bool comma = i % 4 == 3;
        ExpectValues(number(comma) + (comma ? ";" : ",") + number(comma) + "\n");
    }
}

TEST(ParseCsvLine, ValuesOfDotsAndCommas)
{
    struct Case {
        std::string_view line;
        double first, second;
    };
    const Case cases[] = {
        {"654851.5,6.548515e5", 654851.5, 654851.5},
        {"654851,5;-0,25\n", 654851.5, -0.25},
        {"1,5 2,5\n", 1, 5},
    };
    for (const Case& c : cases) {
        const CsvLineParse parse = ParseCsvLine(c.line);
        ASSERT_TRUE(parse.line) << c.line;
        EXPECT_EQ(parse.line->first_value, c.first) << c.line;
        EXPECT_EQ(parse.line->second_value, c.second) << c.line;
    }
}

}  // namespace
}  // namespace orvalis::files
