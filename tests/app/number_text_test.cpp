/*
 * Checks the conversions between text and numbers, the splitting of a file filter string, the
 * filling in of a missing extension, and the change from dialog units to pixels. The number tests
 * walk tables of cases and print the offending text or value on failure. One test can change the
 * locale of the whole process and sets "C" as its last step, so that tests after it in the same
 * process see a decimal point.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/data_exchange.h"
#include "app/dialog_template.h"
#include "app/file_filter.h"
#include "files/number_text.h"

namespace orvalis::app {
namespace {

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
        // ASSERT rather than EXPECT: the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(value.has_value()) << c.text;
        // Exact comparison, so parsing must give the very double the compiler gives for the
        // literal. The sign of "-0" is not tested by it, since -0.0 == 0.0.
        EXPECT_EQ(*value, c.value) << c.text;
    }
}

TEST(NumberText, RefusesWhatIsNotADecimalNumber)
{
    // "1e999" is well formed but exceeds the largest double, about 1.8e308, and must be refused
    // instead of becoming infinity.
    for (std::string_view text : {"", "   ", "abc", "12,5", "1.2.3", "--5", "+-5", "1e", "12 5", "0x10", "inf", "nan",
                                  "-inf", "1e999", "12.5m", "e5", "."})
        EXPECT_FALSE(ParseNumber(text).has_value()) << '"' << text << '"';
}

TEST(NumberText, WritesShortestFormWithFifteenSignificantDigits)
{
    struct Case {
        double value;
        std::string_view text;
    };
    // Exponent form starts below 1e-4, so 0.0001 stays fixed and 0.00001 becomes 1e-05.
    // 1234567.891234567 has 16 significant digits and loses the last one by rounding.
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
        EXPECT_EQ(files::FormatGeneral15(c.value), c.text) << c.value;
}

// Run by CTest under an Italian locale (decimal comma), which the window
// toolkit applies to the whole process on start-up.
TEST(NumberText, DecimalPointUnderTheProcessLocale)
{
    const char* name = std::getenv("ORVALIS_TEST_LOCALE");
    if (name != nullptr) {
        // setlocale returns null for a locale that is not installed; stopping here keeps the
        // checks from passing under a decimal point.
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr) << name;
        ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    }
    EXPECT_EQ(ParseNumber("12.5"), 12.5);
    EXPECT_FALSE(ParseNumber("12,5").has_value());
    EXPECT_EQ(files::FormatGeneral15(12.5), "12.5");
    EXPECT_EQ(files::FormatGeneral15(-0.000125), "-0.000125");
    std::setlocale(LC_ALL, "C");
}

TEST(FileFilter, ParsesDescriptionPatternPairs)
{
    const std::vector<FileFilter> all = ParseFileFilter(
        "ArcView Shapefile (*.shp)|*.shp|ERMapper Vector File (*.erv)|*.erv|Autocad DXF (*.dxf)|*.dxf|"
        "Ascii-delimited (*.csv)|*.csv||");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].description, "ArcView Shapefile (*.shp)");
    EXPECT_EQ(all[0].patterns, std::vector<std::string>{"*.shp"});
    EXPECT_EQ(all[3].description, "Ascii-delimited (*.csv)");
    EXPECT_EQ(all[3].patterns, std::vector<std::string>{"*.csv"});

    const std::vector<FileFilter> several = ParseFileFilter("Text|*.txt;*.csv||");
    ASSERT_EQ(several.size(), 1u);
    EXPECT_EQ(several[0].patterns, (std::vector<std::string>{"*.txt", "*.csv"}));

    EXPECT_TRUE(ParseFileFilter("").empty());
    EXPECT_TRUE(ParseFileFilter("||").empty());
    // Only the complete pair A|*.a counts, hence one entry.
    EXPECT_EQ(ParseFileFilter("A|*.a|B").size(), 1u);  // B has no pattern part
}

TEST(FileFilter, DefaultExtensionOnlyForANameWithoutOne)
{
    EXPECT_EQ(AddDefaultExtension("/data/out", "csv"), "/data/out.csv");
    EXPECT_EQ(AddDefaultExtension("/data/out.csv", "csv"), "/data/out.csv");
    EXPECT_EQ(AddDefaultExtension("/data/out.txt", "csv"), "/data/out.txt");
    // The dot belongs to the directory, so the name itself still has no extension.
    EXPECT_EQ(AddDefaultExtension("/data.d/out", "shp"), "/data.d/out.shp");
    EXPECT_EQ(AddDefaultExtension("/data/out", ""), "/data/out");
}

TEST(DialogUnits, QuarterAndEighthOfTheFontCell)
{
    // A font whose 52 letters span 312 pixels and whose lines are 13 pixels high.
    const DialogUnits units = DialogUnits::FromFont(312, 13);
    // The width is the average letter: 312 / 52 = 6.
    EXPECT_EQ(units.charWidth, 6);
    EXPECT_EQ(units.charHeight, 13);
    EXPECT_EQ(units.X(327), 491);  // 490.5 rounds up
    EXPECT_EQ(units.Y(196), 319);  // 318.5 rounds up
    // A horizontal unit is a quarter of the width, 103 * 6 / 4 = 154.5, and a vertical one an
    // eighth of the height, 35 * 13 / 8 = 56.875; both round to the nearest pixel.
    EXPECT_EQ(units.X(103), 155);
    EXPECT_EQ(units.Y(35), 57);
    EXPECT_EQ(DialogUnits::FromFont(338, 15).charWidth, 7);  // 6.5 rounds up
}

}  // namespace
}  // namespace orvalis::app
