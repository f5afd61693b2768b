/*
 * Checks the limits for longitudes, latitudes and minutes, and the message number that goes with
 * each refusal. The ranges are tried one value at a time, then CheckGeographicPoint on pairs.
 */
#include "entry/geographic_range.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvalis::entry {
namespace {

TEST(GeographicRange, BoundsAndMessages)
{
    struct Case {
        const ValueRange& range;
        double value;
        bool accepted;
    };
    // Degree limits are exclusive at both ends, while minutes include 0 but not 60. NaN lies in no
    // range and is refused.
    const Case cases[] = {
        {kLongitudeRange, 360.0, false},  {kLongitudeRange, 359.0, true},  {kLongitudeRange, -179.0, true},
        {kLongitudeRange, -180.0, false}, {kLatitudeRange, 90.0, false},   {kLatitudeRange, 89.5, true},
        {kLatitudeRange, -90.0, false},   {kLatitudeRange, -89.999, true}, {kMinutesRange, 60.0, false},
        {kMinutesRange, -0.5, false},     {kMinutesRange, 0.0, true},      {kMinutesRange, 59.5, true},
        {kLongitudeRange, NAN, false},    {kMinutesRange, 59.99999, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.range.Contains(c.value), c.accepted) << c.value;

    // The messages that refuse: 102, 103 and 530 of the string table.
    EXPECT_EQ(kLongitudeRange.message, 102);
    EXPECT_EQ(kLatitudeRange.message, 103);
    EXPECT_EQ(kMinutesRange.message, 530);
}

TEST(GeographicRange, PointRefusedByItsFirstValueOutOfRange)
{
    struct Case {
        double longitude, latitude;
        std::optional<int> refusal;
    };
    // Longitude is checked first, so -180 with 95 gives 102 although both are out; metre
    // coordinates such as 654851 are refused likewise.
    const Case cases[] = {
        {12.5, 41.9, std::nullopt}, {359.9, -89.9, std::nullopt}, {360.0, 41.9, 102},
        {12.5, 90.0, 103},          {-180.0, 95.0, 102},          {654851.0, 4555903.0, 102},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckGeographicPoint(c.longitude, c.latitude), c.refusal) << c.longitude << " " << c.latitude;
}

}  // namespace
}  // namespace orvalis::entry
