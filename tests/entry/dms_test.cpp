#include "entry/dms.h"

#include <gtest/gtest.h>

namespace orvalis::entry {
namespace {

TEST(Dms, DegreesToDms)
{
    struct Case {
        double value;
        double degrees, minutes, seconds;
    };
    const Case cases[] = {
        {41.5, 41, 30, 0},
        {-10.5, -11, 30, 0},      // floor convention: minutes and seconds never negative
        {12.99999999, 13, 0, 0},  // seconds round to 60: carried into minutes and degrees
        {16.84499191, 16, 50, 41.9709},
        {0.0, 0, 0, 0},
        {-1.0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        const Dms dms = DegToDms(c.value);
        EXPECT_EQ(dms.degrees, c.degrees) << c.value;
        EXPECT_EQ(dms.minutes, c.minutes) << c.value;
        EXPECT_NEAR(dms.seconds, c.seconds, 1e-9) << c.value;
    }
}

TEST(Dms, DmsToDegrees)
{
    EXPECT_EQ(DmsToDeg(41, 30, 0), 41.5);
    EXPECT_EQ(DmsToDeg(-11, 30, 0), -10.5);
    EXPECT_EQ(DmsToDeg(16, 50, 41.9709), 16.84499192);  // rounded half up to 8 decimals
}

}  // namespace
}  // namespace orvalis::entry
