/*
 * Calls the unit, angle and spheroid helpers directly, without an engine. Those that can fail or
 * warn take a Report: tests of plain values pass a silent one, tests of failures send the lines to
 * standard output and compare them in full. Packed angles have the form sign * (D*1000000 + M*1000
 * + S), which paksz turns into degrees and rad2pakz makes from radians.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/units.h"

namespace orvalis::engine {
namespace {

constexpr std::array<double, 15> kZero{};

Report Silent()
{
    Report r;
    r.rptinit(-1, -1, "", "");
    return r;
}

// The comparison is exact, so a factor computed afresh, such as pi / 180 or 1 / 3600, would not
// do: the table holds rounded decimals.
TEST(Untfz, FactorsAreTheLiteralTable)
{
    const Report report = Silent();
    struct Case {
        int from, to;
        double factor;
    };
    const Case cases[] = {
        {kDegrees, kRadians, 0.0174532925199433},
        {kRadians, kDegrees, 57.29577951308231},
        {kMetres, kUsFeet, 3.280833333333333},
        {kArcSeconds, kDegrees, 0.00027777777777778},
        {kUsFeet, kMetres, 0.3048006096012192},
        {kInternationalFeet, kUsFeet, 0.999998},
        {kMetres, kMetres, 1.0},
    };
    for (const Case& c : cases) {
        double f = -1;
        EXPECT_EQ(untfz(report, c.from, c.to, f), 0);
        EXPECT_EQ(f, c.factor) << c.from << "->" << c.to;
    }
}

TEST(Untfz, IncompatibleAndIllegalCodes)
{
    testing::internal::CaptureStdout();
    Report report;
    report.rptinit(0, -1, "", "");
    // 7.0 marks an untouched factor: incompatible units overwrite it with 0, an illegal code
    // leaves it alone.
    double f = 7.0;
    EXPECT_EQ(untfz(report, kRadians, kMetres, f), 1101);
    EXPECT_EQ(f, 0.0);
    f = 7.0;
    EXPECT_EQ(untfz(report, 6, kMetres, f), 5);
    EXPECT_EQ(untfz(report, kMetres, -1, f), 5);
    EXPECT_EQ(f, 7.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[untfz-code] Uncompatable unit codes\n"
              "[untfz-unit] Illegal source or target unit code\n"
              "[untfz-unit] Illegal source or target unit code\n");
}

TEST(Paksz, DecodesFieldsWithInclusiveLimits)
{
    const Report report = Silent();
    struct Case {
        double packed, degrees;
    };
    const Case cases[] = {
        {45030015.5, 45.0 + 30.0 / 60.0 + 15.5 / 3600.0},
        {-9000000.0, -9.0},
        {10060060.0, 11.0 + 1.0 / 60.0},  // 60 minutes and 60 seconds are accepted
        {360000000.0, 360.0},
        {0.0, 0.0},
    };
    for (const Case& c : cases) {
        int err = -1;
        EXPECT_NEAR(paksz(report, c.packed, err), c.degrees, 1e-12) << c.packed;
        EXPECT_EQ(err, 0);
    }
}

TEST(Paksz, RefusesEachBadField)
{
    struct Case {
        double packed;
        const char* line;
    };
    // 10061000 has 61 minutes and 10000060.5 has 60.5 seconds, each just over the limit. NaN and
    // infinity are stopped at the degrees.
    const Case cases[] = {
        {361000000.0, "[paksz-deg] Illegal DMS field\n"}, {10061000.0, "[paksz-min] Illegal DMS field\n"},
        {10000060.5, "[paksz-sec] Illegal DMS field\n"},  {std::nan(""), "[paksz-deg] Illegal DMS field\n"},
        {HUGE_VAL, "[paksz-deg] Illegal DMS field\n"},
    };
    for (const Case& c : cases) {
        Report report;
        report.rptinit(0, -1, "", "");
        testing::internal::CaptureStdout();
        int err = 0;
        // -1 is also what -1000000 decodes to, so only err tells a failure from an angle.
        EXPECT_EQ(paksz(report, c.packed, err), -1.0);
        EXPECT_EQ(err, 1116);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
    }
}

TEST(Rad2pakz, EncodesWithTruncatedFields)
{
    // -0.5 radians is -28.64789 degrees: 28 degrees, 38.873 minutes cut to 38, and 52.4 seconds.
    // The sign applies to the whole packed number.
    const double packed = rad2pakz(-0.5);
    ASSERT_LT(packed, 0);
    const double a = -packed;
    EXPECT_EQ(std::trunc(a / 1e6), 28);
    EXPECT_EQ(std::trunc((a - 28e6) / 1e3), 38);
    EXPECT_NEAR(a - 28038000.0, 52.4, 0.05);
    // Nine degrees must not slip to 8 degrees 59 minutes 60 seconds, which would pack as 8059060.
    EXPECT_NEAR(rad2pakz(9.0 * 0.0174532925199433), 9000000.0, 1e-6);
}

TEST(Spheroidz, TableAndNegativeCodeRules)
{
    const Report report = Silent();
    struct Case {
        int datum;
        double slot0, slot1;
        double major, minor, radius;
    };
    // With a negative code the slots decide: 6356752 in the second is a minor axis, 0.00669438 a
    // squared eccentricity, and 0 makes a sphere. The major axis loses its sign; if it is 0, a
    // second slot of 0.5 gives the axes 6378206.4 and 6356583.8, and two zeros give the sphere of
    // 6370997. The radius follows the major axis there, but is 6370997 for the table codes.
    const Case cases[] = {
        {12, 0, 0, 6378137.0, 6356752.314245, 6370997.0},
        {4, 0, 0, 6378388.0, 6356911.94613, 6370997.0},
        {20, 0, 0, 6378388.0, 6356911.94613, 6370997.0},
        {19, 0, 0, 6370997.0, 6370997.0, 6370997.0},
        {21, 0, 0, 6378206.4, 6356583.8, 6370997.0},
        {-1, 6378137.0, 6356752.0, 6378137.0, 6356752.0, 6378137.0},
        {-1, 6378137.0, 0.00669438, 6378137.0, 6378137.0 * std::sqrt(1 - 0.00669438), 6378137.0},
        {-1, -6400000.0, 0, 6400000.0, 6400000.0, 6400000.0},
        {-1, 0, 0.5, 6378206.4, 6356583.8, 6378206.4},
        {-1, 0, 0, 6370997.0, 6370997.0, 6370997.0},
    };
    for (const Case& c : cases) {
        std::array<double, 15> parm{};
        parm[0] = c.slot0;
        parm[1] = c.slot1;
        double a = 0, b = 0, r = 0;
        EXPECT_EQ(spheroidz(report, c.datum, parm, a, b, r), 0);
        EXPECT_EQ(a, c.major) << c.datum << " " << c.slot0 << " " << c.slot1;
        EXPECT_EQ(b, c.minor) << c.datum << " " << c.slot0 << " " << c.slot1;
        EXPECT_EQ(r, c.radius) << c.datum << " " << c.slot0 << " " << c.slot1;
    }
}

TEST(Spheroidz, OutOfRangeCodeIsReportedAndReset)
{
    Report report;
    report.rptinit(0, -1, "", "");
    testing::internal::CaptureStdout();
    double a, b, r;
    spheroidz(report, 25, kZero, a, b, r);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[INFORMATIONAL] Invalid spheroid selection\n[INFORMATIONAL] Reset to 0\n");
    EXPECT_EQ(a, 6378206.4);
}

}  // namespace
}  // namespace orvalis::engine
