#include "files/conversion_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

TEST(ConversionFrame, PanelsGiveTheirCodes)
{
    struct Case {
        PanelSelection panel;
        convert::System system;
    };
    const Case cases[] = {
        {GbPanel(32), {31, 32, 20}},  {GbPanel(33), {31, 33, 20}},     {UtmPanel(34, kWgs84), {1, 34, 12}},
        {GeoPanel(kEd50), {0, 0, 4}}, {PanelSelection{}, {-1, 0, -1}},
    };
    for (const Case& c : cases) {
        const convert::System s = SystemOf(c.panel);
        EXPECT_EQ(s.system, c.system.system);
        EXPECT_EQ(s.zone, c.system.zone);
        EXPECT_EQ(s.datum, c.system.datum);
    }
}

// The window's start values, UTM 33 ED50 to geographic ED50, rounded as the
// Points tab rounds them (8 decimals) or not at all, as files are converted.
//   echo 654851 4555903 | cs2cs -f %.9f EPSG:23033 EPSG:4230 -> 41.138958009 16.844991914
TEST(ConversionFrame, RoundsOnlyWhenAsked)
{
    const PanelSelection utm = UtmPanel(33, kEd50);
    const PanelSelection geo = GeoPanel(kEd50);
    double lon = 654851.0, lat = 4555903.0;
    ASSERT_EQ(ConversionFrame(utm, geo, true).Convert(lon, lat), convert::PointStatus::Converted);
    EXPECT_EQ(lon, std::round(lon * 1e8) / 1e8);
    EXPECT_NEAR(lon, 16.844991914, 1e-8);
    EXPECT_NEAR(lat, 41.138958009, 1e-8);
    double rawLon = 654851.0, rawLat = 4555903.0;
    ASSERT_EQ(ConversionFrame(utm, geo).Convert(rawLon, rawLat), convert::PointStatus::Converted);
    EXPECT_NE(rawLon, lon);
    EXPECT_NEAR(rawLon, lon, 1e-8);
}

// The Points tab shows the routes' own results: the outside-area marker, and
// the fields as they were when no output system is selected.
TEST(ConversionFrame, OutputSystemOfThePointsTab)
{
    const convert::CPunto libya(2600000.0, 3500000.0, 31, 33, 20);
    double x = 0.0, y = 0.0;
    ConvertToOutputSystem(libya, UtmPanel(33, kEd50), x, y, {.round = true});
    EXPECT_EQ(x, -1.0);
    EXPECT_EQ(y, -1.0);
    x = 7.0, y = 8.0;
    ConvertToOutputSystem(libya, PanelSelection{}, x, y, {.round = true});
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(y, 8.0);
}

}  // namespace
}  // namespace orvalis::files
