// The local corrections against results computed apart from this code, from
// the published tables (tests/tools/correction_references.py): several points
// per region and per sector away from the origins, where every polynomial
// term counts, and points on both sides of 12°E.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "correction_case.h"

namespace orvalis::convert {
namespace {

// Each row is checked in three stages: the locate step alone, the correction alone, then the whole
// conversion. The stage that fails shows where an error arises.
TEST(CorrectionReferences, GaussBoagaToUtm)
{
    for (const CorrectionCase& c : kGaussBoagaToUtm) {
        double east = c.east, north = c.north;
        // No zone is numbered -1, so a locate step that leaves zone unset fails the fitZone check.
        int zone = -1;
        std::uint8_t code = 0;
        // East and north are rewritten in place, hence the copies; c keeps the input for the full
        // conversion below.
        LocateGBPoint(&east, &north, &zone, c.zoneIn, &code);
        // Widened to int so that a failure prints numbers, not characters.
        EXPECT_EQ(int{code}, int{c.code}) << Describe(c);
        EXPECT_EQ(zone, c.fitZone) << Describe(c);
        EXPECT_NEAR(east, c.fitEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.fitNorth, kCorrectionTolerance) << Describe(c);

        // Fed the reference's fitted point, not the located one, so an error in the locate step
        // can't carry over into this check.
        CorrectGBToUTM(c.fitEast, c.fitNorth, &east, &north, c.code, c.fitZone, c.zoneOut);
        EXPECT_NEAR(east, c.outEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.outNorth, kCorrectionTolerance) << Describe(c);

        // Starts again from the unfitted input and must reach the same reference output in one
        // call.
        GBToUTM(c.east, c.north, c.zoneIn, &east, &north, c.zoneOut, kEd50);
        EXPECT_NEAR(east, c.outEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.outNorth, kCorrectionTolerance) << Describe(c);
    }
}

TEST(CorrectionReferences, UtmToGaussBoaga)
{
    for (const CorrectionCase& c : kUtmToGaussBoaga) {
        double east = c.east, north = c.north;
        int zone = -1;
        std::uint8_t sector = 0;
        // Here the row's code field holds the expected sector.
        LocateUTMPoint(&east, &north, &zone, c.zoneIn, &sector);
        EXPECT_EQ(int{sector}, int{c.code}) << Describe(c);
        EXPECT_EQ(zone, c.fitZone) << Describe(c);
        EXPECT_NEAR(east, c.fitEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.fitNorth, kCorrectionTolerance) << Describe(c);

        CorrectUTMToGB(c.fitEast, c.fitNorth, &east, &north, c.code, c.fitZone, c.zoneOut);
        EXPECT_NEAR(east, c.outEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.outNorth, kCorrectionTolerance) << Describe(c);

        // The datum belongs to the input here, so it precedes the output pointers, while GBToUTM
        // takes it last.
        UTMToGB(c.east, c.north, c.zoneIn, kEd50, &east, &north, c.zoneOut);
        EXPECT_NEAR(east, c.outEast, kCorrectionTolerance) << Describe(c);
        EXPECT_NEAR(north, c.outNorth, kCorrectionTolerance) << Describe(c);
    }
}

}  // namespace
}  // namespace orvalis::convert
