/*
 * Checks the datum shift of a latitude and longitude in radians: known shifts at one point, equal
 * codes that return the input unchanged to the last bit, and unknown codes that print one line and
 * write no result. Each Report goes through rptinit before cnvdatum uses it.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/datum.h"

namespace orvalis::engine {
namespace {

constexpr std::array<double, 15> kZero{};
constexpr double kRad = 0.0174532925199433;
constexpr double kArcSec = 206264.8062470963;

// Shifts at 45N 9E in arc seconds, as published for this datum table
// (rounded to 0.01"); positive north and east.
TEST(Cnvdatum, ShiftsAtNorthernItaly)
{
    Report report;
    report.rptinit(-1, -1, "", "");
    struct Case {
        int from, to;
        double north, east;
    };
    const Case cases[] = {
        {kEd50, kWgs84, -3.41, -3.80}, {kWgs84, kEd50, 3.41, 3.80},    {kRoma40, kWgs84, -0.38, -0.02},
        {kWgs84, kRoma40, 0.38, 0.02}, {kEd50, kRoma40, -3.03, -3.77},
    };
    for (const Case& c : cases) {
        const double lat = 45 * kRad, lon = 9 * kRad;
        double lat_out = 0, lon_out = 0;
        cnvdatum(report, lat, lon, lat_out, lon_out, c.from, kZero, c.to, kZero);
        // The table is rounded to 0.01 arc second, so half a unit, 0.005, and a hair for floating
        // point is the tightest bound it supports.
        EXPECT_NEAR((lat_out - lat) * kArcSec, c.north, 0.0051) << c.from << "->" << c.to;
        EXPECT_NEAR((lon_out - lon) * kArcSec, c.east, 0.0051) << c.from << "->" << c.to;
    }
}

TEST(Cnvdatum, EqualCodesPassThrough)
{
    Report report;
    report.rptinit(-1, -1, "", "");
    double lat = 0, lon = 0;
    cnvdatum(report, 0.7, 0.2, lat, lon, kEd50, kZero, kEd50, kZero);
    EXPECT_EQ(lat, 0.7);
    EXPECT_EQ(lon, 0.2);
}

TEST(Cnvdatum, IllegalCodesAreReportedAndLeaveTheOutputs)
{
    struct Case {
        int from, to;
        const char* line;
    };
    const Case cases[] = {
        {8, kWgs84, "[cnvdatum - input] FROMdatum illegal!\n"},
        {kEd50, -1, "[cnvdatum - output] TOdatum illegal!\n"},
    };
    for (const Case& c : cases) {
        Report report;
        // Mode 0 as the first argument sends error lines to stdout, where the capture collects
        // them.
        report.rptinit(0, -1, "", "");
        testing::internal::CaptureStdout();
        // 99 stands for "not written": it must survive the refused call in both outputs.
        double lat = 99, lon = 99;
        cnvdatum(report, 0.7, 0.2, lat, lon, c.from, kZero, c.to, kZero);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(lat, 99);
        EXPECT_EQ(lon, 99);
    }
}

}  // namespace
}  // namespace orvalis::engine
