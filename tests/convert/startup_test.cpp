// A program of its own: nothing in it calls BuildAreas before converting, as a
// command-line program or another user of the library would not.
#include <gtest/gtest.h>

#include <thread>

#include "convert/zona.h"

namespace orvalis::convert {
namespace {

TEST(StartUp, BoxesAreCompleteBeforeTheFirstConversion)
{
    EXPECT_EQ(g_Regions[10].GetId(), 8);
    EXPECT_EQ(g_Regions[10].m_dMinX, 7.403032);
    EXPECT_EQ(g_Sectors[2].GetId(), 3);
    EXPECT_EQ(g_Sectors[2].m_dMaxY, 48.848855);

    // Gauss-Boaga West to UTM 32 ED50 at Milano, region 2 (see the PROJ tables
    // of the corrections), converted first on two threads at once.
    double e1 = 0, n1 = 0, e2 = 0, n2 = 0;
    std::thread first([&] { GBToUTM(1514855.0, 5034165.0, 32, &e1, &n1, 32, 4); });
    std::thread second([&] { CPunto(1514855.0, 5034165.0, 31, 32, 20).ToUTM(&e2, &n2, 32, 4, false); });
    first.join();
    second.join();
    EXPECT_NEAR(e1, 514909.762, 15.0);
    EXPECT_NEAR(n1, 5034342.800, 15.0);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(n1, n2);

    // The window calls the start-up step during its initialisation: nothing changes.
    BuildAreas();
    double e3, n3;
    GBToUTM(1514855.0, 5034165.0, 32, &e3, &n3, 32, 4);
    EXPECT_EQ(e3, e1);
    EXPECT_EQ(n3, n1);
}

}  // namespace
}  // namespace orvalis::convert
