#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "files/converters.h"
#include "files/number_text.h"
#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

// Outputs of a CSV and a shapefile conversion, under the locale in force.
std::string ConvertSamples(const TempDir& dir)
{
    const ConversionFrame frame(UtmPanel(33, kEd50), GeoPanel(kWgs84));
    RecordingFrontEnd front_end;
    ConvertCsv(dir / "in.csv", dir / "out.csv", frame, front_end);
    ConvertShapefile(dir / "in.shp", dir / "out.shp", frame, front_end);
    return ReadFile(dir / "out.csv") + ReadFile(dir / "out.shp") + ReadFile(dir / "out.shx");
}

// An Italian locale writes decimal commas: no output may change with it.
TEST(Locale, ItalianLocaleChangesNoOutput)
{
    TempDir dir;
    WriteFile(dir / "in.csv", "654851.25,4555903.5\tBari\r\n-12.5;1e3\n");
    // A Point shapefile with one record at the same point, its box on it.
    std::string shp = ReadFile(std::filesystem::path(ORVALIS_FIXTURES) / "bari_point.shp");
    WriteFile(dir / "in.shp", shp);
    const std::string in_c = ConvertSamples(dir);

    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "it_IT.UTF-8") == nullptr)
        GTEST_SKIP() << "locale it_IT.UTF-8 is not available (scripts/install-deps generates it)";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string in_italian = ConvertSamples(dir);
    const double read = ReadNumber("2.5");
    char fixed[kMaxFixed6Length];
    const std::string written(fixed, FormatFixed6(fixed, 2.5));
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_STREQ(probe, "0,5");  // the locale is really in force
    EXPECT_EQ(in_italian, in_c);
    EXPECT_EQ(read, 2.5);
    EXPECT_EQ(written, "2.500000");
}

}  // namespace
}  // namespace orvalis::files
