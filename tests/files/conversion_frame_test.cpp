#include "files/conversion_frame.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

TEST(ConversionFrame, MarkerCountsOnlyWithRoma40)
{
    EXPECT_TRUE(ConversionFrame(GbPanel(33), UtmPanel(33, kEd50)).IsOutside(-1.0, -1.0));
    EXPECT_TRUE(ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kRoma40)).IsOutside(-1.0, -1.0));
    EXPECT_FALSE(ConversionFrame(UtmPanel(33, kEd50), GbPanel(33)).IsOutside(-1.0, -0.5));
    EXPECT_FALSE(ConversionFrame(UtmPanel(33, kEd50), GeoPanel(kWgs84)).IsOutside(-1.0, -1.0));
}

}  // namespace
}  // namespace orvalis::files
