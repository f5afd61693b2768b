/*
 * Pins the numeric codes that GetZone, GetSystemCode and GetDatumCode return for selections built
 * with the panel helpers: a geographic selection has zone 0 and system code 0, and an empty
 * selection gives -1 for system and datum.
 */
#include "files/panel.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace orvalis::files {
namespace {

using namespace test;

TEST(Panel, SelectionsGiveTheWindowsCodes)
{
    EXPECT_EQ(GetZone(GbPanel(32)), 32);
    EXPECT_EQ(GetZone(GbPanel(33)), 33);
    EXPECT_EQ(GetZone(UtmPanel(60, kWgs84)), 60);
    EXPECT_EQ(GetZone(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(GbPanel(32)), 31);
    EXPECT_EQ(GetSystemCode(GeoPanel(kEd50)), 0);
    EXPECT_EQ(GetSystemCode(UtmPanel(33, kEd50)), 1);
    EXPECT_EQ(GetDatumCode(GbPanel(33)), 20);
    EXPECT_EQ(GetDatumCode(GeoPanel(kWgs84)), 12);
    EXPECT_EQ(GetDatumCode(PanelSelection{}), -1);
    EXPECT_EQ(GetSystemCode(PanelSelection{}), -1);
}

}  // namespace
}  // namespace orvalis::files
