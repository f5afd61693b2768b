#include "files/csv_line.h"

#include <gtest/gtest.h>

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
        {" 1,2", ""}, {".5,2", ""}, {"1e5", ""},
        {"1.2.3,4", "1.2.3"}, {"--654851,4555903", "--654851"}, {"1,--5", "--5"}, {"7,.5", ".5"},
        {"1,2.3.4 x", "2.3.4"}, {"1,-.5", "-.5"}, {"1..5,2", "1..5"},
    };
    for (const Case& c : cases) {
        const CsvLineParse parse = ParseCsvLine(c.line);
        EXPECT_FALSE(parse.line) << c.line;
        EXPECT_EQ(parse.bad_number, c.bad_number) << c.line;
    }
}

TEST(ReadCsvNumber, DotsAndCommas)
{
    EXPECT_EQ(ReadCsvNumber("654851.5", false), 654851.5);
    EXPECT_EQ(ReadCsvNumber("6.548515e5", false), 654851.5);
    EXPECT_EQ(ReadCsvNumber("654851,5", true), 654851.5);
    EXPECT_EQ(ReadCsvNumber("-0,25", true), -0.25);
}

}  // namespace
}  // namespace orvalis::files
